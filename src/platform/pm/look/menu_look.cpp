/*
 * Draws menu bars, pull-downs and their items in two manners: with characters on a cell display
 * and with lines and fonts on a pixel display. Metrics gives the sizes to lay a menu out with, and
 * the drawing methods assume rectangles that follow them. The background goes first, since items
 * are painted over it and a cell separator replaces parts of the box's sides. Both manners pass an
 * item's raw label through Shown, which yields the text to draw and the place of its mnemonic.
 */
#include "platform/pm/look/menu_look.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/look/cell_glyph.h"
#include "platform/pm/look/mnemonic_text.h"
#include "text/character.h"
#include "text/column_fit.h"

namespace {

// These are system colour indexes, not RGB values, and go to the drawing calls as they are.
constexpr LONG kMenuColour = SYSCLR_MENU;
constexpr LONG kMenuText = SYSCLR_MENUTEXT;
constexpr LONG kHiliteBack = SYSCLR_MENUHILITEBGND;
constexpr LONG kHiliteText = SYSCLR_MENUHILITE;
constexpr LONG kDisabledText = SYSCLR_MENUDISABLEDTEXT;

// Box-drawing characters of code page 850.
constexpr char kHorz = '\xC4';
constexpr char kVert = '\xB3';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kTeeLeft = '\xC3';
constexpr char kTeeRight = '\xB4';
constexpr char kPointer = '\xAF';  // the guillemet marks the selected pull-down item

// The height of the baseline above the bottom of the text; without metrics the baseline falls on
// the bottom itself.
LONG Descender(HPS hps) {
  FONTMETRICS fm{};
  return GpiQueryFontMetrics(hps, sizeof fm, &fm) ? fm.lMaxDescender : 0;
}

LONG ShownWidth(HPS hps, const char* s, LONG n) {
  if (n <= 0) return 0;
  POINTL box[5] = {};
  // Without a measurement each byte counts as one unit. Otherwise the fifth point of the box gives
  // the width, being where the next character would start.
  if (!GpiQueryTextBox(hps, n, s, 5, box)) return n;
  return box[4].x;
}

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG colour) {
  if (x1 <= x0 || y1 <= y0) return;
  RECTL r{x0, y0, x1, y1};
  WinFillRect(hps, &r, colour);
}

void Text(HPS hps, LONG x, LONG baseline, const char* s, LONG n, LONG colour) {
  if (n <= 0) return;
  GpiSetColor(hps, colour);
  POINTL pt{x, baseline};
  GpiCharStringAt(hps, &pt, n, s);
}

// An item's label made ready to draw. The raw text needs no terminator, and at most 255 bytes of
// it are used; mnemonic is a byte index into text, or -1 for none.
struct Shown {
  char text[256];
  LONG length = 0;
  long mnemonic = -1;
  Shown(const char* raw, LONG n) {
    char copy[256];
    LONG k = std::min<LONG>(n, sizeof copy - 1);
    std::memcpy(copy, raw, static_cast<size_t>(k));
    copy[k] = '\0';
    size_t len = ShownText(copy, text, sizeof text, &mnemonic);
    length = static_cast<LONG>(std::min(len, sizeof text - 1));
    // A cut at the buffer's end can fall inside a multi-byte character, so the length moves back
    // to a character's start.
    length = static_cast<LONG>(text::CharacterStartAtOrBefore(
        text::RunCodePage(), std::string_view(text, static_cast<size_t>(length)), static_cast<size_t>(length)));
    // The marked character may have been cut off; callers index text with mnemonic.
    if (mnemonic >= length) mnemonic = -1;
  }
};


class CellMenuLook : public MenuLook {
 public:
  MenuMetrics Metrics(HPS) override { return MenuMetrics{}; }

