// The text cursor on the headless driver: what the calls keep (one cursor per
// queue, owned by a window) and where the top-level window's cells show it.
#include <functional>

#include "platform/display/headless/headless_driver.h"
#include "support/pm_fixture.h"

namespace {

class CursorTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &headless; }
  void SetUp() override {
    headless.Open();
    PmTest::SetUp();
    frame = Frame(0, 0, 40, 20);
    child = Child(frame, 10, 5, 3, 10, 2);
    other = Child(frame, 11, 5, 8, 10, 2);
    ASSERT_TRUE(frame && child && other);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, child));
  }
  void TearDown() override {
    PmTest::TearDown();
    headless.Close();
  }
  // Runs the message loop until a scripted key arrives, so it waits for input once.
  void WaitForKey() {
    Drain();  // what waits already (the release of the last key among it)
    headless.SetScriptText("key a\n");
    QMSG m;
    do {
      ASSERT_TRUE(WinGetMsg(hab, &m, 0, 0, 0));
      WinDispatchMsg(hab, &m);
    } while (m.msg != WM_CHAR);
  }
  const display::CellGrid* Grid(HWND top) { return headless.Grid(pmcore::SurfaceOfWindow(top)); }
  // "hidden" or "x,y" as the frame's cells show the cursor.
  std::string Shown(HWND top = 0) {
    const display::CellGrid* g = Grid(top ? top : frame);
    if (!g) return "<no grid>";
    if (!g->CursorVisible()) return "hidden";
    return std::to_string(g->Cursor().x) + "," + std::to_string(g->Cursor().y);
  }

  display::HeadlessDriver headless{display::HeadlessOptions{{80, 25}, "", ""}};
  HWND frame = 0, child = 0, other = 0;
};

TEST_F(CursorTest, TheFocusWindowsCursorShowsAtItsCellOfTheTopLevelWindow) {
  RECTL clip{0, 0, 6, 2};
  struct Step {
    const char* what;
    std::function<BOOL()> act;
    std::string shown;
  };
  const Step steps[] = {
      {"created hidden", [&] { return WinCreateCursor(child, 2, 1, 1, 1, CURSOR_SOLID, nullptr); },
       "hidden"},
      {"shown", [&] { return WinShowCursor(child, TRUE); }, "7,4"},
      {"moved", [&] { return WinCreateCursor(child, 4, 0, 0, 0, CURSOR_SETPOS, nullptr); }, "9,3"},
      {"moved past the window", [&] { return WinCreateCursor(child, 10, 0, 0, 0, CURSOR_SETPOS, nullptr); },
       "hidden"},
      {"back inside", [&] { return WinCreateCursor(child, 9, 0, 0, 0, CURSOR_SETPOS, nullptr); }, "14,3"},
      {"a position given in another window", [&] {
         return WinCreateCursor(other, 1, -4, 0, 0, CURSOR_SETPOS, nullptr); }, "6,4"},
      {"focus elsewhere", [&] { return WinSetFocus(HWND_DESKTOP, other); }, "hidden"},
      {"focus back", [&] { return WinSetFocus(HWND_DESKTOP, child); }, "6,4"},
      {"hidden by the call", [&] { return WinShowCursor(child, FALSE); }, "hidden"},
      {"recreated with a clip, still hidden",
       [&] { return WinCreateCursor(child, 1, 0, 1, 1, CURSOR_FLASH, &clip); }, "hidden"},
      {"shown in the clip", [&] { return WinShowCursor(child, TRUE); }, "6,3"},
      {"moved out of the clip", [&] { return WinCreateCursor(child, 7, 0, 0, 0, CURSOR_SETPOS, nullptr); },
       "hidden"},
      {"into the clip again", [&] { return WinCreateCursor(child, 5, 1, 0, 0, CURSOR_SETPOS, nullptr); },
       "10,4"},
      {"frame hidden", [&] { return WinShowWindow(frame, FALSE); }, "hidden"},
      {"frame shown, focus given back", [&] {
         return WinShowWindow(frame, TRUE) && WinSetFocus(HWND_DESKTOP, child); }, "10,4"},
      {"destroyed", [&] { return WinDestroyCursor(child); }, "hidden"},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(s.act()) << s.what;
    EXPECT_EQ(Shown(), s.shown) << s.what;
  }
  CURSORINFO info;
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info)) << "gone with WinDestroyCursor";
}

