/*
 * Keeps a grid of character cells, draws text, lines and filled rectangles into it, and reads it
 * back as text. Row 0 is the bottom row, so Render walks the rows downwards from height - 1.
 * Drawing tests each cell against the grid and the clip rectangle. A wide character fills two
 * cells, the second marked as a tail, so Put first breaks up any pair it is about to overwrite.
 * Put changes only the character and its foreground; backgrounds and attributes are set by
 * FillRect and SetCellAttributes.
 */
#include "platform/display/cell_grid.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <string_view>

#include "text/character.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace display {
namespace {

constexpr CellCharacter kHorizontalLine = U'─';
constexpr CellCharacter kVerticalLine = U'│';

// One character of UTF-8 text as a cell shows it.
CellCharacter ShownUtf8(std::string_view character) {
  // character must not be empty. A lone byte of 0x80 or more is not valid UTF-8, so it shows as
  // the replacement character.
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first < 0x80 ? text::Cp850GlyphToUnicode(first) : U'\uFFFD';
  return CellCharacterOf(character);
}

}  // namespace

// Cells that fit both sizes keep their column and row, so a grid grows or shrinks at its right and
// top edges. A side of 0 leaves no cell array at all. When memory runs out the grid becomes empty,
// 0 by 0, and the old content is lost.
bool CellGrid::Resize(int32_t new_width, int32_t new_height) {
  new_width = std::clamp(new_width, 0, kMaxSide);
  new_height = std::clamp(new_height, 0, kMaxSide);
  if (new_width == width && new_height == height) return true;
  std::unique_ptr<Cell[]> resized;
  if (new_width > 0 && new_height > 0) {
    resized.reset(new (std::nothrow) Cell[static_cast<size_t>(new_width) * new_height]);
    if (!resized) {
      cells.reset();
      width = height = 0;
      return false;
    }
    for (int32_t y = 0; y < std::min(new_height, height); ++y) {
      for (int32_t x = 0; x < std::min(new_width, width); ++x) {
        resized[static_cast<size_t>(y) * new_width + x] = cells[static_cast<size_t>(y) * width + x];
      }
    }
  }
  cells = std::move(resized);
  width = new_width;
  height = new_height;
  return true;
}

// The clip's right and top edges lie outside it: xLeft 2 and xRight 5 let columns 2, 3 and 4
// through.
bool CellGrid::Drawable(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return !clipped || (x >= clip.xLeft && x < clip.xRight && y >= clip.yBottom && y < clip.yTop);
}

// Has to run before the cell is overwritten, since it looks at the old content. On a tail it
// blanks the left half, otherwise it blanks a tail to the right. The other half is blanked even
// where the clip excludes it.
void CellGrid::Unpair(int32_t x, int32_t y) {
  Cell& cell = CellAt(x, y);
  if (cell.ch == kWideCharacterTail && x > 0) {
    CellAt(x - 1, y).ch = ' ';
  } else if (x + 1 < width && CellAt(x + 1, y).ch == kWideCharacterTail) {
    CellAt(x + 1, y).ch = ' ';
  }
}

void CellGrid::Put(int32_t x, int32_t y, CellCharacter ch, Rgb colour) {
  if (!Drawable(x, y)) return;
  Unpair(x, y);
  Cell& cell = CellAt(x, y);
  cell.ch = ch;
  cell.foreground = colour;
}

// The right and top edges are not filled: xLeft 0 and xRight 3 cover columns 0 to 2. Foregrounds
// stay as they were.
void CellGrid::FillRect(const DisplayRect& rect, Rgb colour) {
  const int32_t left = std::max(rect.xLeft, 0), right = std::min(rect.xRight, width);
  const int32_t bottom = std::max(rect.yBottom, 0), top = std::min(rect.yTop, height);
  for (int32_t y = bottom; y < top; ++y) {
    for (int32_t x = left; x < right; ++x) {
      if (!Drawable(x, y)) continue;
      if (x == left || x == right - 1) Unpair(x, y);
      Cell& cell = CellAt(x, y);
      cell.ch = ' ';
      cell.attributes = 0;
      cell.background = colour;
    }
  }
}

void CellGrid::Line(DisplayPoint from, DisplayPoint to, Rgb colour) {
  if (from.y == to.y) {
    // Both end points are drawn. Cutting the range to -1..width, whose two ends Put drops, limits
    // a very long line to width + 2 steps.
    const int32_t left = std::max(std::min(from.x, to.x), -1), right = std::min(std::max(from.x, to.x), width);
    for (int32_t x = left; x <= right; ++x) Put(x, from.y, kHorizontalLine, colour);
    return;
  }
  if (from.x == to.x) {
    const int32_t bottom = std::max(std::min(from.y, to.y), -1), top = std::min(std::max(from.y, to.y), height);
    for (int32_t y = bottom; y <= top; ++y) Put(from.x, y, kVerticalLine, colour);
    return;
  }
  // A slanted line has no box-drawing character; steps of '/' or '\' show it.
  const CellCharacter ch = ((to.x > from.x) == (to.y > from.y)) ? '/' : '\\';
  // dy is kept negative, so error weighs the two directions against each other. From (0,0) to
  // (2,1), dx is 2, dy is -1 and error starts at 1; the cells drawn are (0,0), (1,1) and (2,1). 64
  // bits hold the distance between any two 32-bit coordinates.
  const int64_t dx = std::llabs(int64_t{to.x} - from.x), dy = -std::llabs(int64_t{to.y} - from.y);
  const int32_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int64_t error = dx + dy;
  DisplayPoint p = from;
  // Bounded, so a wild line costs little; slanted lines in a cell look are short.
  for (int64_t steps = 0; steps <= dx - dy && steps <= 4 * int64_t{kMaxSide}; ++steps) {
    Put(p.x, p.y, ch, colour);
    if (p.x == to.x && p.y == to.y) break;
    // Taken once, because both tests need the error from before this step and the first one
    // changes it.
    const int64_t doubled = 2 * error;
    if (doubled >= dy) error += dy, p.x += sx;
    if (doubled <= dx) error += dx, p.y += sy;
  }
}

