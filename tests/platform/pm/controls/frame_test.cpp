/*
 * Checks the frame window: which controls its creation flags make, how it lays them out around the
 * client, and how commands, accelerators, menus and the pointer act on it. A test makes a standard
 * window whose client records the events that reach it, then sends messages or injects input and
 * compares those events, window positions or screen lines. Positions count upwards from the
 * bottom, so the top edge of a frame is y + cy, and a frame that grows downwards gets a smaller y.
 */
#include <set>

#include "controls_fixture.h"
#include "platform/pm/controls/frame_window.h"
#include "platform/pm/pm_menu_template.h"

using namespace pmcontrols;

namespace {
// Takes a string and not a char because a line-drawing character is more than one byte. Zero or a
// negative n gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
}  // namespace

class FrameTest : public ControlsTest {
 protected:
  // WinCreateStdWindow takes the flags by pointer, so it gets a local copy. The client's handle
  // comes back through the last parameter, and the frame is also kept in frameWindow for the
  // fixture.
  HWND StdWindow(ULONG fcf, HWND* client, const char* title = "Std") {
    ULONG flags = fcf;
    HWND f = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "RecordingOwner", title, 0, 0, 7, client);
    frameWindow = f;
    return f;
  }
  // Draining after each event lets the frame move or resize before the next one comes. The button
  // number is 0 for a move, which presses nothing.
  void Pointer(HWND top, LONG x, LONG y, pmcore::PointerAction action) {
    pmcore::InjectPointer(top, POINTL{x, y}, action, action == pmcore::PointerAction::kMove ? 0 : 1);
    Drain();
  }
  // Walks the children from the top of the z-order down. A set drops the order and would hide a
  // control made twice, which the count reported by the frame brings to light.
  std::set<USHORT> FrameChildren(HWND f) {
    std::set<USHORT> ids;
    for (HWND c = WinQueryWindow(f, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT))
      ids.insert(WinQueryWindowUShort(c, QWS_ID));
    return ids;
  }
};

// Each frame control exists exactly when its flag asks for it.
TEST_F(FrameTest, CreationFlagsMakeTheFrameControls) {
  struct Case {
    ULONG fcf;
    std::set<USHORT> ids;
  } const cases[] = {
      {0, {FID_CLIENT}},
      {FCF_TITLEBAR, {FID_TITLEBAR, FID_CLIENT}},
      {FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON, {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_CLIENT}},
      {FCF_MAXBUTTON, {FID_MINMAX, FID_CLIENT}},
      {FCF_HIDEBUTTON, {FID_MINMAX, FID_CLIENT}},
      {FCF_VERTSCROLL | FCF_HORZSCROLL, {FID_VERTSCROLL, FID_HORZSCROLL, FID_CLIENT}},
      // A menu comes from the frame's resources; without any there is none.
      {FCF_TITLEBAR | FCF_MENU | FCF_SIZEBORDER, {FID_TITLEBAR, FID_CLIENT}},
  };
  for (const Case& c : cases) {
    HWND client = 0;
    HWND f = StdWindow(c.fcf, &client);
    ASSERT_NE(f, 0u);
    EXPECT_EQ(WinWindowFromID(f, FID_CLIENT), client);
    EXPECT_EQ(FrameChildren(f), c.ids) << std::hex << c.fcf;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr)), c.ids.size());
    // FCF_MENU is in the mask on the left but not on the right: the frame has to drop that flag
    // when it finds no menu, while the other flags compared here come back as given.
    EXPECT_EQ(FrameCreateFlags(f) & (FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINMAX | FCF_VERTSCROLL |
                                     FCF_HORZSCROLL),
              c.fcf & (FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_VERTSCROLL | FCF_HORZSCROLL));
    // The next row makes a new frame, and frameWindow is zeroed so that it does not keep the
    // handle of a destroyed window.
    WinDestroyWindow(f);
    frameWindow = 0;
  }
}

TEST_F(FrameTest, CommandsGoToTheClientAndCloseBecomesWmClose) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_SYSMENU, &client);
  WinSendMsg(f, WM_COMMAND, MPFROMSHORT(1121), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  WinSendMsg(f, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  Drain();
  // WM_COMMAND passes through with its id and source unchanged, while SC_CLOSE reaches the client
  // as WM_CLOSE and not as a WM_SYSCOMMAND.
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_COMMAND, 1121, MAKEULONG(CMDSRC_MENU, FALSE)},
                                                    {WM_CLOSE, 0, 0}}));
  // Without a client the frame closes itself: the default WM_CLOSE quits.
  FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR, 0, 0};
  HWND bare = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "bare", WS_VISIBLE, 0, 0, 20, 5, 0, HWND_TOP, 2, &fcd, nullptr);
  WinSendMsg(bare, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), nullptr);
  QMSG m;
  // The queue is read by hand, one message at a time, because both WM_CLOSE and the WM_QUIT it
  // leads to have to be seen. WM_QUIT appears after WM_CLOSE has been dispatched to the frame's
  // default handling.
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.msg, WM_CLOSE);
  EXPECT_EQ(m.hwnd, bare);
  WinDispatchMsg(hab, &m);
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.msg, WM_QUIT);
  WinDestroyWindow(bare);
}

