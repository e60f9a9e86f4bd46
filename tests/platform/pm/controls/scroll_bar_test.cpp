// WC_SCROLLBAR: replies to SBM_*, and the WM_VSCROLL / WM_HSCROLL a user's
// keys and pointer send the owner (the bar itself moves only when a dragged
// slider is dropped).
#include "internal/scroll_bar.h"

#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"

namespace {

class ScrollBarTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    frame = Frame(0, 0, 40, 20);
    owner = Child(frame, 1, 20, 0, 5, 5);
  }
  // A bar at (5, 2) in the frame: 1 x 12 when vertical, 12 x 1 when not.
  HWND Bar(ULONG style, SHORT first, SHORT last, SHORT pos, SHORT visible = 0, SHORT total = 0) {
    SBCDATA data{sizeof(SBCDATA), 0, first, last, pos, visible, total};
    bool vertical = style & SBS_VERT;
    return WinCreateWindow(frame, WC_SCROLLBAR, "", WS_VISIBLE | style, 5, 2, vertical ? 1 : 12,
                           vertical ? 12 : 1, owner, HWND_TOP, 42, &data, nullptr);
  }
  static LONG Pos(HWND sb) { return static_cast<LONG>(LONGFROMMR(WinSendMsg(sb, SBM_QUERYPOS, nullptr, nullptr))); }
  static ULONG Range(HWND sb) { return LONGFROMMR(WinSendMsg(sb, SBM_QUERYRANGE, nullptr, nullptr)); }
  // What the owner was told: (position, command) of each notification.
  std::vector<std::pair<SHORT, USHORT>> Told(ULONG msg) {
    std::vector<std::pair<SHORT, USHORT>> v;
    for (const auto& m : Log()) {
      if (m.hwnd == owner && m.msg == msg) {
        EXPECT_EQ(m.mp1 & 0xFFFF, 42u);
        v.push_back({static_cast<SHORT>(m.mp2 & 0xFFFF), static_cast<USHORT>(m.mp2 >> 16)});
      }
    }
    return v;
  }
  void Pointer(POINTL at, pmcore::PointerAction action) {
    pmcore::InjectPointer(frame, at, action, 1);
    Drain();
  }
  HWND frame = 0, owner = 0;
};

TEST_F(ScrollBarTest, RepliesAndState) {
  HWND sb = Bar(SBS_VERT, 0, 10, 3, 5, 20);
  ASSERT_NE(sb, 0u);
  struct Step {
    ULONG msg;
    MPARAM mp1, mp2;
    ULONG reply;
    LONG pos;
    ULONG range;
  };
  const Step steps[] = {
      {SBM_QUERYPOS, nullptr, nullptr, 3, 3, MAKEULONG(0, 10)},
      {SBM_SETPOS, MPFROMLONG(50), nullptr, TRUE, 10, MAKEULONG(0, 10)},  // clamped to the range
      {SBM_SETPOS, MPFROMLONG(static_cast<ULONG>(-5)), nullptr, TRUE, 0, MAKEULONG(0, 10)},
      {SBM_SETSCROLLBAR, MPFROMLONG(7), MPFROM2SHORT(5, 20), TRUE, 7, MAKEULONG(5, 20)},
      {SBM_SETSCROLLBAR, MPFROMLONG(7), MPFROM2SHORT(9, 2), TRUE, 9, MAKEULONG(9, 9)},  // last < first
      {SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 100), nullptr, TRUE, 9, MAKEULONG(9, 9)},
      {SBM_SETSCROLLBAR, MPFROMLONG(static_cast<ULONG>(-5)), MPFROM2SHORT(static_cast<USHORT>(-10), static_cast<USHORT>(-2)), TRUE, -5,
       MAKEULONG(static_cast<USHORT>(-10), static_cast<USHORT>(-2))},
  };
  for (const auto& s : steps) {
    ULONG reply = LONGFROMMR(WinSendMsg(sb, s.msg, s.mp1, s.mp2));
    EXPECT_EQ(reply, s.reply) << "message 0x" << std::hex << s.msg;
    EXPECT_EQ(Pos(sb), s.pos) << "after 0x" << std::hex << s.msg;
    EXPECT_EQ(Range(sb), s.range) << "after 0x" << std::hex << s.msg;
  }
  // A negative position comes back widened with its sign in both readings.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(sb, SBM_QUERYPOS, nullptr, nullptr))), -5);
  EXPECT_EQ(WinSendMsg(sb, WM_QUERYDLGCODE, nullptr, nullptr), MRFROMLONG(DLGC_SCROLLBAR));
}

