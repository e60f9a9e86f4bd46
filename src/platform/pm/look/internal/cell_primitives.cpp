/*
 * Turns graphics, texts and control labels into writes on single cells, in either code page 850 or
 * UTF-8. Graphics are looked up by their 850 byte and then go the same way as ordinary text,
 * through Put, which cuts to whole characters, fills the background and draws. Lengths are in
 * bytes and positions in display columns, so the measuring functions stand between the two
 * throughout. Attributes such as reverse and underline bypass the text calls and are set on the
 * canvas directly. A label is first reduced to its shown form, which records where its mnemonic
 * is, and is marked from that.
 */
#include "internal/cell_primitives.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "internal/drawing.h"
#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/look/mnemonic_text.h"
#include "text/character.h"
#include "text/code_page.h"
#include "text/column_fit.h"
#include "text/cp850.h"

namespace pmlook {

namespace {

// Holds both forms of all 256 graphics, so that a lookup can hand out a view without building a
// string.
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
  // Built on the first call and kept until the program ends, so the views returned stay valid.
  static const GlyphTable table;
  // Where char is signed, a graphic such as '\xC4' is negative and would index before the array
  // without this cast.
  const auto byte = static_cast<unsigned char>(cp850);
  return text::RunIsUtf8() ? table.utf8[byte] : table.cp850[byte];
}

void MarkCells(HPS hps, LONG x0, LONG y, LONG x1, uint8_t attributes) {
  if (x1 <= x0) return;
  pmcore::CanvasTarget t;
  if (!pmcore::BeginCanvasDrawing(hps, &t)) return;
  RECTL r{x0, y, x1, y + 1};
  // The canvas counts from its own origin, so the rectangle is shifted for this call;
  // EndCanvasDrawing gets the unshifted one.
  t.canvas->SetCellAttributes(
      display::DisplayRect{r.xLeft + t.origin.x, r.yBottom + t.origin.y, r.xRight + t.origin.x, r.yTop + t.origin.y},
      attributes);
  pmcore::EndCanvasDrawing(hps, r);
}

LONG Columns(const char* s, LONG n) {
  if (n <= 0) return 0;
  return static_cast<LONG>(text::TextColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n))));
}

LONG FittingBytes(const char* s, LONG n, LONG columns) {
  // Must come before the casts below, since a negative count would turn into a huge size_t.
  if (n <= 0 || columns <= 0) return 0;
  return static_cast<LONG>(text::BytesWithinColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n)),
                                                    static_cast<size_t>(columns)));
}

LONG Put(HPS hps, LONG x, LONG y, const char* s, LONG n, LONG fg, LONG bg, LONG right) {
  // Also keeps right - x positive for the cast below.
  if (n <= 0 || x >= right) return 0;
  size_t columns = 0;
  // Yields both the bytes that fit and the columns they take: "abcdef" at x 5 with right at 8
  // gives 3 and 3, so cells 5 to 7 are filled and 3 is returned. Bytes are 0 when even the first
  // character is too wide.
  const size_t bytes = text::BytesWithinColumns(text::RunCodePage(), std::string_view(s, static_cast<size_t>(n)),
                                                static_cast<size_t>(right - x), &columns);
  if (bytes == 0) return 0;
  Fill(hps, x, y, x + static_cast<LONG>(columns), y + 1, bg);
  Text(hps, x, y + Descender(hps), s, static_cast<LONG>(bytes), fg);
  return static_cast<LONG>(columns);
}

void PutGlyph(HPS hps, LONG x, LONG y, char cp850, LONG fg, LONG bg, LONG right) {
  const std::string_view glyph = CellGlyph(cp850);
  Put(hps, x, y, glyph.data(), static_cast<LONG>(glyph.size()), fg, bg, right);
}

std::string RepeatedGlyph(char cp850, LONG n) {
  const std::string_view glyph = CellGlyph(cp850);
  std::string row;
  for (LONG i = 0; i < n; ++i) row += glyph;
  return row;
}

void PutRepeat(HPS hps, LONG x, LONG y, char cp850, LONG n, LONG fg, LONG bg) {
  if (n <= 0) return;
  const LONG glyphBytes = static_cast<LONG>(CellGlyph(cp850).size());
  const std::string buf = RepeatedGlyph(cp850, std::min<LONG>(n, 256));
  while (n > 0) {
    LONG k = std::min<LONG>(n, 256);
    // The limit x + k is the end of this piece, so the caller must make sure that n cells are
    // really free.
    Put(hps, x, y, buf.data(), k * glyphBytes, fg, bg, x + k);
    x += k;
    n -= k;
  }
}

