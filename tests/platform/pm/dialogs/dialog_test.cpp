// Dialogs from templates: the items of the main window's template loaded,
// laid out in dialog units on a cell screen, navigated by keyboard through a
// small client with the dialog keyboard interface, and run modally.
#include <functional>
#include <map>
#include <string>

#include "platform/base/resource_module.h"
#include "internal/combo_box.h"
#include "platform/pm/controls/controls_fixture.h"
#include "platform/pm/pm.h"
#include "main_window_template.h"
#include "support/message_sequence.h"

namespace {

constexpr HMODULE kTestModule = 0x7E57;


// A dialog with its controls directly in the frame and an initial focus.
const FRAMECDATA kSmallFrame = {sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
const DLGTITEM kSmallItems[] = {
    {WC_FRAME, 500, "Small", 0, 0, 120, 40, FS_DLGBORDER, &kSmallFrame, sizeof kSmallFrame, nullptr, 0, 3},
    {WC_ENTRYFIELD, 501, "name", 8, 24, 80, 8, WS_VISIBLE | WS_TABSTOP, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_OK, "OK", 8, 4, 40, 8, WS_VISIBLE | WS_TABSTOP | BS_DEFAULT, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_CANCEL, "Cancel", 56, 4, 40, 8, WS_VISIBLE | WS_TABSTOP, nullptr, 0, nullptr, 0, 0},
};
const DLGTEMPLATE kSmall = {sizeof(DLGTEMPLATE), 850, 2, kSmallItems, 4};

// Two radio buttons of one group, both tab stops, then OK and Cancel.
const DLGTITEM kChoiceItems[] = {
    {WC_FRAME, 600, "Choice", 0, 0, 120, 40, FS_DLGBORDER, &kSmallFrame, sizeof kSmallFrame, nullptr, 0, 4},
    {WC_BUTTON, 601, "~One", 8, 24, 40, 8, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, nullptr, 0,
     nullptr, 0, 0},
    {WC_BUTTON, 602, "~Two", 56, 24, 40, 8, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_OK, "OK", 8, 4, 40, 8, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFAULT, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_CANCEL, "Cancel", 56, 4, 40, 8, WS_VISIBLE | WS_TABSTOP, nullptr, 0, nullptr, 0, 0},
};
const DLGTEMPLATE kChoice = {sizeof(DLGTEMPLATE), 850, 1, kChoiceItems, 5};

const bool registered = [] {
  RegisterResource(kTestModule, RT_DIALOG, 3000, &kMainWindowTemplate, sizeof kMainWindowTemplate);
  RegisterResource(kTestModule, RT_DIALOG, 500, &kSmall, sizeof kSmall);
  RegisterResource(kTestModule, RT_DIALOG, 600, &kChoice, sizeof kChoice);
  return true;
}();


// The commands the client received; 1 dismisses the dialog with 1.
std::vector<ULONG>& Commands() {
  static std::vector<ULONG> commands;
  return commands;
}

// The client of a form with the dialog keyboard interface (style bit 1), as
// the framework's FormClient gives it: the form's rules.
MRESULT TestFormClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
      Commands().push_back(SHORT1FROMMP(mp1));
      if (SHORT1FROMMP(mp1) == DID_OK) WinDismissDlg(WinQueryWindow(hwnd, QW_PARENT), DID_OK);
      return nullptr;
    case WM_CHAR:
      if ((WinQueryWindowULong(hwnd, QWL_STYLE) & 1) && WinProcessDlgKey(hwnd, mp1, mp2, PDK_FORM)) {
        return MRFROMLONG(TRUE);
      }
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

class DialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, kTestClientClass, TestFormClientProc, 0, 8));
    Commands().clear();
  }
  HWND Load3000() {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kTestModule, 3000, nullptr);
    frameWindow = dlg;
    return dlg;
  }
  HWND Item(HWND dlg, USHORT id) { return WinWindowFromID(WinWindowFromID(dlg, FID_CLIENT), id); }
  // The id of the control that has the focus (a combo box for its entry field).
  USHORT FocusId() {
    HWND f = WinQueryFocus(HWND_DESKTOP);
    USHORT id = WinQueryWindowUShort(f, QWS_ID);
    if (id == CBID_EDIT) id = WinQueryWindowUShort(WinQueryWindow(f, QW_PARENT), QWS_ID);
    return id;
  }
};