// Accelerators are translated for the frame before dispatch, and the frame
// hands the command on to its client.
TEST_F(FrameTest, AcceleratorTable) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR, &client);
  // Laid out like ACCELTABLE, whose header is followed by as many entries as its count says, so
  // the 3 has to match the array. G is listed in both cases to give the same command for either.
  struct {
    USHORT cAccel, codepage;
    ACCEL a[3];
  } table{3, 850, {{AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F3, SC_CLOSE}, {AF_CHAR | AF_CONTROL, 'G', 1121},
                   {AF_CHAR | AF_CONTROL, 'g', 1121}}};
  HACCEL accel = WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(&table));
  ASSERT_TRUE(WinSetAccelTable(hab, accel, f));
  // The keys are aimed at a field inside the client and not at the frame, and the frame's table
  // still has to catch them.
  HWND field = Control(WC_ENTRYFIELD, 9, "", WS_VISIBLE, 1, 1, 10, 1, nullptr, client);
  WinSetFocus(HWND_DESKTOP, field);
  Drain();
  OwnerEvents().clear();
  pmcore::InjectKey(KC_CHAR | KC_CTRL, 0, 'g');
  Drain();
  Key(VK_F3);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_COMMAND, 1121, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)},
                                                    {WM_CLOSE, 0, 0}}));
  EXPECT_EQ(Text(field), "") << "the key never reached the entry field";
}

// The action bar's mnemonics come before the dialog's: Alt+H opens the Help
// pull-down and does not also press a "~Help" button of the client.
TEST_F(FrameTest, ActionBarMnemonicsComeBeforeTheClientsControls) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR, &client);
  // The bar item points to the pull-down's template, so that one is built first, and both must be
  // alive while the menu is created.
  static const MENUTEMPLATEITEM kHelpItems[] = {{1901, "Help ~contents", MIS_TEXT, 0, nullptr}};
  static const MENUTEMPLATE kHelp = MenuTemplate(kHelpItems);
  static const MENUTEMPLATEITEM kBarItems[] = {{1900, "~Help", MIS_TEXT | MIS_SUBMENU, 0, &kHelp}};
  static const MENUTEMPLATE kBar = MenuTemplate(kBarItems);
  HWND bar = WinCreateMenu(f, const_cast<MENUTEMPLATE*>(&kBar));
  ASSERT_NE(bar, 0u);
  // The bar was added after the frame was made. This message has the frame lay itself out again
  // with the menu included.
  WinSendMsg(f, WM_UPDATEFRAME, MPFROMLONG(FCF_TITLEBAR | FCF_MENU), nullptr);
  // The button has the same mnemonic as the bar item and also the focus, so it is the closest
  // taker for the key.
  HWND button = Control(WC_BUTTON, 3006, "~Help", WS_VISIBLE | BS_PUSHBUTTON, 1, 1, 10, 1, nullptr, client);
  WinSetFocus(HWND_DESKTOP, button);
  Drain();
  OwnerEvents().clear();
  pmcore::InjectKey(KC_CHAR | KC_ALT, 0, 'h');
  Drain();
  EXPECT_EQ(OwnerEvents(), std::vector<OwnerEvent>{}) << "the button was pressed too";
  // The open pull-down shows as the selected item of the bar. FALSE asks for the bar's own item
  // and not for one inside the pull-down.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYSELITEMID, MPFROMSHORT(FALSE), nullptr)), 1900);
}

TEST_F(FrameTest, TitleGoesToTheTitleBarAndTheSurface) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_DLGBORDER, &client, "Quipsy");
  WinSetWindowPos(f, 0, 0, 0, 30, 4, SWP_SIZE);
  EXPECT_EQ(ScreenLines()[0], "--- Quipsy ---");
  // Text set on the frame has to reach three places: the title bar control, the frame's own text
  // and the title of the surface.
  ASSERT_TRUE(WinSetWindowText(f, "Quipsy - tags.txt"));
  EXPECT_EQ(Text(WinWindowFromID(f, FID_TITLEBAR)), "Quipsy - tags.txt");
  EXPECT_EQ(Text(f), "Quipsy - tags.txt");
  std::vector<std::string> lines = ScreenLines();
  EXPECT_EQ(lines[0], "--- Quipsy - tags.txt ---");
  EXPECT_NE(lines[1].find(" Quipsy - tags.txt "), std::string::npos) << lines[1];
}