std::string Marked(char open, char graphic, char close) {
  return std::string(1, open) + std::string(CellGlyph(graphic)) + std::string(1, close);
}

void Box(HPS hps, const RECTL& r, bool doubleLine, LONG fg, LONG bg) {
  LONG w = Width(r), h = Height(r);
  if (w < 2 || h < 2) return;
  char hz = doubleLine ? kDoubleHorz : kHorz;
  char vt = doubleLine ? kDoubleVert : kVert;
  LONG top = r.yTop - 1, bottom = r.yBottom;
  char tl = doubleLine ? kDoubleTopLeft : kTopLeft;
  char tr = doubleLine ? kDoubleTopRight : kTopRight;
  char bl = doubleLine ? kDoubleBottomLeft : kBottomLeft;
  char br = doubleLine ? kDoubleBottomRight : kBottomRight;
  PutGlyph(hps, r.xLeft, top, tl, fg, bg, r.xRight);
  PutRepeat(hps, r.xLeft + 1, top, hz, w - 2, fg, bg);
  PutGlyph(hps, r.xRight - 1, top, tr, fg, bg, r.xRight);
  // The sides leave out the top and bottom rows, which belong to the corners; a box two rows high
  // has no sides.
  for (LONG y = bottom + 1; y < top; ++y) {
    PutGlyph(hps, r.xLeft, y, vt, fg, bg, r.xRight);
    PutGlyph(hps, r.xRight - 1, y, vt, fg, bg, r.xRight);
  }
  PutGlyph(hps, r.xLeft, bottom, bl, fg, bg, r.xRight);
  PutRepeat(hps, r.xLeft + 1, bottom, hz, w - 2, fg, bg);
  PutGlyph(hps, r.xRight - 1, bottom, br, fg, bg, r.xRight);
}

namespace {
// Room past what a label keeps, so that the character the end of its buffer
// falls in can be seen whole and left out.
constexpr size_t kLookahead = 64;
}  // namespace

ShownLabel::ShownLabel(const char* raw) {
  char scratch[sizeof text + kLookahead];
  const size_t n = ShownText(raw, scratch, sizeof scratch, &mnemonic);
  const std::string_view seen(scratch, std::min(n, sizeof scratch - 1));
  // A text that fits is kept whole. Otherwise the cut moves back from byte 511 to the start of the
  // character there: if a two-byte character takes bytes 510 and 511, 510 bytes are kept. The last
  // place is for the NUL.
  const size_t kept = n < sizeof text ? n : text::CharacterStartAtOrBefore(text::RunCodePage(), seen, sizeof text - 1);
  std::memcpy(text, scratch, kept);
  text[kept] = '\0';
  length = static_cast<LONG>(kept);
  // A mnemonic in the part cut off no longer has a letter to underline.
  if (mnemonic >= length) mnemonic = -1;
  columns = Columns(text, length);
}

namespace {
// The first n bytes of raw, NUL-terminated, as many as a shown label reads.
struct Prefix {
  char bytes[sizeof ShownLabel::text + kLookahead];
  Prefix(const char* raw, LONG n) {
    // raw need not be NUL-terminated, but must have the bytes copied here readable. A negative n
    // gives an empty string.
    const LONG k = std::clamp<LONG>(n, 0, sizeof bytes - 1);
    std::memcpy(bytes, raw, static_cast<size_t>(k));
    bytes[k] = '\0';
  }
};
}  // namespace

// The temporary lives until the other constructor returns, which is long enough because that one
// copies the text into its own buffer.
ShownLabel::ShownLabel(const char* raw, LONG n) : ShownLabel(Prefix(raw, n).bytes) {}

void MarkLabel(HPS hps, const ShownLabel& shown, LONG x, LONG y, LONG right, uint8_t base) {
  // n is the number of label cells left of the limit, and bounds both the base marking and the
  // underline.
  LONG n = std::min(shown.columns, right - x);
  if (base) MarkCells(hps, x, y, x + n, base);
  if (shown.mnemonic < 0) return;
  const LONG at = Columns(shown.text, shown.mnemonic);
  const std::string_view rest(shown.text + shown.mnemonic, static_cast<size_t>(shown.length - shown.mnemonic));
  const LONG width = std::max<LONG>(
      1, text::CharacterColumns(text::RunCodePage(),
                                rest.substr(0, text::CharacterLength(text::RunCodePage(), rest, 0))));
  // The letter is underlined only if all of it is visible: with 5 cells of room, a letter at
  // column 4 is marked and one at column 5 is not. base is repeated so that both attributes are
  // asked for.
  if (at + width <= n) MarkCells(hps, x + at, y, x + at + width, base | display::kCellUnderline);
}

}  // namespace pmlook
