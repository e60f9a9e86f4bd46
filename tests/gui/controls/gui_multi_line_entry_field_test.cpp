// GuiMultiLineEntryField against the real multi-line entry field: creation
// styles and control data, the selection points, the refresh flag, search
// and replace records, and WM_SIZE / WM_TIMER going around SizeEvent.
#include "internal/gui_multi_line_entry_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control_test_support.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

// Records the calls that reach the two overridden operations. A list that stays empty shows that a
// message took another way.
class ProbeMle : public GuiMultiLineEntryField {
 public:
  MRESULT SizeEvent(USHORT cx, USHORT cy) override {
    sizes.push_back({cx, cy});
    return nullptr;
  }
  MRESULT Command(ULONG cmd, USHORT, USHORT) override {
    commands.push_back(cmd);
    // The value is easy to recognise in the reply, so the test can tell that the answer came from
    // this override.
    return MRFROMLONG(77);
  }
  std::vector<std::pair<USHORT, USHORT>> sizes;
  std::vector<ULONG> commands;
};

// The members stand in the order in which Make hands them to Create. The "all" row fills them by
// position, and the other rows name the one they need and leave the rest at 0.
struct Flags {
  ULONG border = 0, disableUndo = 0, hScroll = 0, vScroll = 0, ignoreTab = 0, readOnly = 0,
        wordWrap = 0;
};

class MleTest : public ControlTest {
 protected:
  // The defaults give an editable field with both selection points at 0 and a limit of 1000
  // characters, so a test names just what it is about.
  int Make(GuiMultiLineEntryField& m, PCSZ text, Flags f = {}, ULONG anchor = 0,
           ULONG cursor = 0, ULONG maxLength = 1000) {
    return m.Create(text, &parent, 1, 1, 30, 8, &parent, nullptr, 60, nullptr, f.border,
                    f.disableUndo, f.hScroll, f.vScroll, f.ignoreTab, f.readOnly, f.wordWrap,
                    anchor, cursor, maxLength);
  }
};

TEST_F(MleTest, CreateFlagsAddTheirStyles) {
  struct Case {
    const char* name;
    Flags flags;
    ULONG style;
  };
  // The values 2 and 0x10000 show that a flag other than 1 also counts, over its full 32 bits; cut
  // to 16 bits, 0x10000 would be lost. All seven flags together fill the bits of 0x7F.
  const Case cases[] = {
      {"none", {}, 0},
      {"border", {.border = 1}, MLS_BORDER},
      {"no undo", {.disableUndo = 2}, MLS_DISABLEUNDO},
      {"horizontal", {.hScroll = 1}, MLS_HSCROLL},
      {"vertical", {.vScroll = 1}, MLS_VSCROLL},
      {"ignore tab", {.ignoreTab = 1}, MLS_IGNORETAB},
      {"read only", {.readOnly = 1}, MLS_READONLY},
      {"word wrap", {.wordWrap = 0x10000}, MLS_WORDWRAP},
      {"all", {1, 1, 1, 1, 1, 1, 1}, 0x7F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiMultiLineEntryField m;
    ASSERT_NE(Make(m, "", c.flags), 0);
    // The whole style is compared, so a bit that was not asked for fails the test as well.
    EXPECT_EQ(m.style(), WS_VISIBLE | WS_TABSTOP | c.style);
    EXPECT_EQ(m.wordwrap() != 0, (c.style & MLS_WORDWRAP) != 0);
    EXPECT_EQ(m.readonly() != 0, (c.style & MLS_READONLY) != 0);
  }
}

TEST_F(MleTest, ControlDataGivesLimitAndSelection) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "0123456789", {}, 2, 6, 50), 0);
  EXPECT_EQ(m.maxlength(), 50u);
  EXPECT_EQ(m.anchorsel(), 2);
  EXPECT_EQ(m.cursorsel(), 6);
}

// The control takes both selection points in one message, so a setter first asks for the point it
// does not change. Setting the anchor to 4 queries the cursor, 6, and sends (4, 6); setting the
// cursor to 9 queries the anchor, 4, and sends (4, 9).
TEST_F(MleTest, SettingOneSelectionPointKeepsTheOther) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "0123456789", {}, 2, 6), 0);
  MessageSpy spy(m.handle(), MLM_SETSEL, MLM_QUERYSEL);
  m.anchorsel(4);
  m.cursorsel(9);
  EXPECT_EQ(m.anchorsel(), 4);
  EXPECT_EQ(m.cursorsel(), 9);
  // The last two entries come from the two getter calls above, so adding or moving a getter
  // changes this list.
  const std::vector<Message> expected = {
      {MLM_QUERYSEL, MLFQS_CURSORSEL, 0, 6}, {MLM_SETSEL, 4, 6, TRUE},
      {MLM_QUERYSEL, MLFQS_ANCHORSEL, 0, 4}, {MLM_SETSEL, 4, 9, TRUE},
      {MLM_QUERYSEL, MLFQS_ANCHORSEL, 0, 4}, {MLM_QUERYSEL, MLFQS_CURSORSEL, 0, 9},
  };
  EXPECT_EQ(spy.log, expected);
}