// WM_UPDATEFRAME lays the frame out again around the controls that exist
// now, keeping the client's size.
TEST_F(FrameTest, UpdateFrameKeepsTheClientSize) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_HORZSCROLL, &client);
  WinSetWindowPos(f, 0, 5, 5, 30, 10, SWP_MOVE | SWP_SIZE);
  SWP before;
  WinQueryWindowPos(client, &before);
  WinDestroyWindow(WinWindowFromID(f, FID_HORZSCROLL));
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(f, WM_UPDATEFRAME, MPFROMLONG(FCF_HORZSCROLL), nullptr)));
  SWP after, frame;
  WinQueryWindowPos(client, &after);
  WinQueryWindowPos(f, &frame);
  EXPECT_EQ(after.cx, before.cx);
  EXPECT_EQ(after.cy, before.cy);
  // The scroll bar took one row, so the height goes from 10 to 9. The bottom rises from 5 to 6,
  // which keeps the top at 15.
  EXPECT_EQ(frame.cy, 9) << "one row less";
  EXPECT_EQ(frame.y + frame.cy, 15) << "the top edge stays";
  EXPECT_EQ(FrameCreateFlags(f) & FCF_HORZSCROLL, 0u);
}

TEST_F(FrameTest, CalcFrameRectBothWays) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_DLGBORDER | FCF_VERTSCROLL, &client);
  RECTL r{10, 10, 30, 20};
  // FALSE goes from the client to the frame. The client's 10 to 30 by 10 to 20 grows by one border
  // cell on the left, bottom and top, and by two cells on the right.
  ASSERT_TRUE(WinCalcFrameRect(f, &r, FALSE));
  EXPECT_EQ(r.xLeft, 9);
  EXPECT_EQ(r.yBottom, 9);
  EXPECT_EQ(r.xRight, 32);  // border, client, scroll bar, border
  EXPECT_EQ(r.yTop, 21);    // the title sits on the top border
  // This call works on the result of the first, so the two directions have to undo each other
  // exactly.
  ASSERT_TRUE(WinCalcFrameRect(f, &r, TRUE));
  EXPECT_EQ(r.xLeft, 10);
  EXPECT_EQ(r.yBottom, 10);
  EXPECT_EQ(r.xRight, 30);
  EXPECT_EQ(r.yTop, 20);
}

TEST_F(FrameTest, SizingBorderFollowsThePointer) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
  WinSetWindowPos(f, 0, 10, 5, 30, 10, SWP_MOVE | SWP_SIZE);
  // Drag the bottom-right corner two cells right and three down.
  // (Each event is handled before the next comes, as from a driver.)
  Pointer(f, 29, 0, pmcore::PointerAction::kDown);
  // The corner goes from (29, 0) to (31, -3). The width becomes 30 + 2 = 32, the bottom goes from
  // 5 to 2 and the height from 10 to 13, so the top stays at 15.
  Pointer(f, 31, -3, pmcore::PointerAction::kMove);
  Pointer(f, 29, 0, pmcore::PointerAction::kUp);  // the frame has moved under the pointer
  SWP swp;
  WinQueryWindowPos(f, &swp);
  EXPECT_EQ(swp.x, 10);
  EXPECT_EQ(swp.cx, 32);
  EXPECT_EQ(swp.y, 2);
  EXPECT_EQ(swp.cy, 13);
  // Dragging the title bar moves the frame.
  Pointer(f, 10, swp.cy - 1, pmcore::PointerAction::kDown);
  // Four columns right and one row up. Once the frame has followed, the pointer is over the same
  // cell of it as at the press, so the release uses the starting point again.
  Pointer(f, 14, swp.cy, pmcore::PointerAction::kMove);
  Pointer(f, 10, swp.cy - 1, pmcore::PointerAction::kUp);
  WinQueryWindowPos(f, &swp);
  EXPECT_EQ(swp.x, 14);
  EXPECT_EQ(swp.y, 3);
  EXPECT_EQ(swp.cx, 32);
}

TEST_F(FrameTest, Icon) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR, &client);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYICON, nullptr, nullptr)), 0u);
  // The frame keeps the value and hands it back unchanged, so the test needs no icon behind it.
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(f, WM_SETICON, MPFROMLONG(0x10BB8), nullptr)));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(f, WM_QUERYICON, nullptr, nullptr)), 0x10BB8u);
}

