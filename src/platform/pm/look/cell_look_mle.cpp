// The cell look of multi-line entry fields.
#include <algorithm>
#include <string>
#include <string_view>

#include "internal/cell_look.h"
#include "internal/cell_primitives.h"
#include "internal/drawing.h"
#include "text/character.h"
#include "text/code_page.h"
#include "text/column_fit.h"

namespace pmlook {

LONG CellMleLook::BorderWidth() { return 1; }
LONG CellMleLook::LineHeight(HPS) { return 1; }

void CellMleLook::DrawMleFrame(HPS hps, const RECTL& r, bool border, bool focused, LONG back) {
  Fill(hps, r, back);
  // The background is filled even when no border is wanted or the field is too small to hold one.
  if (!border || Width(r) < 2 || Height(r) < 2) return;
  LONG fg = focused ? SYSCLR_HILITEBACKGROUND : SYSCLR_WINDOWFRAME;
  const LONG top = r.yTop - 1;
  const LONG n = std::min<LONG>(Width(r), 256);
  // Builds a whole edge as one string, so each edge takes a single text call: a width of 10 gives
  // a corner, eight horizontals and a corner. Its size in bytes depends on the run's code page,
  // hence size() rather than n below.
  auto edge = [&](char left, char right) {
    return std::string(CellGlyph(left)) + RepeatedGlyph(kHorz, std::max<LONG>(n - 2, 0)) +
           std::string(CellGlyph(right));
  };
  const std::string upper = edge(kTopLeft, kTopRight), lower = edge(kBottomLeft, kBottomRight);
  Text(hps, r.xLeft, top + Descender(hps), upper.data(), static_cast<LONG>(upper.size()), fg);
  Text(hps, r.xLeft, r.yBottom + Descender(hps), lower.data(), static_cast<LONG>(lower.size()), fg);
  const std::string_view side = CellGlyph(kVert);
  for (LONG y = r.yBottom + 1; y < top; ++y) {
    Text(hps, r.xLeft, y + Descender(hps), side.data(), static_cast<LONG>(side.size()), fg);
    Text(hps, r.xRight - 1, y + Descender(hps), side.data(), static_cast<LONG>(side.size()), fg);
  }
}

void CellMleLook::DrawMleText(HPS hps, LONG x, LONG y, LONG width, LONG height, const char* s, LONG n,
                              LONG fg, LONG bg) {
  // Clears the full width first, so that nothing of a longer earlier line stays behind a shorter
  // one. The text is then cut to whole characters that fit.
  Fill(hps, x, y, x + width, y + height, bg);
  Text(hps, x, y + Descender(hps), s, FittingBytes(s, n, width), fg);
}

void CellMleLook::DrawMleCursor(HPS hps, LONG x, LONG y, LONG height, std::string_view under, LONG fg,
                                LONG bg) {
  // A cell cannot hold a bar: the character under the cursor is inverted.
  const LONG columns = std::max<LONG>(static_cast<LONG>(text::TextColumns(text::RunCodePage(), under)), 1);
  // The colours are swapped here: fg fills the cell and bg draws the character. With nothing under
  // the cursor, columns is still 1 and Text draws nothing, which leaves a solid block; a
  // double-width character gets both its cells inverted.
  Fill(hps, x, y, x + columns, y + height, fg);
  Text(hps, x, y + Descender(hps), under.data(), static_cast<LONG>(under.size()), bg);
}

}  // namespace pmlook
