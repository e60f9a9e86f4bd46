#pragma once
// What the cell look draws with: code page 850's box-drawing graphics (as
// text one byte in 850 and their UTF-8 in a UTF-8 run), cell attributes,
// texts written within a column, and a control label as shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pm/pm.h"

namespace pmlook {

// Graphics of code page 850.
inline constexpr char kHorz = '\xC4';
inline constexpr char kVert = '\xB3';
inline constexpr char kTopLeft = '\xDA';
inline constexpr char kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0';
inline constexpr char kBottomRight = '\xD9';
inline constexpr char kTeeLeft = '\xC3';
inline constexpr char kTeeRight = '\xB4';
inline constexpr char kDoubleHorz = '\xCD';
inline constexpr char kDoubleVert = '\xBA';
inline constexpr char kDoubleTopLeft = '\xC9';
inline constexpr char kDoubleTopRight = '\xBB';
inline constexpr char kDoubleBottomLeft = '\xC8';
inline constexpr char kDoubleBottomRight = '\xBC';
inline constexpr char kLightShade = '\xB0';
inline constexpr char kFullBlock = '\xDB';
inline constexpr char kSquare = '\xFE';
inline constexpr char kPointer = '\xAF';  // the guillemet

// One of code page 850's graphics as text of the run's code page.
std::string_view CellGlyph(char cp850);

// Cell attributes (reverse for focus and selection, underline for the
// mnemonic, bold for the default button) on cells [x0, x1) of row y. Colours
// alone do not show on every terminal.
void MarkCells(HPS hps, LONG x0, LONG y, LONG x1, uint8_t attributes);

// The row a one-line control draws on: the middle one, the upper of two.
inline LONG MiddleRow(const RECTL& r) { return r.yBottom + (r.yTop - r.yBottom) / 2; }

// Display columns of n bytes of text.
LONG Columns(const char* s, LONG n);

// The bytes of s that fit in `columns` cells, whole characters.
LONG FittingBytes(const char* s, LONG n, LONG columns);

// Writes n bytes on row y from column x, whole characters cut at column
// `right`, on a background of bg; returns the columns written.
LONG Put(HPS hps, LONG x, LONG y, const char* s, LONG n, LONG fg, LONG bg, LONG right);

// One graphic, and n of one graphic in a row.
void PutGlyph(HPS hps, LONG x, LONG y, char cp850, LONG fg, LONG bg, LONG right);
void PutRepeat(HPS hps, LONG x, LONG y, char cp850, LONG n, LONG fg, LONG bg);

// n of one graphic in a row, as text over what is there.
std::string RepeatedGlyph(char cp850, LONG n);

// A three-cell mark whose middle is a graphic: "[■]".
std::string Marked(char open, char graphic, char close);

// A box of single or double lines on the edge cells of r.
void Box(HPS hps, const RECTL& r, bool doubleLine, LONG fg, LONG bg);

// A control text as shown (tildes removed), in a buffer long enough for any
// line drawn, and the place of its mnemonic letter. A character cut at the
// end of the buffer is left out.
struct ShownLabel {
  char text[512];
  LONG length = 0;
  long mnemonic = -1;  // shown index (byte) of the mnemonic character
  LONG columns = 0;
  explicit ShownLabel(const char* raw);
  // The first n bytes of raw.
  ShownLabel(const char* raw, LONG n);
};

// A label drawn from x on row y: the whole of it with `base`, its mnemonic
// letter underlined as well.
void MarkLabel(HPS hps, const ShownLabel& shown, LONG x, LONG y, LONG right, uint8_t base);

}  // namespace pmlook