TEST_F(DialogTest, LoadsTheItemsOfTheTemplate) {
  HWND dlg = Load3000();
  ASSERT_NE(dlg, 0u);
  EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_ID), 3000);
  EXPECT_EQ(Text(dlg), "Quipsy");
  EXPECT_FALSE(WinIsWindowVisible(dlg)) << "the template's frame has no WS_VISIBLE";
  HWND client = WinWindowFromID(dlg, FID_CLIENT);
  ASSERT_NE(client, 0u);
  EXPECT_EQ(WinQueryWindowULong(client, QWL_STYLE) & 1, 1u);
  // The controls, in template order, with their texts and classes.
  std::vector<std::pair<USHORT, std::string>> items;
  for (HWND c = WinQueryWindow(client, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT)) {
    char cls[16];
    WinQueryClassName(c, sizeof cls, cls);
    items.push_back({WinQueryWindowUShort(c, QWS_ID), std::string(cls) + " " + Text(c)});
    EXPECT_EQ(WinQueryWindow(c, QW_OWNER), client);
  }
  const std::vector<std::pair<USHORT, std::string>> expected = {
      {3001, "#2 "},           {3002, "#3 Random ~Tag"}, {3003, "#3 ~Random Effect"}, {1, "#3 ~Write and exit"},
      {3004, "#3 To ~stdout"}, {3005, "#3 To ~JH?.REP"}, {3006, "#3 ~Help"},
  };
  EXPECT_EQ(items, expected);
  // The frame controls of the creation flags; the menu comes later.
  EXPECT_NE(WinWindowFromID(dlg, FID_TITLEBAR), 0u);
  EXPECT_NE(WinWindowFromID(dlg, FID_SYSMENU), 0u);
  EXPECT_NE(WinWindowFromID(dlg, FID_MINMAX), 0u);
  EXPECT_EQ(WinWindowFromID(dlg, FID_MENU), 0u);
  // The combo box's font came with it.
  char font[64] = {};
  ULONG found = 0;
  EXPECT_GT(WinQueryPresParam(Item(dlg, 3001), PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT), 0u);
  EXPECT_STREQ(font, "10.System Monospaced");
}

// On a screen wide enough for the template, nothing is narrowed to fit.
class WideDialogTest : public DialogTest {
 protected:
  WideDialogTest() { screen = {160, 50}; }
};

// Dialog units on a cell screen: x a quarter cell, y an eighth, by edges.
TEST_F(WideDialogTest, LaysOutInDialogUnits) {
  HWND dlg = Load3000();
  SWP client;
  WinQueryWindowPos(WinWindowFromID(dlg, FID_CLIENT), &client);
  EXPECT_EQ(client.cx, 100);  // 400 / 4
  EXPECT_EQ(client.cy, 8);    // 62 / 8, rounded
  SWP frame;
  WinQueryWindowPos(dlg, &frame);
  EXPECT_EQ(frame.x, 4);  // 17 / 4
  EXPECT_EQ(frame.cx, 102) << "the border around the client";
  struct Expected {
    USHORT id;
    LONG x, y, cx, cy;
  } const expected[] = {
      {3001, 3, 5, 95, 1},   // the entry-field row of -115..45 (rows -14..6)
      {3002, 3, 2, 18, 1},   // 12..83 x 12..26
      {3003, 23, 2, 17, 1},  // 90..161
      {1, 43, 2, 17, 1},     // 170..239
      {3004, 63, 2, 15, 2},  // 250..310 x 19..29
      {3005, 63, 1, 15, 1},  // 250..312 x 7..17
      {3006, 80, 2, 10, 1},  // 320..360
  };
  for (const Expected& e : expected) {
    SWP swp;
    WinQueryWindowPos(Item(dlg, e.id), &swp);
    EXPECT_EQ((std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<LONG>{e.x, e.y, e.cx, e.cy}))
        << "item " << e.id;
  }
  // The radio buttons touch but do not overlap.
  SWP a, b;
  WinQueryWindowPos(Item(dlg, 3004), &a);
  WinQueryWindowPos(Item(dlg, 3005), &b);
  EXPECT_LE(b.y + b.cy, a.y);
}

