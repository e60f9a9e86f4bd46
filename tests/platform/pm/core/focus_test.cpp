// Focus and activation: the messages of a focus change and their order,
// the focus a frame gets back, and where the focus goes when its window
// is hidden or destroyed, and a focus change while another program has
// the focus.
#include <functional>

#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"

namespace {

// Moves the focus among two top-level frames, f1 with the children a and b and f2 with the child
// c, and checks what each move sends and leaves behind. A test sets a starting focus, empties the
// log, makes a change and compares the log with a table in order. The focus, the active window and
// each frame's QWL_HWNDFOCUSSAVE word are then read back. That word links the tests: it is how a
// frame finds its focus window again.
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
  recorder.All();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
  // Nothing had the focus before, so there is no losing side and WM_SETFOCUS names 0 as the other
  // window. The frame is active before its child hears of the focus.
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
  // Called after the first focus change, so the table below holds only the messages of the second.
  recorder.All();
  WinSetFocus(HWND_DESKTOP, b);
  // In WM_SETFOCUS the first parameter names the other window of the pair and the second tells
  // gain from loss. Both windows are in f1, so no activation message is sent.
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
  recorder.All();
  WinSetFocus(HWND_DESKTOP, c);
  // The losing side runs from the inside out (focus, selection, activation) and the gaining side
  // from the outside in, so the two frames are never both told they are active.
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
  // Losing the activation stored b here; activating f1 again reads it back.
  EXPECT_EQ(WinQueryWindowULong(f1, QWL_HWNDFOCUSSAVE), b);
  WinSetActiveWindow(HWND_DESKTOP, f1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(FocusTest, FocusChangeFlagsSuppressTheirMessages) {
  WinSetFocus(HWND_DESKTOP, a);
  Log().clear();
  // Of the six messages of a change across frames three are left out: f1's WM_ACTIVATE, f2's
  // WM_SETSELECTION and c's WM_SETFOCUS. FC_NOSETSELECTION covers only the gaining side, so f1
  // still gets its own. The focus itself moves all the same.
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
  // The dying window is still told of its loss, with its parent f1 as the gainer. Only the first
  // message is pinned down.
  EXPECT_EQ(Log().front(), (LoggedMessage{a, WM_SETFOCUS, f1, FALSE}));
}

TEST_F(FocusTest, HidingTheActiveFrameActivatesItsOwner) {
  // The last argument makes f2 the owner, which decides who is activated when the dialog is
  // hidden.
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

// The display gives the focus to another program and back. Meanwhile the
// program's focus changes go to the frames' save words, not to the focus.
TEST_F(FocusTest, WhileAnotherProgramHasTheFocusAFocusChangeWaitsForItsFrame) {
  WinSetFocus(HWND_DESKTOP, a);
  recorder.All();
  // One row of a running story: each step starts from the state the one before it left, so the
  // rows can't be reordered. An empty list in sent means that no message at all may be logged.
  struct Step {
    const char* name;
    std::function<BOOL()> act;
    std::vector<ExpectedMessage> sent;
    HWND focus, active, savedInF1, savedInF2;
  };
  const Step steps[] = {
      {"another program takes the focus",
       [&] {
         // No window of this program gains the focus, so a's WM_SETFOCUS names 0. The save word of
         // f1 takes a.
         pmcore::InjectActivation(f1, false);
         return TRUE;
       },
       {{a, WM_SETFOCUS, kExact, 0, FALSE},
        {f1, WM_SETSELECTION, kExact, FALSE, 0},
        {f1, WM_ACTIVATE, kExact, FALSE, f1}},
       0, 0, a, 0},
      {"focus to a window of the inactive frame",
       [&] { return WinSetFocus(HWND_DESKTOP, b); }, {}, 0, 0, b, 0},
      {"focus to a window of another frame",
       [&] { return WinFocusChange(HWND_DESKTOP, c, 0); }, {}, 0, 0, b, c},
      {"focus to nobody", [&] { return WinSetFocus(HWND_DESKTOP, 0); }, {}, 0, 0, b, c},
      {"the user returns to the first frame",
       [&] {
         // b gets the focus although a had it when the user left, because the second step put b in
         // f1's save word. The c waiting in f2 is untouched.
         pmcore::InjectActivation(f1, true);
         return TRUE;
       },
       {{f1, WM_ACTIVATE, kExact, TRUE, f1},
        {f1, WM_SETSELECTION, kExact, TRUE, 0},
        {b, WM_SETFOCUS, kExact, 0, TRUE}},
       b, f1, b, c},
      {"active again: the focus moves at once",
       [&] { return WinSetFocus(HWND_DESKTOP, a); },
       {{b, WM_SETFOCUS, kExact, a, FALSE}, {a, WM_SETFOCUS, kExact, b, TRUE}},
       a, f1, b, c},
      {"away again, then the program activates the other frame itself",
       [&] {
         // While f1 was active its save word stayed at b even with the focus on a; this loss
         // brings it up to a. The log is then cleared, so the row lists only what activating f2
         // sends.
         pmcore::InjectActivation(f1, false);
         Log().clear();
         return WinSetActiveWindow(HWND_DESKTOP, f2);
       },
       {{f2, WM_ACTIVATE, kExact, TRUE, f2},
        {f2, WM_SETSELECTION, kExact, TRUE, 0},
        {c, WM_SETFOCUS, kExact, 0, TRUE}},
       c, f2, a, c},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Log().clear();
    EXPECT_TRUE(step.act());
    ExpectSequence(Log(), step.sent, step.name);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), step.focus);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), step.active);
    EXPECT_EQ(WinQueryWindowULong(f1, QWL_HWNDFOCUSSAVE), step.savedInF1);
    EXPECT_EQ(WinQueryWindowULong(f2, QWL_HWNDFOCUSSAVE), step.savedInF2);
  }
}

