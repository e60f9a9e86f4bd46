// GuiListBox against the real list box: creation styles, the messages and
// the packing of their parameters, 16-bit indexes widened with their sign,
// the search commands, selection walks and copying.
#include "gui/controls/gui_list_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control_test_support.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

class ProbeList : public GuiListBox {
 public:
  ProbeList() = default;
  // The virtual base GuiWindow must be initialised by the most derived class; leaving it out would
  // default construct the window part.
  ProbeList(const ProbeList& other) : GuiWindow(other), GuiListBox(other) {}
  ProbeList& operator=(const ProbeList& other) = default;
  SHORT storedCount() const { return countField; }
  SHORT storedTop() const { return topField; }
};

class ListBoxTest : public ControlTest {
 protected:
  int Make(GuiListBox& list, int multipleSel = 0) {
    return list.Create("", &parent, 1, 1, 20, 6, &parent, nullptr, 40, nullptr, 0, multipleSel,
                       0, 0, 0);
  }
  void Fill(GuiListBox& list, std::initializer_list<const char*> items) {
    // Items go in at the end, so on an empty list an item's index is its position in the braces.
    for (const char* item : items) list.AppendItem(item);
  }
};

TEST_F(ListBoxTest, CreateFlagsAddTheirStylesWithoutTabStop) {
  struct Case {
    int horz, multiple, extended, ownerDraw, noAdjust;
    ULONG style;
  };
  // Any non-zero flag counts, which is why 7 and -1 appear. The last row sets all five, and their
  // style bits together make 0x001F.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0, LS_HORZSCROLL},
      {0, 1, 0, 0, 0, LS_MULTIPLESEL},
      {0, 0, 7, 0, 0, LS_EXTENDEDSEL},
      {0, 0, 0, 1, 0, LS_OWNERDRAW},
      {0, 0, 0, 0, -1, LS_NOADJUSTPOS},
      {1, 1, 1, 1, 1, 0x001F},
  };
  for (const Case& c : cases) {
    GuiListBox list;
    ASSERT_NE(list.Create("", &parent, 1, 1, 20, 6, &parent, nullptr, 40, nullptr, c.horz,
                          c.multiple, c.extended, c.ownerDraw, c.noAdjust),
              0);
    // Comparing the whole style also proves that WS_TABSTOP is absent, unlike for the entry field.
    EXPECT_EQ(list.style(), WS_VISIBLE | c.style);
  }
}

TEST_F(ListBoxTest, AppendCountDeleteAndTop) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.top(), LIT_NONE);
  EXPECT_EQ(list.AppendItem("one"), 0);
  EXPECT_EQ(list.AppendItem("two"), 1);
  EXPECT_EQ(list.InsertItem(0, "zero"), 0);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.QuerySelItemFirst(), LIT_NONE);
  // Three items and these seven make ten. With all items in view the list would have no reason to
  // scroll, and top(2) would prove nothing.
  Fill(list, {"3", "4", "5", "6", "7", "8", "9"});  // more than the six rows show
  list.top(2);
  EXPECT_EQ(list.top(), 2);
  // Ten items less one leave nine.
  EXPECT_EQ(list.DeleteItem(1), 9);  // the number of items left
  EXPECT_NE(list.DeleteAll(), 0u);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.top(), LIT_NONE);
  EXPECT_EQ(list.QueryCursorItem(), LIT_NONE);
}

