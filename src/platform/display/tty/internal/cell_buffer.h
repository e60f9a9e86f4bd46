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
  CellBuffer(int columns, int rows) { Resize(columns, rows); }

  // Keeps the cells that still fit; new cells are blank.
  void Resize(int new_width, int new_height);
  void Clear();

  int Width() const { return width; }
  int Height() const { return height; }
  bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width && row < height;
  }
  display::Cell& At(int column, int row) { return cells[static_cast<size_t>(row) * width + column]; }
  const display::Cell& At(int column, int row) const {
    return cells[static_cast<size_t>(row) * width + column];
  }

  // Copies a rectangle of a surface's canvas (its coordinates, bottom-up),
  // sizing this buffer to the canvas first; the cursor comes along.
  void CopyFrom(const display::CellGrid& grid, const display::DisplayRect& rect);

  // The text cursor, top-down; shown only when cursor_visible.
  bool cursorVisible = false;
  int cursorColumn = 0;
  int cursorRow = 0;

 private:
  int width = 0;
  int height = 0;
  std::vector<display::Cell> cells;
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
