#pragma once
// An in-memory grid of character cells: the canvas of one headless surface.
// Row 0 is the bottom row (y counts upwards, as everywhere in the window
// system); the text rendering lists rows from the top.
//
// Text comes in the run's code page and is shown as a terminal shows it: one
// cell a character, two for a wide one (its right cell the tail), none for a
// combining mark, which joins the character before it. Code page 850's
// control bytes show as its graphics.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/driver.h"
#include "platform/display/cell_character.h"

namespace display {

struct Cell {
  CellCharacter ch = ' ';
  uint8_t attributes = 0;  // kCell*
  Rgb foreground = 0x000000;
  Rgb background = 0xFFFFFF;
};

class CellGrid : public Canvas {
 public:
  // Sides past this are cut, so a wild rectangle cannot exhaust memory.
  static constexpr int32_t kMaxSide = 4096;

  CellGrid() = default;
  // False when the cells could not be had; the grid is then empty (0 x 0).
  // The part that both sizes share keeps its cells, anchored bottom-left.
  bool Resize(int32_t new_width, int32_t new_height);

  DisplaySize Size() const override { return {width, height}; }
  void FillRect(const DisplayRect& rect, Rgb colour) override;
  void Line(DisplayPoint from, DisplayPoint to, Rgb colour) override;
  void TextRun(int32_t x, int32_t y, const char* bytes, size_t length, const DisplayFont& font,
               Rgb colour) override;
  void SetClip(const DisplayRect& rect) override;
  void ResetClip() override;
  void SetCellAttributes(const DisplayRect& cells, uint8_t attributes) override;
  void SetCursor(DisplayPoint cell) override;
  void HideCursor() override;

  // The cell at (x, y), or nullptr outside the grid.
  const Cell* At(int32_t x, int32_t y) const;
  bool CursorVisible() const { return cursorVisible; }
  DisplayPoint Cursor() const { return cursor; }

  // Row y (from the bottom) as UTF-8, trailing blanks dropped.
  std::string RowText(int32_t y) const;
  // Every row from the top, each ending in '\n'.
  std::string Render() const;

 private:
  bool Drawable(int32_t x, int32_t y) const;
  Cell& CellAt(int32_t x, int32_t y) { return cells[static_cast<size_t>(y) * width + x]; }
  // A wide character losing one of its halves loses the other too.
  void Unpair(int32_t x, int32_t y);
  void Put(int32_t x, int32_t y, CellCharacter ch, Rgb colour);

  std::unique_ptr<Cell[]> cells;
  int32_t width = 0;
  int32_t height = 0;
  bool clipped = false;
  DisplayRect clip;
  bool cursorVisible = false;
  DisplayPoint cursor;
};

}  // namespace display