TEST_F(FrameTest, CellLook) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER, &client, "Quipsy");
  WinSetWindowPos(f, 0, 0, 0, 30, 4, SWP_SIZE);
  WinSetFocus(HWND_DESKTOP, client);
  // The second line fills thirty columns: two corners, three cells each for the system menu and
  // the minimise button, eight for the title with its blanks, and seven line cells on either side
  // of it.
  const std::vector<std::string> active = {
      "--- Quipsy ---",
      "\u2554[\u25a0]\u2550\u2550\u2550\u2550\u2550\u2550\u2550 Quipsy \u2550\u2550\u2550\u2550\u2550\u2550\u2550[v]\u2557",
      "\u2551                            \u2551",
      "\u2551                            \u2551",
      "\u255a" + Repeat("\u2550", 28) + "\u255d",
  };
  EXPECT_EQ(ScreenLines(), active);
}

// The system menu is a real menu of system commands, greyed out where the
// frame cannot do them; choosing one posts WM_SYSCOMMAND to the frame.
TEST_F(FrameTest, SystemMenuAndButtons) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER, &client, "Sys");
  WinSetWindowPos(f, 0, 0, 0, 30, 6, SWP_SIZE);
  WinSetFocus(HWND_DESKTOP, client);
  HWND sys = WinWindowFromID(f, FID_SYSMENU);
  // The commands sit in a pull-down below the system menu's own item, so the search has to include
  // submenus. The reply is masked to the disabled bit, and anything but zero means greyed out.
  auto disabled = [&](USHORT id) {
    return LONGFROMMR(WinSendMsg(sys, MM_QUERYITEMATTR, MPFROM2SHORT(id, MM_SEARCHSUBMENUS),
                                 MPFROMSHORT(MIA_DISABLED))) != 0;
  };
  // The frame has a dialog border, no maximise button and its normal state, so there is nothing to
  // size, maximise or restore.
  EXPECT_TRUE(disabled(SC_SIZE));
  EXPECT_TRUE(disabled(SC_MAXIMIZE));
  EXPECT_TRUE(disabled(SC_RESTORE));
  EXPECT_FALSE(disabled(SC_MINIMIZE));
  EXPECT_FALSE(disabled(SC_CLOSE));
  // Open it with the pointer, choose Close by its mnemonic.
  Click(sys, 1, 0);
  // Drops what opening the menu left in the record, so that the events below come from the choice
  // alone.
  OwnerEvents().clear();
  Char('c');
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_CLOSE, 0, 0}}));
  // The minimise button minimises.
  Click(WinWindowFromID(f, FID_MINMAX), 1, 0);
  EXPECT_TRUE(WinQueryWindowULong(f, QWL_STYLE) & WS_MINIMIZED);
}

// The frame answers its border size, and a border set on it moves what lies
// inside the border in by the difference.
TEST_F(FrameTest, BorderSizeIsQueriedAndSet) {
  HWND client = 0;
  HWND f = StdWindow(FCF_TITLEBAR | FCF_SIZEBORDER, &client);
  ASSERT_TRUE(WinSetWindowPos(f, 0, 0, 0, 20, 10, SWP_SIZE | SWP_MOVE));
  // Starts at -1 so that a query that leaves the point untouched cannot pass for a border of 1.
  POINTL border{-1, -1};
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(f, WM_QUERYBORDERSIZE, MPFROMP(&border), nullptr)));
  EXPECT_EQ(border.x, 1);
  EXPECT_EQ(border.y, 1);
  SWP before;
  ASSERT_TRUE(WinQueryWindowPos(client, &before));
  EXPECT_EQ(before.x, 1);

  // The border grows from 1 by 1 to 3 by 2 while the frame keeps its outer size. The client's left
  // edge goes from 1 to 3 and its width loses two on either side. Its bottom rises by one, and its
  // height loses one at the top and one at the bottom.
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(f, WM_SETBORDERSIZE, MPFROMLONG(3), MPFROMLONG(2))));
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(f, WM_QUERYBORDERSIZE, MPFROMP(&border), nullptr)));
  EXPECT_EQ(border.x, 3);
  EXPECT_EQ(border.y, 2);
  SWP after;
  ASSERT_TRUE(WinQueryWindowPos(client, &after));
  EXPECT_EQ(after.x, 3);
  EXPECT_EQ(after.y, before.y + 1);
  EXPECT_EQ(after.cx, before.cx - 4);
  EXPECT_EQ(after.cy, before.cy - 2);
  // With no point to fill in, the query answers FALSE.
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(f, WM_QUERYBORDERSIZE, nullptr, nullptr)));
}