TEST_F(DialogTest, KeyboardInterface) {
  HWND dlg = Load3000();
  WinShowWindow(dlg, TRUE);
  WinSetFocus(HWND_DESKTOP, WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE));
  Drain();
  EXPECT_EQ(FocusId(), 3001) << "no item asked for the focus: the first tab stop has it";
  struct Step {
    const char* what;
    std::function<void()> press;
    USHORT focus;
    ULONG stdoutChecked, jhChecked;
  } const steps[] = {
      {"Tab", [&] { Key(VK_TAB); }, 3002, 0, 0},
      {"Tab", [&] { Key(VK_TAB); }, 3003, 0, 0},
      {"Shift+Tab", [&] { Key(VK_BACKTAB, KC_SHIFT); }, 3002, 0, 0},
      {"Right", [&] { Key(VK_RIGHT); }, 3003, 0, 0},
      {"Down", [&] { Key(VK_DOWN); }, 1, 0, 0},
      {"Down onto a radio button selects it", [&] { Key(VK_DOWN); }, 3004, 1, 0},
      {"Down", [&] { Key(VK_DOWN); }, 3005, 0, 1},
      {"Up", [&] { Key(VK_UP); }, 3004, 1, 0},
      {"Tab onto a radio button only moves the focus", [&] { Key(VK_TAB); }, 3005, 1, 0},
      {"Space selects it", [&] { pmcore::InjectKey(KC_VIRTUALKEY | KC_CHAR, VK_SPACE, ' '); Drain(); }, 3005, 0, 1},
      {"Shift+Tab onto a radio button only moves the focus", [&] { Key(VK_BACKTAB, KC_SHIFT); }, 3004, 0, 1},
      {"Tab", [&] { Key(VK_TAB); }, 3005, 0, 1},
      {"Tab", [&] { Key(VK_TAB); }, 3006, 0, 1},
      {"Tab wraps", [&] { Key(VK_TAB); }, 3001, 0, 1},
      {"Shift+Tab wraps back", [&] { Key(VK_BACKTAB, KC_SHIFT); }, 3006, 0, 1},
      {"mnemonic s", [&] { Char('s'); }, 3004, 1, 0},
      {"mnemonic T", [&] { Char('T'); }, 3002, 1, 0},
      {"Ctrl+s is no mnemonic", [&] { pmcore::InjectKey(KC_CHAR | KC_CTRL, 0, 's'); Drain(); }, 3002, 1, 0},
  };
  for (const Step& s : steps) {
    s.press();
    EXPECT_EQ(FocusId(), s.focus) << s.what;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(Item(dlg, 3004), BM_QUERYCHECK, nullptr, nullptr)), s.stdoutChecked) << s.what;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(Item(dlg, 3005), BM_QUERYCHECK, nullptr, nullptr)), s.jhChecked) << s.what;
  }
  // Mnemonic T clicked "Random ~Tag".
  EXPECT_EQ(Commands(), std::vector<ULONG>{3002});
  // Enter in the combo box clicks the default button.
  Key(VK_BACKTAB, KC_SHIFT);
  ASSERT_EQ(FocusId(), 3001);
  Commands().clear();
  Key(VK_NEWLINE);
  EXPECT_EQ(Commands(), std::vector<ULONG>{DID_OK});
}

