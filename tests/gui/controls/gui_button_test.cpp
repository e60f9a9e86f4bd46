// GuiButton against the real button control: the kinds and their styles,
// isdefault from the style, the check and highlight messages with their
// 16-bit values, the radio group index, the Click hook, copying.
#include "gui/controls/gui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_test_support.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

// Shows the backing fields, which no getter reads.
class ProbeButton : public GuiButton {
 public:
  ProbeButton() = default;
  ProbeButton(const ProbeButton& other) = default;
  ProbeButton& operator=(const ProbeButton& other) = default;
  USHORT storedChecked() const { return checkedField; }
  ULONG storedDefault() const { return isdefaultField; }
  ULONG storedHighlight() const { return highlightField; }
  SHORT storedIndex() const { return checkindexField; }
};

// Records the control's state as the hook sees it, before the control's own
// click processing.
class ClickCounting : public GuiButton {
 public:
  MRESULT Click(MPARAM mp1) override {
    seen.push_back({LONGFROMMP(mp1), checked()});
    return MRFROMLONG(99);
  }
  struct Seen {
    ULONG mp1;
    USHORT checkedBefore;
  };
  std::vector<Seen> seen;
};

class ButtonTest : public ControlTest {
 protected:
  int Make(GuiButton& b, GuiButton::Type type, ULONG checked = 0, ULONG highlight = 0,
           ULONG id = 10) {
    return b.Create("~Button", &parent, 1, 1, 12, 2, &parent, nullptr, id, nullptr, type, checked,
                    highlight);
  }
  int MakeStyled(GuiButton& b, ULONG style, ULONG id = 10) {
    return b.Create("~Button", &parent, 1, 1, 12, 2, &parent, nullptr, id, nullptr, nullptr,
                    style);
  }
};

