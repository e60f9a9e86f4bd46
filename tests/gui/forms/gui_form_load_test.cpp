// Forms loaded from dialog templates of the executable's resources: the
// frame controls found, frameFlags recomputed, the menu of the same ID,
// the modal loop and its endings, and the keyboard interface on real
// buttons.
#include <gtest/gtest.h>

#include <vector>

#include "gui/forms/gui_form.h"
#include "gui/test_windows.h"
#include "platform/base/resource_module.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_menu_template.h"

namespace {

using gui_test::FrameworkTest;

constexpr ULONG kFullId = 7001;     // title bar, system menu, min/max, a menu
constexpr ULONG kBareId = 7002;     // no frame controls at all
constexpr ULONG kMissingId = 7003;  // no such template
constexpr USHORT kRandom = 11, kWrite = 12, kStdout = 13, kJhrep = 14;

// FCF_MENU is left out here, yet the full case expects it in FrameFlags(): it has to come from
// what Load finds, not from this word.
const FRAMECDATA kFullFrame = {sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX, 0, 0};
// The last number of each item counts its children, which follow it directly: the frame has 1, the
// client 4. The four buttons are therefore children of the client, which is where
// WinWindowFromID(client, id) looks for them. A button added here needs the client's count and the
// 6 in kFull raised as well.
const DLGTITEM kFullItems[] = {
    {WC_FRAME, kFullId, "Loaded", 10, 10, 120, 60, FS_DLGBORDER, &kFullFrame, sizeof kFullFrame,
     nullptr, 0, 1},
    {"FormClient", FID_CLIENT, "", 0, 0, 0, 0, WS_VISIBLE | 0x00000001, nullptr, 0, nullptr, 0, 4},
    {WC_BUTTON, kRandom, "~Random", 4, 40, 40, 12,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kWrite, "~Write", 50, 40, 40, 12,
     WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kStdout, "To ~stdout", 4, 20, 50, 10,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, kJhrep, "To ~JH?.REP", 60, 20, 50, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, nullptr, 0,
     nullptr, 0, 0},
};
const DLGTEMPLATE kFull = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kFullItems, 6};

const FRAMECDATA kBareFrame = {sizeof(FRAMECDATA), 0, 0, 0};
const DLGTITEM kBareItems[] = {
    {WC_FRAME, kBareId, "Bare", 10, 10, 80, 40, FS_DLGBORDER, &kBareFrame, sizeof kBareFrame,
     nullptr, 0, 1},
    {"FormClient", FID_CLIENT, "", 0, 0, 0, 0, WS_VISIBLE, nullptr, 0, nullptr, 0, 0},
};
const DLGTEMPLATE kBare = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kBareItems, 2};

constexpr MENUTEMPLATEITEM kMenuItems[] = {{100, "~File", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATE kMenu = MenuTemplate(kMenuItems);

// Runs during static initialisation, before the tests, and stops at the first registration that
// fails; SetUp turns a false value into a failure. kMissingId must stay unregistered, as one test
// needs its Load to fail.
const bool registered = RegisterResource(kExecutableModule, RT_DIALOG, kFullId, &kFull, sizeof kFull) &&
                        RegisterResource(kExecutableModule, RT_MENU, kFullId, &kMenu, sizeof kMenu) &&
                        RegisterResource(kExecutableModule, RT_DIALOG, kBareId, &kBare, sizeof kBare);

// A form that records its commands and dismisses itself on one of them.
class CommandForm : public GuiForm {
 public:
  std::vector<ULONG> commands;
  // The default 0 equals none of the commands these tests send, so a form dismisses itself only
  // when a test sets this.
  ULONG dismissOn = 0;
  MRESULT Command(ULONG cmd, USHORT, USHORT) override {
    commands.push_back(cmd);
    // Adding 100 keeps the dismiss value apart from the command: 3002 ends Process with 3102, so
    // the test can tell which of the two came back.
    if (cmd == dismissOn) Dismiss(cmd + 100);
    return nullptr;
  }
};

class FormLoadTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(registered);
  }
};

TEST_F(FormLoadTest, FrameFlagsAreRecomputedFromTheFrameControlsThatExist) {
  struct Case {
    const char* name;
    ULONG id;
    ULONG flags;
    bool titleBar;
  };
  const Case cases[] = {
      {"full", kFullId, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_MENU, true},
      {"bare", kBareId, 0, false},
  };
  for (const Case& test : cases) {
    GuiForm form;
    ASSERT_EQ(form.Load(*app, test.id, &app->Desktop(), nullptr), 1) << test.name;
    HWND frame = form.Frame().handle();
    EXPECT_EQ(form.handle(), WinWindowFromID(frame, FID_CLIENT)) << test.name;
    EXPECT_EQ(form.FrameFlags(), test.flags) << test.name;
    EXPECT_EQ(form.sysmenu(), test.titleBar) << test.name;
    EXPECT_EQ(form.appmenu(), test.titleBar) << test.name << ": the menu of the same ID";
    EXPECT_EQ(form.TitleBar().handle() != 0, test.titleBar) << test.name;
    EXPECT_EQ(form.VertScroll().handle(), 0u) << test.name;
    // The frame handle was copied earlier because the form's own handles read 0 after Unload; the
    // copy shows that the window itself is gone.
    form.Unload();
    EXPECT_EQ(form.handle(), 0u) << test.name;
    EXPECT_FALSE(Alive(frame)) << test.name;
  }
}

