// WC_STATIC: texts, group boxes, icons and rectangles. A static text's low
// style bits carry the DT_* alignment flags; an icon static's text names the
// icon: "#n" is system pointer n for SS_SYSICON, pointer resource n for
// SS_ICON.
#include <cstdlib>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "platform/pm/look/mnemonic_text.h"

namespace pmcontrols {
namespace {

constexpr ULONG kStaticKind = 0x007F & ~SS_AUTOSIZE;  // SS_TEXT ... SS_SYSICON
// The DT_* bits a text static keeps in its style (the low byte is the kind).
constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_HALFTONE |
                             DT_MNEMONIC | DT_WORDBREAK;

ULONG Kind(ULONG style) { return style & kStaticKind & 0x000F; }

LONG IconNumber(const char* text) {
  if (!text || text[0] != '#') return 0;
  return std::strtol(text + 1, nullptr, 10);
}

void Paint(HWND hwnd) {
  PaintScope paint(hwnd);
  ULONG style = ControlStyle(hwnd);
  PodBuffer<char> text;
  QueryText(hwnd, text);
  pmlook::Look& look = paint.Look();
  switch (Kind(style)) {
    case SS_TEXT:
      look.DrawStaticText(paint.Hps(), paint.Rect(), text.Data(), style & kTextFlags,
                          (style & WS_DISABLED) != 0);
      break;
    case SS_GROUPBOX:
      look.DrawGroupBox(paint.Hps(), paint.Rect(), text.Data());
      break;
    case SS_SYSICON:
      look.DrawIcon(paint.Hps(), paint.Rect(), IconNumber(text.Data()), 0);
      break;
    case SS_ICON:
    case SS_BITMAP:
      look.DrawIcon(paint.Hps(), paint.Rect(), 0, static_cast<HPOINTER>(IconNumber(text.Data())));
      break;
    default:
      look.DrawStaticRect(paint.Hps(), paint.Rect(), style);
      break;
  }
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT StaticWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Invalidate(hwnd);
      return r;
    }
    case WM_ENABLE:
    case WM_PRESPARAMCHANGED:
      Invalidate(hwnd);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_STATIC);
    case WM_MATCHMNEMONIC: {
      ULONG style = ControlStyle(hwnd);
      if (Kind(style) != SS_TEXT || !(style & DT_MNEMONIC)) return MRFROMLONG(FALSE);
      PodBuffer<char> text;
      QueryText(hwnd, text);
      return MRFROMLONG(pmlook::MnemonicMatches(text.Data(), LONGFROMMP(mp1)));
    }
    case WM_HITTEST:
      // Statics let the pointer through to what lies behind them.
      return MRFROMLONG(static_cast<ULONG>(HT_TRANSPARENT));
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
