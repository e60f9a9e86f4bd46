#pragma once
#include "platform/pm/pm.h"

namespace quipsy {
// Dialog template 3000: the main window's frame, its client and controls.
extern const DLGTEMPLATE kMainDialog;
}  // namespace quipsy