TEST_F(FormLoadTest, AMissingTemplateLeavesEverythingUnattached) {
  GuiForm form;
  // Load answers 1 for success and 0 for failure, and after a failure the handles and the flags
  // must all read 0.
  EXPECT_EQ(form.Load(*app, kMissingId, &app->Desktop(), nullptr), 0);
  EXPECT_EQ(form.handle(), 0u);
  EXPECT_EQ(form.Frame().handle(), 0u);
  EXPECT_EQ(form.SysMenu().handle(), 0u);
  EXPECT_EQ(form.FrameFlags(), 0u);
}

TEST_F(FormLoadTest, TheTextIsTheFrameTitle) {
  GuiForm form;
  ASSERT_EQ(form.Load(*app, kFullId, &app->Desktop(), nullptr), 1);
  EXPECT_STREQ(form.text(), "Loaded");
  form.text("Quipsy");
  char title[32] = {};
  WinQueryWindowText(form.Frame().handle(), sizeof title, title);
  EXPECT_STREQ(title, "Quipsy");
}

TEST_F(FormLoadTest, ProcessReturnsTheDismissValueOrCancelOnClose) {
  struct Case {
    const char* name;
    // Runs after Load and before Process. Whatever it posts waits in the queue until the modal
    // loop inside Process fetches it.
    void (*before)(CommandForm&);
    ULONG result;
  };
  const Case cases[] = {
      {"dismissed before Process", [](CommandForm& f) { f.Dismiss(5); }, 5},
      {"dismissed by a command",
       [](CommandForm& f) {
         f.dismissOn = 3002;
         f.PostMsg(WM_COMMAND, MPFROMLONG(3002), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
       },
       3102},
      {"closed", [](CommandForm& f) { f.PostMsg(WM_CLOSE, nullptr, nullptr); }, DID_CANCEL},
  };
  for (const Case& test : cases) {
    CommandForm form;
    ASSERT_EQ(form.Load(*app, kFullId, &app->Desktop(), nullptr), 1) << test.name;
    test.before(form);
    // In the first case Dismiss(5) has already been called, so Process must return 5 rather than
    // wait for another message to end it.
    EXPECT_EQ(form.Process(), test.result) << test.name;
    EXPECT_NE(form.Frame().handle(), 0u) << test.name << ": dismissing hides, not destroys";
    form.Unload();
  }
}

TEST_F(FormLoadTest, TheClientGivesTheFormTheDialogKeyboardInterface) {
  CommandForm form;
  ASSERT_EQ(form.Load(*app, kFullId, &app->Desktop(), nullptr), 1);
  HWND client = form.handle();
  auto key = [&](USHORT flags, USHORT character, USHORT vkey) {
    // Sends WM_CHAR straight to the client and returns its answer: 1 when the key was used, 0 when
    // it was not. The second parameter holds the character in its low half and the virtual key in
    // its high half.
    return LONGFROMMR(WinSendMsg(client, WM_CHAR, MPFROMLONG(flags), MPFROM2SHORT(character, vkey)));
  };
  auto item = [&](USHORT id) { return WinWindowFromID(client, id); };
  auto checked = [&](USHORT id) { return LONGFROMMR(WinSendMsg(item(id), BM_QUERYCHECK, nullptr, nullptr)); };
  // As the main window does: the form owns its controls' notifications.
  for (USHORT id : {kRandom, kWrite, kStdout, kJhrep}) {
    GuiWindow control;
    control.Attach(item(id), 0);
    control.owner(&form);
  }

  // Tab follows WS_TABSTOP in template order: Random, Write, stdout. The second radio button has
  // no tab stop and is reached with an arrow key, which moves within the group that WS_GROUP
  // starts at kStdout and checks the button it lands on.
  WinSetFocus(HWND_DESKTOP, item(kRandom));
  EXPECT_EQ(key(KC_VIRTUALKEY, 0, VK_TAB), 1u);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kWrite));
  EXPECT_EQ(key(KC_VIRTUALKEY, 0, VK_TAB), 1u);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kStdout));
  EXPECT_EQ(checked(kStdout), 0u) << "tabbing onto a radio button does not select it";
  EXPECT_EQ(key(KC_VIRTUALKEY, 0, VK_DOWN), 1u);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kJhrep));
  EXPECT_EQ(checked(kJhrep), 1u);
  EXPECT_EQ(checked(kStdout), 0u);
  EXPECT_EQ(key(KC_CHAR, 's', 0), 1u);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kStdout));
  EXPECT_EQ(checked(kStdout), 1u) << "the mnemonic clicks the radio button";
  form.commands.clear();
  EXPECT_EQ(key(KC_CHAR | KC_CTRL, 'r', 0), 0u);
  EXPECT_TRUE(form.commands.empty()) << "Ctrl+R is no mnemonic";
  // The focus is on a radio button, so the command has to come from kWrite, the button with
  // BS_DEFAULT.
  EXPECT_EQ(key(KC_VIRTUALKEY | KC_CHAR, '\r', VK_NEWLINE), 1u);
  app->Yield();  // a push button posts its command
  EXPECT_EQ(form.commands, std::vector<ULONG>{kWrite}) << "Enter clicks the default button";
  form.Unload();
}

}  // namespace
