// WC_MENU: the MM_* replies, menu 3000 loaded onto a frame and driven by
// keys and pointer, system commands, and pop-up menus. Commands are posted
// to the owner once.
#include "internal/menu.h"

#include <vector>

#include "platform/pm/controls/menu_3000_fixture.h"
#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"

using namespace pmcontrols;

namespace {

// A frame that offers keys to its action bar after its accelerators, as
// the real frame does.
MRESULT MenuFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TRANSLATEACCEL) {
    if (LONGFROMMR(WinDefWindowProc(hwnd, msg, mp1, mp2))) return MRFROMLONG(TRUE);
    return MRFROMLONG(TranslateFrameMenuKey(hwnd, static_cast<PQMSG>(PVOIDFROMMP(mp1))));
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

class MenuTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "MenuFrame", MenuFrameProc, CS_FRAME, 32));
    menu3000::Register();
    frame = WinCreateWindow(HWND_DESKTOP, "MenuFrame", "Quipsy", WS_VISIBLE, 0, 0, 60, 20, 0,
                             HWND_TOP, 3000, nullptr, nullptr);
    ASSERT_NE(frame, 0u);
    bar = WinLoadMenu(frame, menu3000::kModule, menu3000::kId);
    ASSERT_NE(bar, 0u);
    WinSetWindowPos(bar, 0, 0, 19, 60, 1, SWP_MOVE | SWP_SIZE);
    client = Child(frame, FID_CLIENT, 0, 0, 60, 19);
    WinSetActiveWindow(HWND_DESKTOP, frame);
    WinSetFocus(HWND_DESKTOP, client);
    Watch({WM_COMMAND, WM_SYSCOMMAND, WM_HELP});
  }

  LONG Send(ULONG msg, MPARAM mp1, MPARAM mp2 = nullptr, HWND to = 0) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(to ? to : bar, msg, mp1, mp2)));
  }
  HWND Submenu(USHORT id) {
    MENUITEM mi{};
    if (!Send(MM_QUERYITEM, MPFROM2SHORT(id, TRUE), &mi)) return 0;
    return mi.hwndSubMenu;
  }
  void Key(USHORT flags, USHORT vk, UCHAR ch = 0) {
    pmcore::InjectKey(flags, vk, ch);
    Drain();
  }
  void Click(HWND top, POINTL at) {
    pmcore::InjectPointer(top, at, pmcore::PointerAction::kDown, 1);
    Drain();
    pmcore::InjectPointer(top, at, pmcore::PointerAction::kUp, 1);
    Drain();
  }
  // The commands the frame received: (message, id, source, pointer).
  struct Command {
    ULONG msg;
    USHORT id;
    USHORT source;
    USHORT pointer;
    bool operator==(const Command&) const = default;
  };
  std::vector<Command> Commands() {
    std::vector<Command> v;
    for (const auto& m : Log()) {
      if (m.hwnd == frame) {
        v.push_back({m.msg, static_cast<USHORT>(m.mp1), static_cast<USHORT>(m.mp2),
                     static_cast<USHORT>(m.mp2 >> 16)});
      }
    }
    return v;
  }
  bool AnySubmenuShowing() {
    for (USHORT id : {1000, 1100, 1900, 1101, 1106, 1110, 1116, 1120}) {
      if (WinIsWindowVisible(Submenu(id))) return true;
    }
    return false;
  }

  HWND frame = 0, bar = 0, client = 0;
};

TEST_F(MenuTest, LoadedMenuHasTheTemplatesItems) {
  EXPECT_EQ(WinWindowFromID(frame, FID_MENU), bar);
  EXPECT_EQ(WinQueryWindow(bar, QW_OWNER), frame);
  EXPECT_TRUE(WinQueryWindowULong(bar, QWL_STYLE) & MS_ACTIONBAR);
  EXPECT_EQ(Send(MM_QUERYITEMCOUNT, nullptr), 3);
  EXPECT_EQ(Send(MM_QUERYITEMCOUNT, nullptr, nullptr, Submenu(1100)), 12);
  EXPECT_EQ(WinQueryWindow(Submenu(1100), QW_PARENT), HWND_DESKTOP);  // a top-level pop-up
  EXPECT_FALSE(WinIsWindowVisible(Submenu(1100)));
  char text[64];
  EXPECT_EQ(Send(MM_QUERYITEMTEXT, MPFROM2SHORT(1127, sizeof text), text), 8);
  EXPECT_STREQ(text, "~!*\x9C$%^!");
  EXPECT_EQ(WinLoadMenu(frame, menu3000::kModule, 4242), 0u);  // no such resource
}