TEST_F(ListBoxTest, MessagesAndTheirParameters) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  Fill(list, {"alpha", "beta", "gamma"});
  char buffer[16] = {};
  struct Case {
    const char* name;
    std::function<void()> call;
    Message expected;  // mp2 0 stands for a pointer or nothing
  };
  // The cases run in order on one list and depend on it: the selection queries expect nothing
  // selected, so they precede the select case, and the handle is set before it is read. Index -1
  // travels as 0xFFFFFFFF, and LIT_NONE comes back as 0xFFFF in 16 bits. In the text query
  // 0x00030001 means room for 3 bytes and item 1.
  const Case cases[] = {
      {"count", [&] { list.count(); }, {LM_QUERYITEMCOUNT, 0, 0, 3}},
      {"top", [&] { list.top(); }, {LM_QUERYTOPINDEX, 0, 0, 0}},
      {"set top", [&] { list.top(1); }, {LM_SETTOPINDEX, 1, 0, TRUE}},
      {"text length", [&] { list.QueryItemTextLength(2); }, {LM_QUERYITEMTEXTLENGTH, 2, 0, 5}},
      {"text", [&] { list.QueryItemText(1, 3, buffer); }, {LM_QUERYITEMTEXT, 0x00030001, 0, 2}},
      {"first selected", [&] { list.QuerySelItemFirst(); },
       {LM_QUERYSELECTION, 0xFFFFFFFF, 0, 0xFFFF}},
      {"next selected", [&] { list.QuerySelItemNext(0); }, {LM_QUERYSELECTION, 0, 0, 0xFFFF}},
      {"cursor", [&] { list.QueryCursorItem(); }, {LM_QUERYSELECTION, 0xFFFFFFFC, 0, 0}},
      {"select", [&] { list.SelectItem(2, 1); }, {LM_SELECTITEM, 2, 1, TRUE}},
      {"set handle", [&] { list.SetItemHandle(1, 0xCAFE); }, {LM_SETITEMHANDLE, 1, 0xCAFE, TRUE}},
      {"handle", [&] { list.QueryItemHandle(1); }, {LM_QUERYITEMHANDLE, 1, 0, 0xCAFE}},
      {"height", [&] { list.SetItemHeight(3); }, {LM_SETITEMHEIGHT, 3, 0, TRUE}},
      {"delete", [&] { list.DeleteItem(0); }, {LM_DELETEITEM, 0, 0, 2}},
      {"delete all", [&] { list.DeleteAll(); }, {LM_DELETEALL, 0, 0, TRUE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageSpy spy(list.handle(), LM_QUERYITEMCOUNT, LM_DELETEALL);
    c.call();
    ASSERT_EQ(spy.log.size(), 1u);
    Message got = spy.log[0];
    // An expected 0 switches the check of mp2 off, so a wrong second parameter shows only in the
    // rows that give a value.
    if (c.expected.mp2 == 0) got.mp2 = 0;
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_STREQ(buffer, "be");  // three bytes of room: two characters and the NUL
}

// Many items travel in one message, appended in their order; the reply is
// how many went in.
TEST_F(ListBoxTest, AppendItemsInOneMessage) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  Fill(list, {"alpha"});
  // The null entry is not skipped: it becomes an item with an empty text and counts in the reply.
  const PCSZ texts[] = {"beta", nullptr, "gamma"};
  MessageSpy spy(list.handle(), LM_QUERYITEMCOUNT, LM_INSERTMULTITEMS);
  EXPECT_EQ(list.AppendItems(texts, 3), 3u);
  // An empty batch is still sent, which is why the log below has two messages, and the reply is 0.
  EXPECT_EQ(list.AppendItems(texts, 0), 0u);
  ASSERT_EQ(spy.log.size(), 2u);
  EXPECT_EQ(spy.log[0].msg, LM_INSERTMULTITEMS);
  EXPECT_EQ(spy.log[0].reply, 3u);
  std::vector<std::string> items;
  char buffer[16];
  // The spy records these queries as well, so the checks of its log have to come before this loop.
  for (SHORT i = 0; i < list.count(); ++i) {
    list.QueryItemText(i, sizeof buffer, buffer);
    items.push_back(buffer);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"alpha", "beta", "", "gamma"}));

  // With lengths the texts are those bytes, NUL or not.
  const PCSZ views[] = {"deltaX", "epsilonY"};
  // Five bytes of deltaX give delta and seven of epsilonY give epsilon. The four items already
  // there put the new ones at 4 and 5.
  const ULONG lengths[] = {5, 7};
  EXPECT_EQ(list.AppendItems(views, lengths, 2), 2u);
  ASSERT_EQ(list.count(), 6);
  list.QueryItemText(4, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "delta");
  list.QueryItemText(5, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "epsilon");
}

TEST_F(ListBoxTest, IndexesTravelAs16BitSignedNumbers) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  Fill(list, {"a", "b"});
  MessageSpy spy(list.handle(), LM_QUERYITEMCOUNT, LM_DELETEALL);
  // 40000 does not fit: it arrives as -25536, which names no item.
  EXPECT_EQ(list.SelectItem(static_cast<SHORT>(40000), 1), 0u);
  EXPECT_EQ(list.InsertItem(static_cast<SHORT>(40000), "c"), LIT_ERROR);
  // 65537 wraps to 1, so this removes the second item, and the answer 1 is the number left.
  EXPECT_EQ(list.DeleteItem(static_cast<SHORT>(65537)), 1);  // item 1
  ASSERT_EQ(spy.log.size(), 3u);
  // The index is widened with its sign to fill 32 bits. The low 16 bits alone give the same number
  // back, as the next check shows.
  EXPECT_EQ(spy.log[0].mp1, static_cast<ULONG>(-25536));
  EXPECT_EQ(static_cast<SHORT>(LOUSHORT(spy.log[0].mp1)), -25536);
  EXPECT_EQ(spy.log[1].mp1, static_cast<ULONG>(-25536));
  // The reply holds the error as an unsigned 16-bit number; the wrapper widens it with its sign,
  // so its caller sees the negative constant.
  EXPECT_EQ(spy.log[1].reply, static_cast<USHORT>(LIT_ERROR));
  EXPECT_EQ(spy.log[2].mp1, 1u);
  EXPECT_EQ(list.count(), 1);
}

