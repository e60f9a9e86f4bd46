// GuiEntryField against the real entry field: the selection ends packed in
// 16 bits, the stored text limit and insert mode, the changed query,
// creation data and copying.
#include "gui/controls/gui_entry_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "control_test_support.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

class ProbeEntry : public GuiEntryField {
 public:
  ProbeEntry() = default;
  // GuiWindow can be named here only because it is a virtual base, which the most derived class
  // has to initialise itself. Without it the window part would be default constructed instead of
  // copied.
  ProbeEntry(const ProbeEntry& other) : GuiWindow(other), GuiEntryField(other) {}
  ProbeEntry& operator=(const ProbeEntry& other) = default;
  USHORT storedLimit() const { return maxlengthField; }
  ULONG storedInsertMode() const { return insertmodeField; }
};

class EntryFieldTest : public ControlTest {
 protected:
  // The text limit the control itself keeps.
  static USHORT ControlLimit(HWND hwnd) {
    // Asks the control for its creation data: WPM_CTLDATA selects that part, and the control
    // writes it into data. The zeroed structure gives 0 if nothing is filled in.
    ENTRYFDATA data{};
    WNDPARAMS params{};
    params.fsStatus = WPM_CTLDATA;
    params.cbCtlData = sizeof data;
    params.pCtlData = &data;
    WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&params), nullptr);
    return data.cchEditLimit;
  }
  int Make(GuiEntryField& e, PCSZ text, USHORT minSel, USHORT maxSel, USHORT maxLength) {
    return e.Create(text, &parent, 1, 1, 30, 1, &parent, nullptr, 50, nullptr, minSel, maxSel,
                    maxLength);
  }
};

TEST_F(EntryFieldTest, CreateHandsTextLimitAndSelectionToTheControl) {
  GuiEntryField e;
  ASSERT_NE(Make(e, "abcdefghij", 2, 5, 40), 0);
  EXPECT_EQ(e.style(), WS_VISIBLE | WS_TABSTOP);  // no entry-field style bits
  EXPECT_EQ(e.minsel(), 2);
  EXPECT_EQ(e.maxsel(), 5);
  EXPECT_EQ(e.maxlength(), 40);
  EXPECT_EQ(ControlLimit(e.handle()), 40);
}

TEST_F(EntryFieldTest, SettingOneSelectionEndKeepsTheOther) {
  GuiEntryField e;
  ASSERT_NE(Make(e, "0123456789abc", 5, 9, 32), 0);
  // The message range also covers the selection messages, so the log shows queries and settings in
  // their order.
  MessageSpy spy(e.handle(), EM_QUERYCHANGED, EM_SETINSERTMODE);
  e.minsel(3);
  EXPECT_EQ(e.minsel(), 3);
  EXPECT_EQ(e.maxsel(), 9);
  e.maxsel(7);
  EXPECT_EQ(e.minsel(), 3);
  EXPECT_EQ(e.maxsel(), 7);
  // The low half is the start and the high half the end: 0x00090005 is 5 to 9. minsel(3) queries,
  // replaces the low half and sends 0x00090003; maxsel(7) then makes 0x00070003. The getters send
  // one query each and store nothing.
  const std::vector<Message> expected = {
      {EM_QUERYSEL, 0, 0, 0x00090005}, {EM_SETSEL, 0x00090003, 0, TRUE},
      {EM_QUERYSEL, 0, 0, 0x00090003}, {EM_QUERYSEL, 0, 0, 0x00090003},
      {EM_QUERYSEL, 0, 0, 0x00090003}, {EM_SETSEL, 0x00070003, 0, TRUE},
      {EM_QUERYSEL, 0, 0, 0x00070003}, {EM_QUERYSEL, 0, 0, 0x00070003},
  };
  EXPECT_EQ(spy.log, expected);
}

