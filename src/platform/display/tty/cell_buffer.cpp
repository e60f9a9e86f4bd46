/*
 * Stores screen cells row by row and converts a canvas, whose y grows upwards, into that layout.
 * CopyFrom sizes the buffer to the canvas before copying, and DiffCells then compares two such
 * buffers to find the stretches that changed.
 */
#include "internal/cell_buffer.h"

#include <algorithm>

namespace tty {

using display::DisplayRect;

void CellBuffer::Resize(int new_width, int new_height) {
  new_width = std::max(new_width, 0);
  new_height = std::max(new_height, 0);
  if (new_width == width && new_height == height) return;
  // At still indexes with the old width, so the new vector is filled completely before width and
  // height change.
  std::vector<display::Cell> resized(static_cast<size_t>(new_width) * new_height, kBlankCell);
  int keep_w = std::min(new_width, width);
  int keep_h = std::min(new_height, height);
  for (int r = 0; r < keep_h; ++r)
    for (int c = 0; c < keep_w; ++c) resized[static_cast<size_t>(r) * new_width + c] = At(c, r);
  cells.swap(resized);
  width = new_width;
  height = new_height;
  // A cursor cut off by shrinking is hidden, but its position is kept.
  if (!Contains(cursorColumn, cursorRow)) cursorVisible = false;
}

void CellBuffer::Clear() { std::fill(cells.begin(), cells.end(), kBlankCell); }

void CellBuffer::CopyFrom(const display::CellGrid& grid, const DisplayRect& rect) {
  display::DisplaySize size = grid.Size();
  Resize(size.cx, size.cy);
  int x0 = std::max(rect.xLeft, 0), x1 = std::min(rect.xRight, size.cx);
  int y0 = std::max(rect.yBottom, 0), y1 = std::min(rect.yTop, size.cy);
  // Rows flip here: on a canvas 25 high, y 0 lands in row 24. Cells outside the clipped rectangle
  // keep their contents.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) At(x, size.cy - 1 - y) = *grid.At(x, y);
  display::DisplayPoint cursor = grid.Cursor();
  cursorVisible = grid.CursorVisible() && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.cx &&
                   cursor.y < size.cy;
  cursorColumn = cursor.x;
  cursorRow = size.cy - 1 - cursor.y;
}

std::vector<CellRun> DiffCells(const CellBuffer& before, const CellBuffer& after) {
  std::vector<CellRun> runs;
  bool all = before.Width() != after.Width() || before.Height() != after.Height();
  for (int r = 0; r < after.Height(); ++r) {
    // Taken before any comparison, because before.At could index outside a smaller grid.
    if (all) {
      if (after.Width() > 0) runs.push_back({r, 0, after.Width()});
      continue;
    }
    int c = 0;
    while (c < after.Width()) {
      if (SameCell(before.At(c, r), after.At(c, r))) {
        ++c;
        continue;
      }
      int start = c;
      while (c < after.Width() && !SameCell(before.At(c, r), after.At(c, r))) ++c;
      runs.push_back({r, start, c - start});
    }
  }
  return runs;
}

}  // namespace tty
