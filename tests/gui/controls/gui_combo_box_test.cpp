// GuiComboBox against the real combo box: one window part shared by both
// bases, the types, the list through the list-box half and the text
// through the entry field, the drop-down and the highlight.
#include "gui/controls/gui_combo_box.h"

#include <gtest/gtest.h>

#include <string>

#include "control_test_support.h"

namespace {

using control_test::ControlTest;
using control_test::MessageSpy;

// Gives the tests the stored fields, so they can be told apart from what the live control answers.
class ProbeCombo : public GuiComboBox {
 public:
  ProbeCombo() = default;
  // GuiWindow is a virtual base, so the most derived class has to construct it. Without naming it
  // here the window part would be default-constructed, and the initializer in GuiComboBox's own
  // copy constructor would be ignored.
  ProbeCombo(const ProbeCombo& other) : GuiWindow(other), GuiComboBox(other) {}
  ProbeCombo& operator=(const ProbeCombo& other) = default;
  ULONG storedShowing() const { return listShowingField; }
  SHORT storedCount() const { return countField; }
};

class ComboBoxTest : public ControlTest {
 protected:
  int Make(GuiComboBox& c, GuiComboBox::Type type) {
    return c.Create("", &parent, 1, 1, 30, 8, &parent, nullptr, 3001, nullptr, type);
  }
};

TEST_F(ComboBoxTest, OneWindowPartForBothBases) {
  GuiComboBox combo;
  GuiEntryField& entry = combo;
  GuiListBox& list = combo;
  // With ordinary inheritance each half would carry its own GuiWindow, and a handle set through
  // one would be unknown to the other.
  EXPECT_EQ(static_cast<GuiWindow*>(&entry), static_cast<GuiWindow*>(&list));
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  EXPECT_EQ(entry.handle(), list.handle());
  GuiWindow* found = GuiWindow::Find(combo.handle());
  EXPECT_EQ(found, static_cast<GuiWindow*>(&combo));
  // A static_cast cannot go down from a virtual base, so getting back to the combo box takes a
  // dynamic_cast.
  EXPECT_EQ(dynamic_cast<GuiComboBox*>(found), &combo);
  EXPECT_STREQ(combo.ClassName(), "GuiComboBox");
}

TEST_F(ComboBoxTest, TypeGivesItsStyleWithoutTabStop) {
  struct Case {
    int type;
    ULONG style;
  };
  // Values outside the three kinds, here 3, 7 and 255, must fall back to the simple style.
  const Case cases[] = {{0, CBS_SIMPLE}, {1, CBS_DROPDOWN}, {2, CBS_DROPDOWNLIST},
                        {3, CBS_SIMPLE}, {7, CBS_SIMPLE},   {255, CBS_SIMPLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    GuiComboBox combo;
    ASSERT_NE(Make(combo, static_cast<GuiComboBox::Type>(c.type)), 0);
    // The low 16 bits hold the control's own styles; comparing them whole also rules out any extra
    // style bit.
    EXPECT_EQ(combo.style() & 0xFFFF, c.style);
    EXPECT_EQ(combo.style() & WS_TABSTOP, 0u);
    EXPECT_NE(combo.style() & WS_VISIBLE, 0u);
  }
}

TEST_F(ComboBoxTest, ListHalfFillsTheListEntryHalfShowsTheChoice) {
  GuiComboBox combo;
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  EXPECT_EQ(combo.DeleteAll(), TRUE);
  // AppendItem returns the zero-based index of the new item, which SelectItem takes below.
  EXPECT_EQ(combo.AppendItem("Quip one"), 0);
  EXPECT_EQ(combo.AppendItem("Quip two"), 1);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_STREQ(combo.text(), "");  // appending puts nothing in the entry field
  combo.SelectItem(1, 1);
  EXPECT_STREQ(combo.text(), "Quip two");
  combo.SelectItem(0, 1);
  EXPECT_STREQ(combo.text(), "Quip one");
  // The entry-field half acts on the entry field.
  combo.minsel(0);
  combo.maxsel(4);
  EXPECT_EQ(combo.maxsel(), 4);
  // Selecting characters in the entry field must leave the list alone, though both halves address
  // one window.
  EXPECT_EQ(combo.count(), 2);
}

TEST_F(ComboBoxTest, AppendItemsFillTheList) {
  GuiComboBox combo;
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  const PCSZ texts[] = {"Quip one", "Quip two"};
  // Unlike AppendItem, this returns how many items were added, not an index.
  EXPECT_EQ(combo.AppendItems(texts, 2), 2u);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_STREQ(combo.text(), "");
  combo.SelectItem(1, 1);
  EXPECT_STREQ(combo.text(), "Quip two");
}

TEST_F(ComboBoxTest, ListShowingOnlyWhileDroppedDown) {
  GuiComboBox combo;
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  combo.AppendItem("x");
  MessageSpy spy(combo.handle(), CBM_SHOWLIST, CBM_ISLISTSHOWING);
  EXPECT_EQ(combo.list_showing(), 0u);
  combo.list_showing(1);
  EXPECT_NE(combo.list_showing(), 0u);
  GuiComboBox copy(combo);  // copying sends nothing and leaves the list as it is
  combo.list_showing(0);
  EXPECT_EQ(combo.list_showing(), 0u);
  // The three queries and two setter calls on combo account for five entries. Entry 0 is the first
  // query, so entry 1 is the message that opens the list.
  ASSERT_GE(spy.log.size(), 5u);
  EXPECT_EQ(spy.log[1].msg, CBM_SHOWLIST);
  EXPECT_EQ(spy.log[1].mp1, 1u);
}

TEST_F(ComboBoxTest, SetHighlightSelectsTheWholeEntryField) {
  GuiComboBox combo;
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  combo.text("tagline");
  // The range is a single message, so the minsel and maxsel queries stay out of the log and its
  // three entries are the three SetHighlight calls.
  MessageSpy spy(combo.handle(), CBM_HILITE, CBM_HILITE);
  EXPECT_NE(combo.SetHighlight(1), 0u);
  EXPECT_EQ(combo.minsel(), 0);
  // "tagline" has seven characters, so the selection ends just past the last one.
  EXPECT_EQ(combo.maxsel(), 7);
  // 0x8000 has the top bit of a 16-bit value set; sign extension would turn it into 0xFFFF8000 in
  // the log.
  combo.SetHighlight(0x8000);
  combo.SetHighlight(0);
  EXPECT_EQ(combo.maxsel(), 0);
  ASSERT_EQ(spy.log.size(), 3u);
  EXPECT_EQ(spy.log[1].mp1, 0x8000u);  // zero-extended
}

TEST_F(ComboBoxTest, CopyAndAssignment) {
  ProbeCombo combo;
  ASSERT_NE(Make(combo, GuiComboBox::DropDown), 0);
  combo.AppendItem("a");
  combo.AppendItem("b");
  combo.list_showing(1);
  ProbeCombo copy(combo);
  EXPECT_EQ(copy.handle(), 0u);
  EXPECT_NE(copy.storedShowing(), 0u);
  EXPECT_EQ(copy.storedCount(), 2);
  combo.list_showing(0);
  ProbeCombo target;
  // Neither copy nor target has a window, so the open state and the count of 2 can come only from
  // the stored fields, although the real list is closed by now.
  target = copy;
  EXPECT_NE(target.storedShowing(), 0u);
  EXPECT_EQ(target.storedCount(), 2);
}

}  // namespace
