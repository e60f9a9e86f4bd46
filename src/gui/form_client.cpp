#include "gui/form_client.h"

namespace {

void PaintBackground(HWND hwnd) {
  RECTL update{};
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  LONG color = 0;
  ULONG found = 0;
  if (WinQueryPresParam(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, &found, sizeof color,
                        &color, QPF_ID2COLORINDEX | QPF_PURERGBCOLOR) == 0) {
    color = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
  }
  WinFillRect(hps, &update, color);
  WinEndPaint(hps);
}

ULONG DialogCode(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, nullptr, nullptr)); }

void Click(HWND hwnd) { WinSendMsg(hwnd, BM_CLICK, MPFROMSHORT(0), nullptr); }

// The first child, in enumeration order, for which wanted says yes.
template <typename Wanted>
HWND FirstChild(HWND client, Wanted wanted) {
  HENUM henum = WinBeginEnumWindows(client);
  HWND found = 0;
  for (HWND child = WinGetNextWindow(henum); child != 0; child = WinGetNextWindow(henum)) {
    if (wanted(child)) {
      found = child;
      break;
    }
  }
  WinEndEnumWindows(henum);
  return found;
}

// An entry field reached with the keyboard has its text selected, so that
// typing replaces it, as in a dialog.
void SelectAllOfEntryField(HWND hwnd) {
  if (DialogCode(hwnd) & DLGC_ENTRYFIELD) WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
}

bool Mnemonic(HWND client, USHORT character) {
  // A disabled or hidden control cannot be operated with the pointer, so
  // its mnemonic does not operate it either.
  HWND match = FirstChild(client, [character](HWND child) {
    return WinIsWindowEnabled(child) && (WinQueryWindowULong(child, QWL_STYLE) & WS_VISIBLE) &&
           LONGFROMMR(WinSendMsg(child, WM_MATCHMNEMONIC, MPFROMSHORT(character),
                                 nullptr)) != 0;
  });
  if (match == 0) return false;
  WinSetFocus(HWND_DESKTOP, match);
  if (DialogCode(match) & DLGC_BUTTON) Click(match);
  SelectAllOfEntryField(match);
  return true;
}

void MoveFocus(HWND client, ULONG code) {
  HWND target = WinEnumDlgItem(client, WinQueryFocus(HWND_DESKTOP), code);
  if (target == 0) return;
  WinSetFocus(HWND_DESKTOP, target);
  // An arrow onto a radio button selects it; Tab only moves the focus.
  const bool arrow = code == EDI_NEXTGROUPITEM || code == EDI_PREVGROUPITEM;
  if (arrow && (DialogCode(target) & DLGC_RADIOBUTTON)) Click(target);
  SelectAllOfEntryField(target);
}

void ClickDefaultButton(HWND client) {
  HWND button = FirstChild(client, [](HWND child) {
    ULONG code = DialogCode(child);
    return (code & DLGC_BUTTON) && (code & DLGC_DEFAULT);
  });
  if (button != 0) Click(button);
}

// The dialog keyboard interface; false when the key is not one of it.
bool DialogKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  USHORT character = SHORT1FROMMP(mp2);
  USHORT key = SHORT2FROMMP(mp2);
  if (!(flags & KC_KEYUP) && !(flags & KC_CTRL) && character != 0 && Mnemonic(hwnd, character)) {
    return true;
  }
  if ((flags & (KC_VIRTUALKEY | KC_KEYUP)) != KC_VIRTUALKEY) return false;
  switch (key) {
    case VK_TAB:
      // A driver may report Shift+Tab as Tab with Shift down.
      MoveFocus(hwnd, (flags & KC_SHIFT) ? EDI_PREVTABITEM : EDI_NEXTTABITEM);
      return true;
    case VK_BACKTAB:
      MoveFocus(hwnd, EDI_PREVTABITEM);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      MoveFocus(hwnd, EDI_NEXTGROUPITEM);
      return true;
    case VK_LEFT:
    case VK_UP:
      MoveFocus(hwnd, EDI_PREVGROUPITEM);
      return true;
    case VK_NEWLINE:
    case VK_ENTER:
      ClickDefaultButton(hwnd);
      return true;
    default:
      return false;
  }
}

}  // namespace

MRESULT FormClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      PaintBackground(hwnd);
      return nullptr;
    case WM_CHAR:
      if ((WinQueryWindowULong(hwnd, QWL_STYLE) & kFormClientDialogKeys) &&
          DialogKey(hwnd, mp1, mp2)) {
        return MRFROMLONG(TRUE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

ULONG RegisterFormClientClass(HAB hab) {
  return WinRegisterClass(hab, kFormClientClass, FormClientWindowProc,
                          CS_SIZEREDRAW | CS_MOVENOTIFY, 0);
}
