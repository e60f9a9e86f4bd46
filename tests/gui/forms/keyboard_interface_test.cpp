// The dialog keyboard interface, one table of keys typed through the
// headless driver's input into a dialog (WinDefDlgProc) and into a form
// whose FormClient client has the dialog keys, as the main window's has:
// the same items, the dialog's rules in the one and the form's in the other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/forms/gui_form.h"
#include "gui/test_windows.h"
#include "platform/base/resource_module.h"
#include "platform/display/headless/headless_driver.h"
#include "internal/display_link.h"
#include "platform/pm/pm.h"

namespace {

using gui_test::FrameworkTest;

constexpr ULONG kDialogId = 7101;
constexpr ULONG kFormId = 7102;
constexpr USHORT kLabel = 10, kEntry = 11, kRandom = 12, kWrite = 13, kStdout = 14, kJhrep = 15,
                 kHelp = 16;

// A label, its entry field, two push buttons (Write the default), a group of
// two radio buttons and Help; tab stops as in the main window.
const DLGTITEM kItems[] = {
    {WC_STATIC, kLabel, "~Name:", 4, 50, 30, 8, WS_VISIBLE | WS_GROUP | SS_TEXT | DT_MNEMONIC, nullptr, 0,
     nullptr, 0, 0},
    {WC_ENTRYFIELD, kEntry, "text", 40, 50, 70, 8, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr, 0, nullptr,
     0, 0},
    {WC_BUTTON, kRandom, "~Random", 4, 30, 40, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
     nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kWrite, "~Write", 50, 30, 40, 12, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
     nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kStdout, "To ~stdout", 4, 14, 50, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kJhrep, "To ~JH?.REP", 60, 14, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, nullptr, 0, nullptr,
     0, 0},
    {WC_BUTTON, kHelp, "~Help", 4, 2, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, nullptr, 0,
     nullptr, 0, 0},
};
constexpr USHORT kItemCount = sizeof kItems / sizeof kItems[0];

// The items after the given ones (the template's frame, the client).
std::vector<DLGTITEM> After(std::vector<DLGTITEM> head) {
  head.insert(head.end(), std::begin(kItems), std::end(kItems));
  return head;
}

const FRAMECDATA kFrameData = {sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
const std::vector<DLGTITEM> kDialogItems = After({
    {WC_FRAME, kDialogId, "Dialog", 10, 10, 120, 64, FS_DLGBORDER, &kFrameData, sizeof kFrameData, nullptr, 0,
     kItemCount},
});
const std::vector<DLGTITEM> kFormItems = After({
    {WC_FRAME, kFormId, "Form", 10, 10, 120, 64, FS_DLGBORDER, &kFrameData, sizeof kFrameData, nullptr, 0, 1},
    {"FormClient", FID_CLIENT, "", 0, 0, 0, 0, WS_VISIBLE | 0x00000001, nullptr, 0, nullptr, 0, kItemCount},
});
const DLGTEMPLATE kDialog = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kDialogItems.data(),
                             static_cast<USHORT>(kDialogItems.size())};
const DLGTEMPLATE kForm = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kFormItems.data(),
                           static_cast<USHORT>(kFormItems.size())};

const bool registered =
    RegisterResource(kExecutableModule, RT_DIALOG, kDialogId, &kDialog, sizeof kDialog) &&
    RegisterResource(kExecutableModule, RT_DIALOG, kFormId, &kForm, sizeof kForm);

const std::map<USHORT, std::string> kNames = {{kLabel, "label"},   {kEntry, "entry"},   {kRandom, "random"},
                                              {kWrite, "write"},   {kStdout, "stdout"}, {kJhrep, "jhrep"},
                                              {kHelp, "help"}};

std::string NameOf(USHORT id) {
  auto it = kNames.find(id);
  return it == kNames.end() ? "#" + std::to_string(id) : it->second;
}

// The push buttons' commands, from the dialog and the form alike.
std::vector<std::string> commands;

// Keeps its commands instead of being dismissed by them.
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    commands.push_back(NameOf(SHORT1FROMMP(mp1)));
    return nullptr;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class RecordingForm : public GuiForm {
 public:
  MRESULT Command(ULONG cmd, USHORT, USHORT) override {
    commands.push_back(NameOf(static_cast<USHORT>(cmd)));
    return nullptr;
  }
};

// Where a key leaves the items: which has the focus, which radio button is
// checked ("-" for none), and the commands it caused.
struct Outcome {
  std::string focus;
  std::string checked;
  std::vector<std::string> commands;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  os << "{focus " << o.focus << ", checked " << o.checked << ", commands";
  for (const std::string& c : o.commands) os << " " << c;
  return os << "}";
}

struct Step {
  const char* chord;  // as the driver's input script names it
  Outcome form;
  Outcome dialog;
};

