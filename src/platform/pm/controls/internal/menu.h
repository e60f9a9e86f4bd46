#pragma once
// WC_MENU, the menu class: action bars, pull-downs, cascaded submenus and
// pop-up menus. WinLoadMenu, WinCreateMenu and WinPopupMenu are its API.
//
// The frame's key hook: a frame answers WM_TRANSLATEACCEL (mp1 the QMSG of a
// WM_CHAR about to be dispatched) first with its accelerator table; when that
// does not take the key it sends the same message to its FID_MENU child,
// which takes F10, a lone Alt and Alt plus one of its mnemonics (opening that
// pull-down) and replies TRUE. So Alt+letter reaches the action bar before
// the dialog keyboard interface of the client sees it.
#include "platform/pm/pm.h"
#include "platform/pm/pm_menu_template.h"

MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace pmcontrols {

// Fills the (empty) menu hwnd with the items of a template, creating a
// hidden submenu window for each MIS_SUBMENU item. False when memory ran out
// or the template nests deeper than a menu can. A menu that has no
// procedure but its own takes the items in itself; any other gets them as
// MM_INSERTITEM.
bool BuildMenuFromTemplate(HWND hwnd, const MENUTEMPLATE* menuTemplate);

// Offers a WM_CHAR of a frame to its action bar (see above).
BOOL TranslateFrameMenuKey(HWND hwndFrame, PQMSG pqmsg);

}  // namespace pmcontrols
