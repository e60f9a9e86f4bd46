#pragma once
// The few presentation-space calls every look draws with.
#include "platform/pm/pm.h"

namespace pmlook {

inline LONG Width(const RECTL& r) { return r.xRight - r.xLeft; }
inline LONG Height(const RECTL& r) { return r.yTop - r.yBottom; }

// The space's font reaches this far below its baseline.
inline LONG Descender(HPS hps) {
  FONTMETRICS fm{};
  return GpiQueryFontMetrics(hps, sizeof fm, &fm) ? fm.lMaxDescender : 0;
}

// Fills [x0, x1) x [y0, y1); nothing when that is empty.
inline void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG colour) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, colour);
}

inline void Fill(HPS hps, const RECTL& r, LONG colour) {
  Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, colour);
}

// A one-unit outline along the edge of r; nothing when r is empty.
inline void Outline(HPS hps, const RECTL& r, LONG colour) {
  if (Width(r) <= 0 || Height(r) <= 0) return;
  GpiSetColor(hps, colour);
  POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yTop - 1};
  GpiMove(hps, &a);
  GpiBox(hps, DRO_OUTLINE, &b, 0, 0);
}

// n bytes of text with its baseline at y.
inline void Text(HPS hps, LONG x, LONG baseline, const char* s, LONG n, LONG colour) {
  if (n <= 0) return;
  GpiSetColor(hps, colour);
  POINTL pt{x, baseline};
  GpiCharStringAt(hps, &pt, n, s);
}

}  // namespace pmlook
