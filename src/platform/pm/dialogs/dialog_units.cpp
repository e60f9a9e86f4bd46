/*
 * Converts between dialog units and device units by scaling with the character size that
 * DialogUnitsOf measures: four units to the width, eight to the height.
 */
#include "internal/dialog_units.h"

#include <algorithm>

namespace pmdialogs {
namespace {

// v * mul / div rounded to the nearest, halves away from minus infinity.
LONG Scale(LONG v, LONG mul, LONG div) {
  long long n = static_cast<long long>(v) * mul * 2 + div;
  long long d = static_cast<long long>(div) * 2;
  long long q = n / d;
  // Division truncates toward zero, so a negative inexact quotient is one too high: -1 * 7 / 4
  // gives -10 / 8, which becomes -2.
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;  // floor
  return static_cast<LONG>(q);
}

}  // namespace

LONG DialogUnits::X(LONG du) const { return Scale(du, charWidth, 4); }
LONG DialogUnits::Y(LONG du) const { return Scale(du, charHeight, 8); }
LONG DialogUnits::BackX(LONG device) const { return Scale(device, 4, std::max<LONG>(charWidth, 1)); }
LONG DialogUnits::BackY(LONG device) const { return Scale(device, 8, std::max<LONG>(charHeight, 1)); }

RECTL DialogUnits::Rect(LONG x, LONG y, LONG cx, LONG cy) const {
  // Edges are scaled rather than sizes, so rectangles that touch in dialog units still touch after
  // rounding.
  RECTL r{X(x), Y(y), X(x + cx), Y(y + cy)};
  if (cx > 0 && r.xRight <= r.xLeft) r.xRight = r.xLeft + 1;
  if (cy > 0 && r.yTop <= r.yBottom) r.yTop = r.yBottom + 1;
  return r;
}

DialogUnits DialogUnitsOf(HWND hwnd) {
  DialogUnits u;
  HPS hps = WinGetPS(hwnd ? hwnd : HWND_DESKTOP);
  FONTMETRICS fm{};
  if (hps && GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
    u.charWidth = std::max<LONG>(fm.lAveCharWidth, 1);
    u.charHeight = std::max<LONG>(fm.lMaxBaselineExt, 1);
  }
  if (hps) WinReleasePS(hps);
  return u;
}

}  // namespace pmdialogs
