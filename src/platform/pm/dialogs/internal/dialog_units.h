#pragma once
// Dialog units: a quarter of the dialog font's average character width
// across, an eighth of its height up. Rectangles are converted by their
// edges, so items that do not overlap in dialog units do not overlap on a
// coarse device (one unit a character cell) either; an item with a size keeps
// at least one device unit of it.
#include "platform/pm/pm.h"

namespace pmdialogs {

struct DialogUnits {
  LONG charWidth = 1;   // the dialog font's average character width, device units
  LONG charHeight = 1;  // and its height (maximum baseline extent)

  LONG X(LONG du) const;  // a position across
  LONG Y(LONG du) const;  // a position up
  LONG BackX(LONG device) const;
  LONG BackY(LONG device) const;
  // A rectangle (x, y, cx, cy in dialog units) in device units.
  RECTL Rect(LONG x, LONG y, LONG cx, LONG cy) const;
};

// The units of a window's font (its PP_FONTNAMESIZE, inherited as usual).
DialogUnits DialogUnitsOf(HWND hwnd);

}  // namespace pmdialogs