TEST_F(MleTest, RefreshIsStoredAndSwitchesTheControl) {
  GuiMultiLineEntryField m;
  EXPECT_EQ(m.refresh(), 1u);  // before any window
  ASSERT_NE(Make(m, "text"), 0);
  MessageSpy spy(m.handle(), MLM_ENABLEREFRESH, MLM_DISABLEREFRESH);
  m.refresh(0);
  EXPECT_EQ(m.refresh(), 0u);
  // The object keeps the value as it was given, 5, while the control just gets the enabling
  // message.
  m.refresh(5);
  EXPECT_EQ(m.refresh(), 5u);
  // The getter calls in between leave no trace in this log, because the reply is the stored value.
  ASSERT_EQ(spy.log.size(), 2u);
  EXPECT_EQ(spy.log[0].msg, MLM_DISABLEREFRESH);
  EXPECT_EQ(spy.log[1].msg, MLM_ENABLEREFRESH);
  // A copy takes the stored flag at that moment and is independent afterwards: it keeps 5 when the
  // original goes to 0, until it is assigned again.
  GuiMultiLineEntryField copy(m);
  m.refresh(0);
  EXPECT_EQ(copy.refresh(), 5u);
  copy = m;
  EXPECT_EQ(copy.refresh(), 0u);
}

TEST_F(MleTest, AttributesAskTheControl) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "line one\nline two\n"), 0);
  m.tabwidth(24);
  EXPECT_EQ(m.tabwidth(), 24u);
  m.wordwrap(1);
  EXPECT_NE(m.wordwrap(), 0u);
  // The flag is cleared first, so that the non-zero reply further down can be put down to the
  // second call and not to earlier changes.
  m.changed(0);
  EXPECT_EQ(m.changed(), 0u);
  m.changed(1);
  EXPECT_NE(m.changed(), 0u);
  m.maxlength(100);
  EXPECT_EQ(m.maxlength(), 100u);
  // Offset 9 is the start of the second line, since "line one" and its line end take up offsets 0
  // to 8.
  m.firstchar(9);
  EXPECT_EQ(m.firstchar(), 9);
  // Anchor 0 and cursor 5 select "line " with its blank, so Cut replies 5 and the text begins with
  // "one".
  m.anchorsel(0);
  m.cursorsel(5);
  EXPECT_EQ(m.Cut(), 5u);
  EXPECT_STREQ(m.text(), "one\nline two\n");
}

TEST_F(MleTest, SearchFillsTheRecordAndWritesItBack) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "one Two one two"), 0);
  MessageSpy spy(m.handle(), MLM_SEARCH, MLM_SEARCH);
  struct Case {
    ULONG start, stop;
    const char* text;
    ULONG caseSensitive, selectMatch;
    ULONG options, found, position, foundLength;
  };
  // In "one Two one two" the words start at 0, 4, 8 and 12. A case-sensitive "two" passes over the
  // one at 4 and is found at 12; without case it is found at 4. In the last row the match would
  // end at 7, beyond the stop point 5, so nothing is found and the position stays at its start
  // value.
  const Case cases[] = {
      {0, 0xFFFFFFFF, "two", 1, 0, MLFSEARCH_CASESENSITIVE, 1, 12, 3},
      {0, 0xFFFFFFFF, "two", 0, 1, MLFSEARCH_SELECTMATCH, 1, 4, 3},
      {5, 0xFFFFFFFF, "one", 0, 0, 0, 1, 8, 3},
      {0, 5, "one two", 0, 0, 0, 0, 0, 0},  // does not end before the stop point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    spy.log.clear();
    spy.pointers.clear();
    // Position is both input and output. The length starts at 99 so that the 0 expected in the
    // failing row must have been written by Search.
    ULONG position = c.start, foundLength = 99;
    EXPECT_EQ(m.Search(position, c.stop, c.text, std::strlen(c.text), foundLength,
                       c.caseSensitive, c.selectMatch),
              c.found);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(foundLength, c.foundLength);
    ASSERT_EQ(spy.log.size(), 1u);
    EXPECT_EQ(spy.log[0].mp1, c.options);
  }
  // The select-match search selected what it found.
  EXPECT_EQ(m.anchorsel(), 4);
  EXPECT_EQ(m.cursorsel(), 7);
}

