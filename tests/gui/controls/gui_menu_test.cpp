// GuiMenu and GuiPopupMenu against the real menu control: creation styles,
// items and submenus, attribute flags and their widths, the packing of the
// item messages, binding to submenus, loading, and the pop-up flags.
#include "gui/controls/gui_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "internal/gui_popup_menu.h"
#include "gui/gui_module.h"
#include "platform/base/resource_module.h"
#include "internal/menu_state.h"
#include "platform/pm/pm_menu_template.h"

using namespace pmcontrols;

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

// This handle ties the two sides together: the template is registered under it below, and the
// tests that load a menu wrap the same value in a GuiModule.
constexpr HMODULE kModule = 0x6E01;
constexpr ULONG kMenuId = 77;
// The templates are written from the innermost outwards, because an item with MIS_SUBMENU holds
// the address of the template below it. The result is a bar with File (1000) and Help (2000), File
// holding 1001, 1002 and 1004, and 1002 holding 1003. The tests rely on 1003 being two levels
// below the bar, so that finding it proves a recursive search.
constexpr MENUTEMPLATEITEM kNested[] = {{1003, "~Deep", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATE kNestedMenu = MenuTemplate(kNested);
constexpr MENUTEMPLATEITEM kFile[] = {{1001, "~Open...", MIS_TEXT, 0, nullptr},
                                      {1002, "~More", MIS_TEXT | MIS_SUBMENU, 0, &kNestedMenu},
                                      {1004, "E~xit", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATE kFileMenu = MenuTemplate(kFile);
constexpr MENUTEMPLATEITEM kBar[] = {{1000, "~File", MIS_TEXT | MIS_SUBMENU, 0, &kFileMenu},
                                     {2000, "~Help", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATE kBarMenu = MenuTemplate(kBar);
// The registration runs while the program's static objects are initialised, and its result is kept
// so that a test can report a failure. The size covers the top template alone; the nested ones are
// reached through its pointers, which stay valid because they point at namespace-scope constants.
const bool registered = RegisterResource(kModule, RT_MENU, kMenuId, &kBarMenu, sizeof kBarMenu);

// Opens up the protected default id. The defaulted copy operations simply forward to GuiMenu's
// own, so copying a probe tests the copying of the base class.
class ProbeMenu : public GuiMenu {
 public:
  ProbeMenu() = default;
  ProbeMenu(const ProbeMenu& other) = default;
  ProbeMenu& operator=(const ProbeMenu& other) = default;
  // Reads the member without going through defaultID(), so it can be used on a copy that has no
  // window.
  ULONG storedDefault() const { return defaultIDField; }
};

class MenuTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a template that was not
    // registered shows up here and not as a failed load in several tests.
    ASSERT_TRUE(registered);
  }
  // Makes an empty pull-down without the flip, cascade and title-button options. It returns what
  // Create returns, and callers must check that for 0.
  int MakePullDown(GuiMenu& m) {
    return m.Create("", &parent, 0, 0, 10, 5, &parent, nullptr, 70, nullptr, GuiMenu::PullDown, 0,
                    0, 0);
  }
  // The bar loaded from the template, and its File pull-down.
  void LoadBar(GuiMenu& bar) {
    // The module wrapper is local and is gone when this returns, while the bar stays in use. A
    // failed assertion here leaves just this helper, so the calling test still runs on with an
    // unloaded bar.
    GuiModule module(kModule);
    ASSERT_NE(bar.Load(&parent, module, kMenuId), 0);
  }
};

TEST_F(MenuTest, CreateStyles) {
  struct Case {
    int type, verticalFlip, cascade, titleButton;
    ULONG style;
  };
  // The numbers are plain ints so that the table can hold values outside the enumeration: type 9
  // must add no style bit. The action bar bit is 1 and the title-button bit is 2, so type 2
  // together with the title-button option gives 3 when the bits are ORed; adding them would give 1
  // + 2 + 2 = 5. The cascade value 3 shows that a flag other than 1 also counts as set.
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {1, 0, 0, 0, MS_ACTIONBAR},
      {2, 0, 0, 0, MS_ACTIONBAR | MS_TITLEBUTTON},
      {2, 0, 0, 1, 0x0003},  // the title-button bit is not doubled
      {9, 0, 0, 0, 0},
      {0, 1, 0, 0, MS_VERTICALFLIP},
      {0, 0, 3, 0, MS_CONDITIONALCASCADE},
      {0, 0, 0, 1, MS_TITLEBUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    GuiMenu m;
    ASSERT_NE(m.Create("", &parent, 0, 0, 10, 5, &parent, nullptr, 70, nullptr,
                       static_cast<GuiMenu::Type>(c.type), c.verticalFlip, c.cascade,
                       c.titleButton),
              0);
    // The low 16 bits hold the styles that belong to the menu class, and the WS_ bits lie above
    // them. The mask lets the table list the menu bits alone.
    EXPECT_EQ(m.style() & 0xFFFF, c.style);
    // No argument asks for these two bits, so Create has to add them itself.
    EXPECT_EQ(m.style() & (WS_VISIBLE | WS_TABSTOP), WS_VISIBLE | WS_TABSTOP);
  }
}

TEST_F(MenuTest, AddItemAndAddSubMenu) {
  GuiMenu menu, sub;
  ASSERT_NE(MakePullDown(menu), 0);
  ASSERT_NE(MakePullDown(sub), 0);
  EXPECT_EQ(sub.AddItem("~Inner", 12, MIT_END, MIS_TEXT), 0);
  // The return value is the position the item received. First goes to 0 in the empty menu, Zeroth
  // is then inserted at 0 and pushes First to 1, and Sub is appended at 2. The ids therefore stand
  // in the order 9, 10, 11, which the position query for 1 further down confirms.
  EXPECT_EQ(menu.AddItem("~First", 10, MIT_END, MIS_TEXT), 0);
  EXPECT_EQ(menu.AddItem("~Zeroth", 9, 0, MIS_TEXT), 0);
  EXPECT_EQ(menu.AddSubMenu("~Sub", 11, MIT_END, sub), 2);
  EXPECT_EQ(menu.QueryItemCount(), 3);
  MENUITEM item{};
  // FALSE limits the query to the menu's own items, so a reply proves that 11 was inserted in this
  // menu itself.
  ASSERT_NE(menu.SendMsg(MM_QUERYITEM, MPFROM2SHORT(11, FALSE), &item), nullptr);
  EXPECT_EQ(item.afStyle, MIS_SUBMENU);  // no other bit
  EXPECT_EQ(item.hwndSubMenu, sub.handle());
  EXPECT_EQ(item.afAttribute, 0);
  EXPECT_EQ(item.hItem, 0u);
  // The position counts within the menu that holds the item. Inner is the first item of sub, hence
  // 0, although position 0 of the outer menu belongs to id 9.
  EXPECT_EQ(menu.ItemPositionFromID(12), 0);  // found in the submenu
  EXPECT_EQ(menu.ItemIDFromPosition(1), 10);
  sub.Detach();  // the menu destroys its submenus
  (void)sub;
}

// Pins down how much of the flag argument each setter looks at. CheckItem and EnableItem test the
// low 16 bits, so 0x10000 counts as zero there: the item ends up unchecked, or disabled. FrameItem
// and HighlightItem test the whole value, so 0x10000 and 0x20000 switch the attribute on.
TEST_F(MenuTest, SettingOneAttributeAndItsFlagWidth) {
  GuiMenu bar;
  LoadBar(bar);
  struct Case {
    const char* name;
    std::function<ULONG(GuiMenu&)> set;
    USHORT mask;
    bool on;
  };
  // The rows share one bar and change the same item in turn. That works because the message
  // carries both the mask and the wanted value, so the outcome does not depend on what an earlier
  // row left behind. The highlight row also passes an id with a high half, which must be cut to
  // 1003.
  const Case cases[] = {
      {"check", [](GuiMenu& m) { return m.CheckItem(1003, 1); }, MIA_CHECKED, true},
      {"check high half only", [](GuiMenu& m) { return m.CheckItem(1003, 0x10000); }, MIA_CHECKED,
       false},
      {"disable", [](GuiMenu& m) { return m.EnableItem(1003, 0); }, MIA_DISABLED, true},
      {"enable", [](GuiMenu& m) { return m.EnableItem(1003, 1); }, MIA_DISABLED, false},
      {"enable high half only", [](GuiMenu& m) { return m.EnableItem(1003, 0x10000); },
       MIA_DISABLED, true},
      {"frame high half only", [](GuiMenu& m) { return m.FrameItem(1003, 0x10000); }, MIA_FRAMED,
       true},
      {"unframe", [](GuiMenu& m) { return m.FrameItem(1003, 0); }, MIA_FRAMED, false},
      {"highlight", [](GuiMenu& m) { return m.HighlightItem(0x10000 + 1003, 0x20000); }, MIA_HILITED,
       true},
      {"no dismiss", [](GuiMenu& m) { return m.UndismissableItem(1003, 1); }, MIA_NODISMISS,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The spy watches the setting message alone, so the attribute query at the end of the loop
    // body does not add to its log. It is created anew for each row, which is why the log holds
    // one entry.
    MessageSpy spy(bar.handle(), MM_SETITEMATTR, MM_SETITEMATTR);
    EXPECT_EQ(c.set(bar), TRUE);
    ASSERT_EQ(spy.log.size(), 1u);
    EXPECT_EQ(spy.log[0].mp1, MAKEULONG(1003, TRUE));  // the id, searching submenus
    // The mask goes in the low half and the new bits in the high half. For MIA_CHECKED, 0x2000,
    // switching on sends 0x20002000 and switching off sends 0x00002000. Disabling is the case
    // where a zero flag sets the bit.
    EXPECT_EQ(spy.log[0].mp2, MAKEULONG(c.mask, c.on ? c.mask : 0));
    EXPECT_EQ(bar.QueryItemAttr(1003, c.mask), c.on ? c.mask : 0);
  }
}

TEST_F(MenuTest, QueryingOneAttribute) {
  GuiMenu bar;
  LoadBar(bar);
  EXPECT_EQ(bar.IsItemChecked(1001), 0u);
  bar.CheckItem(1001, 1);
  // The reply is the attribute bit itself, so callers must compare it with zero and not with 1 or
  // TRUE. IsItemEnabled differs: it has to invert the disabled bit, and replies 1 or 0.
  EXPECT_EQ(bar.IsItemChecked(1001), 0x2000u);  // not 1
  EXPECT_EQ(bar.IsItemEnabled(1001), 1u);
  bar.EnableItem(1001, 0);
  EXPECT_EQ(bar.IsItemEnabled(1001), 0u);
  EXPECT_EQ(bar.IsItemValid(1001), 0u);  // a disabled item cannot be selected
  EXPECT_NE(bar.IsItemValid(1004), 0u);
  EXPECT_EQ(bar.IsItemValid(4242), 0u);
  bar.FrameItem(1004, 1);
  EXPECT_EQ(bar.IsItemFramed(1004), MIA_FRAMED);
  EXPECT_EQ(bar.IsItemHighlighted(1004), 0);
  bar.UndismissableItem(1004, 1);
  EXPECT_EQ(bar.IsItemUndismissable(1004), MIA_NODISMISS);
  // The reply holds those of the requested bits that are set. Item 1004 was framed and made
  // undismissable but not checked, so MIA_CHECKED drops out.
  EXPECT_EQ(bar.QueryItemAttr(1004, MIA_FRAMED | MIA_NODISMISS | MIA_CHECKED),
            MIA_FRAMED | MIA_NODISMISS);
}

TEST_F(MenuTest, ItemMessagesAndTheirPacking) {
  GuiMenu bar;
  LoadBar(bar);
  char buffer[16] = {};
  // The expected message lists the number, mp1, mp2 and the reply. Most item messages pack the id
  // in the low half of mp1 and TRUE in the high half to search submenus: 1003 is 0x03EB, which
  // gives 0x000103EB. The text query puts the buffer size there instead, so 1004 with 4 bytes
  // gives 0x000403EC.
  struct Case {
    const char* name;
    std::function<void()> call;
    Message expected;  // mp2 0 stands for a pointer or nothing
  };
  // The order of the rows matters. The text rows need the label "E~xit", five characters long, so
  // they come before the row that changes it, and the removal comes last because 1004 is gone
  // afterwards. Its reply, 2, is the number of items left in File. A position of -1 is sent as
  // 0x0000FFFF, cut to 16 bits and not sign-extended.
  const Case cases[] = {
      {"position of a nested id", [&] { bar.ItemPositionFromID(1003); },
       {MM_ITEMPOSITIONFROMID, 0x000103EB, 0, 0}},
      {"id from position", [&] { bar.ItemIDFromPosition(1); },
       {MM_ITEMIDFROMPOSITION, 1, 0, 2000}},
      {"id from a negative position", [&] { bar.ItemIDFromPosition(-1); },
       {MM_ITEMIDFROMPOSITION, 0x0000FFFF, 0, 0xFFFFFFFF}},
      {"count", [&] { bar.QueryItemCount(); }, {MM_QUERYITEMCOUNT, 0, 0, 2}},
      {"selected id", [&] { bar.QuerySelItemID(); }, {MM_QUERYSELITEMID, 0x00010000, 0, 0xFFFFFFFF}},
      {"text", [&] { bar.QueryItemText(1004, 4, buffer); },
       {MM_QUERYITEMTEXT, 0x000403EC, 0, 3}},
      {"text length", [&] { bar.QueryItemTextLength(1004); },
       {MM_QUERYITEMTEXTLENGTH, 1004, 0, 5}},
      {"set text", [&] { bar.SetItemText(1004, "~Quit"); }, {MM_SETITEMTEXT, 0x000103EC, 0, TRUE}},
      {"set handle", [&] { bar.SetItemHandle(1004, 0xBEEF); },
       {MM_SETITEMHANDLE, 0x000103EC, 0xBEEF, TRUE}},
      {"valid", [&] { bar.IsItemValid(1003); }, {MM_ISITEMVALID, 0x000103EB, 0, TRUE}},
      {"attribute", [&] { bar.QueryItemAttr(1003, MIA_CHECKED); },
       {MM_QUERYITEMATTR, 0x000103EB, MIA_CHECKED, 0}},
      {"remove", [&] { bar.RemoveItem(1004); }, {MM_REMOVEITEM, 0x000103EC, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The watched range has to span every message in the table, or the log would stay empty for a
    // row and the size check would stop the test.
    MessageSpy spy(bar.handle(), MM_INSERTITEM, MM_ISITEMVALID);
    c.call();
    ASSERT_EQ(spy.log.size(), 1u);
    Message got = spy.log[0];
    // An address differs from run to run, so a row with 0 takes mp2 out of the comparison. A row
    // with a value, such as 0xBEEF for the handle, is compared in full.
    if (c.expected.mp2 == 0) got.mp2 = 0;
    EXPECT_EQ(got, c.expected);
  }
  // Four bytes leave room for three characters and the terminator, so "E~xit" is cut after the x.
  EXPECT_STREQ(buffer, "E~x");
  EXPECT_EQ(bar.ItemIDFromPosition(2), MIT_ERROR);  // past the end: negative
  // The error value must come back as a negative number, so that a caller can test the sign; as an
  // unsigned 16-bit value it would look like a large id.
  EXPECT_LT(bar.ItemIDFromPosition(2), 0);
}

TEST_F(MenuTest, DefaultIdAndCopying) {
  ProbeMenu menu;
  ASSERT_NE(MakePullDown(menu), 0);
  menu.AddItem("~A", 5, MIT_END, MIS_TEXT);
  menu.AddItem("~B", 6, MIT_END, MIS_TEXT);
  menu.defaultID(6);
  // Only the low half is compared, since that is where the id is.
  EXPECT_EQ(LOUSHORT(menu.defaultID()), 6);
  // The copy takes over the default id but not the window: its handle is 0 and the id has to come
  // from the stored member.
  ProbeMenu copy(menu);
  EXPECT_EQ(copy.handle(), 0u);
  EXPECT_EQ(LOUSHORT(copy.storedDefault()), 6);
  // Changing the original after the copy was made separates the two. The target must receive 6
  // from the copy, not the 5 that the original has now.
  menu.defaultID(5);
  ProbeMenu target;
  target = copy;
  EXPECT_EQ(LOUSHORT(target.storedDefault()), 6);
}

TEST_F(MenuTest, AttachToASubmenuOfAnotherMenu) {
  GuiMenu bar;
  LoadBar(bar);
  struct Case {
    ULONG id;
    bool attached;
  };
  const Case cases[] = {
      {1000, true},     // File
      {1002, true},     // More, inside File: submenus are searched
      {0x10000 + 1002, true},  // only the low half of the id counts
      {2000, false},    // an item without a submenu
      {4242, false},    // no such item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GuiMenu sub;
    // The submenu's window has to outlive the local object. The next rows look for items inside
    // File again, and the binding after the loop uses File once more.
    sub.Attach(bar, c.id, 0);
    EXPECT_EQ(sub.handle() != 0, c.attached);
    if (c.attached) {
      MENUITEM item{};
      // The test's own query has to cut the id in the same way as Attach does, and passes TRUE
      // because 1002 lies inside File and not on the bar.
      bar.SendMsg(MM_QUERYITEM, MPFROM2SHORT(LOUSHORT(c.id), TRUE), &item);
      EXPECT_EQ(sub.handle(), item.hwndSubMenu);
      // Binding also enters the object in the lookup from handle to window object.
      EXPECT_EQ(GuiWindow::Find(sub.handle()), &sub);
    }
  }
  GuiMenu file;
  file.Attach(bar, 1000, 0);
  // File has the three items 1001, 1002 and 1004. Item 1003 is found one level further down, where
  // it is the first, hence position 0.
  EXPECT_EQ(file.QueryItemCount(), 3);
  EXPECT_EQ(file.ItemPositionFromID(1003), 0);
}

TEST_F(MenuTest, LoadBindsOwningWhateverCameBack) {
  GuiModule module(kModule);
  GuiMenu missing;
  EXPECT_EQ(missing.Load(&parent, module, 4711), 0);
  EXPECT_EQ(missing.handle(), 0u);
  // The handle is kept outside the block because it must be tested after the menu object has been
  // destroyed.
  HWND loaded = 0;
  {
    GuiMenu bar;
    // A null parent is accepted, and the load still yields a usable menu.
    ASSERT_NE(bar.Load(nullptr, module, kMenuId), 0);
    loaded = bar.handle();
    EXPECT_EQ(bar.QueryItemCount(), 2);
  }
  EXPECT_FALSE(Alive(loaded));  // the object owned it
}

TEST_F(MenuTest, PopupFlags) {
  using P = GuiPopupMenu;
  struct Case {
    ULONG positionOnItem, selectItem;
    int restraints, device;
    ULONG selectionDevices;
    ULONG flags;
  };
  // The selection devices are bits that move up by six places: 0x0F becomes 0x03C0 and 0x09,
  // button 1 and keyboard, becomes 0x0240. Bits outside the low four are dropped, as 0xF0 shows.
  // The last row combines all the groups and comes to 0x026F, which shows that they do not
  // overlap.
  const Case cases[] = {
      {0, 0, P::None, 0, 0, 0},
      {1, 0, P::None, 0, 0, PU_POSITIONONITEM},
      {0, 7, P::None, 0, 0, PU_SELECTITEM},
      {0, 0, P::Vertical, 0, 0, PU_VCONSTRAIN},
      {0, 0, P::Horizontal, 0, 0, PU_HCONSTRAIN},
      {0, 0, P::Both, 0, 0, 0x0006},
      {0, 0, 4, 0, 0, 0},  // no such restraint
      {0, 0, P::None, P::Button1, 0, PU_MOUSEBUTTON1DOWN},
      {0, 0, P::None, P::Button2, 0, PU_MOUSEBUTTON2DOWN},
      {0, 0, P::None, P::Button3, 0, PU_MOUSEBUTTON3DOWN},
      {0, 0, P::None, P::Keyboard, 0, 0},  // nothing is held down
      {0, 0, P::None, 0, P::Keyboard, PU_KEYBOARD},
      {0, 0, P::None, 0, P::Button2, PU_MOUSEBUTTON2},
      {0, 0, P::None, 0, 0x0F, 0x03C0},
      {0, 0, P::None, 0, 0xF0, 0},
      {1, 1, P::Both, P::Button1, 0x09, 0x0001 | 0x0020 | 0x0006 | 0x0008 | 0x0200 | 0x0040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(P::PopupFlags(c.positionOnItem, c.selectItem, static_cast<P::Restraints>(c.restraints),
                            static_cast<P::Device>(c.device), c.selectionDevices),
              c.flags)
        << "case with flags " << c.flags;
  }
}

TEST_F(MenuTest, PopupShowsTheMenuWithItsFlags) {
  GuiMenu bar;
  LoadBar(bar);
  // The pop-up is bound to the window that already serves as File's submenu, so bar must stay
  // alive as long as popup is used.
  GuiPopupMenu popup(bar, 1000);  // File, reused as a pop-up
  ASSERT_NE(popup.handle(), 0u);
  EXPECT_NE(popup.Popup(&parent, &parent, 2, 2, 1004, 0, 1, GuiPopupMenu::Both,
                        GuiPopupMenu::Keyboard, GuiPopupMenu::Keyboard | GuiPopupMenu::Button1),
            0);
  MenuState* state = MenuStateOf(popup.handle());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->track.active);
  // The keyboard as opening device adds no flag, so PU_KEYBOARD here comes from the selection
  // devices. PU_POSITIONONITEM is absent because that argument is 0.
  EXPECT_EQ(state->track.popupFlags,
            PU_SELECTITEM | PU_VCONSTRAIN | PU_HCONSTRAIN | PU_KEYBOARD | PU_MOUSEBUTTON1);
  EXPECT_EQ(WinQueryWindow(popup.handle(), QW_OWNER), parentWindow);
  EXPECT_TRUE(WinIsWindowVisible(popup.handle()));
  EXPECT_EQ(LOUSHORT(popup.QuerySelItemID()), 1004);  // PU_SELECTITEM
  // The first pop-up is ended before the next one starts. The state pointer stays in use, as it
  // belongs to the menu window and not to one showing.
  popup.SendMsg(MM_ENDMENUMODE, nullptr, nullptr);
  EXPECT_FALSE(state->track.active);

  // Null parent and owner stand for the desktop.
  EXPECT_NE(popup.Popup(nullptr, nullptr, 1, 1, 0, 0, 0, GuiPopupMenu::None,
                        GuiPopupMenu::Button2, 0),
            0);
  // The comparison is exact, so it also shows that no flag of the first showing is left over.
  EXPECT_EQ(state->track.popupFlags, PU_MOUSEBUTTON2DOWN);
  HWND owner = WinQueryWindow(popup.handle(), QW_OWNER);
  EXPECT_TRUE(owner == 0 || owner == HWND_DESKTOP) << owner;
  popup.SendMsg(MM_ENDMENUMODE, nullptr, nullptr);

  GuiPopupMenu unbound;
  EXPECT_EQ(unbound.Popup(&parent, &parent, 0, 0, 0, 0, 0, GuiPopupMenu::None,
                          GuiPopupMenu::Keyboard, GuiPopupMenu::Keyboard),
            0u);
}

TEST_F(MenuTest, PopupMadeFromASubmenuDoesNotDestroyIt) {
  GuiMenu bar;
  LoadBar(bar);
  HWND file = 0;
  {
    // The inner block ends the pop-up's life while bar is still alive. The window must survive
    // that, and item 1000 must still refer to it, or bar would be left with a dead submenu.
    GuiPopupMenu popup(bar, 1000);
    file = popup.handle();
    ASSERT_NE(file, 0u);
  }
  EXPECT_TRUE(Alive(file));
  MENUITEM item{};
  bar.SendMsg(MM_QUERYITEM, MPFROM2SHORT(1000, FALSE), &item);
  EXPECT_EQ(item.hwndSubMenu, file);
  GuiPopupMenu missing(bar, 2000);
  EXPECT_EQ(missing.handle(), 0u);
}

TEST_F(MenuTest, PopupCreateMakesAPullDown) {
  GuiPopupMenu popup;
  // This Create takes no menu type. The last two arguments are the vertical flip and the
  // conditional cascade, and the exact comparison below shows that neither the action bar nor the
  // title-button bit is added.
  ASSERT_NE(popup.Create("", &parent, 0, 0, 10, 5, &parent, nullptr, 71, nullptr, 1, 1), 0);
  EXPECT_EQ(popup.style() & 0xFFFF, MS_VERTICALFLIP | MS_CONDITIONALCASCADE);
}

}  // namespace
