// System colours (a light palette), system values, the alarm and rectangle
// helpers.
#include <algorithm>
#include <mutex>

#include "internal/display_link.h"
#include "internal/window_manager.h"
#include "text/code_page.h"

namespace pmcore {
namespace {

// Indexed by -index - 10 (SYSCLR_HELPHILITE is -10, SYSCLR_SHADOWHILITEBGND -50).
LONG sysColors[41] = {
    0x000080C0,  // -10 help hilite
    0x00000000,  // -11 help text
    0x00FFFFFF,  // -12 help background
    0x00D8D8D8,  // -13 application workspace
    0x00A0A0A0,  // -14 inactive border
    0x00607890,  // -15 active border
    0x00000000,  // -16 title text
    0x00000000,  // -17 window text
    0x00000000,  // -18 menu text
    0x00808080,  // -19 window frame
    0x00FFFFFF,  // -20 window
    0x00F0F0F0,  // -21 menu
    0x00D0D0D0,  // -22 inactive title
    0x003C6EB4,  // -23 active title
    0x00E8E8E8,  // -24 background (desktop)
    0x00D8D8D8,  // -25 scroll bar
    0x00000000,  // -26 window static text
    0x00000000,  // -27 output text
    0x00FFFFFF,  // -28 active title text
    0x00505050,  // -29 inactive title text
    0x003C6EB4,  // -30 active title text background
    0x00D0D0D0,  // -31 inactive title text background
    0x003C6EB4,  // -32 hilite background
    0x00FFFFFF,  // -33 hilite foreground
    0x00EFEFEF,  // -34 dialog background
    0x00000000,  // -35 icon text
    0x00808080,  // -36 shadow
    0x003C6EB4,  // -37 title bottom
    0x00000000,  // -38 button default
    0x00A0A0A0,  // -39 button dark
    0x00E0E0E0,  // -40 button middle
    0x00FFFFFF,  // -41 button light
    0x00EFEFEF,  // -42 field background
    0x00FFFFFF,  // -43 page background
    0x003C6EB4,  // -44 menu hilite background
    0x00FFFFFF,  // -45 menu hilite
    0x00909090,  // -46 menu disabled text
    0x00FFFFFF,  // -47 entry field
    0x00000000,  // -48 shadow text
    0x00FFFFFF,  // -49 shadow hilite foreground
    0x003C6EB4,  // -50 shadow hilite background
};

std::mutex& ColorLock() {
  static std::mutex m;
  return m;
}

}  // namespace
}  // namespace pmcore

using namespace pmcore;

LONG WinQuerySysColor(HWND /*hwndDesktop*/, LONG clr, LONG /*lReserved*/) {
  if (clr > SYSCLR_HELPHILITE || clr < SYSCLR_SHADOWHILITEBGND) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  std::lock_guard<std::mutex> guard(ColorLock());
  return sysColors[-clr - 10];
}

BOOL WinSetSysColors(HWND /*hwndDesktop*/, ULONG /*flOptions*/, ULONG flFormat, LONG clrFirst,
                     ULONG cclr, PLONG pclr) {
  // Only the consecutive-RGB format: cclr colours from clrFirst upwards.
  if (flFormat != static_cast<ULONG>(LCOLF_CONSECRGB) || !pclr) return FALSE;
  std::lock_guard<std::mutex> guard(ColorLock());
  for (ULONG i = 0; i < cclr; ++i) {
    LONG index = clrFirst + static_cast<LONG>(i);
    if (index > SYSCLR_HELPHILITE || index < SYSCLR_SHADOWHILITEBGND) return FALSE;
    sysColors[-index - 10] = pclr[i];
  }
  return TRUE;
}

LONG WinQuerySysValue(HWND /*hwndDesktop*/, LONG iSysValue) {
  bool cells = CellUnits();
  Lock lock(State().lock);
  switch (iSysValue) {
    case SV_CXSCREEN:
      return State().desktop.cx;
    case SV_CYSCREEN:
      return State().desktop.cy;
    case SV_CXVSCROLL:
    case SV_CYHSCROLL:
      return cells ? 1 : 16;
    case SV_CYTITLEBAR:
    case SV_CYMENU:
      return cells ? 1 : 22;
    case SV_CXBORDER:
    case SV_CYBORDER:
      return 1;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME:
      return cells ? 1 : 3;
    case SV_DBLCLKTIME:
      return 500;
    case SV_CTIMERS:
      return 256;
    case SV_CELLUNITS:
      return cells ? TRUE : FALSE;
    default:
      return 0;
  }
}

ULONG WinQueryCp(HMQ /*hmq*/) { return static_cast<ULONG>(text::RunCodePage()); }

BOOL WinAlarm(HWND /*hwndDesktop*/, ULONG rgfType) {
  DisplayBell(rgfType == WA_ERROR ? 880 : 440, 100);
  return TRUE;
}

BOOL WinSetRect(HAB, PRECTL prcl, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop) {
  if (!prcl) return FALSE;
  *prcl = RECTL{xLeft, yBottom, xRight, yTop};
  return TRUE;
}

BOOL WinSetRectEmpty(HAB, PRECTL prcl) {
  if (!prcl) return FALSE;
  *prcl = RECTL{0, 0, 0, 0};
  return TRUE;
}

BOOL WinIsRectEmpty(HAB, const RECTL* prcl) { return !prcl || IsEmpty(*prcl) ? TRUE : FALSE; }

BOOL WinPtInRect(HAB, const RECTL* prcl, const POINTL* pptl) {
  return prcl && pptl && pptl->x >= prcl->xLeft && pptl->x < prcl->xRight &&
                 pptl->y >= prcl->yBottom && pptl->y < prcl->yTop
             ? TRUE
             : FALSE;
}

BOOL WinOffsetRect(HAB, PRECTL prcl, LONG cx, LONG cy) {
  if (!prcl) return FALSE;
  prcl->xLeft += cx;
  prcl->xRight += cx;
  prcl->yBottom += cy;
  prcl->yTop += cy;
  return TRUE;
}

BOOL WinInflateRect(HAB, PRECTL prcl, LONG cx, LONG cy) {
  if (!prcl) return FALSE;
  prcl->xLeft -= cx;
  prcl->xRight += cx;
  prcl->yBottom -= cy;
  prcl->yTop += cy;
  return TRUE;
}

BOOL WinIntersectRect(HAB, PRECTL prclDst, const RECTL* prclSrc1, const RECTL* prclSrc2) {
  if (!prclDst || !prclSrc1 || !prclSrc2) return FALSE;
  return Intersect(*prclDst, *prclSrc1, *prclSrc2) ? TRUE : FALSE;
}

BOOL WinUnionRect(HAB, PRECTL prclDst, const RECTL* prclSrc1, const RECTL* prclSrc2) {
  if (!prclDst || !prclSrc1 || !prclSrc2) return FALSE;
  *prclDst = Union(*prclSrc1, *prclSrc2);
  return TRUE;
}

BOOL WinCopyRect(HAB, PRECTL prclDst, const RECTL* prclSrc) {
  if (!prclDst || !prclSrc) return FALSE;
  *prclDst = *prclSrc;
  return TRUE;
}
