#pragma once
// Direct access to a list box's item text, whatever its length (the LM_*
// messages count in 16 bits). For the combo box, which puts whole items in
// its entry field.
#include "platform/pm/controls/pod_buffer.h"
#include "platform/pm/pm.h"

namespace pmcontrols {

// The item's text, NUL-terminated. False for a bad index or no memory.
bool ListBoxItemText(HWND list, LONG index, PodBuffer<char>& out);

}  // namespace pmcontrols
