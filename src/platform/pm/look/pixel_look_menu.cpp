// The pixel look of menus.
#include <algorithm>

#include "internal/cell_primitives.h"
#include "internal/drawing.h"
#include "internal/colours.h"
#include "internal/pixel_look.h"

namespace pmlook {

MenuMetrics PixelMenuLook::Metrics(HPS hps) {
  LONG cw = std::max<LONG>(look.CharWidth(hps), 1);
  LONG ch = std::max<LONG>(look.CharHeight(hps), 1);
  MenuMetrics m;
  // With cw 8 and ch 16 this gives barItemHeight 24, itemHeight 22, markColumn 12 and accelGap 24.
  // DrawMenuItem doesn't read these values: its cw + 6 insets repeat padding plus markColumn (2 +
  // cw + 4) and padding plus arrowColumn, so change both together.
  m.barItemHeight = ch + 8;
  m.barPadding = cw;
  m.itemHeight = ch + 6;
  m.separatorHeight = 7;
  m.border = 1;
  m.markColumn = cw + 4;
  m.arrowColumn = cw + 4;
  m.padding = 2;
  m.accelGap = 3 * cw;
  return m;
}

void PixelMenuLook::DrawMenuBackground(HPS hps, const RECTL& r, bool actionBar) {
  Fill(hps, r, kMenuColour);
  if (actionBar) {
    GpiSetColor(hps, SYSCLR_BUTTONDARK);
    // y grows upwards and the right edge is exclusive, so this is the lowest row, ending on the
    // last pixel inside.
    POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yBottom};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
    return;
  }
  Outline(hps, r, SYSCLR_BUTTONDARK);
}

void PixelMenuLook::DrawMenuItem(HPS hps, const RECTL& r, const MenuItemView& item) {
  LONG h = Height(r);
  if (item.separator) {
    GpiSetColor(hps, SYSCLR_BUTTONDARK);
    // Nothing is filled for a separator, so the menu background must already be painted. A height
    // of 7 puts the line on row 3, the middle one.
    POINTL a{r.xLeft + 2, r.yBottom + h / 2}, b{r.xRight - 3, r.yBottom + h / 2};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
    return;
  }
  // Disabled wins over selected for the text only; the background still follows the selection.
  LONG fg = item.disabled ? kDisabledText : item.selected ? kMenuHiliteText : kMenuText;
  LONG bg = item.selected ? kMenuHiliteBack : kMenuColour;
  Fill(hps, r, bg);
  if (item.framed) Outline(hps, r, fg);
  LONG cw = std::max<LONG>(look.CharWidth(hps), 1);
  LONG ch = std::max<LONG>(look.CharHeight(hps), 1);
  // Centres the character cell, then lifts the baseline by the descender: h 22, ch 16 and
  // descender 4 give 3 + 4 = 7.
  LONG base = r.yBottom + (h - ch) / 2 + Descender(hps);
  ShownLabel shown(item.text, item.textLength);
  LONG x = item.actionBar ? r.xLeft + cw : r.xLeft + cw + 6;
  if (item.checked && !item.actionBar) {
    // A tick drawn with two lines.
    GpiSetColor(hps, fg);
    LONG mid = r.yBottom + h / 2;
    POINTL a{r.xLeft + 3, mid}, b{r.xLeft + 3 + cw / 3, mid - cw / 3}, c{r.xLeft + 3 + cw, mid + cw / 2};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
    GpiLine(hps, &c);
  }
  Text(hps, x, base, shown.text, shown.length, fg);
  if (shown.mnemonic >= 0 && shown.mnemonic < shown.length) {
    // The mnemonic index counts in shown.text, so the text before it is measured there, not in
    // item.text.
    LONG ux = x + TextAdvance(hps, shown.text, static_cast<LONG>(shown.mnemonic));
    LONG uw = TextAdvance(hps, shown.text + shown.mnemonic, 1);
    GpiSetColor(hps, fg);
    POINTL a{ux, base - 1}, b{ux + uw - 1, base - 1};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
  }
  if (item.accelLength > 0) {
    LONG aw = TextAdvance(hps, item.accel, item.accelLength);
    Text(hps, r.xRight - cw - 6 - aw, base, item.accel, item.accelLength, fg);
  }
  if (item.submenu && !item.actionBar) {
    GpiSetColor(hps, fg);
    LONG mid = r.yBottom + h / 2;
    LONG ax = r.xRight - cw;
    for (LONG i = 0; i < cw / 2; ++i) {
      // Columns shorten to the right: cw 8 gives half-heights 4, 3, 2, 1.
      POINTL a{ax + i, mid - (cw / 2 - i)}, b{ax + i, mid + (cw / 2 - i)};
      GpiMove(hps, &a);
      GpiLine(hps, &b);
    }
  }
}

}  // namespace pmlook
