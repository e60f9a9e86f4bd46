/*
 * Turns a code page 850 graphics byte into text for the run's code page and sets attributes on a
 * range of cells in one row. The glyph strings for both code pages are built together on first use
 * and live in a static table, so the returned views stay valid.
 */
#include "platform/pm/look/cell_glyph.h"

#include <array>
#include <string>

#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace {

struct GlyphTable {
  std::array<std::string, 256> cp850;
  std::array<std::string, 256> utf8;
  GlyphTable() {
    for (int byte = 0; byte < 256; ++byte) {
      cp850[byte] = std::string(1, static_cast<char>(byte));
      text::AppendUtf8(utf8[byte], text::Cp850GlyphToUnicode(static_cast<uint8_t>(byte)));
    }
  }
};

}  // namespace

std::string_view CellGlyph(char cp850) {
  static const GlyphTable table;
  // Where char is signed, bytes from 128 up would be negative indexes without this cast.
  const auto byte = static_cast<unsigned char>(cp850);
  return text::RunIsUtf8() ? table.utf8[byte] : table.cp850[byte];
}

void MarkCells(HPS hps, LONG x0, LONG y, LONG x1, uint8_t attributes) {
  if (x1 <= x0) return;
  pmcore::CanvasTarget t;
  if (!pmcore::BeginCanvasDrawing(hps, &t)) return;
  RECTL r{x0, y, x1, y + 1};
  // The rectangle is shifted by the target's origin, because the caller's coordinates are relative
  // to hps.
  t.canvas->SetCellAttributes(
      display::DisplayRect{r.xLeft + t.origin.x, r.yBottom + t.origin.y, r.xRight + t.origin.x, r.yTop + t.origin.y},
      attributes);
  pmcore::EndCanvasDrawing(hps, r);
}
