#pragma once
// Dialogs from templates, the modal dialog loop, message boxes and the
// standard file dialog.
#include "platform/pm/pm_types.h"

// Dialog templates as C++ records. A template is a list of items in depth-
// first order: the dialog window's item first, every item followed by its
// children, each item saying how many direct children follow it. Positions
// and sizes are dialog units in the parent, origin bottom-left; the dialog
// window's size is the size of the area inside its frame.
//
// A template in a resource module is registered as type RT_DIALOG with
// RegisterResource(module, RT_DIALOG, id, &dialogTemplate, sizeof dialogTemplate);
// the records it points to must live for the rest of the run (static data).
//
//   static const DLGPRESPARAM kComboFont[] = {DLGPRESPARAM_STRING(PP_FONTNAMESIZE, "10.System Monospaced")};
//   static const DLGTITEM kItems[] = {
//       {WC_FRAME, 3000, "Quipsy", 17, 94, 400, 62, 0x14000A30, &kFrameData, sizeof kFrameData, nullptr, 0, 1},
//       {"FormClient", FID_CLIENT, "(Client area)", 15, 75, 0, 0, 0x80000001, nullptr, 0, nullptr, 0, 7},
//       {WC_COMBOBOX, 3001, "", 12, -115, 380, 160, 0x8003000A, nullptr, 0, kComboFont, 1, 0},
//       ...};
//   static const DLGTEMPLATE kDialog = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kItems, 9};
struct DLGPRESPARAM {
  ULONG id;           // PP_*
  const void* value;  // the bytes of the value (a string with its NUL)
  ULONG cb;
};

// A string-valued presentation parameter (the NUL counted, as PM stores it).
#define DLGPRESPARAM_STRING(id, text) \
  DLGPRESPARAM { (id), (text), sizeof(text) }

struct DLGTITEM {
  PCSZ pszClassName;  // WC_* or a registered class name
  USHORT id;
  PCSZ pszText;       // may be null (no text)
  SHORT x;
  SHORT y;
  SHORT cx;
  SHORT cy;
  ULONG flStyle;
  const void* pCtlData;  // control data as the class takes it (FRAMECDATA, BTNCDATA, ...)
  ULONG cbCtlData;
  const DLGPRESPARAM* pPresParams;
  USHORT cPresParams;
  USHORT cChildren;  // direct children, which follow this item (each with its own)
};
using PDLGTITEM = DLGTITEM*;

constexpr USHORT DLGT_NOFOCUS = 0xFFFF;

struct DLGTEMPLATE {
  ULONG cbTemplate;    // sizeof(DLGTEMPLATE)
  USHORT codepage;     // 850
  USHORT iItemFocus;   // index of the item that gets the focus, DLGT_NOFOCUS for none
  const DLGTITEM* items;
  USHORT cItems;
};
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
