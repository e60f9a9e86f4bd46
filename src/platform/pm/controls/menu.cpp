// WC_MENU: action bars, pull-downs and pop-up menus. A menu window keeps its
// items (MENUITEM records with their texts) and draws them through the menu
// look; a submenu is a menu window of its own, a top-level pop-up that is
// hidden until its item opens it. Menu mode (keyboard and pointer tracking)
// lives in menu_tracking.cpp, the item messages in menu_items.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "internal/menu.h"
#include "internal/menu_state.h"
#include "platform/pm/look/menu_look.h"

namespace pmcontrols {
namespace {

LONG TabAt(const char* text) {
  const char* tab = std::strchr(text, '\t');
  return tab ? static_cast<LONG>(tab - text) : static_cast<LONG>(std::strlen(text));
}

pmlook::MenuItemView ViewOf(const MenuState* menu, size_t i) {
  const MenuEntry& e = menu->items[i];
  pmlook::MenuItemView v;
  const char* text = e.text ? e.text : "";
  LONG tab = TabAt(text);
  v.text = text;
  v.textLength = tab;
  if (text[tab] == '\t') {
    v.accel = text + tab + 1;
    v.accelLength = static_cast<LONG>(std::strlen(v.accel));
  }
  v.selected = menu->selected == static_cast<SHORT>(i);
  v.disabled = (e.attribute & MIA_DISABLED) != 0;
  v.checked = (e.attribute & MIA_CHECKED) != 0;
  v.framed = (e.attribute & MIA_FRAMED) != 0;
  v.submenu = (e.style & MIS_SUBMENU) != 0 || e.submenu != 0;
  v.separator = (e.style & MIS_SEPARATOR) != 0;
  v.actionBar = IsActionBar(menu);
  return v;
}

// Sizes every item and places it: an action bar in rows from the top left,
// a pull-down in one column from the top inside its border.
void ComputeLayout(MenuState* menu, LONG windowCx, LONG windowCy) {
  HPS hps = WinGetPS(menu->hwnd);
  pmlook::MenuMetrics m = pmlook::CurrentLook().Menu().Metrics(hps);
  pmlook::Look& look = pmlook::CurrentLook();
  const bool bar = IsActionBar(menu);
  if (bar) {
    LONG x = 0;
    LONG row = 0;
    LONG rowWidth = windowCx > 0 ? windowCx : 0x7FFFFFFF;
    for (size_t i = 0; i < menu->items.Size(); ++i) {
      pmlook::MenuItemView v = ViewOf(menu, i);
      LONG w = look.TextWidth(hps, v.text, v.textLength) + 2 * m.barPadding;
      if (v.separator) w = m.barPadding;
      if (x > 0 && x + w > rowWidth) {
        x = 0;
        ++row;
      }
      LONG top = (windowCy > 0 ? windowCy : m.barItemHeight) - row * m.barItemHeight;
      menu->items[i].rect = RECTL{x, top - m.barItemHeight, x + w, top};
      x += w;
    }
    menu->size = SIZEL{x, (row + 1) * m.barItemHeight};
  } else {
    LONG textWidth = 0;
    LONG accelWidth = 0;
    LONG height = 0;
    for (size_t i = 0; i < menu->items.Size(); ++i) {
      pmlook::MenuItemView v = ViewOf(menu, i);
      if (v.separator) {
        height += m.separatorHeight;
        continue;
      }
      textWidth = std::max(textWidth, look.TextWidth(hps, v.text, v.textLength));
      if (v.accelLength) accelWidth = std::max(accelWidth, look.TextWidth(hps, v.accel, v.accelLength));
      height += m.itemHeight;
    }
    LONG inner = m.markColumn + m.padding + textWidth + (accelWidth ? m.accelGap + accelWidth : 0) +
                 m.padding + m.arrowColumn;
    menu->size = SIZEL{inner + 2 * m.border, std::max(height, m.itemHeight) + 2 * m.border};
    LONG top = (windowCy > 0 ? windowCy : menu->size.cy) - m.border;
    LONG right = (windowCx > 0 ? windowCx : menu->size.cx) - m.border;
    for (size_t i = 0; i < menu->items.Size(); ++i) {
      LONG h = (menu->items[i].style & MIS_SEPARATOR) ? m.separatorHeight : m.itemHeight;
      menu->items[i].rect = RECTL{m.border, top - h, right, top};
      top -= h;
    }
  }
  WinReleasePS(hps);
  menu->layoutValid = true;
}

MRESULT CreateMenu(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* menu = new (std::nothrow) MenuState;
  if (!menu) return MRFROMLONG(TRUE);
  menu->hwnd = hwnd;
  auto* cs = static_cast<PCREATESTRUCT>(PVOIDFROMMP(mp2));
  menu->style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  WinSetWindowPtr(hwnd, kMenuStateWord, menu);
  // Control data, when given, is a menu template. A class of the program's
  // that calls this procedure sees the items go in.
  if (mp1) {
    const auto* menuTemplate = static_cast<const MENUTEMPLATE*>(PVOIDFROMMP(mp1));
    if (!BuildMenuFromTemplate(hwnd, HasOwnProcedure(hwnd) ? menu : nullptr, menuTemplate)) {
      return MRFROMLONG(TRUE);
    }
  }
  return MRFROMLONG(FALSE);
}

void DestroyMenu(MenuState* menu) {
  if (menu->track.active) EndMenuMode(menu);
  // Submenus belong to their menu and die with it.
  for (size_t i = 0; i < menu->items.Size(); ++i) {
    HWND sub = menu->items[i].submenu;
    menu->items[i].submenu = 0;
    if (sub && MenuStateOf(sub)) WinDestroyWindow(sub);
    ReleaseEntryText(menu->items[i]);
  }
  WinSetWindowPtr(menu->hwnd, kMenuStateWord, nullptr);
  std::free(menu->templateLabels);
  delete menu;
}

}  // namespace

bool IsActionBar(const MenuState* menu) { return (menu->style & MS_ACTIONBAR) != 0; }

bool IsSelectable(const MenuEntry& item) {
  return !(item.style & (MIS_SEPARATOR | MIS_STATIC)) && !(item.attribute & MIA_DISABLED);
}

void LayoutMenu(MenuState* menu) {
  RECTL r{};
  WinQueryWindowRect(menu->hwnd, &r);
  ComputeLayout(menu, r.xRight - r.xLeft, r.yTop - r.yBottom);
}

SIZEL MenuPreferredSize(MenuState* menu) {
  RECTL r{};
  WinQueryWindowRect(menu->hwnd, &r);
  ComputeLayout(menu, IsActionBar(menu) ? r.xRight - r.xLeft : 0, 0);
  SIZEL size = menu->size;
  menu->layoutValid = false;
  return size;
}

void InvalidateMenu(MenuState* menu) {
  menu->layoutValid = false;
  WinInvalidateRect(menu->hwnd, nullptr, FALSE);
}

SHORT ItemAtPoint(MenuState* menu, POINTL pt) {
  LayoutMenu(menu);
  for (size_t i = 0; i < menu->items.Size(); ++i) {
    const RECTL& r = menu->items[i].rect;
    if (pt.x >= r.xLeft && pt.x < r.xRight && pt.y >= r.yBottom && pt.y < r.yTop) {
      return static_cast<SHORT>(i);
    }
  }
  return -1;
}

void PaintMenu(MenuState* menu) {
  RECTL update{};
  HPS hps = WinBeginPaint(menu->hwnd, 0, &update);
  RECTL r{};
  WinQueryWindowRect(menu->hwnd, &r);
  LayoutMenu(menu);
  pmlook::MenuLook& look = pmlook::CurrentLook().Menu();
  look.DrawMenuBackground(hps, r, IsActionBar(menu));
  for (size_t i = 0; i < menu->items.Size(); ++i) {
    look.DrawMenuItem(hps, menu->items[i].rect, ViewOf(menu, i));
  }
  WinEndPaint(hps);
}

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return CreateMenu(hwnd, mp1, mp2);
  MenuState* menu = static_cast<MenuState*>(WinQueryWindowPtr(hwnd, kMenuStateWord));
  if (!menu) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (std::optional<MRESULT> reply = HandleMenuItemMessage(menu, msg, mp1, mp2)) return *reply;
  MenuState* root = MenuStateOf(menu->root);
  switch (msg) {
    case WM_DESTROY:
      DestroyMenu(menu);
      return nullptr;
    case WM_PAINT:
      PaintMenu(menu);
      return nullptr;
    case WM_SIZE:
      menu->layoutValid = false;
      return nullptr;
    case WM_PRESPARAMCHANGED:
      InvalidateMenu(menu);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_MENU);
    case WM_MATCHMNEMONIC:
      // The dialog manager does not pick menus; the frame's key hook does.
      return MRFROMLONG(FALSE);
    case WM_TRANSLATEACCEL: {
      auto* qmsg = static_cast<QMSG*>(PVOIDFROMMP(mp1));
      if (TranslateMenuKey(menu, qmsg)) return MRFROMLONG(TRUE);
      // A menu with the focus keeps its keys from the accelerator tables,
      // all but F1: help for the highlighted item.
      if (qmsg && qmsg->msg == WM_CHAR && WinQueryFocus(HWND_DESKTOP) == hwnd) {
        const USHORT fs = SHORT1FROMMP(qmsg->mp1);
        if ((fs & KC_VIRTUALKEY) && SHORT2FROMMP(qmsg->mp2) == VK_F1 &&
            !(fs & (KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT))) {
          qmsg->msg = WM_HELP;
          qmsg->mp1 = MPFROMSHORT(0);
          qmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
          return MRFROMLONG(TRUE);
        }
      }
      return MRFROMLONG(FALSE);
    }
    case MM_STARTMENUMODE: {
      if (!StartMenuMode(menu, true, false, 0)) return MRFROMLONG(FALSE);
      SHORT first = -1;
      for (size_t i = 0; i < menu->items.Size() && first < 0; ++i) {
        if (IsSelectable(menu->items[i])) first = static_cast<SHORT>(i);
      }
      if (menu->selected < 0 && first >= 0) SelectInMenu(menu, first);
      if (SHORT1FROMMP(mp1) && menu->selected >= 0) OpenSubmenuOf(menu, menu->selected, true);
      return MRFROMLONG(TRUE);
    }
    case MM_ENDMENUMODE:
      if (root) EndMenuMode(root);
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      if (root && root->track.active) return TrackChar(root, mp1, mp2);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_MOUSEMOVE:
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN:
    case WM_BUTTON2UP:
    case WM_BUTTON2DBLCLK:
    case WM_BUTTON3DOWN:
    case WM_BUTTON3UP:
    case WM_BUTTON3DBLCLK:
      if (root && root->track.active) {
        // The root holds the capture; a submenu sees the pointer only when
        // something else took it, so hand the message to the root's view.
        if (root != menu) {
          POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
          WinMapWindowPoints(hwnd, root->hwnd, &pt, 1);
          mp1 = MPFROM2SHORT(static_cast<USHORT>(pt.x), static_cast<USHORT>(pt.y));
        }
        return TrackPointer(root, msg, mp1, mp2);
      }
      if (msg == WM_BUTTON1DOWN && IsActionBar(menu)) {
        if (!StartMenuMode(menu, false, false, 0)) return MRFROMLONG(TRUE);
        return TrackPointer(menu, msg, mp1, mp2);
      }
      if (msg == WM_MOUSEMOVE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      // Losing the focus to a window outside the open menus ends menu mode.
      if (!SHORT1FROMMP(mp2) && menu->track.active && !menu->track.ending) {
        HWND to = HWNDFROMMP(mp1);
        bool inside = false;
        for (int k = 0; k < menu->track.depth; ++k) inside |= menu->track.chain[k] == to;
        if (!inside) EndMenuMode(menu);
      }
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
