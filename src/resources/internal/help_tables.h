#pragma once
#include "platform/pm/pm_help_extra.h"

namespace quipsy {
// Help table 1000 (ends with a 0 entry) and help subtables 1000 and 3000.
extern const HELPTABLERESENTRY kHelpTable[4];
extern const USHORT kHelpSubtableEmpty[2];
extern const USHORT kHelpSubtableMain[2 + 2 * 37];
}  // namespace quipsy