  void DrawMenuBackground(HPS hps, const RECTL& r, bool actionBar) override {
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, kMenuColour);
    // A bar has no box, and a box needs at least two columns and two rows to hold its corners.
    if (actionBar || r.xRight - r.xLeft < 2 || r.yTop - r.yBottom < 2) return;
    LONG top = r.yTop - 1;
    Put(hps, r.xLeft, top, kTopLeft, r.xRight);
    Repeat(hps, r.xLeft + 1, top, kHorz, r.xRight - r.xLeft - 2);
    Put(hps, r.xRight - 1, top, kTopRight, r.xRight);
    for (LONG y = r.yBottom + 1; y < top; ++y) {
      Put(hps, r.xLeft, y, kVert, r.xRight);
      Put(hps, r.xRight - 1, y, kVert, r.xRight);
    }
    Put(hps, r.xLeft, r.yBottom, kBottomLeft, r.xRight);
    Repeat(hps, r.xLeft + 1, r.yBottom, kHorz, r.xRight - r.xLeft - 2);
    Put(hps, r.xRight - 1, r.yBottom, kBottomRight, r.xRight);
  }

  void DrawMenuItem(HPS hps, const RECTL& r, const MenuItemView& item) override {
    LONG y = r.yBottom;
    if (item.separator) {
      // Joins the box: ├───┤ across the pull-down.
      Put(hps, r.xLeft - 1, y, kTeeLeft, r.xRight + 1);
      Repeat(hps, r.xLeft, y, kHorz, r.xRight - r.xLeft);
      // The row lies inside the box, so the tees go one cell beyond it on either side, over the
      // vertical lines. The limit is r.xRight + 1 because Put draws nothing at or past its limit.
      Put(hps, r.xRight, y, kTeeRight, r.xRight + 1);
      return;
    }
    // Disabled wins over selected for the text, while the background still shows the selection.
    LONG fg = item.disabled ? kDisabledText : item.selected ? kHiliteText : kMenuText;
    LONG bg = item.selected ? kHiliteBack : kMenuColour;
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, bg);
    // The whole row in one colour pair, its blanks too.
    for (LONG x = r.xLeft; x < r.xRight; ++x) Put(hps, x, y, ' ', r.xRight, fg, bg);
    Shown shown(item.text, item.textLength);
    LONG base = y + Descender(hps);
    // In a pull-down the first column holds the pointer and the second the check mark, so the text
    // starts in the third.
    LONG x = r.xLeft + 2;
    LONG shownLength = 0;
    if (item.actionBar) {
      if (item.selected) {
        Put(hps, r.xLeft, y, '[', r.xRight, fg, bg);
        Put(hps, r.xRight - 1, y, ']', r.xRight, fg, bg);
      }
      // One column on each side stays free of text, which is where the brackets of a selected item
      // go.
      x = r.xLeft + 1;
      shownLength = Fit(shown.text, shown.length, r.xRight - r.xLeft - 2);
      Text(hps, x, base, shown.text, shownLength, fg);
    } else {
      if (item.selected) Put(hps, r.xLeft, y, kPointer, r.xRight, fg, bg);
      if (item.checked) Put(hps, r.xLeft + 1, y, '*', r.xRight, fg, bg);
      // Two columns stay free at the right, the last one for the submenu arrow: a row from 0 to 20
      // has room for 16 columns of text.
      LONG room = r.xRight - x - 2;
      shownLength = Fit(shown.text, shown.length, room);
      Text(hps, x, base, shown.text, shownLength, fg);
      if (item.accelLength > 0) {
        LONG ax = r.xRight - 2 - Columns(item.accel, item.accelLength);
        // The accelerator is left out unless a blank column separates it from the label. In a row
        // from 0 to 20, one of 6 columns starts at 12, so the label may take up to 9.
        if (ax > x + Columns(shown.text, shown.length)) Text(hps, ax, base, item.accel, item.accelLength, fg);
      }
      if (item.submenu) Put(hps, r.xRight - 1, y, '>', r.xRight, fg, bg);
    }
    // Monochrome terminals show the highlight reversed, across the row.
    const uint8_t base_attributes = item.selected ? display::kCellReverse : 0;
    if (base_attributes) MarkCells(hps, r.xLeft, y, r.xRight, base_attributes);
    if (shown.mnemonic >= 0 && shown.mnemonic < shownLength && !item.disabled) {
      // The mnemonic is a byte index, and bytes and columns differ for multi-byte text, so the
      // text before it is measured in columns.
      const LONG at = Columns(shown.text, shown.mnemonic);
      // Fit finds no bytes when the character is wider than one column; the underline is then one
      // cell.
      const LONG width = std::max<LONG>(1, Columns(shown.text + shown.mnemonic,
                                                   Fit(shown.text + shown.mnemonic, shown.length - shown.mnemonic, 1)));
      // The row's attributes are passed again so that the mnemonic of a selected item is both
      // reversed and underlined.
      MarkCells(hps, x + at, y, x + at + width, base_attributes | display::kCellUnderline);
    }
  }

 private:
  // Clears one cell and writes the glyph for c into it. The glyph's own size is used because it
  // need not be a single byte.
  static void Put(HPS hps, LONG x, LONG y, char c, LONG right, LONG fg = kMenuText,
                  LONG bg = kMenuColour) {
    if (x >= right) return;
    Fill(hps, x, y, x + 1, y + 1, bg);
    const std::string_view glyph = CellGlyph(c);
    Text(hps, x, y + Descender(hps), glyph.data(), static_cast<LONG>(glyph.size()), fg);
  }
  static void Repeat(HPS hps, LONG x, LONG y, char c, LONG n) {
    const std::string_view glyph = CellGlyph(c);
    std::string buf;
    // The buffer holds at most 256 glyphs and is written repeatedly: 300 cells take one run of 256
    // and one of 44. Unlike Put, this does not clear the cells first.
    for (LONG i = 0; i < std::min<LONG>(n, 256); ++i) buf += glyph;
    while (n > 0) {
      LONG k = std::min<LONG>(n, 256);
      Text(hps, x, y + Descender(hps), buf.data(), k * static_cast<LONG>(glyph.size()), kMenuText);
      x += k;
      n -= k;
    }
  }
  static LONG Columns(const char* s, LONG n) {
    return n <= 0 ? 0 : static_cast<LONG>(text::TextColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n))));
  }
  // The bytes of s that fit in `columns` cells, whole characters.
  static LONG Fit(const char* s, LONG n, LONG columns) {
    if (n <= 0 || columns <= 0) return 0;
    return static_cast<LONG>(text::BytesWithinColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n)),
                                                      static_cast<size_t>(columns)));
  }
};