// The modal loop, driven by the headless driver's input script.
TEST_F(DialogTest, ProcessDlgRunsUntilDismissed) {
  HWND dlg = Load3000();
  driver->SetScriptText("key Tab\nkey Tab\nkey Return\n");  // "~Random Effect", then Enter on it
  Commands().clear();
  // Enter on a focused push button presses that button; only "~Write and
  // exit" dismisses. The script then runs out and the user gives up by
  // closing the window: the client's WM_CLOSE quits the loop.
  ULONG result = WinProcessDlg(dlg);
  EXPECT_EQ(result, DID_CANCEL);
  EXPECT_EQ(Commands(), std::vector<ULONG>{3003});
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  QMSG m;
  while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) {
  }

  driver->SetScriptText("key alt+w\n");
  Commands().clear();
  EXPECT_EQ(WinProcessDlg(dlg), DID_OK);
  EXPECT_EQ(Commands(), std::vector<ULONG>{DID_OK});
}

TEST_F(DialogTest, DismissedBeforeReturnsAtOnce) {
  HWND dlg = Load3000();
  ASSERT_TRUE(WinDismissDlg(dlg, 7));
  EXPECT_EQ(WinProcessDlg(dlg), 7u);
  EXPECT_FALSE(WinIsWindowVisible(dlg));
}

TEST_F(DialogTest, QuitEndsTheLoopWithCancel) {
  HWND dlg = Load3000();
  WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
}

// Accelerators are translated inside the modal loop.
TEST_F(DialogTest, AcceleratorsInTheModalLoop) {
  HWND dlg = Load3000();
  struct {
    USHORT cAccel, codepage;
    ACCEL a[2];
  } table{2, 850, {{AF_CHAR | AF_CONTROL, 'g', 1121}, {AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F3, SC_CLOSE}}};
  HACCEL accel = WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(&table));
  WinSetAccelTable(hab, accel, dlg);
  driver->SetScriptText("key ctrl+g\nkey alt+w\n");
  EXPECT_EQ(WinProcessDlg(dlg), DID_OK);
  EXPECT_EQ(Commands(), (std::vector<ULONG>{1121, DID_OK}));
  // F3 is SC_CLOSE: the client is closed, which quits the loop.
  driver->SetScriptText("key F3\n");
  EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
}

// A dialog of plain items: WinDefDlgProc gives the keyboard interface, the
// template's focus item starts with the focus, buttons dismiss.
TEST_F(DialogTest, DefaultDialogProcedure) {
  struct Case {
    const char* script;
    ULONG result;
  } const cases[] = {
      {"key Return\n", DID_OK},
      {"key Escape\n", DID_CANCEL},
      {"key Tab\nkey space\n", DID_CANCEL},  // from OK on to Cancel
      {"key Tab\nkey shift+Tab\nkey Return\n", DID_OK},
  };
  for (const Case& c : cases) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kTestModule, 500, nullptr);
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE), WinWindowFromID(dlg, DID_OK)) << "item 2 asked for it";
    driver->SetScriptText(c.script);
    EXPECT_EQ(WinProcessDlg(dlg), c.result) << c.script;
    WinDestroyWindow(dlg);
  }
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, nullptr, kTestModule, 9999, nullptr), DID_ERROR) << "no such template";
}

MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageRecorder::Active()->Record(hwnd, msg, mp1, mp2);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// What a dialog procedure hears while its dialog is made: WM_INITDLG once
// every item is there, and nothing else (the dialog is not shown yet).
TEST_F(DialogTest, CreationSequenceOfTheDialogProcedure) {
  MessageRecorder recorder;
  HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, kTestModule, 500, nullptr);
  ASSERT_NE(dlg, 0u);
  // mp1 the item that is to have the focus (the template's choice), mp2
  // the creation parameters.
  const ExpectedMessage created[] = {{dlg, WM_INITDLG, kExact, WinWindowFromID(dlg, DID_OK), 0}};
  ExpectSequence(recorder.messages(), created, "dialog creation");
  WinDestroyWindow(dlg);
}

