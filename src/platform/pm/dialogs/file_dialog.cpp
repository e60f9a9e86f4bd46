// WinFileDlg: the standard file dialog, a dialog built from the built-in
// classes: the name field, the directory being shown, a list of directories
// and a list of the files that match the pattern, OK, Cancel and (with
// FDS_HELPBUTTON) Help. It starts in the directory and with the pattern of
// szFullFile; a directory chosen (double click or Enter in the list, or its
// name typed) is entered; a pattern typed becomes the pattern; "~" stands
// for the home directory; a name typed or picked is returned fully qualified
// in szFullFile with DID_OK, unless it does not fit the field, which is then
// left alone, or (in an Open dialog) names no existing file, which a "File
// not found" box over the dialog says.
#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/pm.h"
#include "internal/file_dialog_paths.h"
#include "platform/pm/pm_filedlg.h"

namespace pmdialogs {
namespace {

struct FileDialog {
  PFILEDLG data = nullptr;
  std::string directory;
  std::string pattern;
};

// The dialogs this thread shows, innermost last. The window keeps the
// caller's FILEDLG in QWP_USER, as a dialog procedure of the caller expects.
thread_local std::vector<FileDialog*> shown;

FileDialog* DialogOf(HWND hwnd) {
  auto* data = static_cast<PFILEDLG>(WinQueryWindowPtr(hwnd, QWP_USER));
  for (FileDialog* fd : shown)
    if (data && fd->data == data) return fd;
  return nullptr;
}

std::string ItemText(HWND dlg, USHORT id) {
  char buf[CCHMAXPATH + 1] = {};
  WinQueryDlgItemText(dlg, id, sizeof buf, buf);
  return buf;
}

void Fill(HWND dlg, FileDialog* fd) {
  DirectoryListing list = ListDirectory(fd->directory, fd->pattern);
  HWND dirs = WinWindowFromID(dlg, DID_DIRECTORY_LB);
  HWND files = WinWindowFromID(dlg, DID_FILES_LB);
  WinSendMsg(dirs, LM_DELETEALL, nullptr, nullptr);
  WinSendMsg(files, LM_DELETEALL, nullptr, nullptr);
  for (const auto& d : list.directories) {
    WinSendMsg(dirs, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(d.c_str()));
  }
  for (const auto& f : list.files) {
    WinSendMsg(files, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(f.c_str()));
  }
  WinSetDlgItemText(dlg, DID_CURRENTDIR_TXT, fd->directory.c_str());
}

void EnterDirectory(HWND dlg, FileDialog* fd, const std::string& path) {
  fd->directory = path;
  Fill(dlg, fd);
  WinSetDlgItemText(dlg, DID_FILENAME_ED, fd->pattern.c_str());
}

// OK, or Enter on a file: a pattern, a directory or a file name. A name
// that names nothing is refused here, and the dialog stays.
void Accept(HWND dlg, FileDialog* fd, const std::string& entered) {
  const std::string typed = ExpandHome(entered);
  if (typed.empty()) {
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    return;
  }
  if (HasWildcards(typed)) {
    DirectoryAndPattern request = SplitDirectoryAndPattern(typed, fd->directory);
    fd->pattern = request.pattern;
    EnterDirectory(dlg, fd, request.directory);
    return;
  }
  std::string full = JoinPath(fd->directory, typed);
  if (IsDirectory(full)) {
    EnterDirectory(dlg, fd, full);
    return;
  }
  if ((fd->data->fl & FDS_OPEN_DIALOG) && !Exists(full)) {
    WinMessageBox(HWND_DESKTOP, dlg, full.c_str(), "File not found", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    // Back in the name, selected, so the next name typed replaces it.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, DID_FILENAME_ED));
    WinSendDlgItemMsg(dlg, DID_FILENAME_ED, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
    return;
  }
  if (full.size() + 1 > sizeof fd->data->szFullFile) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);  // it would not fit: the field stays as it was
    return;
  }
  std::memcpy(fd->data->szFullFile, full.c_str(), full.size() + 1);
  fd->data->lReturn = DID_OK;
  WinDismissDlg(dlg, DID_OK);
}

}  // namespace

}  // namespace pmdialogs

