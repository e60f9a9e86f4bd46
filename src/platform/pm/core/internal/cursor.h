#pragma once
// The core's side of the text cursor (the API is in pm_cursor.h).

namespace pmcore {

// Makes the canvas cursor match the cursors, the focus and the windows:
// at most one surface shows it, at the cell of the focus window's cursor.
// Called where any of them may have changed (the cursor calls, a focus
// change, a surface shown or hidden) and before waiting for input, which
// catches windows hidden, moved or destroyed since. Takes the table lock;
// the caller may hold it.
void UpdateCanvasCursor();

}  // namespace pmcore
