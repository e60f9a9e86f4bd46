// The pixel look of multi-line entry fields.
#include <algorithm>

#include "internal/drawing.h"
#include "internal/pixel_look.h"

namespace pmlook {

LONG PixelMleLook::BorderWidth() { return 2; }

LONG PixelMleLook::LineHeight(HPS hps) {
  FONTMETRICS fm{};
  // 16 stands in when the font can't be queried; otherwise the height is at least 1.
  if (!GpiQueryFontMetrics(hps, sizeof fm, &fm)) return 16;
  return std::max<LONG>(fm.lMaxBaselineExt, 1);
}

void PixelMleLook::DrawMleFrame(HPS hps, const RECTL& r, bool border, bool focused, LONG back) {
  Fill(hps, r, back);
  if (border) Outline(hps, r, focused ? SYSCLR_HILITEBACKGROUND : SYSCLR_BUTTONDARK);
}

void PixelMleLook::DrawMleText(HPS hps, LONG x, LONG y, LONG width, LONG height, const char* s, LONG n,
                               LONG fg, LONG bg) {
  // Fills the whole width first, so old text beyond the end of s is erased too.
  Fill(hps, x, y, x + width, y + height, bg);
  // (x, y) is the bottom left of the line, while text is placed by its baseline, hence the
  // descender.
  Text(hps, x, y + Descender(hps), s, n, fg);
}

void PixelMleLook::DrawMleCursor(HPS hps, LONG x, LONG y, LONG height, std::string_view, LONG fg, LONG) {
  GpiSetColor(hps, fg);
  POINTL a{x, y}, b{x, y + height - 1};
  GpiMove(hps, &a);
  GpiLine(hps, &b);
}

}  // namespace pmlook