TEST_F(ScrollBarTest, KeysNotifyTheOwnerWithoutMovingTheSlider) {
  HWND v = Bar(SBS_VERT, 0, 10, 4);
  Watch({WM_VSCROLL, WM_HSCROLL});
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, v));
  pmcore::InjectKey(0, VK_DOWN, 0);
  pmcore::InjectKey(KC_KEYUP, VK_DOWN, 0);
  pmcore::InjectKey(0, VK_PAGEUP, 0);
  pmcore::InjectKey(0, VK_LEFT, 0);  // not a key of a vertical bar
  Drain();
  std::vector<std::pair<SHORT, USHORT>> expected = {{4, SB_LINEDOWN}, {4, SB_ENDSCROLL}, {4, SB_PAGEUP}};
  EXPECT_EQ(Told(WM_VSCROLL), expected);
  EXPECT_TRUE(Told(WM_HSCROLL).empty());
  EXPECT_EQ(Pos(v), 4);

  HWND h = Bar(SBS_HORZ, 0, 10, 2);
  Watch({WM_VSCROLL, WM_HSCROLL});
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, h));
  pmcore::InjectKey(0, VK_RIGHT, 0);
  Drain();
  expected = {{2, SB_LINERIGHT}};
  EXPECT_EQ(Told(WM_HSCROLL), expected);
}

TEST_F(ScrollBarTest, PointerOnArrowsShaftAndSlider) {
  // Vertical, 12 cells: arrows at rows 11 and 0, shaft rows 1..10, slider
  // one cell (no thumb size) at the top of the shaft for position 0.
  HWND sb = Bar(SBS_VERT, 0, 9, 0);
  Watch({WM_VSCROLL});
  Pointer({5, 2 + 11}, pmcore::PointerAction::kDown);
  Pointer({5, 2 + 11}, pmcore::PointerAction::kUp);
  Pointer({5, 2 + 0}, pmcore::PointerAction::kDown);
  Pointer({5, 2 + 0}, pmcore::PointerAction::kUp);
  Pointer({5, 2 + 4}, pmcore::PointerAction::kDown);  // the shaft below the slider
  Pointer({5, 2 + 4}, pmcore::PointerAction::kUp);
  std::vector<std::pair<SHORT, USHORT>> expected = {{0, SB_LINEUP},   {0, SB_ENDSCROLL},
                                                    {0, SB_LINEDOWN}, {0, SB_ENDSCROLL},
                                                    {0, SB_PAGEDOWN}, {0, SB_ENDSCROLL}};
  EXPECT_EQ(Told(WM_VSCROLL), expected);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u);

  // Drag the slider from the top of the shaft (row 10) to its bottom.
  Watch({WM_VSCROLL});
  Pointer({5, 2 + 10}, pmcore::PointerAction::kDown);
  Pointer({5, 2 + 1}, pmcore::PointerAction::kMove);
  Pointer({5, 2 + 1}, pmcore::PointerAction::kUp);
  auto told = Told(WM_VSCROLL);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0], (std::pair<SHORT, USHORT>{9, SB_SLIDERTRACK}));
  EXPECT_EQ(told[1], (std::pair<SHORT, USHORT>{9, SB_SLIDERPOSITION}));
  EXPECT_EQ(told[2], (std::pair<SHORT, USHORT>{9, SB_ENDSCROLL}));
  EXPECT_EQ(Pos(sb), 9);  // a dropped slider stays where it was dropped
}

TEST_F(ScrollBarTest, EmptyRangeIsQuiet) {
  HWND sb = Bar(SBS_VERT, 5, 5, 5);
  Watch({WM_VSCROLL});
  Pointer({5, 2 + 11}, pmcore::PointerAction::kDown);
  Pointer({5, 2 + 11}, pmcore::PointerAction::kUp);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, sb));
  pmcore::InjectKey(0, VK_DOWN, 0);
  Drain();
  EXPECT_TRUE(Told(WM_VSCROLL).empty());
}

}  // namespace