TEST_F(ButtonTest, TypeGivesItsButtonStyle) {
  struct Case {
    int type;
    ULONG style;
  };
  // The three-state kinds come before the radio kinds in the enumeration.
  const Case cases[] = {{0, BS_PUSHBUTTON},     {1, BS_CHECKBOX},       {2, BS_AUTOCHECKBOX},
                        {3, BS_3STATE},         {4, BS_AUTO3STATE},     {5, BS_RADIOBUTTON},
                        {6, BS_AUTORADIOBUTTON}, {7, BS_USERBUTTON},    {8, BS_PUSHBUTTON},
                        {200, BS_PUSHBUTTON}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    GuiButton b;
    ASSERT_NE(Make(b, static_cast<GuiButton::Type>(c.type)), 0);
    EXPECT_EQ(b.style() & BS_PRIMARYSTYLES, c.style);
    EXPECT_EQ(b.style() & (WS_VISIBLE | WS_TABSTOP), WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(b.style() & 0xFFF0u, 0u);
  }
}

TEST_F(ButtonTest, CreateHandsTheStatesToTheControlCutTo16Bits) {
  struct Case {
    GuiButton::Type type;
    ULONG checked, highlight;
    USHORT readChecked;
    bool highlighted;
  };
  const Case cases[] = {
      {GuiButton::ThreeState, 2, 0, 2, false},
      {GuiButton::CheckBox, 1, 1, 1, true},
      {GuiButton::CheckBox, 0x10000, 0x10000, 0, false},  // the high halves are dropped
      {GuiButton::AutoRadioButton, 0x10001, 0, 1, false},
  };
  for (const Case& c : cases) {
    ProbeButton b;
    ASSERT_NE(Make(b, c.type, c.checked, c.highlight), 0);
    EXPECT_EQ(b.checked(), c.readChecked);
    EXPECT_EQ(b.highlight() != 0, c.highlighted);
    EXPECT_EQ(b.storedChecked(), LOUSHORT(c.checked));
    EXPECT_EQ(b.storedHighlight(), c.highlight);
  }
}

TEST_F(ButtonTest, FailedCreateStillStoresTheStates) {
  ProbeButton b;
  // A parent that is no window: the window system refuses.
  GuiWindow nowhere;
  nowhere.Attach(0x7FFFFF01u, 0);
  EXPECT_EQ(b.Create("x", &nowhere, 0, 0, 1, 1, nullptr, nullptr, 1, nullptr,
                     GuiButton::ThreeState, 2, 7),
            0);
  EXPECT_EQ(b.handle(), 0u);
  EXPECT_EQ(b.storedChecked(), 2);
  EXPECT_EQ(b.storedHighlight(), 7u);
  // Without a window every getter reads what a null window replies.
  EXPECT_EQ(b.checked(), 0);
  EXPECT_EQ(b.highlight(), 0u);
  EXPECT_EQ(b.checkindex(), 0);
  EXPECT_EQ(b.isdefault(), 0u);
}

TEST_F(ButtonTest, BitmapCreateUsesItsOwnStyleAndLeavesTheFields) {
  ProbeButton b;
  ASSERT_NE(b.Create("", &parent, 1, 1, 4, 4, &parent, nullptr, 11, nullptr, 1, 1, 0), 0);
  EXPECT_EQ(b.style() & 0xFFFF00FFu, WS_VISIBLE | WS_TABSTOP | BS_BITMAP);
  EXPECT_NE(b.highlight(), 0u);
  EXPECT_EQ(b.storedChecked(), 0);
  EXPECT_EQ(b.storedHighlight(), 0u);
}

TEST_F(ButtonTest, IsDefaultOnlyForPushButtons) {
  struct Case {
    const char* name;
    ULONG style;
    ULONG expected;
  };
  const Case cases[] = {
      {"push, default", BS_PUSHBUTTON | BS_DEFAULT, BS_DEFAULT},
      {"push", BS_PUSHBUTTON, 0},
      {"bitmap push, default", BS_PUSHBUTTON | BS_BITMAP | BS_DEFAULT, BS_DEFAULT},
      {"check box, default", BS_CHECKBOX | BS_DEFAULT, 0},
      {"radio, default", BS_AUTORADIOBUTTON | BS_DEFAULT, 0},
      {"user button, default", BS_USERBUTTON | BS_DEFAULT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiButton b;
    ASSERT_NE(MakeStyled(b, WS_VISIBLE | c.style), 0);
    EXPECT_EQ(b.isdefault(), c.expected);
  }
}

TEST_F(ButtonTest, AttributesSendTheirMessagesWith16BitValues) {
  GuiButton b;
  ASSERT_NE(Make(b, GuiButton::Type::PushButton), 0);
  MessageSpy spy(b.handle(), BM_CLICK, BM_SETDEFAULT);
  b.isdefault(0x10001);  // the low half, 1, makes it the default
  EXPECT_EQ(b.isdefault(), BS_DEFAULT);
  b.isdefault(0x10000);  // the low half is 0
  EXPECT_EQ(b.isdefault(), 0u);
  b.highlight(1);
  EXPECT_NE(b.highlight(), 0u);
  const std::vector<Message> expected = {
      {BM_SETDEFAULT, 1, 0, TRUE},
      {BM_SETDEFAULT, 0, 0, TRUE},
      {BM_SETHILITE, 1, 0, FALSE},
      {BM_QUERYHILITE, 0, 0, TRUE},
  };
  EXPECT_EQ(spy.log, expected);
}

TEST_F(ButtonTest, CheckedStatesOfEachKind) {
  struct Case {
    GuiButton::Type type;
    USHORT set;
    USHORT read;
  };
  const Case cases[] = {
      {GuiButton::ThreeState, 2, 2},       {GuiButton::AutoThreeState, 2, 2},
      {GuiButton::ThreeState, 1, 1},       {GuiButton::CheckBox, 2, 1},
      {GuiButton::AutoCheckBox, 1, 1},     {GuiButton::RadioButton, 1, 1},
      {GuiButton::AutoRadioButton, 0, 0},  {GuiButton::PushButton, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " set " + std::to_string(c.set));
    GuiButton b;
    ASSERT_NE(Make(b, c.type), 0);
    MessageSpy spy(b.handle(), BM_QUERYCHECK, BM_SETCHECK);
    b.checked(c.set);
    EXPECT_EQ(b.checked(), c.read);
    ASSERT_EQ(spy.log.size(), 2u);
    EXPECT_EQ(spy.log[0].msg, BM_SETCHECK);
    EXPECT_EQ(spy.log[0].mp1, c.set);
    EXPECT_EQ(spy.log[0].mp2, 0u);
    EXPECT_EQ(spy.log[1], (Message{BM_QUERYCHECK, 0, 0, c.read}));
  }
}

TEST_F(ButtonTest, CheckIndexFollowsTheRadioGroup) {
  // Each button goes behind the one before, so the z-order is the order of
  // the group: first, second, third, then the next group's push button.
  GuiButton first, second, third, push;
  auto make = [&](GuiButton& b, GuiButton* behind, ULONG id, ULONG style) {
    return b.Create("r", &parent, 1, 1, 5, 1, &parent, behind, id, nullptr, nullptr,
                    WS_VISIBLE | style);
  };
  ASSERT_NE(make(first, nullptr, 21, WS_GROUP | BS_AUTORADIOBUTTON), 0);
  ASSERT_NE(make(second, &first, 22, BS_AUTORADIOBUTTON), 0);
  ASSERT_NE(make(third, &second, 23, BS_RADIOBUTTON), 0);
  ASSERT_NE(make(push, &third, 24, WS_GROUP | BS_PUSHBUTTON), 0);

  struct Step {
    GuiButton* clicked;  // null: none yet
    SHORT index;
  };
  const Step steps[] = {{nullptr, -1}, {&second, 1}, {&first, 0}};
  for (const Step& step : steps) {
    if (step.clicked) step.clicked->SendMsg(BM_CLICK, nullptr, nullptr);
    for (GuiButton* b : {&first, &second, &third}) EXPECT_EQ(b->checkindex(), step.index);
  }
  EXPECT_EQ(second.checked(), 0);  // clicking first cleared it
  third.checked(1);                // a plain radio button is checked by its owner
  first.checked(0);
  EXPECT_EQ(second.checkindex(), 2);
  EXPECT_EQ(push.checkindex(), -1);
}

TEST_F(ButtonTest, ClickHookRunsOnceBeforeTheControlClicks) {
  ClickCounting b;
  ASSERT_NE(Make(b, GuiButton::AutoCheckBox), 0);
  gui_test::class_log.clear();
  b.SendMsg(BM_CLICK, MPFROMLONG(0x1234), nullptr);
  ASSERT_EQ(b.seen.size(), 1u);
  EXPECT_EQ(b.seen[0].mp1, 0x1234u);
  EXPECT_EQ(b.seen[0].checkedBefore, 0);
  EXPECT_EQ(b.checked(), 1);  // the control's own click ran after the hook
  bool notified = false;
  for (const gui_test::Delivery& d : gui_test::class_log) {
    if (d.hwnd == parentWindow && d.msg == WM_CONTROL && d.mp1 == MAKEULONG(10, BN_CLICKED))
      notified = true;
  }
  EXPECT_TRUE(notified);
  // Other button messages do not reach the hook.
  b.checked(0);
  b.SendMsg(BM_QUERYCHECK, nullptr, nullptr);
  EXPECT_EQ(b.seen.size(), 1u);
}

TEST_F(ButtonTest, CopyTakesTheLiveStateAssignmentTheFields) {
  ProbeButton source;
  ASSERT_NE(source.Create("d", &parent, 1, 1, 5, 1, &parent, nullptr, 31, nullptr, nullptr,
                          WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT),
            0);
  source.highlight(1);
  ProbeButton copy(source);
  EXPECT_EQ(copy.handle(), 0u);  // a copy is never bound to the window
  EXPECT_EQ(copy.storedChecked(), 0);
  EXPECT_EQ(copy.storedDefault(), BS_DEFAULT);
  EXPECT_NE(copy.storedHighlight(), 0u);
  EXPECT_EQ(copy.storedIndex(), -1);

  ProbeButton three;
  ASSERT_NE(Make(three, GuiButton::ThreeState, 2, 0, 32), 0);
  ProbeButton threeCopy(three);
  EXPECT_EQ(threeCopy.storedChecked(), 2);

  // Assignment copies the fields, whatever the control shows now.
  source.highlight(0);
  ProbeButton target;
  ASSERT_NE(Make(target, GuiButton::CheckBox, 1, 0, 33), 0);
  target = copy;
  EXPECT_NE(target.handle(), 0u);  // keeps its own window
  EXPECT_EQ(target.checked(), 1);  // and its control's state
  EXPECT_EQ(target.storedChecked(), 0);
  EXPECT_EQ(target.storedDefault(), BS_DEFAULT);
  EXPECT_NE(target.storedHighlight(), 0u);
  EXPECT_EQ(target.storedIndex(), -1);
}

}  // namespace