TEST_F(MenuTest, ItemMessagesReplyAsTheWindowSystemDoes) {
  struct Step {
    const char* what;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    LONG reply;
    HWND to;
  };
  static char buffer[16];
  MENUITEM added{MIT_END, MIS_TEXT, 0, 1002, 0, 0};
  MENUITEM first{0, MIS_TEXT, 0, 1003, 0, 0};
  HWND file = Submenu(1000);
  const Step steps[] = {
      {"id from position", MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), nullptr, 1100, bar},
      {"id past the end", MM_ITEMIDFROMPOSITION, MPFROMSHORT(3), nullptr, MIT_ERROR, bar},
      {"position, this menu", MM_ITEMPOSITIONFROMID, MPFROM2SHORT(1900, FALSE), nullptr, 2, bar},
      {"position, not searched", MM_ITEMPOSITIONFROMID, MPFROM2SHORT(1115, FALSE), nullptr, MIT_NONE, bar},
      {"position, searched", MM_ITEMPOSITIONFROMID, MPFROM2SHORT(1115, TRUE), nullptr, 4, bar},
      {"valid", MM_ISITEMVALID, MPFROM2SHORT(1115, TRUE), nullptr, TRUE, bar},
      {"disable", MM_SETITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED), TRUE, bar},
      {"check", MM_SETITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROM2SHORT(MIA_CHECKED, 0xFFFF), TRUE, bar},
      {"attributes in the mask", MM_QUERYITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROMSHORT(MIA_CHECKED | MIA_FRAMED), MIA_CHECKED, bar},
      {"both", MM_QUERYITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROMSHORT(0xFFFF), MIA_CHECKED | MIA_DISABLED, bar},
      {"disabled is not valid", MM_ISITEMVALID, MPFROM2SHORT(1115, TRUE), nullptr, FALSE, bar},
      {"enable", MM_SETITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROM2SHORT(MIA_DISABLED, 0), TRUE, bar},
      {"highlight", MM_SETITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROM2SHORT(MIA_HILITED, MIA_HILITED), TRUE, bar},
      {"highlight, zero-extended", MM_QUERYITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROMSHORT(MIA_HILITED), MIA_HILITED, bar},
      {"highlight off", MM_SETITEMATTR, MPFROM2SHORT(1115, TRUE), MPFROM2SHORT(MIA_HILITED, 0), TRUE, bar},
      {"disable the parent", MM_SETITEMATTR, MPFROM2SHORT(1100, FALSE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED), TRUE, bar},
      {"under a disabled parent", MM_ISITEMVALID, MPFROM2SHORT(1115, TRUE), nullptr, FALSE, bar},
      {"attribute of no item", MM_SETITEMATTR, MPFROM2SHORT(4242, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED), FALSE, bar},
      {"text length", MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(1001), nullptr, 15, bar},
      {"text cut to the buffer", MM_QUERYITEMTEXT, MPFROM2SHORT(1001, 5), buffer, 4, bar},
      {"set text", MM_SETITEMTEXT, MPFROM2SHORT(1001, TRUE), MPFROMP("~Load"), TRUE, bar},
      {"new text length", MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(1001), nullptr, 5, bar},
      {"append", MM_INSERTITEM, &added, MPFROMP("~Save"), 1, file},
      {"insert first", MM_INSERTITEM, &first, MPFROMP("~New"), 0, file},
      {"count", MM_QUERYITEMCOUNT, nullptr, nullptr, 3, file},
      {"delete", MM_DELETEITEM, MPFROM2SHORT(1003, TRUE), nullptr, 2, bar},
      {"nothing selected", MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), nullptr, MIT_NONE, bar},
      {"default id", MM_SETDEFAULTITEMID, MPFROMSHORT(1900), nullptr, TRUE, bar},
      {"query default", MM_QUERYDEFAULTITEMID, nullptr, nullptr, 1900, bar},
      {"item handle", MM_SETITEMHANDLE, MPFROMSHORT(1901), MPFROMLONG(77), TRUE, bar},
  };
  for (const auto& s : steps) {
    LONG reply = Send(s.msg, s.mp1, s.mp2, s.to);
    EXPECT_EQ(reply, s.reply) << s.what;
    // Negative replies read the same through the low half.
    EXPECT_EQ(static_cast<SHORT>(reply & 0xFFFF), static_cast<SHORT>(s.reply)) << s.what;
  }
  EXPECT_STREQ(buffer, "~Ope");
  MENUITEM mi{};
  ASSERT_TRUE(Send(MM_QUERYITEM, MPFROM2SHORT(1901, TRUE), &mi));
  EXPECT_EQ(mi.iPosition, 0);
  EXPECT_EQ(mi.hItem, 77u);
  EXPECT_EQ(mi.afStyle, MIS_TEXT);
  EXPECT_FALSE(Send(MM_QUERYITEM, MPFROM2SHORT(1901, FALSE), &mi));

  // Removing keeps the submenu window, deleting destroys it.
  HWND help = Submenu(1900);
  EXPECT_EQ(Send(MM_REMOVEITEM, MPFROM2SHORT(1900, FALSE), nullptr), 2);
  EXPECT_TRUE(WinIsWindow(hab, help));
  HWND effects = Submenu(1100);
  EXPECT_EQ(Send(MM_DELETEITEM, MPFROM2SHORT(1100, FALSE), nullptr), 1);
  EXPECT_FALSE(WinIsWindow(hab, effects));
  WinDestroyWindow(help);
}

