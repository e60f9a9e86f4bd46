#pragma once
// The built-in control classes live above the core. Their library installs
// the function that registers them, at static initialisation, and
// WinInitialize calls it for every anchor block, so controls can be created
// by class name as soon as the window system is initialised.
#include "platform/pm/pm_types.h"

namespace pmcore {

using ClassRegistrar = BOOL (*)(HAB hab);
void SetBuiltInClassRegistrar(ClassRegistrar registrar);

}  // namespace pmcore
