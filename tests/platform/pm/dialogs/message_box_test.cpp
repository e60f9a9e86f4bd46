#include <string>

#include "platform/pm/controls/controls_fixture.h"
#include "platform/pm/core/help_hook.h"

namespace {

struct HelpCall {
  HWND top;
  ULONG mp1;
};
std::vector<HelpCall>& HelpCalls() {
  static std::vector<HelpCall> calls;
  return calls;
}
MRESULT RecordHelp(HWND top, MPARAM mp1, MPARAM) {
  HelpCalls().push_back({top, LONGFROMMP(mp1)});
  return nullptr;
}

}  // namespace

class MessageBoxTest : public ControlsTest {
 protected:
  ULONG Box(const char* script, ULONG style, HWND owner = 0, ULONG id = 1, const char* text = "Text",
            const char* title = "Title") {
    driver->SetScriptText(script);
    return WinMessageBox(HWND_DESKTOP, owner, text, title, id, style);
  }
};

// What the key pressed answers. With no script left the headless driver
// presses Enter, the default button.
TEST_F(MessageBoxTest, ResultsOfKeys) {
  struct Case {
    const char* script;
    ULONG style;
    ULONG result;
  } const cases[] = {
      {"", MB_OK | MB_ERROR | MB_MOVEABLE, MBID_OK},
      {"key Return\n", MB_OK, MBID_OK},
      {"key Escape\n", MB_OK, MBID_OK},  // no Cancel: Esc does nothing, then Enter
      {"key Escape\n", MB_OKCANCEL, MBID_CANCEL},
      {"key Escape\n", MB_CANCEL | MB_ERROR | MB_MOVEABLE, MBID_CANCEL},
      {"", MB_YESNO | MB_ERROR | MB_MOVEABLE, MBID_YES},  // the first button is the default
      {"key n\n", MB_YESNO, MBID_NO},
      {"key alt+y\n", MB_YESNO, MBID_YES},
      {"key Escape\n", MB_YESNO, MBID_YES},
      {"key Tab\nkey Return\n", MB_YESNO, MBID_NO},  // Enter presses the focused button
      {"key Right\nkey space\n", MB_YESNO, MBID_NO},
      {"", MB_YESNO | MB_DEFBUTTON2, MBID_NO},
      {"key Escape\n", MB_YESNOCANCEL, MBID_CANCEL},
      {"key r\n", MB_ABORTRETRYIGNORE, MBID_RETRY},
      {"", MB_RETRYCANCEL | MB_DEFBUTTON2, MBID_CANCEL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Box(c.script, c.style), c.result) << c.script << " style 0x" << std::hex << c.style;
  }
}

TEST_F(MessageBoxTest, EveryBoxIsNotedOnTheDriver) {
  testing::internal::CaptureStderr();
  Box("", MB_OK | MB_ERROR | MB_MOVEABLE, 0, 1, "Usage: QUIPSY [/?] [/AUTO] [Tagfile]", "Bad option");
  Box("", MB_OK, 0, 0, "The main window could not be loaded.", "Internal Error");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Bad option: Usage: QUIPSY [/?] [/AUTO] [Tagfile]\n"
            "Internal Error: The main window could not be loaded.\n");
}

// The Help button asks for help on the box's window id, not on its owner.
TEST_F(MessageBoxTest, HelpButtonAsksForTheWindowId) {
  pmcore::SetHelpHook(RecordHelp);
  HelpCalls().clear();
  // Cancel, Help: Tab to Help, press it, then Esc.
  ULONG result = Box("key Tab\nkey space\nkey Escape\n", MB_CANCEL | MB_ERROR | MB_HELP | MB_MOVEABLE, 0, 1002,
                     "Too many JH?.REP files", "File error");
  pmcore::SetHelpHook(nullptr);
  EXPECT_EQ(result, MBID_CANCEL);
  ASSERT_EQ(HelpCalls().size(), 1u);
  EXPECT_EQ(HelpCalls()[0].mp1, 1002u);
  EXPECT_NE(HelpCalls()[0].top, 0u);
}

// Modal to its owner: the owner takes no input while the box is up and gets
// the focus back afterwards.
TEST_F(MessageBoxTest, ModalToItsOwner) {
  MakeFrame(30, 6);
  HWND button = Control(WC_BUTTON, 5, "b", WS_VISIBLE | WS_TABSTOP, 1, 1, 5, 1);
  WinSetFocus(HWND_DESKTOP, button);
  static HWND owner;
  static bool ownerWasEnabled;
  owner = frameWindow;
  ownerWasEnabled = true;
  // A procedure that looks at the owner while the box runs.
  driver->SetScriptText("screen\n");
  struct Probe {
    static MRESULT Proc(HWND h, ULONG m, MPARAM a, MPARAM b) {
      if (m == WM_TIMER) ownerWasEnabled = WinIsWindowEnabled(owner) != FALSE;
      return WinDefWindowProc(h, m, a, b);
    }
  };
  WinRegisterClass(hab, "Probe", Probe::Proc, 0, 8);
  HWND probe = WinCreateWindow(HWND_OBJECT, "Probe", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 9, nullptr, nullptr);
  WinStartTimer(hab, probe, 1, 10);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, frameWindow, "Text", "Title", 0, MB_OK), MBID_OK);
  WinStopTimer(hab, probe, 1);
  WinDestroyWindow(probe);
  EXPECT_FALSE(ownerWasEnabled);
  EXPECT_TRUE(WinIsWindowEnabled(frameWindow));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), button);
}

TEST_F(MessageBoxTest, CellLook) {
  driver->SetScriptText("screen\n");
  testing::internal::CaptureStderr();
  WinMessageBox(HWND_DESKTOP, 0, "Line 3 in \"tags.txt\" is too long.  Continue?", "Too long", 1,
                MB_YESNO | MB_ERROR | MB_MOVEABLE);
  std::string err = testing::internal::GetCapturedStderr();
  // The note on standard error, then the screen of the "screen" line.
  const std::string expected =
      "Too long: Line 3 in \"tags.txt\" is too long.  Continue?\n"
      "--- Too long ---\n"
      "╔[■]════════════════════ Too long ════════════════════╗\n"
      "║                                                     ║\n"
      "║  (X)  Line 3 in \"tags.txt\" is too long.  Continue?  ║\n"
      "║                                                     ║\n"
      "║                 < Yes  >  [  No  ]                  ║\n"
      "║                                                     ║\n"
      "╚═════════════════════════════════════════════════════╝\n";
  EXPECT_EQ(err, expected);
}
