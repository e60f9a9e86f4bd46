/*
 * Draws a multi-line entry field in two ways: in character cells, where one unit is one column or
 * row, and in pixels. Both looks fill a background first and then draw over it through the shared
 * Fill and Text helpers, taking positions and colours from the caller. Neither look keeps state
 * between calls, so one shared instance of each serves every field.
 */
#include "platform/pm/look/mle_look.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pm/look/cell_glyph.h"
#include "text/character.h"
#include "text/column_fit.h"

namespace {

// Distance from the bottom of a line to its baseline. Callers pass the bottom edge, while
// GpiCharStringAt wants the baseline, so this is added to y before drawing.
LONG Descender(HPS hps) {
  FONTMETRICS fm{};
  return GpiQueryFontMetrics(hps, sizeof fm, &fm) ? fm.lMaxDescender : 0;
}

// The right and top edges are exclusive; an empty or inverted box draws nothing.
void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG colour) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, colour);
}

// Here n counts bytes, not columns, and y is the baseline.
void Text(HPS hps, LONG x, LONG y, const char* s, LONG n, LONG colour) {
  if (n <= 0) return;
  GpiSetColor(hps, colour);
  POINTL pt{x, y};
  GpiCharStringAt(hps, &pt, n, s);
}

class CellMleLook : public MleLook {
 public:
  LONG BorderWidth() override { return 1; }
  LONG LineHeight(HPS) override { return 1; }

  void DrawMleFrame(HPS hps, const RECTL& r, bool border, bool focused, LONG back) override {
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, back);
    // The background is already filled here; a box under two cells either way has no room for
    // opposite edges.
    if (!border || r.xRight - r.xLeft < 2 || r.yTop - r.yBottom < 2) return;
    LONG fg = focused ? SYSCLR_HILITEBACKGROUND : SYSCLR_WINDOWFRAME;
    const LONG top = r.yTop - 1, w = r.xRight - r.xLeft;
    const LONG n = std::min<LONG>(w, 256);
    // Builds a whole row, corners included: n = 5 gives a corner, three bars and a corner.
    auto edge = [&](char left, char right) {
      std::string line(CellGlyph(left));
      for (LONG i = 1; i + 1 < n; ++i) line += CellGlyph('\xC4');
      line += CellGlyph(right);
      return line;
    };
    const std::string upper = edge('\xDA', '\xBF'), lower = edge('\xC0', '\xD9');
    Text(hps, r.xLeft, top + Descender(hps), upper.data(), static_cast<LONG>(upper.size()), fg);
    Text(hps, r.xLeft, r.yBottom + Descender(hps), lower.data(), static_cast<LONG>(lower.size()), fg);
    const std::string_view side = CellGlyph('\xB3');
    // The corner rows are left out, since the edges above already cover them.
    for (LONG y = r.yBottom + 1; y < top; ++y) {
      Text(hps, r.xLeft, y + Descender(hps), side.data(), static_cast<LONG>(side.size()), fg);
      Text(hps, r.xRight - 1, y + Descender(hps), side.data(), static_cast<LONG>(side.size()), fg);
    }
  }

  void DrawMleText(HPS hps, LONG x, LONG y, LONG width, LONG height, const char* s, LONG n,
                   LONG fg, LONG bg) override {
    Fill(hps, x, y, x + width, y + height, bg);
    // The sign checks come before the casts, because a negative count would turn into a huge
    // size_t.
    const size_t fit = n <= 0 || width <= 0 ? 0
                       : text::BytesWithinColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n)),
                                                  static_cast<size_t>(width));
    Text(hps, x, y + Descender(hps), s, static_cast<LONG>(fit), fg);
  }

  void DrawMleCursor(HPS hps, LONG x, LONG y, LONG height, std::string_view under, LONG fg, LONG bg) override {
    // A cell cannot hold a bar: the character under the cursor is inverted.
    const LONG columns = std::max<LONG>(
        static_cast<LONG>(text::TextColumns(text::RunCodePage(), under)), 1);
    // The colours are swapped: fg fills the cell and bg draws the character. At least one column
    // is filled, so empty text still shows a cursor.
    Fill(hps, x, y, x + columns, y + height, fg);
    Text(hps, x, y + Descender(hps), under.data(), static_cast<LONG>(under.size()), bg);
  }
};

class PixelMleLook : public MleLook {
 public:
  LONG BorderWidth() override { return 2; }
  LONG LineHeight(HPS hps) override {
    FONTMETRICS fm{};
    // A usable height when the font cannot be queried; otherwise at least 1.
    if (!GpiQueryFontMetrics(hps, sizeof fm, &fm)) return 16;
    return std::max<LONG>(fm.lMaxBaselineExt, 1);
  }

  void DrawMleFrame(HPS hps, const RECTL& r, bool border, bool focused, LONG back) override {
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, back);
    if (!border) return;
    GpiSetColor(hps, focused ? SYSCLR_HILITEBACKGROUND : SYSCLR_BUTTONDARK);
    // GpiBox includes both corners, hence the minus one: a right edge of 100 draws at 99.
    POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yTop - 1};
    GpiMove(hps, &a);
    GpiBox(hps, DRO_OUTLINE, &b, 0, 0);
  }

  void DrawMleText(HPS hps, LONG x, LONG y, LONG width, LONG height, const char* s, LONG n,
                   LONG fg, LONG bg) override {
    Fill(hps, x, y, x + width, y + height, bg);
    // The width sizes only the background; the run is not cut to it.
    Text(hps, x, y + Descender(hps), s, n, fg);
  }

  void DrawMleCursor(HPS hps, LONG x, LONG y, LONG height, std::string_view, LONG fg, LONG) override {
    GpiSetColor(hps, fg);
    POINTL a{x, y}, b{x, y + height - 1};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
  }
};

}  // namespace

// Built on the first call and kept until exit; callers must not delete it.
MleLook& TheCellMleLook() {
  static CellMleLook look;
  return look;
}

MleLook& ThePixelMleLook() {
  static PixelMleLook look;
  return look;
}
