// Focus and activation: the messages of a focus change and their order,
// the focus a frame gets back, and where the focus goes when its window
// is hidden or destroyed.
#include "pm_fixture.h"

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

TEST_F(FocusTest, FirstFocusActivatesItsFrame) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
  std::vector<LoggedMessage> expected = {
      {f1, WM_ACTIVATE, TRUE, f1},
      {f1, WM_SETSELECTION, TRUE, 0},
      {a, WM_SETFOCUS, 0, TRUE},
  };
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f1);
}

TEST_F(FocusTest, WithinAFrameOnlyTheFocusPairMoves) {
  WinSetFocus(HWND_DESKTOP, a);
  Log().clear();
  WinSetFocus(HWND_DESKTOP, b);
  std::vector<LoggedMessage> expected = {{a, WM_SETFOCUS, b, FALSE}, {b, WM_SETFOCUS, a, TRUE}};
  EXPECT_EQ(Log(), expected);
  Log().clear();
  WinSetFocus(HWND_DESKTOP, b);  // no change, no messages
  EXPECT_TRUE(Log().empty());
}

TEST_F(FocusTest, AcrossFramesTheOldFrameIsDeactivatedBeforeTheNewOneIsActivated) {
  WinSetFocus(HWND_DESKTOP, a);
  Log().clear();
  WinSetFocus(HWND_DESKTOP, c);
  std::vector<LoggedMessage> expected = {
      {a, WM_SETFOCUS, c, FALSE},
      {f1, WM_SETSELECTION, FALSE, 0},
      {f1, WM_ACTIVATE, FALSE, f1},
      {f2, WM_ACTIVATE, TRUE, f2},
      {f2, WM_SETSELECTION, TRUE, 0},
      {c, WM_SETFOCUS, a, TRUE},
  };
  EXPECT_EQ(Log(), expected);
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
  std::vector<LoggedMessage> expected = {
      {a, WM_SETFOCUS, c, FALSE},
      {f1, WM_SETSELECTION, FALSE, 0},
      {f2, WM_ACTIVATE, TRUE, f2},
  };
  EXPECT_EQ(Log(), expected);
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
