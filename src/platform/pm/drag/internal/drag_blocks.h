#pragma once
// Drag-information blocks are counted: DrgAllocDraginfo and each
// DrgAccessDraginfo take a use, each DrgFreeDraginfo drops one, and the block
// goes when the last use is dropped. The drag loop holds a use of its own, so
// a target that frees more often than it accessed cannot pull the block away
// while the drag still runs.
#include "platform/pm/pm_drag.h"
#include "platform/pm/pm_messages.h"

namespace pmdrag {

bool IsLiveDraginfo(PDRAGINFO pdinfo);

}  // namespace pmdrag