TEST_F(MenuTest, AltMnemonicsWalkToBiff) {
  Key(KC_ALT, 0, 'e');
  EXPECT_TRUE(WinIsWindowVisible(Submenu(1100)));
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1101);  // the first item is selected
  Key(0, 0, 'c');
  EXPECT_TRUE(WinIsWindowVisible(Submenu(1110)));
  Key(0, 0, 'B');  // mnemonics ignore case
  std::vector<Command> expected = {{WM_COMMAND, 1115, CMDSRC_MENU, FALSE}};
  EXPECT_EQ(Commands(), expected);
  EXPECT_FALSE(AnySubmenuShowing());
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);  // the focus goes back
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), MIT_NONE);
}

// Every command item is reached with F10, arrows and Enter: Right along the
// bar, Down into the pull-down (onto its first item) and down to the item,
// Right into a cascade and down again. Separators are skipped on the way.
TEST_F(MenuTest, F10ArrowsAndEnterReachEveryItem) {
  struct Target {
    int bar;
    int item;      // among the selectable items of the pull-down
    int cascaded;  // among the items of the cascade, or -1
    USHORT id;
    ULONG msg;
  };
  std::vector<Target> targets;
  for (int b = 0; b < 3; ++b) {
    const MENUTEMPLATE* pull = menu3000::kBar[b].pSubmenu;
    int selectable = 0;
    for (USHORT i = 0; i < pull->cItems; ++i) {
      const MENUTEMPLATEITEM& it = pull->aItems[i];
      if (it.afStyle & MIS_SEPARATOR) continue;
      if (it.pSubmenu) {
        for (USHORT k = 0; k < it.pSubmenu->cItems; ++k) {
          targets.push_back({b, selectable, k, it.pSubmenu->aItems[k].id, WM_COMMAND});
        }
      } else {
        targets.push_back({b, selectable, -1, it.id,
                           (it.afStyle & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND});
      }
      ++selectable;
    }
  }
  ASSERT_EQ(targets.size(), 32u);  // 1 + 19 + 6 + 6
  for (const Target& t : targets) {
    Log().clear();
    Key(0, VK_F10);
    for (int i = 0; i < t.bar; ++i) Key(0, VK_RIGHT);
    Key(0, VK_DOWN);
    for (int i = 0; i < t.item; ++i) Key(0, VK_DOWN);
    if (t.cascaded >= 0) {
      Key(0, VK_RIGHT);
      for (int i = 0; i < t.cascaded; ++i) Key(0, VK_DOWN);
    }
    Key(0, VK_NEWLINE);
    std::vector<Command> expected = {{t.msg, t.id, CMDSRC_MENU, FALSE}};
    EXPECT_EQ(Commands(), expected) << "item " << t.id;
    EXPECT_FALSE(AnySubmenuShowing()) << "item " << t.id;
  }
}

TEST_F(MenuTest, EscapeGoesBackALevelAndArrowsWrap) {
  Key(0, VK_F10);
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1000);
  Key(0, VK_LEFT);  // wraps to Help
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1900);
  Key(0, VK_DOWN);
  Key(0, VK_UP);  // wraps to the last item, over the separator
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1903);
  Key(0, VK_UP);
  // Ids are 16-bit: a system command's id reads negative when widened.
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), static_cast<SHORT>(SC_HELPKEYS));
  Key(0, VK_ESC);  // closes the pull-down, the bar stays in menu mode
  EXPECT_FALSE(WinIsWindowVisible(Submenu(1900)));
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1900);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), bar);
  Key(0, VK_ESC);  // leaves menu mode
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), MIT_NONE);
  Key(0, VK_NEWLINE);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, DisabledItemsAreSkippedAndNotChosen) {
  Send(MM_SETITEMATTR, MPFROM2SHORT(1102, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  Key(KC_ALT, 0, 'e');
  Key(0, 0, 'r');  // opens Reverse onto its first selectable item
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE)), 1103);
  Key(0, 0, 'a');  // "~All" is disabled: no command
  EXPECT_TRUE(Commands().empty());
  Key(0, VK_ESC);
  Key(0, VK_ESC);
  Key(0, VK_ESC);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  Key(KC_ALT, 0, 'x');  // no such mnemonic: the key is not the menu's
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
}

