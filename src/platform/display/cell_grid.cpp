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
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first < 0x80 ? text::Cp850GlyphToUnicode(first) : U'\uFFFD';
  return CellCharacterOf(character);
}

}  // namespace

bool CellGrid::Resize(int32_t width, int32_t height) {
  width = std::clamp(width, 0, kMaxSide);
  height = std::clamp(height, 0, kMaxSide);
  if (width == width_ && height == height_) return true;
  std::unique_ptr<Cell[]> cells;
  if (width > 0 && height > 0) {
    cells.reset(new (std::nothrow) Cell[static_cast<size_t>(width) * height]);
    if (!cells) {
      cells_.reset();
      width_ = height_ = 0;
      return false;
    }
    for (int32_t y = 0; y < std::min(height, height_); ++y) {
      for (int32_t x = 0; x < std::min(width, width_); ++x) {
        cells[static_cast<size_t>(y) * width + x] = cells_[static_cast<size_t>(y) * width_ + x];
      }
    }
  }
  cells_ = std::move(cells);
  width_ = width;
  height_ = height;
  return true;
}

bool CellGrid::Drawable(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return !clipped_ || (x >= clip_.x_left && x < clip_.x_right && y >= clip_.y_bottom && y < clip_.y_top);
}

void CellGrid::Unpair(int32_t x, int32_t y) {
  Cell& cell = CellAt(x, y);
  if (cell.ch == kWideCharacterTail && x > 0) {
    CellAt(x - 1, y).ch = ' ';
  } else if (x + 1 < width_ && CellAt(x + 1, y).ch == kWideCharacterTail) {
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

void CellGrid::FillRect(const DisplayRect& rect, Rgb colour) {
  const int32_t left = std::max(rect.x_left, 0), right = std::min(rect.x_right, width_);
  const int32_t bottom = std::max(rect.y_bottom, 0), top = std::min(rect.y_top, height_);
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
    const int32_t left = std::max(std::min(from.x, to.x), -1), right = std::min(std::max(from.x, to.x), width_);
    for (int32_t x = left; x <= right; ++x) Put(x, from.y, kHorizontalLine, colour);
    return;
  }
  if (from.x == to.x) {
    const int32_t bottom = std::max(std::min(from.y, to.y), -1), top = std::min(std::max(from.y, to.y), height_);
    for (int32_t y = bottom; y <= top; ++y) Put(from.x, y, kVerticalLine, colour);
    return;
  }
  // A slanted line has no box-drawing character; steps of '/' or '\' show it.
  const CellCharacter ch = ((to.x > from.x) == (to.y > from.y)) ? '/' : '\\';
  const int64_t dx = std::llabs(int64_t{to.x} - from.x), dy = -std::llabs(int64_t{to.y} - from.y);
  const int32_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int64_t error = dx + dy;
  DisplayPoint p = from;
  // Bounded, so a wild line costs little; slanted lines in a cell look are short.
  for (int64_t steps = 0; steps <= dx - dy && steps <= 4 * int64_t{kMaxSide}; ++steps) {
    Put(p.x, p.y, ch, colour);
    if (p.x == to.x && p.y == to.y) break;
    const int64_t doubled = 2 * error;
    if (doubled >= dy) error += dy, p.x += sx;
    if (doubled <= dx) error += dx, p.y += sy;
  }
}

void CellGrid::TextRun(int32_t x, int32_t y, const char* bytes, size_t length, const DisplayFont& font,
                       Rgb colour) {
  (void)font;
  if (bytes == nullptr || y < 0 || y >= height_) return;
  const std::string_view text(bytes, length);
  if (!text::RunIsUtf8()) {
    for (size_t i = 0; i < length; ++i) {
      const int64_t column = int64_t{x} + static_cast<int64_t>(i);
      if (column >= width_) break;
      if (column >= 0) {
        Put(static_cast<int32_t>(column), y, text::Cp850GlyphToUnicode(static_cast<uint8_t>(text[i])), colour);
      }
    }
    return;
  }
  int64_t column = x;
  for (size_t pos = 0; pos < text.size() && column < width_;) {
    const size_t n = text::CharacterLength(text::CodePage::kUtf8, text, pos);
    const std::string_view character = text.substr(pos, n);
    pos += n;
    const int columns = n == 1 ? 1 : text::CharacterColumns(text::CodePage::kUtf8, character);
    if (columns == 0) {
      // A mark without a base joins the character drawn before it in this run.
      if (column > x && column - 1 >= 0 && column - 1 < width_ && Drawable(static_cast<int32_t>(column - 1), y)) {
        Cell& before = CellAt(static_cast<int32_t>(column - 1), y);
        const int32_t base_x = before.ch == kWideCharacterTail && column >= 2 ? static_cast<int32_t>(column - 2)
                                                                             : static_cast<int32_t>(column - 1);
        Cell& base = CellAt(base_x, y);
        std::string joined;
        AppendCellCharacter(joined, base.ch);
        joined += character;
        base.ch = CellCharacterOf(joined);
      }
      continue;
    }
    if (column >= 0) {
      const auto at = static_cast<int32_t>(column);
      if (columns == 2 && (at + 1 >= width_ || !Drawable(at + 1, y) || !Drawable(at, y))) {
        // Half a wide character cannot be shown: a blank stands for it.
        Put(at, y, ' ', colour);
        if (at + 1 < width_) Put(at + 1, y, ' ', colour);
      } else {
        Put(at, y, ShownUtf8(character), colour);
        if (columns == 2) {
          Put(at + 1, y, ' ', colour);
          CellAt(at + 1, y).ch = kWideCharacterTail;
        }
      }
    } else if (columns == 2 && column == -1) {
      Put(0, y, ' ', colour);
    }
    column += columns;
  }
}

void CellGrid::SetClip(const DisplayRect& rect) {
  clipped_ = true;
  clip_ = rect;
}

void CellGrid::ResetClip() { clipped_ = false; }

void CellGrid::SetCellAttributes(const DisplayRect& rect, uint8_t attributes) {
  const int32_t left = std::max(rect.x_left, 0), right = std::min(rect.x_right, width_);
  const int32_t bottom = std::max(rect.y_bottom, 0), top = std::min(rect.y_top, height_);
  for (int32_t y = bottom; y < top; ++y) {
    for (int32_t x = left; x < right; ++x) {
      if (Drawable(x, y)) cells_[static_cast<size_t>(y) * width_ + x].attributes = attributes;
    }
  }
}

void CellGrid::SetCursor(DisplayPoint cell) {
  cursor_visible_ = true;
  cursor_ = cell;
}

void CellGrid::HideCursor() { cursor_visible_ = false; }

const Cell* CellGrid::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return &cells_[static_cast<size_t>(y) * width_ + x];
}

std::string CellGrid::RowText(int32_t y) const {
  std::string row;
  if (y < 0 || y >= height_) return row;
  int32_t end = width_;
  while (end > 0 && (cells_[static_cast<size_t>(y) * width_ + end - 1].ch == ' ' ||
                     cells_[static_cast<size_t>(y) * width_ + end - 1].ch == 0)) {
    --end;
  }
  for (int32_t x = 0; x < end; ++x) AppendCellCharacter(row, cells_[static_cast<size_t>(y) * width_ + x].ch);
  return row;
}

std::string CellGrid::Render() const {
  std::string text;
  for (int32_t y = height_ - 1; y >= 0; --y) {
    text += RowText(y);
    text += '\n';
  }
  return text;
}

}  // namespace display
