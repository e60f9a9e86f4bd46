// The pixel look of scroll bars.
#include <algorithm>

#include "internal/colours.h"
#include "internal/drawing.h"
#include "internal/pixel_look.h"

namespace pmlook {
namespace {

bool Empty(const RECTL& r) { return Width(r) <= 0 || Height(r) <= 0; }

// The outline has to follow the fill, which covers the same rectangle and would erase it.
void Button(HPS hps, const RECTL& r, bool pressed) {
  Fill(hps, r, pressed ? kDarkColour : kButtonColour);
  Outline(hps, r, kDarkColour);
}

// A small filled triangle pointing up (0), down (1), left (2) or right (3).
void Arrow(HPS hps, const RECTL& r, int dir, bool enabled) {
  if (Empty(r)) return;
  GpiSetColor(hps, enabled ? kTextColour : kDisabledText);
  LONG cx = (r.xLeft + r.xRight) / 2, cy = (r.yBottom + r.yTop) / 2;
  // A quarter of the shorter side, but at least 2 so that a tiny button still shows an arrow.
  LONG size = std::max<LONG>(std::min(Width(r), Height(r)) / 4, 2);
  // Each pass draws one line, a pixel longer at both ends than the last, starting at the tip. For
  // direction 0 in a 16 by 16 button, size is 4 and the centre (8, 8): rows 10, 9, 8, 7 get
  // half-widths 0, 1, 2, 3.
  for (LONG i = 0; i < size; ++i) {
    POINTL a{}, b{};
    switch (dir) {
      case 0: a = {cx - i, cy + size / 2 - i}; b = {cx + i, cy + size / 2 - i}; break;
      case 1: a = {cx - i, cy - size / 2 + i}; b = {cx + i, cy - size / 2 + i}; break;
      case 2: a = {cx - size / 2 + i, cy - i}; b = {cx - size / 2 + i, cy + i}; break;
      default: a = {cx + size / 2 - i, cy - i}; b = {cx + size / 2 - i, cy + i}; break;
    }
    GpiMove(hps, &a);
    GpiLine(hps, &b);
  }
}

}  // namespace

LONG PixelScrollBarLook::ArrowLength(LONG thickness) { return std::max<LONG>(thickness, 8); }
LONG PixelScrollBarLook::MinimumSlider(LONG thickness) { return std::max<LONG>(thickness, 8); }

void PixelScrollBarLook::DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& v) {
  // The shaft colour goes over the whole bar, so it must come before the arrows and slider.
  Fill(hps, rect, kShaftColour);
  Button(hps, v.arrowBack, v.pressed == 1);
  Button(hps, v.arrowForward, v.pressed == 2);
  Arrow(hps, v.arrowBack, v.vertical ? 0 : 2, v.enabled);
  Arrow(hps, v.arrowForward, v.vertical ? 1 : 3, v.enabled);
  if (v.hasSlider && v.enabled) {
    Fill(hps, v.slider, v.pressed == 3 ? kDarkColour : kButtonColour);
    Outline(hps, v.slider, kDarkColour);
  }
  // Drawn last, since the arrow buttons reach the bar's edges and would cover it.
  if (v.focused) Outline(hps, rect, SYSCLR_HILITEBACKGROUND);
}

}  // namespace pmlook
