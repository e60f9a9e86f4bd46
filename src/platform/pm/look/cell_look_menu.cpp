// The cell look of menus: a pull-down is a box of box-drawing characters,
// the selected item is marked with brackets (action bar) or a pointer
// (pull-down) as well as with the highlight colours.
#include <algorithm>
#include <string>
#include <string_view>

#include "internal/cell_look.h"
#include "internal/cell_primitives.h"
#include "internal/drawing.h"
#include "internal/colours.h"
#include "platform/display/driver.h"

namespace pmlook {
namespace {

// Puts one graphic in the cell at x. The limit comes before the colours so that the box and
// separator code can leave these at the plain menu pair, while item rows pass their own. With x at
// or past right nothing is drawn.
void PutMenuGlyph(HPS hps, LONG x, LONG y, char c, LONG right, LONG fg = kMenuText, LONG bg = kMenuColour) {
  PutGlyph(hps, x, y, c, fg, bg, right);
}

// n of a graphic over the menu's background.
void Repeat(HPS hps, LONG x, LONG y, char c, LONG n) {
  // Text takes a length in bytes while x moves in cells, so the two are counted apart: a
  // box-drawing graphic is one byte in code page 850 but three in UTF-8. A run of 300 goes out as
  // 256 cells, then 44 from the same buffer.
  const LONG glyphBytes = static_cast<LONG>(CellGlyph(c).size());
  const std::string buf = RepeatedGlyph(c, std::min<LONG>(n, 256));
  while (n > 0) {
    LONG k = std::min<LONG>(n, 256);
    Text(hps, x, y + Descender(hps), buf.data(), k * glyphBytes, kMenuText);
    x += k;
    n -= k;
  }
}

}  // namespace

MenuMetrics CellMenuLook::Metrics(HPS) { return MenuMetrics{}; }

void CellMenuLook::DrawMenuBackground(HPS hps, const RECTL& r, bool actionBar) {
  Fill(hps, r, kMenuColour);
  // An action bar gets its background and no box. Under two cells either way, opposite corners
  // would fall on the same cell.
  if (actionBar || Width(r) < 2 || Height(r) < 2) return;
  // yTop is exclusive, so the top row is one below it: for rows 0 to 5 the top edge is on row 4,
  // the sides on 3 to 1 and the bottom edge on 0.
  LONG top = r.yTop - 1;
  PutMenuGlyph(hps, r.xLeft, top, kTopLeft, r.xRight);
  Repeat(hps, r.xLeft + 1, top, kHorz, Width(r) - 2);
  PutMenuGlyph(hps, r.xRight - 1, top, kTopRight, r.xRight);
  for (LONG y = r.yBottom + 1; y < top; ++y) {
    PutMenuGlyph(hps, r.xLeft, y, kVert, r.xRight);
    PutMenuGlyph(hps, r.xRight - 1, y, kVert, r.xRight);
  }
  PutMenuGlyph(hps, r.xLeft, r.yBottom, kBottomLeft, r.xRight);
  Repeat(hps, r.xLeft + 1, r.yBottom, kHorz, Width(r) - 2);
  PutMenuGlyph(hps, r.xRight - 1, r.yBottom, kBottomRight, r.xRight);
}

void CellMenuLook::DrawMenuItem(HPS hps, const RECTL& r, const MenuItemView& item) {
  LONG y = r.yBottom;
  if (item.separator) {
    // Joins the box: ├───┤ across the pull-down.
    PutMenuGlyph(hps, r.xLeft - 1, y, kTeeLeft, r.xRight + 1);
    Repeat(hps, r.xLeft, y, kHorz, Width(r));
    // This tee lies one cell outside the item, at xRight itself, so the limit must be xRight + 1;
    // with xRight it would be dropped.
    PutMenuGlyph(hps, r.xRight, y, kTeeRight, r.xRight + 1);
    return;
  }
  // Disabled wins over selected for the text colour, but a selected disabled item still gets the
  // highlight background.
  LONG fg = item.disabled ? kDisabledText : item.selected ? kMenuHiliteText : kMenuText;
  LONG bg = item.selected ? kMenuHiliteBack : kMenuColour;
  Fill(hps, r, bg);
  // The whole row in one colour pair, its blanks too.
  for (LONG x = r.xLeft; x < r.xRight; ++x) PutMenuGlyph(hps, x, y, ' ', r.xRight, fg, bg);
  ShownLabel shown(item.text, item.textLength);
  LONG base = y + Descender(hps);
  LONG x = r.xLeft + 2;
  LONG shownLength = 0;
  if (item.actionBar) {
    if (item.selected) {
      PutMenuGlyph(hps, r.xLeft, y, '[', r.xRight, fg, bg);
      PutMenuGlyph(hps, r.xRight - 1, y, ']', r.xRight, fg, bg);
    }
    x = r.xLeft + 1;
    // The first and last cells are kept for the brackets even when the item is not selected, so
    // the text does not shift as the selection moves.
    shownLength = FittingBytes(shown.text, shown.length, Width(r) - 2);
    Text(hps, x, base, shown.text, shownLength, fg);
  } else {
    if (item.selected) PutMenuGlyph(hps, r.xLeft, y, kPointer, r.xRight, fg, bg);
    if (item.checked) PutMenuGlyph(hps, r.xLeft + 1, y, '*', r.xRight, fg, bg);
    // Two cells are kept at each end: pointer and check mark on the left, the submenu arrow in the
    // last cell on the right. A row 20 wide from 0 has its text in cells 2 to 17.
    LONG room = r.xRight - x - 2;
    shownLength = FittingBytes(shown.text, shown.length, room);
    Text(hps, x, base, shown.text, shownLength, fg);
    if (item.accelLength > 0) {
      LONG ax = r.xRight - 2 - Columns(item.accel, item.accelLength);
      // The accelerator is left out unless a blank cell separates it from the label. In a row 20
      // wide, a six-column accelerator starts at 12: a label of 8 columns ends before 10 and it is
      // drawn, one of 10 ends before 12 and it is not.
      if (ax > x + shown.columns) Text(hps, ax, base, item.accel, item.accelLength, fg);
    }
    if (item.submenu) PutMenuGlyph(hps, r.xRight - 1, y, '>', r.xRight, fg, bg);
  }
  // Monochrome terminals show the highlight reversed, across the row.
  const uint8_t rowAttributes = item.selected ? display::kCellReverse : 0;
  if (rowAttributes) MarkCells(hps, r.xLeft, y, r.xRight, rowAttributes);
  // The mnemonic is a byte index into the shown text, so comparing it with the bytes drawn skips a
  // letter that was cut off.
  if (shown.mnemonic >= 0 && shown.mnemonic < shownLength && !item.disabled) {
    const LONG at = Columns(shown.text, shown.mnemonic);
    const LONG width = std::max<LONG>(
        1, Columns(shown.text + shown.mnemonic,
                   FittingBytes(shown.text + shown.mnemonic, shown.length - shown.mnemonic, 1)));
    // The row's attributes are passed along with the underline, so the letter of a selected item
    // asks for both.
    MarkCells(hps, x + at, y, x + at + width, rowAttributes | display::kCellUnderline);
  }
}

}  // namespace pmlook