// Sizes come from CurrentLook, the look of the open display. This class is local to the unnamed
// namespace and separate from pmlook::PixelMenuLook.
class PixelMenuLook : public MenuLook {
 public:
  MenuMetrics Metrics(HPS hps) override {
    Look& look = CurrentLook();
    LONG cw = std::max<LONG>(look.CharWidth(hps), 1);
    LONG ch = std::max<LONG>(look.CharHeight(hps), 1);
    MenuMetrics m;
    // DrawMenuItem repeats these sums as its own offsets, so change both together: padding plus
    // markColumn is the cw + 6 before the text, padding plus arrowColumn the cw + 6 after the
    // accelerator, and barPadding the cw before a bar item's text.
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

  void DrawMenuBackground(HPS hps, const RECTL& r, bool actionBar) override {
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, kMenuColour);
    GpiSetColor(hps, SYSCLR_BUTTONDARK);
    if (actionBar) {
      // Lines include their end points, while the rectangle's right and top edges lie outside it,
      // hence the - 1.
      POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yBottom};
      GpiMove(hps, &a);
      GpiLine(hps, &b);
      return;
    }
    POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yTop - 1};
    GpiMove(hps, &a);
    GpiBox(hps, DRO_OUTLINE, &b, 0, 0);
  }

  void DrawMenuItem(HPS hps, const RECTL& r, const MenuItemView& item) override {
    LONG h = r.yTop - r.yBottom;
    if (item.separator) {
      GpiSetColor(hps, SYSCLR_BUTTONDARK);
      // With the separator height of 7 the line has three pixels above it and three below.
      POINTL a{r.xLeft + 2, r.yBottom + h / 2}, b{r.xRight - 3, r.yBottom + h / 2};
      GpiMove(hps, &a);
      GpiLine(hps, &b);
      return;
    }
    LONG fg = item.disabled ? kDisabledText : item.selected ? kHiliteText : kMenuText;
    LONG bg = item.selected ? kHiliteBack : kMenuColour;
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, bg);
    if (item.framed) {
      GpiSetColor(hps, fg);
      POINTL a{r.xLeft, r.yBottom}, b{r.xRight - 1, r.yTop - 1};
      GpiMove(hps, &a);
      GpiBox(hps, DRO_OUTLINE, &b, 0, 0);
    }
    Look& look = CurrentLook();
    LONG cw = std::max<LONG>(look.CharWidth(hps), 1);
    LONG ch = std::max<LONG>(look.CharHeight(hps), 1);
    // Centres the text's height in the row, then rises to the baseline: height 22, text 16 and
    // descender 4 put it 7 above the bottom.
    LONG base = r.yBottom + (h - ch) / 2 + Descender(hps);
    Shown shown(item.text, item.textLength);
    LONG x = item.actionBar ? r.xLeft + cw : r.xLeft + cw + 6;
    if (item.checked && !item.actionBar) {
      // A tick drawn with two lines.
      GpiSetColor(hps, fg);
      LONG mid = r.yBottom + h / 2;
      // For a character width of 8 the tick runs from 3 down to 5 and up to 11, short of the text
      // at 14.
      POINTL a{r.xLeft + 3, mid}, b{r.xLeft + 3 + cw / 3, mid - cw / 3},
          c{r.xLeft + 3 + cw, mid + cw / 2};
      GpiMove(hps, &a);
      GpiLine(hps, &b);
      GpiLine(hps, &c);
    }
    Text(hps, x, base, shown.text, shown.length, fg);
    if (shown.mnemonic >= 0 && shown.mnemonic < shown.length) {
      LONG ux = x + ShownWidth(hps, shown.text, static_cast<LONG>(shown.mnemonic));
      LONG uw = ShownWidth(hps, shown.text + shown.mnemonic, 1);
      GpiSetColor(hps, fg);
      // One pixel below the baseline, as y grows upwards. Disabled items get the underline too,
      // unlike in the cell look.
      POINTL a{ux, base - 1}, b{ux + uw - 1, base - 1};
      GpiMove(hps, &a);
      GpiLine(hps, &b);
    }
    if (item.accelLength > 0) {
      LONG aw = ShownWidth(hps, item.accel, item.accelLength);
      Text(hps, r.xRight - cw - 6 - aw, base, item.accel, item.accelLength, fg);
    }
    if (item.submenu && !item.actionBar) {
      GpiSetColor(hps, fg);
      LONG mid = r.yBottom + h / 2;
      LONG ax = r.xRight - cw;
      // Vertical strokes that shorten to the right form the triangle: at width 8 there are four,
      // reaching 4, 3, 2 and 1 pixels either side of the middle.
      for (LONG i = 0; i < cw / 2; ++i) {
        POINTL a{ax + i, mid - (cw / 2 - i)}, b{ax + i, mid + (cw / 2 - i)};
        GpiMove(hps, &a);
        GpiLine(hps, &b);
      }
    }
  }
};

}  // namespace

// Made on the first call and shared by all callers, which works because the class has no fields;
// callers must not delete it.
MenuLook& TheCellMenuLook() {
  static CellMenuLook look;
  return look;
}

MenuLook& ThePixelMenuLook() {
  static PixelMenuLook look;
  return look;
}
