// The main window's commands, from buttons, menu items and accelerators.
#include <cstring>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "mainwin/frame1_window.h"
#include "mainwin/quipsy_help.h"
#include "internal/window_text_holder.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"
#include "text/code_page.h"

namespace {

// The directory (or drive) of the current file followed by "*.TXT", or
// "*.TXT" alone; a name that would not fit the dialog's field gets "*.TXT".
void InitialFilePattern(const char* current, char (&pattern)[260]) {
  std::strcpy(pattern, "*.TXT");
  if (current == nullptr) return;
  const char* cut = std::strrchr(current, '\\');
  if (cut == nullptr) cut = std::strrchr(current, '/');
  if (cut == nullptr && ((current[0] >= 'A' && current[0] <= 'Z') || (current[0] >= 'a' && current[0] <= 'z')) &&
      current[1] == ':') {
    cut = current + 1;
  }
  if (cut == nullptr) return;
  const size_t keep = static_cast<size_t>(cut - current) + 1;
  if (keep + sizeof "*.TXT" > sizeof pattern) return;
  std::memcpy(pattern, current, keep);
  std::strcpy(pattern + keep, "*.TXT");
}

// A refused effect leaves the text as it was; the beep tells the key
// press was heard.
void BeepIfTooLong(EffectOutcome outcome) {
  if (outcome == EffectOutcome::kTooLong) WinAlarm(HWND_DESKTOP, WA_ERROR);
}

// Help in the Open dialog is the help of the Open command: help subtable
// 3000 gives it for item 1001, asked for while the main window stands in as
// the help manager's active window.
MRESULT OpenDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_HELP) return WinDefFileDlgProc(hwnd, msg, mp1, mp2);
  GuiWindow* main = GuiWindow::Find(WinQueryWindow(hwnd, QW_OWNER));
  if (main == nullptr) return nullptr;
  QuipsyHelp().SetActiveWindow(main, main);
  main->SendMsg(WM_HELP, MPFROMSHORT(static_cast<USHORT>(quipsy::kCmdOpen)), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  QuipsyHelp().SetActiveWindow(nullptr, nullptr);
  return nullptr;
}

}  // namespace

MRESULT Frame1_WINDOW::Command(ULONG cmd, USHORT, USHORT) {
  if (cmd >= kFirstEffectCommand && cmd <= kLastEffectCommand) {
    WindowTextHolder holder(tagcombo);
    BeepIfTooLong(ApplyEffect(holder, cmd, length, text::RunCodePage()));
    return nullptr;
  }
  switch (cmd) {
    case quipsy::kCmdWrite:
      WriteAndExit();
      break;
    case quipsy::kCmdOpen:
      OpenTaglineFile();
      break;
    case quipsy::kCmdHelpContents:
      QuipsyHelp().Contents();
      break;
    case quipsy::kCmdUsingHelp:
      QuipsyHelp().DisplayHelp(static_cast<USHORT>(quipsy::kPanelUsingHelp));
      break;
    case quipsy::kCmdProductInformation:
      QuipsyHelp().DisplayHelp(static_cast<USHORT>(quipsy::kPanelProductInformation));
      break;
    case quipsy::kCmdRandomTag:
      RandomTagline();
      break;
    case quipsy::kCmdRandomEffect: {
      WindowTextHolder holder(tagcombo);
      BeepIfTooLong(ApplyRandomEffect(holder, length, text::RunCodePage()));
      break;
    }
    default:
      break;  // not passed on
  }
  return nullptr;
}

void Frame1_WINDOW::RandomTagline() {
  const SHORT n = tagcombo.count();
  const uint32_t r = NextRandom();
  const auto i = static_cast<SHORT>(ScaleRandom(r, n > 0 ? static_cast<uint32_t>(n) : 0));
  tagcombo.top(i);
  tagcombo.SelectItem(i, 1);
}

void Frame1_WINDOW::OpenTaglineFile() {
  FILEDLG dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.cbSize = sizeof dialog;
  dialog.fl = FDS_CENTER | FDS_HELPBUTTON | FDS_OPEN_DIALOG;
  char title[] = "Open...";
  dialog.pszTitle = title;
  dialog.pfnDlgProc = OpenDialogProc;
  InitialFilePattern(filename(), dialog.szFullFile);
  if (WinFileDlg(HWND_DESKTOP, Frame().handle(), &dialog) == 0) return;
  if (dialog.lReturn != DID_OK) return;
  if (LoadTagsFromFile(dialog.szFullFile) == 1) tagcombo.SelectItem(0, 1);
}
