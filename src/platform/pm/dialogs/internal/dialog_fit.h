#pragma once
// Fitting a dialog into a narrow cell screen. A template laid out at a
// quarter cell per dialog unit can be wider than a terminal (the main window
// is 100 cells inside its frame). Such a dialog is narrowed to the screen:
// every edge across is scaled by the same factor, then each control gets back
// the width its text needs where there is room, and controls that share a row
// are kept apart by at least one cell (or as close as the template had them),
// in the template's order. Controls that start at the same column stay
// aligned. Controls that overlap in the template itself (a drop-down combo
// box's rectangle holds its list) are left to overlap. Heights and positions
// up are not changed.
#include <vector>

#include "internal/dialog_records.h"
#include "internal/dialog_units.h"

namespace pmdialogs {

struct FitItem {
  int parent = -1;  // index of the parent item, -1 for the dialog itself (item 0)
  // Cells. Item 0: the area inside the frame, in screen coordinates; the
  // others in their parent's. An item without a size (a frame's client, which
  // the frame places) spans its parent.
  RECTL rect{0, 0, 0, 0};
  LONG need = 0;  // cells across its text needs to show whole; 0 when it has none
  bool oneRow = false;  // draws on one row only (buttons): the middle one of its rectangle
  LONG padding = 0;     // cells beside the text it shows where there is room ("[ OK ]")
};

// What the frame adds around the area inside it, in cells.
struct FitFrame {
  LONG left = 0, right = 0, bottom = 0, top = 0;
};

// Narrows the dialog so that, with its frame, it is at most screenCx cells
// wide, and moves it so that the frame is on the screen (screenCx by
// screenCy). Rectangles are changed in place; a dialog that fits keeps its
// layout. Gaps shrink before the padding of push buttons, the padding
// before any text. When the texts do not all fit on the rows the template gives,
// one-row controls count only the row they draw on (and keep only that
// row, so nothing overlaps). Texts are never cut: a screen too narrow even
// so gets the dialog at the least width that holds them, its left edge on
// the screen, the rest past the right edge.
void FitDialogToScreen(std::vector<FitItem>& items, const FitFrame& frame, LONG screenCx,
                       LONG screenCy);

// The cells across a template item's text needs in the cell look (brackets
// of push buttons, marks of check and radio buttons, tildes not counted).
LONG CellTextNeed(const DialogItemRecord& record);

// A template's items as the fit takes them: device rectangles as the
// template lays them out (item 0 in screen coordinates) and their texts' needs.
std::vector<FitItem> DialogFitItems(const DialogRecords& records, const DialogUnits& units);

// The items' rectangles fitted to the current screen when the display is a
// cell display, else as they are. frame is what the dialog's frame adds
// around its inside.
std::vector<RECTL> FittedItemRects(std::vector<FitItem> items, const FitFrame& frame);

// Both of the above: the device rectangles of a template's items.
std::vector<RECTL> DialogItemRects(const DialogRecords& records, const DialogUnits& units,
                                   const FitFrame& frame);

}  // namespace pmdialogs