// A window that hands the focus on from its WM_SETFOCUS FALSE (to a
// sibling, say) while the program loses the focus to another one does not
// take the activation back from that program.
TEST_F(FocusTest, FocusHandedOnWhileLosingToAnotherProgramWaitsToo) {
  // Static because the window procedure below must be a plain function pointer, and a lambda
  // converts to one only if it captures nothing.
  static HWND handTo = 0;
  static PFNWP previous = nullptr;
  handTo = b;
  previous = WinSubclassWindow(a, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
    // The low word of mp2 is 0 on a loss, so the hand-over runs in the middle of the deactivation
    // and not when a gains the focus.
    if (msg == WM_SETFOCUS && !SHORT1FROMMP(mp2)) WinSetFocus(HWND_DESKTOP, handTo);
    return previous(hwnd, msg, mp1, mp2);
  });
  WinSetFocus(HWND_DESKTOP, a);
  pmcore::InjectActivation(f1, false);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), 0u);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
  // The handed-on window replaces a in the save word, and so it is b that gets the focus when f1
  // comes back.
  EXPECT_EQ(WinQueryWindowULong(f1, QWL_HWNDFOCUSSAVE), b);
  pmcore::InjectActivation(f1, true);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(FocusTest, AFocusChangeWhileAwayStillRefusesABadWindow) {
  WinSetFocus(HWND_DESKTOP, a);
  pmcore::InjectActivation(f1, false);
  const HWND bad[] = {0x7777u, HWND_OBJECT};
  for (HWND h : bad) {
    // Reading the last error also resets it, so the code checked below comes from this round's
    // call.
    WinGetLastError(hab);
    EXPECT_FALSE(WinSetFocus(HWND_DESKTOP, h)) << h;
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND) << h;
  }
  // A refused window does not overwrite the one already saved.
  EXPECT_EQ(WinQueryWindowULong(f1, QWL_HWNDFOCUSSAVE), a);
}

TEST_F(FocusTest, CaptureIsOneWindowAtATime) {
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), a);
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
  WinSetCapture(HWND_DESKTOP, b);
  // Destroying the window that holds the capture releases it; otherwise the pointer would stay
  // tied to a dead handle.
  WinDestroyWindow(b);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
}

}  // namespace
