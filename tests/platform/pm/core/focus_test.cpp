// Focus and activation: the messages of a focus change and their order,
// the focus a frame gets back, and where the focus goes when its window
// is hidden or destroyed.
#include "support/pm_fixture.h"

namespace {

class FocusTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    f1 = Frame();
    a = Child(f1, 1);
    b = Child(f1, 2);
    f2 = Frame();
    c = Child(f2, 3);
    Drain();
    Watch({WM_SETFOCUS, WM_ACTIVATE, WM_SETSELECTION});
  }
  HWND f1 = 0, a = 0, b = 0, f2 = 0, c = 0;
};

// The focus tables hold every message sent, not only the watched ones.
TEST_F(FocusTest, FirstFocusActivatesItsFrame) {
  recorder_.All();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
  const ExpectedMessage firstFocus[] = {
      {f1, WM_ACTIVATE, kExact, TRUE, f1},
      {f1, WM_SETSELECTION, kExact, TRUE, 0},
      {a, WM_SETFOCUS, kExact, 0, TRUE},
  };
  ExpectSequence(Log(), firstFocus, "first focus");
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f1);
}

TEST_F(FocusTest, WithinAFrameOnlyTheFocusPairMoves) {
  WinSetFocus(HWND_DESKTOP, a);
  recorder_.All();
  WinSetFocus(HWND_DESKTOP, b);
  const ExpectedMessage withinFrame[] = {
      {a, WM_SETFOCUS, kExact, b, FALSE},
      {b, WM_SETFOCUS, kExact, a, TRUE},
  };
  ExpectSequence(Log(), withinFrame, "focus within a frame");
  Log().clear();
  WinSetFocus(HWND_DESKTOP, b);  // no change, no messages
  ExpectSequence(Log(), {}, "focus set again");
}

TEST_F(FocusTest, AcrossFramesTheOldFrameIsDeactivatedBeforeTheNewOneIsActivated) {
  WinSetFocus(HWND_DESKTOP, a);
  recorder_.All();
  WinSetFocus(HWND_DESKTOP, c);
  const ExpectedMessage acrossFrames[] = {
      {a, WM_SETFOCUS, kExact, c, FALSE},
      {f1, WM_SETSELECTION, kExact, FALSE, 0},
      {f1, WM_ACTIVATE, kExact, FALSE, f1},
      {f2, WM_ACTIVATE, kExact, TRUE, f2},
      {f2, WM_SETSELECTION, kExact, TRUE, 0},
      {c, WM_SETFOCUS, kExact, a, TRUE},
  };
  ExpectSequence(Log(), acrossFrames, "focus across frames");
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), f2);  // brought to the top
}

TEST_F(FocusTest, ReactivatingAFrameGivesTheFocusBackToItsWindow) {
  WinSetFocus(HWND_DESKTOP, b);
  WinSetActiveWindow(HWND_DESKTOP, f2);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), f2);  // nothing saved there: the frame itself
  EXPECT_EQ(WinQueryWindowULong(f1, QWL_HWNDFOCUSSAVE), b);
  WinSetActiveWindow(HWND_DESKTOP, f1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(FocusTest, FocusChangeFlagsSuppressTheirMessages) {
  WinSetFocus(HWND_DESKTOP, a);
  Log().clear();
  WinFocusChange(HWND_DESKTOP, c, FC_NOLOSEACTIVE | FC_NOSETSELECTION | FC_NOSETFOCUS);
  const ExpectedMessage suppressed[] = {
      {a, WM_SETFOCUS, kExact, c, FALSE},
      {f1, WM_SETSELECTION, kExact, FALSE, 0},
      {f2, WM_ACTIVATE, kExact, TRUE, f2},
  };
  ExpectSequence(Log(), suppressed, "focus change with suppressing flags");
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c);
}

TEST_F(FocusTest, DestroyingTheFocusWindowMovesTheFocusToItsParent) {
  WinSetFocus(HWND_DESKTOP, a);
  Log().clear();
  WinDestroyWindow(a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), f1);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front(), (LoggedMessage{a, WM_SETFOCUS, f1, FALSE}));
}

TEST_F(FocusTest, HidingTheActiveFrameActivatesItsOwner) {
  HWND dialog = Frame(0, 0, 10, 5, f2);
  HWND field = Child(dialog, 9);
  WinSetFocus(HWND_DESKTOP, c);
  WinSetFocus(HWND_DESKTOP, field);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), dialog);
  WinShowWindow(dialog, FALSE);  // as a dismissed dialog is hidden
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f2);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c);
  WinDestroyWindow(f2);  // takes the dialog with it; f1 is left
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f1);
}

TEST_F(FocusTest, CaptureIsOneWindowAtATime) {
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), a);
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
  WinSetCapture(HWND_DESKTOP, b);
  WinDestroyWindow(b);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
}

}  // namespace
