#pragma once
#include "platform/pm/pm.h"

namespace quipsy {
// Accelerator table 3000 of the main window, 19 entries.
constexpr size_t kMainAcceleratorCount = 19;
const ACCELTABLE& MainAccelerators();
}  // namespace quipsy