TEST_F(CursorTest, OneCursorPerQueueAndOnlyItsWindowShowsOrDestroysIt) {
  CURSORINFO info;
  EXPECT_FALSE(WinCreateCursor(child, 0, 0, 0, 0, CURSOR_SETPOS, nullptr)) << "nothing to move";
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  RECTL clip{1, 0, 4, 1};
  ASSERT_TRUE(WinCreateCursor(child, 3, 1, 0, 2, CURSOR_HALFTONE | CURSOR_FLASH, &clip));
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.hwnd, child);
  EXPECT_EQ(info.x, 3);
  EXPECT_EQ(info.y, 1);
  EXPECT_EQ(info.cx, 1) << "0: the border width";
  EXPECT_EQ(info.cy, 2);
  EXPECT_EQ(info.fs, CURSOR_HALFTONE | CURSOR_FLASH);
  EXPECT_EQ(info.rclClip.xLeft, 1);
  EXPECT_EQ(info.rclClip.xRight, 4);

  EXPECT_FALSE(WinShowCursor(other, TRUE)) << "not its cursor";
  EXPECT_FALSE(WinDestroyCursor(other));
  EXPECT_FALSE(WinCreateCursor(0xDEAD0000u, 0, 0, 1, 1, 0, nullptr));
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.hwnd, child) << "failed calls leave the cursor alone";

  // A second cursor replaces the first: the losing window can no longer show it.
  ASSERT_TRUE(WinCreateCursor(other, 0, 0, 1, 1, CURSOR_SOLID, nullptr));
  EXPECT_FALSE(WinShowCursor(child, TRUE));
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.hwnd, other);
  EXPECT_EQ(info.rclClip.xRight, 10) << "no clip given: the window";
  EXPECT_EQ(info.rclClip.yTop, 2);
  // The window losing the focus destroys its own, not the gainer's new one.
  EXPECT_FALSE(WinDestroyCursor(child));
  EXPECT_TRUE(WinDestroyCursor(other));
}

TEST_F(CursorTest, TheCursorGoesWithItsWindowAndWithWhatHidesOrClipsIt) {
  // Destroyed with its window: the focus leaves and the record goes.
  ASSERT_TRUE(WinCreateCursor(child, 0, 0, 1, 1, 0, nullptr));
  ASSERT_TRUE(WinShowCursor(child, TRUE));
  ASSERT_EQ(Shown(), "5,3");
  ASSERT_TRUE(WinDestroyWindow(child));
  EXPECT_EQ(Shown(), "hidden");
  CURSORINFO info;
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info));

  // A child whose parent cuts it off: the cursor shows only inside the parent.
  HWND inner = Child(other, 12, 6, 0, 8, 2);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, inner));
  ASSERT_TRUE(WinCreateCursor(inner, 3, 0, 1, 1, 0, nullptr));
  ASSERT_TRUE(WinShowCursor(inner, TRUE));
  EXPECT_EQ(Shown(), "14,8");
  ASSERT_TRUE(WinCreateCursor(inner, 5, 0, 0, 0, CURSOR_SETPOS, nullptr));
  EXPECT_EQ(Shown(), "hidden") << "column 16 is past the parent's right edge";
  ASSERT_TRUE(WinCreateCursor(inner, 0, 1, 0, 0, CURSOR_SETPOS, nullptr));
  EXPECT_EQ(Shown(), "11,9");

  // A window hidden or shown without a focus change: the next wait for
  // input brings the canvas up to date.
  ASSERT_TRUE(WinShowWindow(other, FALSE));
  WaitForKey();
  EXPECT_EQ(Shown(), "hidden");
  ASSERT_TRUE(WinShowWindow(other, TRUE));
  WaitForKey();
  EXPECT_EQ(Shown(), "11,9");

  // Another top-level window taking the focus: only one surface shows a cursor.
  HWND second = Frame(45, 0, 20, 10);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, second));
  EXPECT_EQ(Shown(), "hidden");
  EXPECT_EQ(Shown(second), "hidden");
  ASSERT_TRUE(WinCreateCursor(second, 2, 2, 1, 1, 0, nullptr));
  ASSERT_TRUE(WinShowCursor(second, TRUE));
  EXPECT_EQ(Shown(second), "2,2");
  EXPECT_EQ(Shown(), "hidden");
}

}  // namespace
