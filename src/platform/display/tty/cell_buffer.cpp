#include "internal/cell_buffer.h"

#include <algorithm>

namespace tty {

using display::DisplayRect;

void CellBuffer::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<display::Cell> cells(static_cast<size_t>(width) * height, kBlankCell);
  int keep_w = std::min(width, width_);
  int keep_h = std::min(height, height_);
  for (int r = 0; r < keep_h; ++r)
    for (int c = 0; c < keep_w; ++c) cells[static_cast<size_t>(r) * width + c] = At(c, r);
  cells_.swap(cells);
  width_ = width;
  height_ = height;
  if (!Contains(cursor_column, cursor_row)) cursor_visible = false;
}

void CellBuffer::Clear() { std::fill(cells_.begin(), cells_.end(), kBlankCell); }

void CellBuffer::CopyFrom(const display::CellGrid& grid, const DisplayRect& rect) {
  display::DisplaySize size = grid.Size();
  Resize(size.cx, size.cy);
  int x0 = std::max(rect.x_left, 0), x1 = std::min(rect.x_right, size.cx);
  int y0 = std::max(rect.y_bottom, 0), y1 = std::min(rect.y_top, size.cy);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) At(x, size.cy - 1 - y) = *grid.At(x, y);
  display::DisplayPoint cursor = grid.cursor();
  cursor_visible = grid.cursor_visible() && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.cx &&
                   cursor.y < size.cy;
  cursor_column = cursor.x;
  cursor_row = size.cy - 1 - cursor.y;
}

std::vector<CellRun> DiffCells(const CellBuffer& before, const CellBuffer& after) {
  std::vector<CellRun> runs;
  bool all = before.width() != after.width() || before.height() != after.height();
  for (int r = 0; r < after.height(); ++r) {
    if (all) {
      if (after.width() > 0) runs.push_back({r, 0, after.width()});
      continue;
    }
    int c = 0;
    while (c < after.width()) {
      if (SameCell(before.At(c, r), after.At(c, r))) {
        ++c;
        continue;
      }
      int start = c;
      while (c < after.width() && !SameCell(before.At(c, r), after.At(c, r))) ++c;
      runs.push_back({r, start, c - start});
    }
  }
  return runs;
}

}  // namespace tty