TEST_F(ListBoxTest, SearchTypesAndTheirCommands) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  Fill(list, {"Apple", "apricot", "banana", "Pineapple", "apple"});
  struct Case {
    GuiListBox::SearchType type;
    USHORT command;
    SHORT start;
    const char* text;
    SHORT found;
  };
  // The word apple is a whole item at 4 but also the end of Pineapple at 3, so exact and substring
  // searches differ. The prefix ap skips Apple at 0 when case counts and finds apricot at 1. The
  // unknown type 9 searches like Exact.
  const Case cases[] = {
      {GuiListBox::Exact, LSS_CASESENSITIVE, LIT_FIRST, "apple", 4},
      {GuiListBox::ExactAnyCase, 0, LIT_FIRST, "APPLE", 0},
      {GuiListBox::ExactAnyCase, 0, 0, "APPLE", 4},  // starts after item 0
      {GuiListBox::Prefix, LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST, "ap", 1},
      {GuiListBox::PrefixAnyCase, LSS_PREFIX, LIT_FIRST, "ap", 0},
      {GuiListBox::Substring, LSS_SUBSTRING | LSS_CASESENSITIVE, LIT_FIRST, "apple", 3},
      {GuiListBox::SubstringAnyCase, LSS_SUBSTRING, LIT_FIRST, "NAN", 2},
      {GuiListBox::Exact, LSS_CASESENSITIVE, LIT_FIRST, "cherry", LIT_NONE},
      {static_cast<GuiListBox::SearchType>(9), LSS_CASESENSITIVE, LIT_FIRST, "Apple", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
    MessageSpy spy(list.handle(), LM_SEARCHSTRING, LM_SEARCHSTRING);
    EXPECT_EQ(list.SearchString(c.type, c.start, c.text), c.found);
    ASSERT_EQ(spy.log.size(), 1u);
    // The command is in the low half and the start in the high half. LIT_FIRST is negative, so it
    // is cut to 16 bits to keep its sign bits out of the command.
    EXPECT_EQ(spy.log[0].mp1, MAKEULONG(c.command, static_cast<USHORT>(c.start)));
    // The caller's text pointer is passed on as it is, without a copy.
    EXPECT_EQ(spy.pointers[0], static_cast<MPARAM>(const_cast<char*>(c.text)));
  }
}

TEST_F(ListBoxTest, WalkingAMultipleSelection) {
  GuiListBox list;
  ASSERT_NE(Make(list, 1), 0);
  Fill(list, {"a", "b", "c", "d", "e"});
  for (SHORT i : {0, 2, 3}) EXPECT_NE(list.SelectItem(i, 1), 0u);
  // Items 0, 2 and 3 were selected; dropping 2 and adding 4 leaves 0, 3 and 4. The walk must pass
  // over the gap at 1 and 2.
  list.SelectItem(2, 0);
  list.SelectItem(4, 1);
  std::vector<SHORT> walk;
  for (SHORT i = list.QuerySelItemFirst(); i != LIT_NONE; i = list.QuerySelItemNext(i)) {
    walk.push_back(i);
    // Five items cannot give more than five steps, so a sixth means that the walk is going round.
    // Leaving here makes the comparison fail instead of letting the test hang.
    if (walk.size() > 5) break;
  }
  EXPECT_EQ(walk, (std::vector<SHORT>{0, 3, 4}));
}

TEST_F(ListBoxTest, ItemTextAndHandles) {
  GuiListBox list;
  ASSERT_NE(Make(list), 0);
  Fill(list, {"first"});
  EXPECT_NE(list.SetItemText(0, "changed"), 0u);
  // Item 3 does not exist in a list of one, so the call answers 0 and changes nothing.
  EXPECT_EQ(list.SetItemText(3, "none"), 0u);
  char buffer[32];
  EXPECT_EQ(list.QueryItemText(0, sizeof buffer, buffer), 7);
  EXPECT_STREQ(buffer, "changed");
  // An item with no handle set and an item that does not exist give the same 0, so a caller cannot
  // tell them apart by this answer.
  EXPECT_EQ(list.QueryItemHandle(0), 0u);
  EXPECT_EQ(list.QueryItemHandle(5), 0u);
}

TEST_F(ListBoxTest, CopyTakesLiveCountAndTopAssignmentTheFields) {
  ProbeList source;
  ASSERT_NE(Make(source), 0);
  Fill(source, {"a", "b", "c", "d", "e", "f", "g", "h"});
  source.top(2);
  // The copy constructor asks the source's control for its count and top index, and the copy gets
  // no window of its own.
  ProbeList copy(source);
  EXPECT_EQ(copy.handle(), 0u);
  EXPECT_EQ(copy.storedCount(), 8);
  EXPECT_EQ(copy.storedTop(), 2);
  // With the source emptied, the values 8 and 2 in target can only come from the stored fields of
  // copy.
  source.DeleteAll();
  ProbeList target;
  // Assignment takes the fields as they stand. Asking copy for a live count would give 0, since it
  // has no window.
  target = copy;
  EXPECT_EQ(target.storedCount(), 8);
  EXPECT_EQ(target.storedTop(), 2);
  // Nothing reads the fields: without a window the list is empty.
  EXPECT_EQ(target.count(), 0);
}

}  // namespace
