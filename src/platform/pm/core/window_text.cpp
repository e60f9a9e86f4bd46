// Window text, always through WM_QUERYWINDOWPARAMS / WM_SETWINDOWPARAMS so
// that a control can answer with text it keeps itself (a combo box answers
// with its entry field's text).
#include <cstring>

#include "internal/window_manager.h"

using namespace pmcore;

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
  if (!pchBuffer || cchBufferMax <= 0) return 0;
  // Emptied first, so that the failure returns below do not leave old contents in the buffer.
  pchBuffer[0] = '\0';
  if (!FindLocked(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  WNDPARAMS wp{};
  wp.fsStatus = WPM_TEXT;
  // The size includes the terminator, so the default procedure copies at most cchBufferMax - 1
  // characters.
  wp.cchText = static_cast<ULONG>(cchBufferMax);
  wp.pszText = pchBuffer;
  if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), nullptr)) return 0;
  // Counted in the buffer instead of taken from wp.cchText, so the result does not depend on the
  // window updating that field. The count stops at the buffer's end.
  return static_cast<LONG>(strnlen(pchBuffer, static_cast<size_t>(cchBufferMax)));
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  if (!FindLocked(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  WNDPARAMS wp{};
  wp.fsStatus = WPM_CCHTEXT;
  if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), nullptr)) return 0;
  return static_cast<LONG>(wp.cchText);
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  if (!FindLocked(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  WNDPARAMS wp{};
  wp.fsStatus = WPM_TEXT;
  // The length must be set, because the default procedure copies no more than cchText characters.
  // A null pszText is sent as empty text.
  wp.cchText = pszText ? static_cast<ULONG>(std::strlen(pszText)) : 0;
  wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
  return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wp), nullptr) ? TRUE : FALSE;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    // A missing item reads as empty text.
    if (pchBuffer && cchBufferMax > 0) pchBuffer[0] = '\0';
    return 0;
  }
  return static_cast<ULONG>(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}

LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  // A missing item gives 0, the same as an item without text.
  return item ? WinQueryWindowTextLength(item) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSetWindowText(item, pszText) : FALSE;
}