TEST_F(MenuTest, MouseOpensAndChooses) {
  // "~File" occupies columns 0..5 of the bar, at row 19 of the frame.
  Click(frame, {2, 19});
  HWND file = Submenu(1000);
  ASSERT_TRUE(WinIsWindowVisible(file));
  SWP swp{};
  WinQueryWindowPos(file, &swp);
  EXPECT_EQ(swp.x, 0);               // below its item
  EXPECT_EQ(swp.y + swp.cy, 19);
  // The one item is the row inside the box.
  Click(file, {3, swp.cy - 2});
  std::vector<Command> expected = {{WM_COMMAND, 1001, CMDSRC_MENU, TRUE}};
  EXPECT_EQ(Commands(), expected);
  EXPECT_FALSE(WinIsWindowVisible(file));

  // A click outside every menu closes them without a command.
  Log().clear();
  Click(frame, {2, 19});
  ASSERT_TRUE(WinIsWindowVisible(file));
  Click(frame, {30, 5});
  EXPECT_FALSE(WinIsWindowVisible(file));
  EXPECT_TRUE(Commands().empty());
}

// A menu takes a template's items in itself only while nothing else could
// see them go in. Behind a class of the program's that hands its messages
// to the menu procedure, or behind a subclass, each item still comes as
// MM_INSERTITEM, in order; and either way the menu ends up the same.
std::vector<USHORT> spiedInserts;
PFNWP spiedMenuProc = nullptr;
MRESULT InsertSpy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == MM_INSERTITEM) spiedInserts.push_back(static_cast<PMENUITEM>(PVOIDFROMMP(mp1))->id);
  return spiedMenuProc(hwnd, msg, mp1, mp2);
}

