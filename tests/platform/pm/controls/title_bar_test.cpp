// WC_TITLEBAR: the highlight state and its replies, the title text, and the
// frame moved by dragging the bar.
#include "internal/title_bar.h"

#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"

namespace {

// Exercises a title bar control through the calls a program would use, inside a frame. Each test
// gets a fresh frame at (10, 5) and a bar created by hand along its row 19. One test sends the bar
// messages and reads its text; the other injects pointer input and drains the queue after each
// step.
class TitleBarTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    frame = Frame(10, 5, 40, 20);
    bar = WinCreateWindow(frame, WC_TITLEBAR, "Quipsy", WS_VISIBLE, 1, 19, 38, 1, frame,
                           HWND_TOP, FID_TITLEBAR, nullptr, nullptr);
    ASSERT_NE(bar, 0u);
  }
  ULONG Send(ULONG msg, ULONG mp1 = 0) { return LONGFROMMR(WinSendMsg(bar, msg, MPFROMLONG(mp1), nullptr)); }
  HWND frame = 0, bar = 0;
};

TEST_F(TitleBarTest, HighlightRepliesAndText) {
  struct Step {
    ULONG msg, mp1, reply, hilite;
  };
  // The steps share one bar. TBM_SETHILITE replies TRUE for turning off as well, so the state is
  // queried separately after each.
  const Step steps[] = {
      {TBM_QUERYHILITE, 0, FALSE, FALSE},
      {TBM_SETHILITE, TRUE, TRUE, TRUE},
      {TBM_SETHILITE, 7, TRUE, TRUE},  // any nonzero value is on
      {TBM_SETHILITE, FALSE, TRUE, FALSE},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Send(s.msg, s.mp1), s.reply);
    EXPECT_EQ(Send(TBM_QUERYHILITE), s.hilite);
  }
  char text[32] = {};
  EXPECT_EQ(WinQueryWindowText(bar, sizeof text, text), 6);
  EXPECT_STREQ(text, "Quipsy");
  ASSERT_TRUE(WinSetWindowText(bar, "Quipsy - tags.txt"));
  EXPECT_EQ(WinQueryWindowTextLength(bar), 17);
}

TEST_F(TitleBarTest, DraggingMovesTheFrame) {
  // Points are relative to the frame. The pointer goes from (5, 19) to (8, 17), so the frame goes
  // from (10, 5) to (13, 3).
  pmcore::InjectPointer(frame, {5, 19}, pmcore::PointerAction::kDown, 1);
  Drain();
  pmcore::InjectPointer(frame, {8, 17}, pmcore::PointerAction::kMove, 1);
  Drain();
  pmcore::InjectPointer(frame, {8, 17}, pmcore::PointerAction::kUp, 1);
  Drain();
  SWP swp{};
  ASSERT_TRUE(WinQueryWindowPos(frame, &swp));
  EXPECT_EQ(swp.x, 13);
  EXPECT_EQ(swp.y, 3);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);
}

}  // namespace
