/*
 * Drives button controls by message, key and pointer, then checks the state they answer, the
 * events their owner recorded and the cells they draw. ButtonTest puts a frame with a 40 by 10
 * client on the headless screen, and the tests place one-row buttons in that client. What the
 * owner hears goes into the one OwnerEvents() list, so a test clears it just before the action it
 * wants to judge. Injected pointer input takes effect when the queue is drained, which Click()
 * does itself and the hand-made drag does explicitly.
 */
#include "controls_fixture.h"

namespace {

constexpr ULONG kVisible = WS_VISIBLE | WS_TABSTOP;

// Gives the reply as unsigned, so a reply that can be -1 is read without this helper and cast to
// SHORT.
ULONG Query(HWND h, ULONG msg) { return LONGFROMMR(WinSendMsg(h, msg, nullptr, nullptr)); }

}  // namespace

class ButtonTest : public ControlsTest {
 protected:
  // The base class starts the window system, so it has to run before a frame can be made.
  void SetUp() override {
    ControlsTest::SetUp();
    MakeFrame(40, 10);
  }
  // Rows count from the bottom of the client, so a larger y is higher on the screen. The height is
  // fixed at one row, and data goes to the button as its control data.
  HWND Button(ULONG id, ULONG style, PCSZ text = "~Button", LONG x = 1, LONG y = 1,
              BTNCDATA* data = nullptr, LONG cx = 12) {
    return Control(WC_BUTTON, id, text, kVisible | style, x, y, cx, 1, data);
  }
};

// How each kind of button answers clicks: the check state after each click
// and what its owner heard.
TEST_F(ButtonTest, ClicksPerKind) {
  struct Case {
    const char* name;
    ULONG style;
    // The length of this list is also the number of clicks sent: {1, 2, 0, 1} clicks four times
    // and sees the state wrap from 2 to 0.
    std::vector<USHORT> checks;  // BM_QUERYCHECK after each of the clicks
    OwnerEvent event;            // what each click tells the owner
  };
  const OwnerEvent clicked = Notification(20, BN_CLICKED);
  // The FALSE says that no pointer was used: BM_CLICK counts as a click without one. PointerClicks
  // expects TRUE in the same place.
  const OwnerEvent command{WM_COMMAND, 20, MAKEULONG(CMDSRC_PUSHBUTTON, FALSE)};
  // The plain check box, three-state and radio kinds stay at 0 because they only notify; the auto
  // kinds change their own state as well.
  const Case cases[] = {
      {"push", BS_PUSHBUTTON, {0, 0}, command},
      {"default push", BS_PUSHBUTTON | BS_DEFAULT, {0, 0}, command},
      {"help", BS_PUSHBUTTON | BS_HELP, {0, 0}, {WM_HELP, 20, MAKEULONG(CMDSRC_PUSHBUTTON, FALSE)}},
      {"syscommand", BS_PUSHBUTTON | BS_SYSCOMMAND, {0, 0}, {WM_SYSCOMMAND, 20, MAKEULONG(CMDSRC_PUSHBUTTON, FALSE)}},
      {"user", BS_USERBUTTON, {0, 0}, command},
      {"check box", BS_CHECKBOX, {0, 0}, clicked},
      {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}, clicked},
      {"three-state", BS_3STATE, {0, 0}, clicked},
      {"auto three-state", BS_AUTO3STATE, {1, 2, 0, 1}, clicked},
      {"radio", BS_RADIOBUTTON, {0, 0}, clicked},
      {"auto radio", BS_AUTORADIOBUTTON, {1, 1}, clicked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Button(20, c.style);
    ASSERT_NE(b, 0u);
    for (USHORT expected : c.checks) {
      // Cleared before every click, so the comparison below covers one click and also fails on a
      // second or stray event.
      OwnerEvents().clear();
      WinSendMsg(b, BM_CLICK, nullptr, nullptr);
      Drain();
      EXPECT_EQ(SHORT1FROMMR(WinSendMsg(b, BM_QUERYCHECK, nullptr, nullptr)), expected);
      // A user button also asks its owner to paint it (BN_PAINT).
      std::vector<OwnerEvent> heard;
      for (const OwnerEvent& e : OwnerEvents())
        if (e != Notification(20, BN_PAINT)) heard.push_back(e);
      EXPECT_EQ(heard, std::vector<OwnerEvent>{c.event});
    }
    // The next case reuses id 20 and the same cells.
    WinDestroyWindow(b);
  }
}

