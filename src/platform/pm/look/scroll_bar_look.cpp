/*
 * Draws scroll bars in two ways behind the ScrollBarLook interface: with characters on cell
 * devices and with filled boxes and triangles on pixel devices. The caller asks the look for the
 * arrow length and smallest slider, works out the rectangles, and passes them back in a
 * ScrollBarView to be painted. Neither class keeps state between calls, so one shared object of
 * each serves every scroll bar. Painting runs from back to front, because later parts cover
 * earlier ones.
 */
#include "platform/pm/look/scroll_bar_look.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pm/look/cell_glyph.h"

namespace {

constexpr LONG kShaftColour = SYSCLR_SCROLLBAR;
constexpr LONG kButtonColour = SYSCLR_BUTTONMIDDLE;
constexpr LONG kDarkColour = SYSCLR_BUTTONDARK;
constexpr LONG kTextColour = SYSCLR_WINDOWTEXT;
constexpr LONG kDisabledText = SYSCLR_MENUDISABLEDTEXT;

bool Empty(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }

void Fill(HPS hps, const RECTL& r, LONG colour) {
  // Rectangles with no area are dropped here, so callers may pass a part that has no room.
  if (!Empty(r)) WinFillRect(hps, &r, colour);
}

LONG Descender(HPS hps) {
  FONTMETRICS fm{};
  // Without metrics the descender counts as 0, and text then sits on the bottom edge of its row.
  return GpiQueryFontMetrics(hps, sizeof fm, &fm) ? fm.lMaxDescender : 0;
}

class CellScrollBarLook : public ScrollBarLook {
 public:
  // Sizes here are in character cells, so an arrow takes one cell whatever the bar's thickness.
  LONG ArrowLength(LONG) override { return 1; }
  LONG MinimumSlider(LONG) override { return 1; }

  void DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& v) override {
    LONG fg = v.enabled ? kTextColour : kDisabledText;
    Cells(hps, v.shaft, '\xB0', fg, kShaftColour);
    // Painted over the shaft, so it must come second. A disabled bar shows its shaft but no
    // slider.
    if (v.hasSlider && v.enabled) Cells(hps, v.slider, '\xDB', fg, kShaftColour);
    Cells(hps, v.arrowBack, v.vertical ? '^' : '<', fg, kButtonColour);
    Cells(hps, v.arrowForward, v.vertical ? 'v' : '>', fg, kButtonColour);
    (void)rect;
  }

 private:
  static void Cells(HPS hps, const RECTL& r, char c, LONG fg, LONG bg) {
    if (Empty(r)) return;
    Fill(hps, r, bg);
    GpiSetColor(hps, fg);
    const std::string_view glyph = CellGlyph(c);
    std::string row;
    // At most 256 glyphs go into a row; a wider rectangle shows only the background beyond them.
    LONG w = std::min<LONG>(r.xRight - r.xLeft, 256);
    for (LONG i = 0; i < w; ++i) row += glyph;
    // One unit of y is one text row: a part 3 wide and 2 high gets the same three-glyph string at
    // two heights.
    for (LONG y = r.yBottom; y < r.yTop; ++y) {
      POINTL pt{r.xLeft, y + Descender(hps)};
      // The length is in bytes, not cells, as a glyph may take more than one byte.
      GpiCharStringAt(hps, &pt, static_cast<LONG>(row.size()), row.data());
    }
  }
};

class PixelScrollBarLook : public ScrollBarLook {
 public:
  LONG ArrowLength(LONG thickness) override { return std::max<LONG>(thickness, 8); }
  LONG MinimumSlider(LONG thickness) override { return std::max<LONG>(thickness, 8); }

  void DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& v) override {
    Fill(hps, rect, kShaftColour);
    Button(hps, v.arrowBack, v.pressed == 1);
    Button(hps, v.arrowForward, v.pressed == 2);
    Arrow(hps, v.arrowBack, v.vertical ? 0 : 2, v.enabled);
    Arrow(hps, v.arrowForward, v.vertical ? 1 : 3, v.enabled);
    if (v.hasSlider && v.enabled) {
      RECTL s = v.slider;
      Fill(hps, s, v.pressed == 3 ? kDarkColour : kButtonColour);
      Outline(hps, s, kDarkColour);
    }
    if (v.focused) Outline(hps, rect, SYSCLR_HILITEBACKGROUND);
  }

 private:
  static void Outline(HPS hps, const RECTL& r, LONG colour) {
    // With no area, the corner below would fall left of or under the start point, and a box would
    // still appear.
    if (Empty(r)) return;
    GpiSetColor(hps, colour);
    // GpiBox includes both corners while RECTL excludes its right and top, so 0 to 16 becomes 0 to
    // 15.
    POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yTop - 1};
    GpiMove(hps, &a);
    GpiBox(hps, DRO_OUTLINE, &b, 0, 0);
  }
  static void Button(HPS hps, const RECTL& r, bool pressed) {
    Fill(hps, r, pressed ? kDarkColour : kButtonColour);
    Outline(hps, r, kDarkColour);
  }
  // A small filled triangle pointing up (0), down (1), left (2) or right (3).
  static void Arrow(HPS hps, const RECTL& r, int dir, bool enabled) {
    if (Empty(r)) return;
    GpiSetColor(hps, enabled ? kTextColour : kDisabledText);
    LONG cx = (r.xLeft + r.xRight) / 2, cy = (r.yBottom + r.yTop) / 2;
    LONG size = std::max<LONG>(std::min(r.xRight - r.xLeft, r.yTop - r.yBottom) / 4, 2);
    // Lines grow from the tip to the base. For direction 3 in a 20 by 20 button, size is 5 and the
    // centre x 10: columns 12 down to 8 get half-heights 0 to 4.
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
};

}  // namespace

ScrollBarLook& TheCellScrollBarLook() {
  // Built on the first call and kept until the process ends, so callers may hold the reference but
  // must not delete it.
  static CellScrollBarLook look;
  return look;
}

ScrollBarLook& ThePixelScrollBarLook() {
  static PixelScrollBarLook look;
  return look;
}