// From the entry field, nothing checked. Where the two differ, the form
// keeps its own rules: the label takes its mnemonic's focus itself, and
// Ctrl or Alt does not stop a navigation key.
const Step kSteps[] = {
    {"Tab", {"random", "-", {}}, {"random", "-", {}}},
    {"Tab", {"write", "-", {}}, {"write", "-", {}}},
    {"Tab", {"stdout", "-", {}}, {"stdout", "-", {}}},  // onto a radio button: the focus only
    {"Down", {"jhrep", "jhrep", {}}, {"jhrep", "jhrep", {}}},
    {"Up", {"stdout", "stdout", {}}, {"stdout", "stdout", {}}},
    {"Right", {"jhrep", "jhrep", {}}, {"jhrep", "jhrep", {}}},
    {"Tab", {"help", "jhrep", {}}, {"help", "jhrep", {}}},
    {"shift+Tab", {"stdout", "jhrep", {}}, {"stdout", "jhrep", {}}},  // the focus only
    {"alt+Left", {"jhrep", "jhrep", {}}, {"stdout", "jhrep", {}}},
    {"Tab", {"help", "jhrep", {}}, {"help", "jhrep", {}}},
    {"ctrl+shift+Tab", {"stdout", "jhrep", {}}, {"help", "jhrep", {}}},
    {"ctrl+Tab", {"help", "jhrep", {}}, {"help", "jhrep", {}}},
    {"r", {"random", "jhrep", {"random"}}, {"random", "jhrep", {"random"}}},
    {"n", {"label", "jhrep", {}}, {"entry", "jhrep", {}}},  // a dialog's label hands it on
    {"shift+Tab", {"help", "jhrep", {}}, {"help", "jhrep", {}}},
    {"w", {"write", "jhrep", {"write"}}, {"write", "jhrep", {"write"}}},
    {"Tab", {"stdout", "jhrep", {}}, {"stdout", "jhrep", {}}},
    {"Return", {"stdout", "jhrep", {"write"}}, {"stdout", "jhrep", {"write"}}},  // the default button
    {"ctrl+Return", {"stdout", "jhrep", {"write"}}, {"stdout", "jhrep", {}}},
    {"ctrl+j", {"stdout", "jhrep", {}}, {"stdout", "jhrep", {}}},  // Ctrl: no mnemonic
    {"s", {"stdout", "stdout", {}}, {"stdout", "stdout", {}}},
    {"alt+j", {"jhrep", "jhrep", {}}, {"jhrep", "jhrep", {}}},
    {"F2", {"jhrep", "jhrep", {}}, {"jhrep", "jhrep", {}}},  // not a key of the interface
};

class KeyboardInterfaceTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(registered);
    driver = dynamic_cast<display::HeadlessDriver*>(pmcore::CurrentDriver());
    ASSERT_NE(driver, nullptr);
    commands.clear();
  }

  // One line of input script, through the driver into the window system,
  // and everything it causes.
  void Press(const std::string& chord) {
    app->Yield();
    driver->SetScriptText("key " + chord + "\n");
    QMSG message{};
    // Timers due first are run on the way; the key's first message ends it.
    for (int i = 0; i < 100 && WinGetMsg(app->AnchorHandle(), &message, 0, 0, 0); ++i) {
      WinDispatchMsg(app->AnchorHandle(), &message);
      if (message.msg == WM_CHAR) break;
    }
    ASSERT_EQ(message.msg, WM_CHAR) << chord;
    app->Yield();
  }

  Outcome Now(HWND items) {
    Outcome now;
    now.focus = NameOf(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
    now.checked = "-";
    for (USHORT id : {kStdout, kJhrep}) {
      if (LONGFROMMR(WinSendDlgItemMsg(items, id, BM_QUERYCHECK, nullptr, nullptr))) now.checked = NameOf(id);
    }
    now.commands = commands;
    commands.clear();
    return now;
  }

  // Types the table into the items' window; the focus starts in the entry field.
  void Run(HWND frame, HWND items, bool form) {
    WinShowWindow(frame, TRUE);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(items, kEntry));
    app->Yield();
    commands.clear();
    for (const Step& step : kSteps) {
      Press(step.chord);
      EXPECT_EQ(Now(items), form ? step.form : step.dialog)
          << step.chord << (form ? " in the form" : " in the dialog");
    }
  }

  display::HeadlessDriver* driver = nullptr;
};

TEST_F(KeyboardInterfaceTest, OneTableOfKeysInADialogAndInAForm) {
  HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, kExecutableModule, kDialogId, nullptr);
  ASSERT_NE(dialog, 0u);
  created.push_back(dialog);
  Run(dialog, dialog, false);
  WinDestroyWindow(dialog);

  RecordingForm form;
  ASSERT_EQ(form.Load(*app, kFormId, &app->Desktop(), nullptr), 1);
  Run(form.Frame().handle(), form.handle(), true);
  form.Unload();
}

}  // namespace
