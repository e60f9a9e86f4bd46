// GuiScrollBar and GuiTitleBar against the real controls: creation styles
// and data, the range and thumb-size sequences with the stored values they
// resend, the sizes the control cannot be asked for, the title highlight.
#include "gui/controls/gui_scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "control_test_support.h"
#include "gui/controls/gui_title_bar.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

// Gives access to the stored values, which can differ from what the control reports. Copies go
// through GuiScrollBar's own operations.
class ProbeScrollBar : public GuiScrollBar {
 public:
  ProbeScrollBar() = default;
  ProbeScrollBar(const ProbeScrollBar& other) = default;
  ProbeScrollBar& operator=(const ProbeScrollBar& other) = default;
  // The order is thumb, first, last, visible, total; the expected lists below depend on it.
  std::vector<SHORT> stored() const {
    return {thumbField, firstField, lastField, nvisibleField, ntotalField};
  }
};

class ScrollBarTest : public ControlTest {
 protected:
  // The direction is an int so that a test can pass a value outside the enumeration.
  int Make(GuiScrollBar& bar, int direction, SHORT thumb, SHORT first, SHORT last,
           SHORT nvisible = 0, SHORT ntotal = 0, SHORT autoTrack = 0, SHORT autoSize = 0) {
    return bar.Create("", &parent, 0, 0, 20, 1, &parent, nullptr, 80, nullptr,
                      static_cast<GuiScrollBar::Direction>(direction), 0, autoTrack, autoSize,
                      thumb, first, last, nvisible, ntotal);
  }
};

TEST_F(ScrollBarTest, CreateStylesAndData) {
  struct Case {
    int direction;
    SHORT autoTrack, autoSize;
    ULONG style;
  };
  const Case cases[] = {{0, 0, 0, SBS_HORZ},
                        {1, 0, 0, SBS_VERT},
                        {5, 0, 0, SBS_HORZ},  // any other direction is horizontal
                        {1, 1, 0, SBS_VERT | SBS_AUTOTRACK},
                        {0, 0, -1, SBS_AUTOSIZE}};
  for (const Case& c : cases) {
    ProbeScrollBar bar;
    // The five numbers are all different, so two values swapped on the way to the control or to
    // the members would be noticed.
    ASSERT_NE(Make(bar, c.direction, 3, 0, 10, 2, 20, c.autoTrack, c.autoSize), 0);
    EXPECT_EQ(bar.style(), WS_VISIBLE | WS_TABSTOP | c.style);
    EXPECT_EQ(bar.thumb(), 3);
    EXPECT_EQ(bar.first(), 0);
    EXPECT_EQ(bar.last(), 10);
    EXPECT_EQ(bar.nvisible(), 2);
    EXPECT_EQ(bar.ntotal(), 20);
    EXPECT_EQ(bar.stored(), (std::vector<SHORT>{3, 0, 10, 2, 20}));
  }
}

// Follows the stored thumb through the range setters. Setting the thumb moves the control but
// leaves the stored value at 3. Changing the range resends that stored 3, so the position 7 is
// lost.
TEST_F(ScrollBarTest, ChangingTheRangeResendsTheStoredThumb) {
  ProbeScrollBar bar;
  ASSERT_NE(Make(bar, 0, 3, 0, 10), 0);
  MessageSpy spy(bar.handle(), SBM_SETSCROLLBAR, SBM_SETTHUMBSIZE);
  bar.thumb(7);
  EXPECT_EQ(bar.thumb(), 7);
  bar.last(20);
  EXPECT_EQ(bar.thumb(), 3);  // back at the position given to Create
  EXPECT_EQ(bar.last(), 20);
  bar.first(-5);
  EXPECT_EQ(bar.first(), -5);
  bar.thumb(-2);
  // The range is packed with the first value in the low half and the last in the high half. A
  // first value of -5 becomes 0xFFFB, and with 20 the word is 0x0014FFFB. The thumb position is a
  // full word instead, so -2 is sent as 0xFFFFFFFE.
  const std::vector<Message> expected = {
      {SBM_SETPOS, 7, 0, TRUE},
      {SBM_QUERYPOS, 0, 0, 7},
      {SBM_SETSCROLLBAR, 3, MAKEULONG(0, 20), TRUE},
      {SBM_QUERYPOS, 0, 0, 3},
      {SBM_QUERYRANGE, 0, 0, MAKEULONG(0, 20)},
      {SBM_SETSCROLLBAR, 3, MAKEULONG(static_cast<USHORT>(-5), 20), TRUE},
      {SBM_QUERYRANGE, 0, 0, MAKEULONG(static_cast<USHORT>(-5), 20)},
      {SBM_SETPOS, static_cast<ULONG>(-2), 0, TRUE},  // widened with its sign
  };
  EXPECT_EQ(spy.log, expected);
  // The thumb is still 3 after being set to 7 and -2, while the two range values have followed
  // their setters.
  EXPECT_EQ(bar.stored(), (std::vector<SHORT>{3, -5, 20, 0, 0}));
}