TEST_F(MenuTest, TemplateItemsAreSentWhereAProcedureCouldSeeThem) {
  CLASSINFO info{};
  ASSERT_TRUE(WinQueryClassInfo(hab, WC_MENU, &info));
  spiedMenuProc = info.pfnWindowProc;
  ASSERT_TRUE(WinRegisterClass(hab, "ProgramMenu", InsertSpy, info.flClassStyle, info.cbWindowData));
  auto ids = [](const MENUTEMPLATE& t) {
    std::vector<USHORT> v;
    for (USHORT i = 0; i < t.cItems; ++i) v.push_back(t.aItems[i].id);
    return v;
  };
  auto* effects = const_cast<MENUTEMPLATE*>(&menu3000::kEffectsMenu);

  spiedInserts.clear();
  HWND direct = WinCreateMenu(HWND_DESKTOP, effects);
  ASSERT_NE(direct, 0u);
  EXPECT_TRUE(spiedInserts.empty());
  HWND program = WinCreateWindow(HWND_DESKTOP, "ProgramMenu", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0,
                                 effects, nullptr);
  ASSERT_NE(program, 0u);
  EXPECT_EQ(spiedInserts, ids(menu3000::kEffectsMenu));

  ASSERT_EQ(Send(MM_QUERYITEMCOUNT, nullptr, nullptr, program),
            Send(MM_QUERYITEMCOUNT, nullptr, nullptr, direct));
  for (USHORT id : ids(menu3000::kEffectsMenu)) {
    MENUITEM a{}, b{};
    ASSERT_TRUE(Send(MM_QUERYITEM, MPFROM2SHORT(id, FALSE), &a, direct)) << id;
    ASSERT_TRUE(Send(MM_QUERYITEM, MPFROM2SHORT(id, FALSE), &b, program)) << id;
    EXPECT_EQ(a.iPosition, b.iPosition) << id;
    EXPECT_EQ(a.afStyle, b.afStyle) << id;
    EXPECT_EQ(a.afAttribute, b.afAttribute) << id;
    EXPECT_EQ(a.hwndSubMenu != 0, b.hwndSubMenu != 0) << id;
    if (a.hwndSubMenu) {
      EXPECT_EQ(WinQueryWindow(a.hwndSubMenu, QW_OWNER), direct) << id;
      EXPECT_EQ(WinQueryWindow(b.hwndSubMenu, QW_OWNER), program) << id;
    }
    char ta[64] = "", tb[64] = "";
    EXPECT_EQ(Send(MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof ta), ta, direct),
              Send(MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof tb), tb, program)) << id;
    EXPECT_STREQ(ta, tb) << id;
  }
  // A template item's text can be replaced and the item deleted like any other.
  EXPECT_TRUE(Send(MM_SETITEMTEXT, MPFROM2SHORT(1125, FALSE), MPFROMP("No ~Blanks"), direct));
  EXPECT_EQ(Send(MM_DELETEITEM, MPFROM2SHORT(1126, FALSE), nullptr, direct), 11);
  WinDestroyWindow(program);
  WinDestroyWindow(direct);

  // Filled after a subclass went in: the subclass sees every item.
  HWND sub = WinCreateMenu(HWND_DESKTOP, const_cast<MENUTEMPLATE*>(&menu3000::kFileMenu));
  ASSERT_NE(sub, 0u);
  spiedMenuProc = WinSubclassWindow(sub, InsertSpy);
  spiedInserts.clear();
  ASSERT_TRUE(BuildMenuFromTemplate(sub, &menu3000::kHelpMenu));
  EXPECT_EQ(spiedInserts, ids(menu3000::kHelpMenu));
  EXPECT_EQ(Send(MM_QUERYITEMCOUNT, nullptr, nullptr, sub), 1 + menu3000::kHelpMenu.cItems);
  WinDestroyWindow(sub);
}

TEST_F(MenuTest, PopupMenuSelectsAndHides) {
  HWND owner = Child(client, 5);
  HWND popup = WinCreateMenu(HWND_DESKTOP, const_cast<MENUTEMPLATE*>(&menu3000::kHelpMenu));
  ASSERT_NE(popup, 0u);
  EXPECT_FALSE(WinQueryWindowULong(popup, QWL_STYLE) & MS_ACTIONBAR);
  Watch({WM_COMMAND, WM_SYSCOMMAND});
  ASSERT_TRUE(WinPopupMenu(client, owner, popup, 10, 10, 1902,
                           PU_POSITIONONITEM | PU_SELECTITEM | PU_KEYBOARD | PU_MOUSEBUTTON1 |
                               PU_HCONSTRAIN | PU_VCONSTRAIN));
  EXPECT_TRUE(WinIsWindowVisible(popup));
  EXPECT_EQ(Send(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), nullptr, popup), 1902);
  EXPECT_FALSE(WinPopupMenu(client, owner, popup, 0, 0, 0, 0));  // already showing
  Key(0, VK_DOWN);
  Key(0, VK_NEWLINE);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], (LoggedMessage{owner, WM_SYSCOMMAND, SC_HELPEXTENDED, MAKEULONG(CMDSRC_MENU, FALSE)}));
  EXPECT_FALSE(WinIsWindowVisible(popup));

  // Only the pointer may choose: Enter does nothing, Esc closes.
  Log().clear();
  ASSERT_TRUE(WinPopupMenu(client, owner, popup, 10, 10, 1901, PU_SELECTITEM | PU_MOUSEBUTTON1));
  Key(0, VK_NEWLINE);
  EXPECT_TRUE(Log().empty());
  Key(0, VK_ESC);
  EXPECT_FALSE(WinIsWindowVisible(popup));
  EXPECT_TRUE(Log().empty());
  WinDestroyWindow(popup);
}

}  // namespace
