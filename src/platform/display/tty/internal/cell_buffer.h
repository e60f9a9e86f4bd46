#pragma once
// A grid of character cells in a terminal's order (rows top down), and the
// diff of two grids that tells which cells must be sent to the terminal again.
#include <cstdint>
#include <vector>

#include "platform/display/cell_grid.h"

namespace tty {

// Stands for the terminal's own foreground or background colour.
constexpr display::Rgb kDefaultColour = 0xFF000000u;

// A cell nothing was drawn on: the terminal's own colours.
constexpr display::Cell kBlankCell{' ', 0, kDefaultColour, kDefaultColour};

inline bool SameCell(const display::Cell& a, const display::Cell& b) {
  return a.ch == b.ch && a.attributes == b.attributes && a.foreground == b.foreground &&
         a.background == b.background;
}

class CellBuffer {
 public:
  CellBuffer() = default;
  CellBuffer(int width, int height) { Resize(width, height); }

  // Keeps the cells that still fit; new cells are blank.
  void Resize(int width, int height);
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width_ && row < height_;
  }
  display::Cell& At(int column, int row) { return cells_[static_cast<size_t>(row) * width_ + column]; }
  const display::Cell& At(int column, int row) const {
    return cells_[static_cast<size_t>(row) * width_ + column];
  }

  // Copies a rectangle of a surface's canvas (its coordinates, bottom-up),
  // sizing this buffer to the canvas first; the cursor comes along.
  void CopyFrom(const display::CellGrid& grid, const display::DisplayRect& rect);

  // The text cursor, top-down; shown only when cursor_visible.
  bool cursor_visible = false;
  int cursor_column = 0;
  int cursor_row = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<display::Cell> cells_;
};

// Changed cells of one row: columns [column, column + length).
struct CellRun {
  int row = 0;
  int column = 0;
  int length = 0;
};

inline bool operator==(const CellRun& a, const CellRun& b) {
  return a.row == b.row && a.column == b.column && a.length == b.length;
}

// The runs of cells that differ between before and after, row by row, left to
// right. Grids of different sizes differ everywhere: every row of after is
// one run.
std::vector<CellRun> DiffCells(const CellBuffer& before, const CellBuffer& after);

}  // namespace tty