TEST_F(EntryFieldTest, StoredLimitAndInsertModeAreNotAskedOfTheControl) {
  ENTRYFDATA data{sizeof(ENTRYFDATA), 20, 0, 0};
  HWND raw = RawControl(WC_ENTRYFIELD, WS_VISIBLE, 51, &data);
  ASSERT_NE(raw, 0u);
  ProbeEntry e;
  e.Attach(raw, 0);
  MessageSpy spy(raw, EM_QUERYCHANGED, EM_SETINSERTMODE);
  // The control was created with a limit of 20, but attaching does not fetch it, so the object
  // still answers 0.
  EXPECT_EQ(e.maxlength(), 0);  // whatever the control's own limit
  EXPECT_EQ(e.insertmode(), 0u);
  EXPECT_TRUE(spy.log.empty());
  // The setters do two things: they store the value for later reads and send it to the control.
  e.maxlength(5);
  e.insertmode(1);
  EXPECT_EQ(e.maxlength(), 5);
  EXPECT_EQ(e.insertmode(), 1u);
  ASSERT_EQ(spy.log.size(), 2u);
  EXPECT_EQ(spy.log[0].msg, EM_SETTEXTLIMIT);
  EXPECT_EQ(spy.log[0].mp1, 5u);
  EXPECT_EQ(spy.log[1].msg, EM_SETINSERTMODE);
  EXPECT_EQ(spy.log[1].mp1, 1u);
  EXPECT_EQ(ControlLimit(raw), 5);

  ProbeEntry copy(e);
  EXPECT_EQ(copy.storedLimit(), 5);
  EXPECT_EQ(copy.storedInsertMode(), 1u);
  ProbeEntry assigned;
  assigned = copy;
  EXPECT_EQ(assigned.maxlength(), 5);
  EXPECT_EQ(assigned.insertmode(), 1u);
  // The window was created outside the object, so the binding is ended before e goes out of scope.
  e.Detach();
}

TEST_F(EntryFieldTest, ChangedReadsOnceAndCannotBeSet) {
  GuiEntryField e;
  ASSERT_NE(Make(e, "start", 0, 0, 32), 0);
  // Reading the flag also clears it, so this call makes the next answer depend on the text change
  // alone.
  e.changed();  // whatever creation left
  e.text("new text");
  MessageSpy spy(e.handle(), EM_QUERYCHANGED, EM_SETINSERTMODE);
  EXPECT_NE(e.changed(), 0u);
  EXPECT_EQ(e.changed(), 0u);
  e.changed(1);  // sends nothing
  EXPECT_EQ(e.changed(), 0u);
  for (const Message& m : spy.log) EXPECT_EQ(m.msg, EM_QUERYCHANGED);
  // Three reads make three queries; the attempt to set the flag adds none.
  EXPECT_EQ(spy.log.size(), 3u);
}

TEST_F(EntryFieldTest, ReadOnlyFirstCharAndClipboard) {
  GuiEntryField e;
  ASSERT_NE(Make(e, "hello world", 0, 5, 32), 0);
  EXPECT_EQ(e.readonly(), 0u);
  e.readonly(1);
  EXPECT_NE(e.readonly(), 0u);
  e.readonly(0);
  e.firstchar(3);
  EXPECT_EQ(e.firstchar(), 3);
  // The selection 0 to 5 covers hello, which leaves the space in front of world. The cut text
  // stays on the clipboard for the Paste below.
  EXPECT_NE(e.Cut(), 0u);
  EXPECT_STREQ(e.text(), " world");
  // An empty selection at 0 makes Paste insert at the front without replacing anything.
  e.minsel(0);
  e.maxsel(0);
  EXPECT_NE(e.Paste(), 0u);
  EXPECT_STREQ(e.text(), "hello world");
  e.minsel(0);
  // The range 0 to 6 takes in the space, so Clear leaves world without a leading blank.
  e.maxsel(6);
  e.Clear();
  EXPECT_STREQ(e.text(), "world");
}

}  // namespace
