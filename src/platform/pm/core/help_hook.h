#pragma once
// Where help requests end up. WM_HELP that no window claims climbs the
// owner chain (parents where there is no owner); at the top the help hook,
// installed by the help manager, gets it. Without a hook it is dropped.
#include "platform/pm/pm_types.h"

namespace pmcore {

// hwndTop is the window the request climbed to; the focus window is
// WinQueryFocus(HWND_DESKTOP). Returns the reply of the WM_HELP.
using HelpHook = MRESULT (*)(HWND hwndTop, MPARAM mp1, MPARAM mp2);
void SetHelpHook(HelpHook hook);
HelpHook CurrentHelpHook();

}  // namespace pmcore