TEST_F(ButtonTest, CheckAndHiliteReplies) {
  HWND three = Button(21, BS_3STATE);
  HWND check = Button(22, BS_CHECKBOX, "c", 1, 3);
  HWND push = Button(23, BS_PUSHBUTTON, "p", 1, 5);
  // BM_SETCHECK answers the previous state; only three-state buttons keep 2.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(three, BM_SETCHECK, MPFROMSHORT(2), nullptr)), 0u);
  EXPECT_EQ(Query(three, BM_QUERYCHECK), 2u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(three, BM_SETCHECK, MPFROMSHORT(0), nullptr)), 2u);
  // A two-state box takes any nonzero value as checked, so the 2 sent here reads back as 1.
  WinSendMsg(check, BM_SETCHECK, MPFROMSHORT(2), nullptr);
  EXPECT_EQ(Query(check, BM_QUERYCHECK), 1u);
  WinSendMsg(push, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  EXPECT_EQ(Query(push, BM_QUERYCHECK), 0u);
  // Highlight: the previous state back, the new one on query.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(push, BM_SETHILITE, MPFROMSHORT(1), nullptr)), FALSE);
  EXPECT_EQ(Query(push, BM_QUERYHILITE), TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(push, BM_SETHILITE, MPFROMSHORT(0), nullptr)), TRUE);
  EXPECT_EQ(Query(push, BM_QUERYHILITE), FALSE);
  // BM_SETDEFAULT moves BS_DEFAULT on push buttons only.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(push, BM_SETDEFAULT, MPFROMSHORT(1), nullptr)), TRUE);
  EXPECT_TRUE(WinQueryWindowULong(push, QWL_STYLE) & BS_DEFAULT);
  WinSendMsg(push, BM_SETDEFAULT, MPFROMSHORT(0), nullptr);
  EXPECT_FALSE(WinQueryWindowULong(push, QWL_STYLE) & BS_DEFAULT);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(check, BM_SETDEFAULT, MPFROMSHORT(1), nullptr)), FALSE);
  EXPECT_FALSE(WinQueryWindowULong(check, QWL_STYLE) & BS_DEFAULT);
}

TEST_F(ButtonTest, ControlDataSetsInitialState) {
  // After the size come the check state (2) and the highlight state (1), both different from what
  // a button starts with, so the queries show that the record was read.
  BTNCDATA data{sizeof(BTNCDATA), 2, 1, 0};
  HWND b = Button(24, BS_AUTO3STATE, "x", 1, 1, &data);
  EXPECT_EQ(Query(b, BM_QUERYCHECK), 2u);
  EXPECT_EQ(Query(b, BM_QUERYHILITE), TRUE);
  // A record too short to be one is ignored.
  BTNCDATA shortData{4, 1, 1, 0};
  HWND c = Button(25, BS_AUTOCHECKBOX, "y", 1, 3, &shortData);
  EXPECT_EQ(Query(c, BM_QUERYCHECK), 0u);
}

TEST_F(ButtonTest, DialogCodes) {
  struct Case {
    ULONG style;
    ULONG code;
  } const cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_PUSHBUTTON},
      {BS_PUSHBUTTON | BS_DEFAULT, DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT},
      {BS_AUTOCHECKBOX, DLGC_BUTTON | DLGC_CHECKBOX},
      {BS_AUTO3STATE, DLGC_BUTTON | DLGC_CHECKBOX},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
  };
  for (const Case& c : cases) {
    HWND b = Button(26, c.style);
    // Compared for equality, so a surplus bit fails as well as a missing one; the style is printed
    // in hex to tell which case it was.
    EXPECT_EQ(Query(b, WM_QUERYDLGCODE), c.code) << std::hex << c.style;
    WinDestroyWindow(b);
  }
}