// One message carries both sizes, visible in the low half and total in the high half, so each
// setter adds the other stored value. The first call sends a total of 0 because none has been set
// yet, and -1 goes out as 0xFFFF without disturbing the 100 beside it.
TEST_F(ScrollBarTest, ThumbSizeSendsBothStoredSizes) {
  GuiScrollBar bar;
  ASSERT_NE(Make(bar, 1, 0, 0, 100), 0);
  MessageSpy spy(bar.handle(), SBM_SETTHUMBSIZE, SBM_SETTHUMBSIZE);
  bar.nvisible(10);
  bar.ntotal(100);
  bar.nvisible(-1);
  const std::vector<Message> expected = {
      {SBM_SETTHUMBSIZE, MAKEULONG(10, 0), 0, TRUE},
      {SBM_SETTHUMBSIZE, MAKEULONG(10, 100), 0, TRUE},
      {SBM_SETTHUMBSIZE, MAKEULONG(0xFFFF, 100), 0, TRUE},
  };
  EXPECT_EQ(spy.log, expected);
  EXPECT_EQ(bar.nvisible(), -1);
  EXPECT_EQ(bar.ntotal(), 100);
}

TEST_F(ScrollBarTest, BoundToAnExistingBarTheSizesReadZero) {
  // After its size field the record gives a range of 0 to 50, the thumb at 25, and 5 visible of
  // 50. The last two are what the object must report as 0, since binding does not supply them.
  SBCDATA data{sizeof(SBCDATA), 0, 0, 50, 25, 5, 50};
  HWND raw = RawControl(WC_SCROLLBAR, WS_VISIBLE | SBS_VERT, 81, &data);
  ASSERT_NE(raw, 0u);
  ProbeScrollBar bar;
  bar.Attach(raw, 0);
  EXPECT_EQ(bar.thumb(), 25);
  EXPECT_EQ(bar.last(), 50);
  EXPECT_EQ(bar.nvisible(), 0);  // whatever the control shows
  EXPECT_EQ(bar.ntotal(), 0);
  // The range read back is the control's, which adjusts a reversed one.
  bar.last(-10);
  EXPECT_EQ(bar.first(), 0);
  EXPECT_EQ(bar.last(), 0);
  ProbeScrollBar copy(bar);
  EXPECT_EQ(copy.stored(), (std::vector<SHORT>{0, 0, 0, 0, 0}));
  bar.last(30);
  bar.thumb(12);
  // Setting the thumb does not store it, so the 12 in the new copy must have been read from the
  // control while copying. Assigning from that copy then passes the same five values on.
  ProbeScrollBar live(bar);
  EXPECT_EQ(live.stored(), (std::vector<SHORT>{12, 0, 30, 0, 0}));
  copy = live;
  EXPECT_EQ(copy.stored(), (std::vector<SHORT>{12, 0, 30, 0, 0}));
  bar.Detach();
}

// Shows the stored highlight, so that a copy can be checked without asking a control.
class ProbeTitleBar : public GuiTitleBar {
 public:
  ProbeTitleBar() = default;
  ProbeTitleBar(const ProbeTitleBar& other) = default;
  ProbeTitleBar& operator=(const ProbeTitleBar& other) = default;
  ULONG stored() const { return highlightField; }
};

TEST_F(ScrollBarTest, TitleBarHighlight) {
  ProbeTitleBar title;
  ASSERT_NE(title.Create("Quipsy", &parent, 0, 0, 20, 1, &parent, nullptr, FID_TITLEBAR, nullptr),
            0);
  EXPECT_EQ(title.style(), WS_VISIBLE);
  EXPECT_STREQ(title.text(), "Quipsy");
  MessageSpy spy(title.handle(), TBM_SETHILITE, TBM_QUERYHILITE);
  EXPECT_EQ(title.highlight(), 0u);
  title.highlight(0x10000);  // the whole 32-bit value counts
  EXPECT_NE(title.highlight(), 0u);
  // The copy is taken while the highlight is on. The original is switched off afterwards, and the
  // value assigned to target must still be the copy's.
  ProbeTitleBar copy(title);
  EXPECT_NE(copy.stored(), 0u);
  title.highlight(0);
  EXPECT_EQ(title.highlight(), 0u);
  ProbeTitleBar target;
  target = copy;
  EXPECT_NE(target.stored(), 0u);
  ASSERT_GE(spy.log.size(), 3u);
  // Entry 0 is the first query and entry 1 the setting. The reply is taken from the log itself, so
  // this compares the message and its parameters but not the answer.
  EXPECT_EQ(spy.log[1], (Message{TBM_SETHILITE, 0x10000, 0, spy.log[1].reply}));
}

}  // namespace
