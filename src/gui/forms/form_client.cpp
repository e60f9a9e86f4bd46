/*
 * Paints the client area and, in windows whose style has kFormClientDialogKeys, offers WM_CHAR to
 * WinProcessDlgKey before default processing.
 */
#include "internal/form_client.h"

namespace {

void PaintBackground(HWND hwnd) {
  RECTL update{};
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  // Switches the presentation space to RGB, because both colour queries below yield RGB values,
  // not colour indexes.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  LONG color = 0;
  ULONG found = 0;
  // A length of 0 means no background colour was found, so the system's dialog colour is used.
  if (WinQueryPresParam(hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, &found, sizeof color,
                        &color, QPF_ID2COLORINDEX | QPF_PURERGBCOLOR) == 0) {
    color = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
  }
  WinFillRect(hps, &update, color);
  WinEndPaint(hps);
}

}  // namespace

MRESULT FormClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      PaintBackground(hwnd);
      return nullptr;
    case WM_CHAR:
      if ((WinQueryWindowULong(hwnd, QWL_STYLE) & kFormClientDialogKeys) &&
          WinProcessDlgKey(hwnd, mp1, mp2, PDK_FORM)) {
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