// Auto radio buttons of one group are exclusive; the next WS_GROUP starts
// another group; BM_QUERYCHECKINDEX counts the group's radio buttons.
TEST_F(ButtonTest, AutoRadioGroups) {
  // Creation order matters here: Control() inserts each window at the bottom, so the siblings run
  // a, check, b, c, other. The first group therefore ends before other, and it has a check box in
  // its middle that must not be counted: c has index 2, not 3.
  HWND a = Button(31, BS_AUTORADIOBUTTON | WS_GROUP, "a", 1, 7);
  HWND check = Button(32, BS_AUTOCHECKBOX, "check", 1, 6);
  HWND b = Button(33, BS_AUTORADIOBUTTON, "b", 1, 5);
  HWND c = Button(34, BS_AUTORADIOBUTTON, "c", 1, 4);
  HWND other = Button(35, BS_AUTORADIOBUTTON | WS_GROUP, "other", 1, 3);
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(b, BM_QUERYCHECKINDEX, nullptr, nullptr))), -1);
  // Both are checked before the steps run, so a step that reached beyond the group's radio buttons
  // would clear them and show up at the end.
  WinSendMsg(other, BM_CLICK, nullptr, nullptr);
  WinSendMsg(check, BM_CLICK, nullptr, nullptr);
  // Checking by message keeps the choice exclusive too; unchecking leaves
  // the others alone.
  struct Step {
    HWND button;
    ULONG message;
    USHORT value;
    ULONG a, b, c;
    SHORT index;
  } const steps[] = {
      {a, BM_CLICK, 0, 1, 0, 0, 0},    {c, BM_CLICK, 0, 0, 0, 1, 2},
      {b, BM_CLICK, 0, 0, 1, 0, 1},    {b, BM_CLICK, 0, 0, 1, 0, 1},
      {a, BM_SETCHECK, 1, 1, 0, 0, 0}, {c, BM_SETCHECK, 1, 0, 0, 1, 2},
      {c, BM_SETCHECK, 0, 0, 0, 0, -1},
  };
  for (const Step& s : steps) {
    WinSendMsg(s.button, s.message, MPFROMSHORT(s.value), nullptr);
    EXPECT_EQ(Query(a, BM_QUERYCHECK), s.a);
    EXPECT_EQ(Query(b, BM_QUERYCHECK), s.b);
    EXPECT_EQ(Query(c, BM_QUERYCHECK), s.c);
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(a, BM_QUERYCHECKINDEX, nullptr, nullptr))), s.index);
  }
  // The other group and the check box are left alone.
  EXPECT_EQ(Query(other, BM_QUERYCHECK), 1u);
  EXPECT_EQ(Query(check, BM_QUERYCHECK), 1u);
}

TEST_F(ButtonTest, KeysOnAFocusedButton) {
  HWND push = Button(40, BS_PUSHBUTTON);
  HWND box = Button(41, BS_AUTOCHECKBOX, "box", 1, 3);
  WinSetFocus(HWND_DESKTOP, push);
  OwnerEvents().clear();
  Key(VK_SPACE);
  Key(VK_NEWLINE);
  Key(VK_TAB);  // not the button's: on to the owner
  const OwnerEvent command{WM_COMMAND, 40, MAKEULONG(CMDSRC_PUSHBUTTON, FALSE)};
  // Space and Enter each press the push button, giving two equal commands, while Tab arrives as a
  // plain WM_CHAR. The owner records just the low 16 bits of mp1, so the repeat count is not part
  // of the comparison.
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{command, command, {WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_TAB)}}));
  WinSetFocus(HWND_DESKTOP, box);
  OwnerEvents().clear();
  Key(VK_SPACE);
  Key(VK_NEWLINE);  // Enter is the dialog's default button, not the check box's
  EXPECT_EQ(Query(box, BM_QUERYCHECK), 1u);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(41, BN_CLICKED),
                                                    {WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_NEWLINE)}}));
}

TEST_F(ButtonTest, PointerClicks) {
  HWND push = Button(50, BS_PUSHBUTTON);
  HWND help = Button(51, BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS, "~Help", 15, 1);
  HWND off = Button(52, BS_PUSHBUTTON | WS_DISABLED, "off", 1, 3);
  OwnerEvents().clear();
  Click(push, 2, 0);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), push);
  Click(help, 2, 0);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), push) << "BS_NOPOINTERFOCUS keeps the focus where it was";
  // Adds nothing to the list below, since a disabled button must not tell its owner about a click.
  Click(off, 2, 0);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_COMMAND, 50, MAKEULONG(CMDSRC_PUSHBUTTON, TRUE)},
                                                    {WM_HELP, 51, MAKEULONG(CMDSRC_PUSHBUTTON, TRUE)}}));
  // Released outside the button: no click, no highlight left behind.
  OwnerEvents().clear();
  HWND top = frameWindow;
  POINTL down{2, 0}, away{30, 8};
  // Pointer input is injected into the top-level window, so both points are converted to its
  // coordinates. The second lies at column 30, row 8 of the client, well away from the button on
  // row 1.
  WinMapWindowPoints(push, top, &down, 1);
  WinMapWindowPoints(clientWindow, top, &away, 1);
  pmcore::InjectPointer(top, down, pmcore::PointerAction::kDown, 1);
  Drain();
  // The press alone highlights the button; the command would come with the release.
  EXPECT_EQ(Query(push, BM_QUERYHILITE), TRUE);
  pmcore::InjectPointer(top, away, pmcore::PointerAction::kMove);
  pmcore::InjectPointer(top, away, pmcore::PointerAction::kUp, 1);
  Drain();
  EXPECT_EQ(Query(push, BM_QUERYHILITE), FALSE);
  EXPECT_TRUE(OwnerEvents().empty());
}

