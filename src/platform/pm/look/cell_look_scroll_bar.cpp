// The cell look of scroll bars.
#include <algorithm>
#include <string>

#include "internal/cell_look.h"
#include "internal/cell_primitives.h"
#include "internal/colours.h"
#include "internal/drawing.h"

namespace pmlook {
namespace {

// Every cell of r holds the graphic c.
void Cells(HPS hps, const RECTL& r, char c, LONG fg, LONG bg) {
  if (Width(r) <= 0 || Height(r) <= 0) return;
  Fill(hps, r, bg);
  // The row is built once and written on each line of r; its length is passed in bytes, which
  // differ from cells in a UTF-8 run.
  const std::string row = RepeatedGlyph(c, std::min<LONG>(Width(r), 256));
  for (LONG y = r.yBottom; y < r.yTop; ++y)
    Text(hps, r.xLeft, y + Descender(hps), row.data(), static_cast<LONG>(row.size()), fg);
}

}  // namespace

LONG CellScrollBarLook::ArrowLength(LONG) { return 1; }
LONG CellScrollBarLook::MinimumSlider(LONG) { return 1; }

// Places the parts by the rectangles in the view, not by the bar's own rectangle, which is unused.
void CellScrollBarLook::DrawScrollBar(HPS hps, const RECTL&, const ScrollBarView& v) {
  LONG fg = v.enabled ? kTextColour : kDisabledText;
  Cells(hps, v.shaft, kLightShade, fg, kShaftColour);
  // Drawn after the shaft because it covers part of it. A disabled bar shows its shaft and arrows
  // in the disabled colour and no slider.
  if (v.hasSlider && v.enabled) Cells(hps, v.slider, kFullBlock, fg, kShaftColour);
  Cells(hps, v.arrowBack, v.vertical ? '^' : '<', fg, kButtonColour);
  Cells(hps, v.arrowForward, v.vertical ? 'v' : '>', fg, kButtonColour);
}

}  // namespace pmlook