// Tab and Shift+Tab only move the focus onto a radio button; Space or an
// arrow of the group selects it.
TEST_F(DialogTest, DefaultDialogProcedureTabsOverRadioButtons) {
  struct Case {
    const char* script;
    ULONG one, two;
  } const cases[] = {
      {"key Tab\nkey Escape\n", 1, 0},
      {"key Tab\nkey Tab\nkey shift+Tab\nkey shift+Tab\nkey Escape\n", 1, 0},
      {"key Tab\nkey space\nkey Escape\n", 0, 1},
      {"key Down\nkey Escape\n", 0, 1},
      {"key Right\nkey Left\nkey Escape\n", 1, 0},
      {"key Tab\nkey Return\n", 1, 0},
  };
  for (const Case& c : cases) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kTestModule, 600, nullptr);
    ASSERT_NE(dlg, 0u);
    WinSendDlgItemMsg(dlg, 601, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    driver->SetScriptText(c.script);
    WinProcessDlg(dlg);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, 601, BM_QUERYCHECK, nullptr, nullptr)), c.one) << c.script;
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, 602, BM_QUERYCHECK, nullptr, nullptr)), c.two) << c.script;
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogTest, EnumDlgItem) {
  HWND dlg = Load3000();
  HWND client = WinWindowFromID(dlg, FID_CLIENT);
  HWND entry = WinWindowFromID(Item(dlg, 3001), CBID_EDIT);
  auto id = [](HWND h) { return WinQueryWindowUShort(h, QWS_ID); };
  struct Case {
    HWND from;
    ULONG code;
    USHORT id;
  } const cases[] = {
      {0, EDI_FIRSTTABITEM, 3001},
      {0, EDI_LASTTABITEM, 3006},
      {entry, EDI_NEXTTABITEM, 3002},  // from inside the combo box
      {Item(dlg, 3006), EDI_NEXTTABITEM, 3001},
      {Item(dlg, 3001), EDI_PREVTABITEM, 3006},
      {Item(dlg, 3004), EDI_FIRSTGROUPITEM, 3001},  // one group: only the combo has WS_GROUP
      {Item(dlg, 3004), EDI_LASTGROUPITEM, 3006},
      {Item(dlg, 3006), EDI_NEXTGROUPITEM, 3001},
      {Item(dlg, 3001), EDI_PREVGROUPITEM, 3006},
  };
  for (const Case& c : cases) EXPECT_EQ(id(WinEnumDlgItem(client, c.from, c.code)), c.id) << c.code;
  // Hidden and disabled items are skipped.
  WinEnableWindow(Item(dlg, 3002), FALSE);
  WinShowWindow(Item(dlg, 3003), FALSE);
  EXPECT_EQ(id(WinEnumDlgItem(client, Item(dlg, 3001), EDI_NEXTTABITEM)), 1);
}

TEST_F(WideDialogTest, CellLook) {
  HWND dlg = Load3000();
  WinSetWindowPos(dlg, 0, 0, 0, 0, 0, SWP_MOVE);
  WinShowWindow(dlg, TRUE);
  WinSetFocus(HWND_DESKTOP, Item(dlg, 3002));
  WinSetWindowText(Item(dlg, 3001), "A tagline in the entry field");
  const std::vector<std::string> expected = {
      "--- Quipsy ---",
      "╔[■]═══════════════════════════════════════════ Quipsy ═══════════════════════════════════════════[v]╗",
      "║                                                                                                    ║",
      "║                                                                                                    ║",
      "║   A tagline in the entry field                                                                  v  ║",
      "║                                                                                                    ║",
      "║                                                               ( ) To stdout                        ║",
      "║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║",
      "║                                                               ( ) To JH?.REP                       ║",
      "║                                                                                                    ║",
      "╚════════════════════════════════════════════════════════════════════════════════════════════════════╝",
  };
  EXPECT_EQ(ScreenLines(), expected);
}