using namespace pmdialogs;

MRESULT WinDefFileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  FileDialog* fd = DialogOf(hwnd);
  switch (msg) {
    case WM_INITDLG: {
      WinSetWindowPtr(hwnd, QWP_USER, PVOIDFROMMP(mp2));
      fd = DialogOf(hwnd);
      if (!fd) break;
      Fill(hwnd, fd);
      WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1), nullptr);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_FILENAME_ED));
      // The starting pattern is selected, so a typed name replaces it.
      WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
      return MRFROMLONG(TRUE);  // the focus is set
    }
    case WM_CONTROL: {
      if (!fd) break;
      USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
      if (id == DID_FILES_LB && (code == LN_SELECT || code == LN_ENTER)) {
        HWND files = WinWindowFromID(hwnd, DID_FILES_LB);
        SHORT sel = static_cast<SHORT>(SHORT1FROMMR(
            WinSendMsg(files, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr)));
        if (sel < 0) return nullptr;
        char name[CCHMAXPATH + 1] = {};
        WinSendMsg(files, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(sel), sizeof name), MPFROMP(name));
        WinSetDlgItemText(hwnd, DID_FILENAME_ED, name);
        if (code == LN_ENTER) Accept(hwnd, fd, name);
        return nullptr;
      }
      if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
        HWND dirs = WinWindowFromID(hwnd, DID_DIRECTORY_LB);
        SHORT sel = static_cast<SHORT>(SHORT1FROMMR(
            WinSendMsg(dirs, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr)));
        if (sel < 0) return nullptr;
        char name[CCHMAXPATH + 1] = {};
        WinSendMsg(dirs, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(sel), sizeof name), MPFROMP(name));
        EnterDirectory(hwnd, fd, JoinPath(fd->directory, name));
        return nullptr;
      }
      return nullptr;
    }
    case WM_COMMAND:
      if (!fd) break;
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          Accept(hwnd, fd, ItemText(hwnd, DID_FILENAME_ED));
          return nullptr;
        case DID_CANCEL:
          fd->data->lReturn = DID_CANCEL;
          WinDismissDlg(hwnd, DID_CANCEL);
          return nullptr;
        default:
          return nullptr;
      }
    case WM_HELP:
      // The help button asks the owner's help for this dialog.
      WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), WM_HELP, MPFROMSHORT(DID_FILE_DIALOG),
                 MPFROM2SHORT(CMDSRC_FILEDLG, FALSE));
      return nullptr;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild) {
  if (!pfild) return 0;
  if (pfild->cbSize < offsetof(FILEDLG, szFullFile) + sizeof pfild->szFullFile) {
    pfild->lSRC = FDS_ERR_INVALID_VERSION;
    return 0;
  }
  pfild->lSRC = FDS_SUCCESSFUL;
  pfild->lReturn = 0;

  FileDialog fd;
  fd.data = pfild;
  // The field may arrive without its NUL: never read past it.
  std::string request(pfild->szFullFile, strnlen(pfild->szFullFile, sizeof pfild->szFullFile));
  DirectoryAndPattern start = SplitDirectoryAndPattern(request, CurrentDirectory());
  if (!IsDirectory(start.directory)) {
    pfild->lSRC = FDS_ERR_INVALID_PATHFILE;
    start.directory = CurrentDirectory();
  }
  fd.directory = start.directory;
  fd.pattern = start.pattern;
  std::string initialName = start.name.empty() ? start.pattern : start.name;

  const bool help = (pfild->fl & FDS_HELPBUTTON) != 0;
  const char* title = pfild->pszTitle ? pfild->pszTitle : ((pfild->fl & FDS_SAVEAS_DIALOG) ? "Save as" : "Open");
  const char* okText = pfild->pszOKButton ? pfild->pszOKButton : "OK";
  static const FRAMECDATA kFrameData{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, 0};
  static const ENTRYFDATA kNameData{sizeof(ENTRYFDATA), CCHMAXPATH - 1, 0, 0};
  const ULONG text = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
  const ULONG push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const DLGTITEM items[] = {
      {WC_FRAME, pfild->usDlgId ? pfild->usDlgId : DID_FILE_DIALOG, title, 0, 0, 260, 150,
       FS_DLGBORDER | FS_NOBYTEALIGN, &kFrameData, sizeof kFrameData, nullptr, 0,
       static_cast<USHORT>(help ? 10 : 9)},
      {WC_STATIC, DID_FILENAME_TXT, "File ~name:", 6, 132, 248, 8, text, nullptr, 0, nullptr, 0, 0},
      {WC_ENTRYFIELD, DID_FILENAME_ED, initialName.c_str(), 6, 120, 248, 10,
       WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL, &kNameData, sizeof kNameData, nullptr, 0, 0},
      {WC_STATIC, DID_CURRENTDIR_TXT, fd.directory.c_str(), 6, 108, 248, 8, text, nullptr, 0, nullptr, 0, 0},
      {WC_STATIC, DID_DIRECTORY_TXT, "~Directory:", 6, 98, 120, 8, text, nullptr, 0, nullptr, 0, 0},
      {WC_LISTBOX, DID_DIRECTORY_LB, nullptr, 6, 26, 120, 70, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr, 0, nullptr, 0, 0},
      {WC_STATIC, DID_FILES_TXT, "~File:", 134, 98, 120, 8, text, nullptr, 0, nullptr, 0, 0},
      {WC_LISTBOX, DID_FILES_LB, nullptr, 134, 26, 120, 70, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr, 0, nullptr, 0, 0},
      {WC_BUTTON, static_cast<USHORT>(DID_OK), okText, 6, 6, 50, 14, push | WS_GROUP | BS_DEFAULT, nullptr, 0, nullptr, 0, 0},
      {WC_BUTTON, static_cast<USHORT>(DID_CANCEL), "Cancel", 62, 6, 50, 14, push, nullptr, 0, nullptr, 0, 0},
      {WC_BUTTON, DID_HELP_PB, "Help", 118, 6, 50, 14, push | BS_HELP, nullptr, 0, nullptr, 0, 0},
  };
  DLGTEMPLATE dlgTemplate{sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, items,
                          static_cast<USHORT>(help ? 11 : 10)};
  // A caller's dialog procedure sees every message first and hands on what
  // it leaves to WinDefFileDlgProc.
  shown.push_back(&fd);
  HWND dlg = WinCreateDlg(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner,
                          pfild->pfnDlgProc ? pfild->pfnDlgProc : WinDefFileDlgProc, &dlgTemplate, pfild);
  if (!dlg) {
    shown.pop_back();
    pfild->lSRC = FDS_ERR_INVALID_DIALOG;
    return 0;
  }
  SWP swp{};
  WinQueryWindowPos(dlg, &swp);
  LONG x = pfild->x, y = pfild->y;
  if (pfild->fl & FDS_CENTER) {
    // Centred over the owner, or over the screen without one.
    RECTL area{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    SWP o{};
    if (hwndOwner && hwndOwner != HWND_DESKTOP && WinQueryWindowPos(hwndOwner, &o)) {
      POINTL p{0, 0};
      WinMapWindowPoints(hwndOwner, HWND_DESKTOP, &p, 1);
      area = RECTL{p.x, p.y, p.x + o.cx, p.y + o.cy};
    }
    x = (area.xLeft + area.xRight - swp.cx) / 2;
    y = (area.yBottom + area.yTop - swp.cy) / 2;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }
  WinSetWindowPos(dlg, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
  ULONG result = WinProcessDlg(dlg);
  if (result != DID_OK) pfild->lReturn = DID_CANCEL;
  WinDestroyWindow(dlg);
  shown.pop_back();
  return dlg;
}
