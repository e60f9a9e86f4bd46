#pragma once
// Which predefined class a class name names, for the layers that sort
// controls by kind without creating them (dialog fitting), by the rule the
// window manager itself applies.
#include "platform/pm/pm_types.h"

namespace pmcore {

// The number n of a predefined class named by the pointer 0xFFFF0000 + n
// (WC_FRAME and so on) or by the string "#n", in decimal without leading
// zeros; -1 for any other name, null included.
int PredefinedClassNumber(PCSZ name);

}  // namespace pmcore