// Columns left of 0 are counted but not drawn, so text that starts off the grid still lands in the
// right place. The column is 64 bits wide, so adding to a large x cannot overflow. In code page
// 850 each byte takes one column.
void CellGrid::TextRun(int32_t x, int32_t y, const char* bytes, size_t length, const DisplayFont& font,
                       Rgb colour) {
  (void)font;
  if (bytes == nullptr || y < 0 || y >= height) return;
  const std::string_view text(bytes, length);
  if (!text::RunIsUtf8()) {
    for (size_t i = 0; i < length; ++i) {
      const int64_t column = int64_t{x} + static_cast<int64_t>(i);
      if (column >= width) break;
      if (column >= 0) {
        Put(static_cast<int32_t>(column), y, text::Cp850GlyphToUnicode(static_cast<uint8_t>(text[i])), colour);
      }
    }
    return;
  }
  int64_t column = x;
  for (size_t pos = 0; pos < text.size() && column < width;) {
    const size_t n = text::CharacterLength(text::CodePage::kUtf8, text, pos);
    const std::string_view character = text.substr(pos, n);
    pos += n;
    // A single byte, even a control code, takes one column; only longer characters have their
    // width looked up.
    const int columns = n == 1 ? 1 : text::CharacterColumns(text::CodePage::kUtf8, character);
    if (columns == 0) {
      // A mark without a base joins the character drawn before it in this run.
      if (column > x && column - 1 >= 0 && column - 1 < width && Drawable(static_cast<int32_t>(column - 1), y)) {
        Cell& before = CellAt(static_cast<int32_t>(column - 1), y);
        // After a wide character in columns 4 and 5, column is 6 and cell 5 is the tail, so the
        // mark has to go to cell 4.
        const int32_t base_x = before.ch == kWideCharacterTail && column >= 2 ? static_cast<int32_t>(column - 2)
                                                                             : static_cast<int32_t>(column - 1);
        Cell& base = CellAt(base_x, y);
        std::string joined;
        AppendCellCharacter(joined, base.ch);
        joined += character;
        // The old text and the mark become one cell value. column does not advance, so further
        // marks join the same cell.
        base.ch = CellCharacterOf(joined);
      }
      continue;
    }
    if (column >= 0) {
      const auto at = static_cast<int32_t>(column);
      if (columns == 2 && (at + 1 >= width || !Drawable(at + 1, y) || !Drawable(at, y))) {
        // Half a wide character cannot be shown: a blank stands for it.
        Put(at, y, ' ', colour);
        if (at + 1 < width) Put(at + 1, y, ' ', colour);
      } else {
        Put(at, y, ShownUtf8(character), colour);
        if (columns == 2) {
          // This Put sets the colour and breaks up an old wide character starting here. The tail
          // is stored last and directly, because a later Put on either cell would split the new
          // pair.
          Put(at + 1, y, ' ', colour);
          CellAt(at + 1, y).ch = kWideCharacterTail;
        }
      }
    } else if (columns == 2 && column == -1) {
      // The left half would be in column -1, so the right half in column 0 becomes a blank.
      Put(0, y, ' ', colour);
    }
    column += columns;
  }
}

// Replaces the previous clip; the two are not intersected. The rectangle may reach past the grid,
// as Drawable tests the grid's bounds separately.
void CellGrid::SetClip(const DisplayRect& rect) {
  clipped = true;
  clip = rect;
}

void CellGrid::ResetClip() { clipped = false; }

// FillRect resets attributes to 0, so they have to be set after the background is filled; Put
// leaves them alone.
void CellGrid::SetCellAttributes(const DisplayRect& rect, uint8_t attributes) {
  const int32_t left = std::max(rect.xLeft, 0), right = std::min(rect.xRight, width);
  const int32_t bottom = std::max(rect.yBottom, 0), top = std::min(rect.yTop, height);
  for (int32_t y = bottom; y < top; ++y) {
    for (int32_t x = left; x < right; ++x) {
      if (Drawable(x, y)) cells[static_cast<size_t>(y) * width + x].attributes = attributes;
    }
  }
}

void CellGrid::SetCursor(DisplayPoint cell) {
  cursorVisible = true;
  cursor = cell;
}

void CellGrid::HideCursor() { cursorVisible = false; }

// The pointer is good until a Resize changes the size, which replaces the array.
const Cell* CellGrid::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  return &cells[static_cast<size_t>(y) * width + x];
}

// Blanks and zero cells are dropped from the end only: 'a', ' ', 'b', ' ', 0 gives "a b". A wide
// character's tail adds nothing, so positions in the text need not match columns.
std::string CellGrid::RowText(int32_t y) const {
  std::string row;
  if (y < 0 || y >= height) return row;
  int32_t end = width;
  while (end > 0 && (cells[static_cast<size_t>(y) * width + end - 1].ch == ' ' ||
                     cells[static_cast<size_t>(y) * width + end - 1].ch == 0)) {
    --end;
  }
  for (int32_t x = 0; x < end; ++x) AppendCellCharacter(row, cells[static_cast<size_t>(y) * width + x].ch);
  return row;
}

// An empty row still gives its newline, so the text has exactly height lines.
std::string CellGrid::Render() const {
  std::string text;
  for (int32_t y = height - 1; y >= 0; --y) {
    text += RowText(y);
    text += '\n';
  }
  return text;
}

}  // namespace display
