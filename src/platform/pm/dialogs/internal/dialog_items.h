#pragma once
// Finding dialog items: the tab and group order of WinEnumDlgItem, and the
// first tab stop anywhere in a dialog (the focus when no item asks for it).
// The keyboard interface over the same items is WinProcessDlgKey.
#include "platform/pm/pm.h"

namespace pmdialogs {

// The child of hwndDlg that is hwnd or holds it; 0 when hwnd is not inside.
HWND DirectChildOf(HWND hwndDlg, HWND hwnd);

// The first visible, enabled window with WS_TABSTOP in the dialog's tree,
// depth first in enumeration order (a client's controls count; the frame
// controls do not). 0 when there is none.
HWND FirstTabStopIn(HWND hwndDlg);

}  // namespace pmdialogs