TEST_F(MleTest, ReplaceAllNeverSelects) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "cat dog Cat cat"), 0);
  // The selection is made empty beforehand, so that equal points at the end show that the
  // replacement selected nothing.
  m.anchorsel(0);
  m.cursorsel(0);
  MessageSpy spy(m.handle(), MLM_SEARCH, MLM_SEARCH);
  ULONG position = 0, foundLength = 0;
  EXPECT_NE(m.ReplaceAll(position, 0xFFFFFFFF, "cat", 3, "bird", 4, foundLength, 1), 0u);
  EXPECT_STREQ(m.text(), "bird dog Cat bird");
  // The last "cat" started at 12, and the first replacement, one character longer, moved it to 13.
  // The length reported is that of the text searched for, 3, and not that of "bird".
  EXPECT_EQ(position, 13u);  // the last match replaced
  EXPECT_EQ(foundLength, 3u);
  ASSERT_EQ(spy.log.size(), 1u);
  EXPECT_EQ(spy.log[0].mp1, MLFSEARCH_CHANGEALL | MLFSEARCH_CASESENSITIVE);
  EXPECT_EQ(m.anchorsel(), m.cursorsel());  // nothing selected
  // The call before left 13 in position. Starting from there would miss "Cat", which now begins at
  // 9.
  position = 0;
  EXPECT_NE(m.ReplaceAll(position, 0xFFFFFFFF, "CAT", 3, "x", 1, foundLength, 0), 0u);
  EXPECT_EQ(spy.log.back().mp1, MLFSEARCH_CHANGEALL);
  EXPECT_STREQ(m.text(), "bird dog x bird");
  position = 0;
  EXPECT_EQ(m.ReplaceAll(position, 0xFFFFFFFF, "zebra", 5, "x", 1, foundLength, 0), 0u);
  EXPECT_EQ(foundLength, 0u);
}

TEST_F(MleTest, SizeAndTimerGoToTheControlNotToSizeEvent) {
  HWND raw = RawControl(WC_MLE, WS_VISIBLE, 61);
  ASSERT_NE(raw, 0u);
  // Under the router: sees what the object hands on to the control.
  MessageSpy underneath(raw, WM_SIZE, WM_TIMER);
  ProbeMle m;
  m.Attach(raw, 1);
  // The first parameter holds the old size and the second the new one, 25 by 9.
  EXPECT_EQ(LONGFROMMR(m.SendMsg(WM_SIZE, MPFROM2SHORT(20, 8), MPFROM2SHORT(25, 9))), 0u);
  m.SendMsg(WM_TIMER, MPFROMLONG(3), nullptr);
  EXPECT_TRUE(m.sizes.empty());
  // Other messages still go through the base Event to the named operations;
  // this override claims the command, so the control does not see it.
  EXPECT_EQ(LONGFROMMR(m.SendMsg(WM_COMMAND, MPFROMLONG(42), nullptr)), 77u);
  EXPECT_EQ(m.commands, std::vector<ULONG>{42});
  // The watched range is wide enough to contain other messages, so they are filtered out.
  // WM_COMMAND lies within it and is kept by the filter, so its absence from the list shows that
  // the control did not get it.
  std::vector<ULONG> reached;
  for (const Message& msg : underneath.log) {
    if (msg.msg == WM_SIZE || msg.msg == WM_TIMER || msg.msg == WM_COMMAND) reached.push_back(msg.msg);
  }
  EXPECT_EQ(reached, (std::vector<ULONG>{WM_SIZE, WM_TIMER}));
  EXPECT_EQ(underneath.log[0].mp2, MAKEULONG(25, 9));
  m.Detach();
}

TEST_F(MleTest, ColoursReplyThePreviousColour) {
  GuiMultiLineEntryField m;
  ASSERT_NE(Make(m, "x"), 0);
  // The first reply is not checked, because it depends on the colour the control starts with. The
  // second must be the value just set.
  m.SetTextColour(0x00112233);
  EXPECT_EQ(m.SetTextColour(0x00445566), 0x00112233u);
  m.SetBackColour(0x00ABCDEF);
  EXPECT_EQ(m.SetBackColour(0), 0x00ABCDEFu);
}

}  // namespace
