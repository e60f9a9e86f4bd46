#pragma once
// The drag loop's view of itself, for tests and for whoever draws the
// pointer: whether a drag runs and whether the window under the pointer
// would take a drop there.
#include "platform/pm/pm_drag.h"

namespace pmdrag {

struct DragState {
  bool active = false;
  HWND target = 0;          // the window under the pointer, 0 over nothing
  bool dropPossible = false;
};

DragState CurrentDragState();

}  // namespace pmdrag