TEST_F(ButtonTest, Mnemonics) {
  HWND b = Button(60, BS_PUSHBUTTON, "~Write and exit");
  HWND plain = Button(61, BS_PUSHBUTTON, "No mnemonic", 1, 3);
  // A doubled tilde does not mark a mnemonic, so B must not match, while the single tilde before C
  // still counts.
  HWND tilde = Button(62, BS_PUSHBUTTON, "A~~B ~C", 1, 5);
  auto matches = [](HWND h, char c) {
    return LONGFROMMR(WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(c), nullptr)) != 0;
  };
  EXPECT_TRUE(matches(b, 'w'));
  EXPECT_TRUE(matches(b, 'W'));
  EXPECT_FALSE(matches(b, 'a'));
  EXPECT_FALSE(matches(plain, 'n'));
  EXPECT_FALSE(matches(tilde, 'B'));
  EXPECT_TRUE(matches(tilde, 'c'));
}

TEST_F(ButtonTest, CellLook) {
  Button(70, BS_PUSHBUTTON, "Random ~Tag", 1, 8, nullptr, 14);
  Button(71, BS_PUSHBUTTON | BS_DEFAULT, "~Write and exit", 20, 8, nullptr, 17);
  Button(72, BS_PUSHBUTTON, "Far too long a label", 1, 6, nullptr, 10);
  HWND box = Button(73, BS_AUTOCHECKBOX, "~Check", 1, 4, nullptr, 16);
  HWND three = Button(74, BS_AUTO3STATE, "Three", 20, 4, nullptr, 16);
  HWND radio = Button(75, BS_AUTORADIOBUTTON, "To ~stdout", 1, 2, nullptr, 16);
  Button(76, BS_AUTORADIOBUTTON, "To ~JH?.REP", 20, 2, nullptr, 16);
  WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), nullptr);
  WinSendMsg(three, BM_SETCHECK, MPFROMSHORT(2), nullptr);
  WinSendMsg(radio, BM_CLICK, nullptr, nullptr);
  // The button at y lands on entry 11 - y: y 8 is entry 3, y 2 is entry 9. In 14 cells "Random
  // Tag" fits exactly between its brackets and blanks; in 17 cells the default button has one cell
  // to spare, left after the text; in 10 cells the long label is cut to its first 8 characters.
  const std::vector<std::string> expected = {
      "--- Test ---",
      "╔═════════════════ Test ═════════════════╗",
      "║                                        ║",
      "║ [ Random Tag ]     <Write and exit >   ║",
      "║                                        ║",
      "║ [Far too ]                             ║",
      "║                                        ║",
      "║ [x] Check          [-] Three           ║",
      "║                                        ║",
      "║ (*) To stdout      ( ) To JH?.REP      ║",
      "║                                        ║",
      "║                                        ║",
      "╚════════════════════════════════════════╝",
  };
  EXPECT_EQ(ScreenLines(), expected);
}

// Terminals may not show colours: focus, default and mnemonic also show as
// cell attributes.
TEST_F(ButtonTest, CellAttributes) {
  HWND ok = Button(80, BS_PUSHBUTTON | BS_DEFAULT, "~OK", 1, 1, nullptr, 6);
  HWND box = Button(81, BS_AUTOCHECKBOX, "~Box", 10, 1, nullptr, 8);
  WinSetFocus(HWND_DESKTOP, ok);
  // Called to drain the queue so that the buttons are painted before their cells are read; the
  // text it returns is not needed.
  Screen();
  const display::CellGrid* grid = driver->Grid(driver->AnswerTarget());
  ASSERT_NE(grid, nullptr);
  // The client starts one cell in and one row up (the frame's border); the
  // buttons stand on its row 1.
  auto attributes = [&](LONG x) { return grid->At(1 + x, 2)->attributes; };
  // Reverse marks the focus and bold the default button. They are separate bits, so a cell can
  // carry both, and underline for the mnemonic on top.
  const uint8_t focusedDefault = display::kCellReverse | display::kCellBold;
  EXPECT_EQ(attributes(1), focusedDefault);                              // "<"
  EXPECT_EQ(attributes(3), focusedDefault | display::kCellUnderline);    // "O"
  EXPECT_EQ(attributes(4), focusedDefault);                              // "K"
  EXPECT_EQ(attributes(14), display::kCellUnderline) << "the check box's mnemonic";
  EXPECT_EQ(attributes(15), 0);
  WinSetFocus(HWND_DESKTOP, box);
  Screen();
  EXPECT_EQ(attributes(1), display::kCellBold) << "still the default, no longer focused";
  // The label now has the focus look, and the mnemonic keeps its underline within it; cell 15, the
  // "o" of Box, is reversed only.
  EXPECT_EQ(attributes(14), display::kCellReverse | display::kCellUnderline);
  EXPECT_EQ(attributes(15), display::kCellReverse);
}
