#pragma once
// Dialogs from templates, the modal dialog loop, message boxes and the
// standard file dialog.
#include "platform/pm/pm_types.h"

struct DLGTEMPLATE;  // the template record; defined by the dialog manager
using PDLGTEMPLATE = DLGTEMPLATE*;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                  PVOID pCreateParams);
// Runs the modal loop until WinDismissDlg (at once when it was already
// called); WM_QUIT ends it with DID_CANCEL.
ULONG WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code);
// The keyboard interface of a dialog over the children of hwndDlg, for a
// WM_CHAR (its mp1 and mp2) that reached hwndDlg unprocessed: mnemonics
// through WM_MATCHMNEMONIC (a button named is clicked), Tab and Shift+Tab,
// arrows within a group (an arrow onto a radio button selects it, Tab only
// moves the focus), Enter for the default push button. WinDefDlgProc calls
// it with PDK_DIALOG; any other window whose children are to be navigated
// as a dialog's calls it from its procedure. TRUE when the key was used.
BOOL WinProcessDlgKey(HWND hwndDlg, MPARAM mp1, MPARAM mp2, ULONG flRules);
// The dialog manager's rules: a label hands its mnemonic on to the item
// after it, and Tab, arrows or Enter with Ctrl or Alt are not navigation.
constexpr ULONG PDK_DIALOG = 0x00000000;
// A form's rules: the child whose mnemonic it is takes the focus, a label
// too, and the navigation keys work whatever Ctrl or Alt.
constexpr ULONG PDK_FORM = 0x00000001;
// Dialog units to window units through the dialog font.
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);

// A modal box with text, title, window identifier (for help) and MB_* style;
// the result is an MBID_* value.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG idWindow, ULONG flStyle);

// The standard file dialog.
using APSZ = PSZ*;
using PAPSZ = APSZ*;
struct FILEDLG {
  ULONG cbSize;  // sizeof(FILEDLG)
  ULONG fl;      // FDS_*
  ULONG ulUser;
  LONG lReturn;  // DID_OK or DID_CANCEL on return
  LONG lSRC;     // FDS_ERR_* / FDS_SUCCESSFUL
  PSZ pszTitle;
  PSZ pszOKButton;
  PFNWP pfnDlgProc;
  PSZ pszIType;
  PAPSZ papszITypeList;
  PSZ pszIDrive;
  PAPSZ papszIDriveList;
  HMODULE hMod;
  CHAR szFullFile[260];  // in: starting directory and pattern; out: fully qualified name
  PAPSZ papszFQFilename;
  ULONG ulFQFCount;
  USHORT usDlgId;
  SHORT x;
  SHORT y;
  SHORT sEAType;
};
using PFILEDLG = FILEDLG*;
constexpr ULONG FDS_CENTER = 0x00000001;
constexpr ULONG FDS_CUSTOM = 0x00000002;
constexpr ULONG FDS_FILTERUNION = 0x00000004;
constexpr ULONG FDS_HELPBUTTON = 0x00000008;
constexpr ULONG FDS_APPLYBUTTON = 0x00000010;
constexpr ULONG FDS_PRELOAD_VOLINFO = 0x00000020;
constexpr ULONG FDS_MODELESS = 0x00000040;
constexpr ULONG FDS_INCLUDE_EAS = 0x00000080;
constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
constexpr ULONG FDS_MULTIPLESEL = 0x00000400;
constexpr ULONG FDS_ENABLEFILELB = 0x00000800;
constexpr LONG FDS_SUCCESSFUL = 0;
constexpr LONG FDS_ERR_DEALLOCATE_MEMORY = 1;
constexpr LONG FDS_ERR_FILTER_TRUNC = 2;
constexpr LONG FDS_ERR_INVALID_DIALOG = 3;
constexpr LONG FDS_ERR_INVALID_DRIVE = 4;
constexpr LONG FDS_ERR_INVALID_FILTER = 5;
constexpr LONG FDS_ERR_INVALID_PATHFILE = 6;
constexpr LONG FDS_ERR_OUT_OF_MEMORY = 7;
constexpr LONG FDS_ERR_PATH_TOO_LONG = 8;
constexpr LONG FDS_ERR_TOO_MANY_FILE_TYPES = 9;
constexpr LONG FDS_ERR_INVALID_VERSION = 10;
// Modal: returns the dialog window (0 on failure) after the user closed it.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
// The file dialog's own procedure, for a pfnDlgProc to hand messages on to;
// WM_INITDLG carries the FILEDLG, which the dialog keeps in QWP_USER.
MRESULT WinDefFileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
