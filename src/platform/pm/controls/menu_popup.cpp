// WinPopupMenu: shows a menu as a pop-up at a point of a window and runs menu
// mode on it. It returns at once; the choice arrives later as WM_COMMAND (or
// WM_SYSCOMMAND / WM_HELP) at the owner.
#include "internal/menu.h"
#include "internal/menu_state.h"

using namespace pmcontrols;

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs) {
  MenuState* menu = MenuStateOf(hwndMenu);
  if (!menu || IsActionBar(menu) || menu->track.active || menu->root) return FALSE;
  if (!hwndParent) hwndParent = HWND_DESKTOP;
  if (!hwndOwner) hwndOwner = HWND_DESKTOP;

  if (WinQueryWindow(hwndMenu, QW_PARENT) != HWND_DESKTOP) {
    WinSetParent(hwndMenu, HWND_DESKTOP, FALSE);
  }
  WinSetOwner(hwndMenu, hwndOwner);
  SIZEL size = MenuPreferredSize(menu);

  POINTL at{x, y};
  WinMapWindowPoints(hwndParent, HWND_DESKTOP, &at, 1);
  SHORT index = -1;
  if (fs & (PU_POSITIONONITEM | PU_SELECTITEM)) {
    index = FindItemIndex(menu, static_cast<USHORT>(idItem), false, nullptr);
  }
  // The menu's lower-left corner goes to the point, or, with
  // PU_POSITIONONITEM, the middle of the item does.
  LONG left = at.x;
  LONG bottom = at.y;
  if ((fs & PU_POSITIONONITEM) && index >= 0) {
    WinSetWindowPos(hwndMenu, 0, 0, 0, size.cx, size.cy, SWP_SIZE);
    LayoutMenu(menu);
    const RECTL& r = menu->items[static_cast<size_t>(index)].rect;
    left = at.x - (r.xLeft + r.xRight) / 2;
    bottom = at.y - (r.yBottom + r.yTop) / 2;
  }
  LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  if (fs & PU_HCONSTRAIN) {
    if (left + size.cx > screenCx) left = screenCx - size.cx;
    if (left < 0) left = 0;
  }
  if (fs & PU_VCONSTRAIN) {
    if (bottom + size.cy > screenCy) bottom = screenCy - size.cy;
    if (bottom < 0) bottom = 0;
  }
  if (!WinSetWindowPos(hwndMenu, HWND_TOP, left, bottom, size.cx, size.cy,
                       SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER)) {
    return FALSE;
  }

  bool buttonHeld = (fs & PU_MOUSEBUTTON3DOWN) != 0;  // any of the three held-down values
  if (!StartMenuMode(menu, !buttonHeld, true, fs)) {
    WinShowWindow(hwndMenu, FALSE);
    return FALSE;
  }
  menu->track.buttonDown = buttonHeld;
  if ((fs & PU_SELECTITEM) && index >= 0 && IsSelectable(menu->items[static_cast<size_t>(index)])) {
    SelectInMenu(menu, index);
  }
  return TRUE;
}
