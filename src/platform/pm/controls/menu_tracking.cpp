// Menu mode: the root menu (an action bar or a pop-up) holds the focus and
// the pointer capture while menus are open, and keeps the chain of open
// submenus. Keys go to the innermost open menu; the pointer is hit-tested
// against the open menus from the innermost outwards. Choosing an item ends
// menu mode first and then posts WM_COMMAND (WM_SYSCOMMAND for
// MIS_SYSCOMMAND, WM_HELP for MIS_HELP) to the root's owner, once.
#include <cstring>

#include "internal/menu.h"
#include "internal/menu_state.h"
#include "platform/pm/look/mnemonic_text.h"

namespace pmcontrols {
namespace {

// Read from the window at each call, so the target follows a change of the root's owner.
HWND CommandTarget(MenuState* root) { return WinQueryWindow(root->hwnd, QW_OWNER); }

USHORT WindowId(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

// Level 0 is the root and higher levels are nested deeper. A menu that is not in the open chain
// gives -1.
int LevelOf(MenuState* root, HWND hwnd) {
  for (int k = 0; k < root->track.depth; ++k) {
    if (root->track.chain[k] == hwnd) return k;
  }
  return -1;
}

// Moves the highlight bit and the index together but leaves open submenus alone; SelectInMenu is
// the variant that closes them first. Selecting the present item again sends no message.
void SetSelection(MenuState* menu, SHORT index, bool notify) {
  if (menu->selected == index) return;
  if (menu->selected >= 0 && static_cast<size_t>(menu->selected) < menu->items.Size()) {
    menu->items[static_cast<size_t>(menu->selected)].attribute &= static_cast<USHORT>(~MIA_HILITED);
  }
  menu->selected = index;
  if (index >= 0) menu->items[static_cast<size_t>(index)].attribute |= MIA_HILITED;
  WinInvalidateRect(menu->hwnd, nullptr, FALSE);
  // Outside menu mode the root field is 0, so no root is found and WM_MENUSELECT is not sent.
  // Clearing the selection is not reported either.
  MenuState* root = MenuStateOf(menu->root);
  if (notify && root && index >= 0) {
    WinSendMsg(CommandTarget(root), WM_MENUSELECT,
               MPFROM2SHORT(menu->items[static_cast<size_t>(index)].id, FALSE),
               MPFROMHWND(menu->hwnd));
  }
}

// Closes the open submenus from chain[level] inwards.
void CloseFrom(MenuState* root, int level) {
  // The root itself is not closed here; that is left to EndMenuMode. With depth 3 and level 1,
  // chain[2] closes first and then chain[1].
  if (level < 1) level = 1;
  while (root->track.depth > level) {
    // The chain is shortened before any message goes out, so code that runs in response already
    // sees this submenu as closed.
    int k = --root->track.depth;
    HWND hwnd = root->track.chain[k];
    root->track.chain[k] = 0;
    MenuState* sub = MenuStateOf(hwnd);
    // A submenu destroyed while open has no state left, so it just drops out of the chain.
    if (!sub) continue;
    SetSelection(sub, -1, false);
    WinShowWindow(hwnd, FALSE);
    sub->root = 0;
    WinSendMsg(CommandTarget(root), WM_MENUEND, MPFROMSHORT(static_cast<SHORT>(WindowId(hwnd))),
               MPFROMHWND(hwnd));
  }
}

// Steps with wrap-around: of 4 items, going on from 3 gives 0 and going back from 0 gives 3. A
// start of -1 means the first or last item, by direction. After n tries it has come back to the
// start, so a lone selectable item is found again.
SHORT NextSelectable(MenuState* menu, SHORT from, int step) {
  SHORT n = static_cast<SHORT>(menu->items.Size());
  if (n == 0) return -1;
  SHORT i = from;
  for (SHORT tries = 0; tries < n; ++tries) {
    if (i < 0) {
      i = step > 0 ? 0 : static_cast<SHORT>(n - 1);
    } else {
      i = static_cast<SHORT>((i + step + n) % n);
    }
    if (IsSelectable(menu->items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

SHORT FirstSelectable(MenuState* menu) { return NextSelectable(menu, -1, 1); }

SHORT MnemonicItem(MenuState* menu, ULONG ch) {
  for (size_t i = 0; i < menu->items.Size(); ++i) {
    const MenuEntry& e = menu->items[i];
    if (IsSelectable(e) && e.text && pmlook::MnemonicMatches(e.text, ch)) return static_cast<SHORT>(i);
  }
  return -1;
}

// Limits apply only to a pop-up whose flags name at least one device; an action bar, or a pop-up
// naming none, accepts all of them.
bool DeviceAllowed(MenuState* root, ULONG device) {
  if (!root->track.popup) return true;
  const ULONG any = PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_MOUSEBUTTON3 | PU_KEYBOARD;
  if (!(root->track.popupFlags & any)) return true;
  return (root->track.popupFlags & device) != 0;
}

// Chooses an item: a submenu opens, a command ends menu mode and is posted.
void Execute(MenuState* root, MenuState* menu, SHORT index, bool pointer) {
  if (index < 0 || static_cast<size_t>(index) >= menu->items.Size()) return;
  // A copy, because the messages sent below run the owner's code, which may change the item array.
  MenuEntry e = menu->items[static_cast<size_t>(index)];
  if (!IsSelectable(e)) return;
  if (e.submenu) {
    // From the keyboard the first item of the submenu is selected at once; with the pointer none
    // is until it moves there.
    OpenSubmenuOf(menu, index, !pointer);
    return;
  }
  HWND target = CommandTarget(root);
  // TRUE marks a final choice, where SetSelection sends FALSE for a mere move. It is sent while
  // menu mode is still on.
  WinSendMsg(target, WM_MENUSELECT, MPFROM2SHORT(e.id, TRUE), MPFROMHWND(menu->hwnd));
  ULONG msg = (e.style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND
              : (e.style & MIS_HELP)     ? WM_HELP
                                         : WM_COMMAND;
  // An item with MIA_NODISMISS keeps the menus open. In either case the command is posted, not
  // sent, so the owner handles it after this call chain has unwound.
  if (!(e.attribute & MIA_NODISMISS)) EndMenuMode(root);
  WinPostMsg(target, msg, MPFROMSHORT(static_cast<SHORT>(e.id)),
             MPFROM2SHORT(CMDSRC_MENU, pointer ? TRUE : FALSE));
}

// Moves along the action bar from an open pull-down and opens the next one.
void MoveAlongBar(MenuState* root, int step) {
  // Closing the pull-downs leaves the bar's own selection in place, and that is the starting point
  // for the step.
  CloseFrom(root, 1);
  SHORT next = NextSelectable(root, root->selected, step);
  if (next < 0) return;
  SetSelection(root, next, true);
  if (root->items[static_cast<size_t>(next)].submenu) OpenSubmenuOf(root, next, true);
}

bool Inside(HWND hwnd, POINTL desktop, POINTL* local) {
  if (!WinIsWindowVisible(hwnd)) return false;
  POINTL pt = desktop;
  WinMapWindowPoints(HWND_DESKTOP, hwnd, &pt, 1);
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  *local = pt;
  // The left and bottom edges belong to the window, the right and top edges do not: with x from 0
  // to 100, 99 is inside and 100 is outside.
  return pt.x >= r.xLeft && pt.x < r.xRight && pt.y >= r.yBottom && pt.y < r.yTop;
}

ULONG ButtonDevice(ULONG msg) {
  switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
      return PU_MOUSEBUTTON1;
    case WM_BUTTON2DOWN:
    case WM_BUTTON2UP:
    case WM_BUTTON2DBLCLK:
      return PU_MOUSEBUTTON2;
    default:
      return PU_MOUSEBUTTON3;
  }
}

}  // namespace

void SelectInMenu(MenuState* menu, SHORT index) {
  MenuState* root = MenuStateOf(menu->root);
  if (root && menu->selected != index) {
    int level = LevelOf(root, menu->hwnd);
    // Submenus below this menu belong to the old selection and must close first; for a menu at
    // level 1 that is chain[2] and deeper. Choosing the same item again keeps them open.
    if (level >= 0) CloseFrom(root, level + 1);
  }
  SetSelection(menu, index, true);
}

bool StartMenuMode(MenuState* root, bool keyboard, bool popup, ULONG popupFlags) {
  MenuTracking& t = root->track;
  // Already in menu mode: a keyboard start only switches the input style, and the saved focus must
  // not be overwritten.
  if (t.active) {
    if (keyboard) t.pointer = false;
    return true;
  }
  t = MenuTracking{};
  t.active = true;
  t.chain[0] = root->hwnd;
  t.depth = 1;
  t.popup = popup;
  t.popupFlags = popupFlags;
  t.pointer = !keyboard;
  // The root names itself as its root, so SelectInMenu and OpenSubmenuOf treat it like the menus
  // opened below it.
  root->root = root->hwnd;
  // Both are read before the capture and focus move to the menu; the saved focus is what
  // EndMenuMode gives back.
  t.focusBefore = WinQueryFocus(HWND_DESKTOP);
  t.capturedBefore = WinQueryCapture(HWND_DESKTOP);
  WinSendMsg(CommandTarget(root), WM_INITMENU,
             MPFROMSHORT(static_cast<SHORT>(WindowId(root->hwnd))), MPFROMHWND(root->hwnd));
  WinSetCapture(HWND_DESKTOP, root->hwnd);
  // While this flag is set EndMenuMode returns at once, so the focus change cannot end the mode
  // that is just starting.
  t.ending = true;  // the focus change below is ours
  if (t.focusBefore != root->hwnd) WinSetFocus(HWND_DESKTOP, root->hwnd);
  t.ending = false;
  return true;
}

void EndMenuMode(MenuState* root) {
  MenuTracking& t = root->track;
  // Closing windows and moving the focus can lead back here; the flag makes such a nested call
  // return.
  if (!t.active || t.ending) return;
  t.ending = true;
  CloseFrom(root, 1);
  SetSelection(root, -1, false);
  if (t.popup) WinShowWindow(root->hwnd, FALSE);
  // Released only if the root still holds it, so a capture taken by another window in the meantime
  // survives.
  if (WinQueryCapture(HWND_DESKTOP) == root->hwnd) WinSetCapture(HWND_DESKTOP, 0);
  HWND back = t.focusBefore;
  // Falls back to the owner if nothing had the focus, the menu itself had it, or that window is
  // gone.
  if (!back || back == root->hwnd || !WinIsWindow(0, back)) back = CommandTarget(root);
  if (WinQueryFocus(HWND_DESKTOP) == root->hwnd) {
    if (back && WinIsWindow(0, back)) WinSetFocus(HWND_DESKTOP, back);
  } else if (back && WinIsWindow(0, back)) {
    // The focus went to another window (help for an item, say): when the
    // window of the menu is activated again, the focus returns to where it
    // was before the menu, not to the menu.
    HWND top = root->hwnd;
    // Climbs to the window directly below the desktop, whose saved focus is then corrected if it
    // names the menu.
    while (WinQueryWindow(top, QW_PARENT) && WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP)
      top = WinQueryWindow(top, QW_PARENT);
    if (static_cast<HWND>(WinQueryWindowULong(top, QWL_HWNDFOCUSSAVE)) == root->hwnd)
      WinSetWindowULong(top, QWL_HWNDFOCUSSAVE, back);
  }
  // The state is back to idle before WM_MENUEND is sent, so a handler of that message finds menu
  // mode over.
  t.active = false;
  t.ending = false;
  t.depth = 0;
  root->root = 0;
  WinSendMsg(CommandTarget(root), WM_MENUEND,
             MPFROMSHORT(static_cast<SHORT>(WindowId(root->hwnd))), MPFROMHWND(root->hwnd));
}

bool OpenSubmenuOf(MenuState* menu, SHORT index, bool selectFirst) {
  MenuState* root = MenuStateOf(menu->root);
  if (!root || index < 0 || static_cast<size_t>(index) >= menu->items.Size()) return false;
  int level = LevelOf(root, menu->hwnd);
  // The new submenu would take slot level + 1, which must stay below kMaxMenuDepth; a menu outside
  // the open chain cannot open one either.
  if (level < 0 || level + 1 >= kMaxMenuDepth) return false;
  const MenuEntry item = menu->items[static_cast<size_t>(index)];
  MenuState* sub = MenuStateOf(item.submenu);
  if (!sub || !IsSelectable(item)) return false;
  SetSelection(menu, index, true);
  // This submenu is already open, so it is not closed and shown again; a keyboard request only
  // adds a first selection where there is none.
  if (root->track.depth > level + 1 && root->track.chain[level + 1] == sub->hwnd) {
    if (selectFirst && sub->selected < 0) SetSelection(sub, FirstSelectable(sub), true);
    return true;
  }
  CloseFrom(root, level + 1);

  HWND target = CommandTarget(root);
  // The owner is set anew at each opening, so the upward walk from the submenu leads to the menu
  // that shows it now.
  WinSetOwner(sub->hwnd, menu->hwnd);
  if (WinQueryWindow(sub->hwnd, QW_PARENT) != HWND_DESKTOP) {
    WinSetParent(sub->hwnd, HWND_DESKTOP, FALSE);
  }
  // Sent before the size is taken, so items the owner adds or changes in response are counted in
  // it.
  WinSendMsg(target, WM_INITMENU, MPFROMSHORT(static_cast<SHORT>(item.id)), MPFROMHWND(sub->hwnd));
  sub->root = root->hwnd;
  SIZEL size = MenuPreferredSize(sub);

  // Below an action-bar item, to the right of a pull-down; flipped back onto
  // the screen where it would leave it.
  LayoutMenu(menu);
  // Read again from the array rather than from the copy made above, because the layout has only
  // now been brought up to date.
  RECTL ir = menu->items[static_cast<size_t>(index)].rect;
  POINTL corners[2] = {{ir.xLeft, ir.yBottom}, {ir.xRight, ir.yTop}};
  WinMapWindowPoints(menu->hwnd, HWND_DESKTOP, corners, 2);
  RECTL mr{};
  WinQueryWindowRect(menu->hwnd, &mr);
  POINTL menuCorners[2] = {{mr.xLeft, mr.yBottom}, {mr.xRight, mr.yTop}};
  WinMapWindowPoints(menu->hwnd, HWND_DESKTOP, menuCorners, 2);
  LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  LONG x, y;
  if (IsActionBar(menu)) {
    x = corners[0].x;
    // Coordinates grow upwards and y is the lower edge: a bar item ending at 700 and a submenu 200
    // high give y = 500. If that falls below the screen, the submenu goes above the item.
    y = corners[0].y - size.cy;
    if (x + size.cx > screenCx) x = screenCx - size.cx;
    if (y < 0) y = corners[1].y;
  } else {
    x = menuCorners[1].x;
    // Aligns the submenu's top with the item's top, one unit higher unless the item touches the
    // menu's top. With item top 400, menu top 450 and height 150, y is 251.
    y = corners[1].y + (menuCorners[1].y - corners[1].y > 0 ? 1 : 0) - size.cy;
    if (x + size.cx > screenCx) x = menuCorners[0].x - size.cx;
    if (y < 0) y = 0;
  }
  // Last limits for submenus too large for either side; the lower edge wins if the height does not
  // fit.
  if (x < 0) x = 0;
  if (y + size.cy > screenCy) y = screenCy - size.cy;
  if (y < 0) y = 0;
  WinSetWindowPos(sub->hwnd, HWND_TOP, x, y, size.cx, size.cy,
                  SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
  // Slot and depth are set together before the selection. If the first item is selected,
  // WM_MENUSELECT then goes out with the chain complete.
  root->track.chain[level + 1] = sub->hwnd;
  root->track.depth = level + 2;
  SetSelection(sub, selectFirst ? FirstSelectable(sub) : -1, true);
  return true;
}

MRESULT TrackChar(MenuState* root, MPARAM mp1, MPARAM mp2) {
  MenuTracking& t = root->track;
  USHORT fs = SHORT1FROMMP(mp1);
  USHORT ch = SHORT1FROMMP(mp2);
  USHORT vk = SHORT2FROMMP(mp2);
  // Key releases are swallowed. Only Alt pressed and released on its own has an effect, and it
  // ends menu mode.
  if (fs & KC_KEYUP) {
    if ((fs & KC_VIRTUALKEY) && vk == VK_ALT && (fs & KC_LONEKEY)) EndMenuMode(root);
    return MRFROMLONG(TRUE);
  }
  MenuState* cur = MenuStateOf(t.chain[t.depth - 1]);
  // The innermost menu was destroyed while open, so there is nothing left to steer and menu mode
  // ends.
  if (!cur) {
    EndMenuMode(root);
    return MRFROMLONG(TRUE);
  }
  int level = t.depth - 1;
  const bool bar = IsActionBar(cur);
  const bool rootBar = IsActionBar(root);
  t.pointer = false;
  if (fs & KC_VIRTUALKEY) {
    switch (vk) {
      case VK_ESC:
        if (t.depth > 1) {
          // The level is depth - 1, so Esc closes just the innermost submenu; at the root it ends
          // menu mode.
          CloseFrom(root, level);
        } else {
          EndMenuMode(root);
        }
        return MRFROMLONG(TRUE);
      case VK_F10:
        EndMenuMode(root);
        return MRFROMLONG(TRUE);
      case VK_LEFT:
      case VK_RIGHT: {
        int step = vk == VK_RIGHT ? 1 : -1;
        if (bar) {
          SHORT next = NextSelectable(cur, cur->selected, step);
          // On the bar itself the arrows only select; a pull-down opens with Up, Down, Enter or
          // its letter.
          if (next >= 0) SelectInMenu(cur, next);
        } else if (vk == VK_RIGHT && cur->selected >= 0 &&
                   cur->items[static_cast<size_t>(cur->selected)].submenu) {
          OpenSubmenuOf(cur, cur->selected, true);
        } else if (vk == VK_LEFT && level >= 2) {
          CloseFrom(root, level);
        } else if (rootBar && level >= 1) {
          MoveAlongBar(root, step);
        } else if (vk == VK_LEFT && level >= 1) {
          CloseFrom(root, level);
        }
        return MRFROMLONG(TRUE);
      }
      case VK_UP:
      case VK_DOWN:
        if (bar) {
          if (cur->selected >= 0) OpenSubmenuOf(cur, cur->selected, true);
        } else {
          SHORT next = NextSelectable(cur, cur->selected, vk == VK_DOWN ? 1 : -1);
          if (next >= 0) SelectInMenu(cur, next);
        }
        return MRFROMLONG(TRUE);
      case VK_HOME:
      case VK_END: {
        // Starting from -1 makes Home search forwards from the first item and End backwards from
        // the last, skipping items that cannot be selected.
        SHORT next = NextSelectable(cur, -1, vk == VK_HOME ? 1 : -1);
        if (next >= 0) SelectInMenu(cur, next);
        return MRFROMLONG(TRUE);
      }
      case VK_NEWLINE:
      case VK_ENTER:
        if (cur->selected >= 0 && DeviceAllowed(root, PU_KEYBOARD)) {
          Execute(root, cur, cur->selected, false);
        }
        return MRFROMLONG(TRUE);
      default:
        break;
    }
  }
  // Virtual keys not handled above also get here and count as a letter if they carry a character.
  if (ch && !(fs & KC_CTRL) && ch != ' ') {
    MenuState* in = cur;
    SHORT found = MnemonicItem(cur, ch);
    if (found < 0 && rootBar && cur != root && (fs & KC_ALT)) {
      // Alt plus a letter of the bar switches to that pull-down.
      in = root;
      found = MnemonicItem(root, ch);
      if (found >= 0) CloseFrom(root, 1);
    }
    if (found < 0) {
      WinAlarm(HWND_DESKTOP, WA_WARNING);
      return MRFROMLONG(TRUE);
    }
    SelectInMenu(in, found);
    // The device limits of a pop-up apply to commands only; a submenu opens by its letter
    // regardless.
    if (DeviceAllowed(root, PU_KEYBOARD) || in->items[static_cast<size_t>(found)].submenu) {
      Execute(root, in, found, false);
    }
  }
  return MRFROMLONG(TRUE);
}

MRESULT TrackPointer(MenuState* root, ULONG msg, MPARAM mp1, MPARAM /*mp2*/) {
  MenuTracking& t = root->track;
  // The casts to SHORT keep the sign: with the pointer captured, positions left of or below the
  // root are negative.
  POINTL desktop{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  WinMapWindowPoints(root->hwnd, HWND_DESKTOP, &desktop, 1);
  MenuState* hit = nullptr;
  SHORT item = -1;
  // Open menus may overlap, so the innermost one is tested first and takes the hit.
  for (int k = t.depth - 1; k >= 0 && !hit; --k) {
    POINTL local{};
    if (Inside(t.chain[k], desktop, &local)) {
      hit = MenuStateOf(t.chain[k]);
      if (hit) item = ItemAtPoint(hit, local);
    }
  }
  const bool down = msg == WM_BUTTON1DOWN || msg == WM_BUTTON2DOWN || msg == WM_BUTTON3DOWN ||
                    msg == WM_BUTTON1DBLCLK || msg == WM_BUTTON2DBLCLK || msg == WM_BUTTON3DBLCLK;
  const bool up = msg == WM_BUTTON1UP || msg == WM_BUTTON2UP || msg == WM_BUTTON3UP;
  if (down) {
    t.buttonDown = true;
    t.pointer = true;
    if (!hit) {
      EndMenuMode(root);  // a click outside every open menu closes them
      return MRFROMLONG(TRUE);
    }
    if (item < 0) return MRFROMLONG(TRUE);
    const MenuEntry& e = hit->items[static_cast<size_t>(item)];
    // The second press of a double click is left out, because it would close the pull-down that
    // the first press had just opened.
    if (IsActionBar(hit) && hit == root && t.depth > 1 && t.chain[1] == e.submenu &&
        msg != WM_BUTTON1DBLCLK) {
      EndMenuMode(root);  // clicking the open item again closes it
      return MRFROMLONG(TRUE);
    }
    if (!IsSelectable(e)) return MRFROMLONG(TRUE);
    if (e.submenu) {
      OpenSubmenuOf(hit, item, false);
    } else {
      // Pressing only selects; the command runs on release, so the pointer can still be dragged to
      // another item.
      SelectInMenu(hit, item);
    }
    return MRFROMLONG(TRUE);
  }
  if (up) {
    t.buttonDown = false;
    if (!hit || item < 0) return MRFROMLONG(TRUE);
    const MenuEntry& e = hit->items[static_cast<size_t>(item)];
    // Releasing over an item with a submenu leaves that submenu open. The button is checked here
    // and not on the press.
    if (IsSelectable(e) && !e.submenu && DeviceAllowed(root, ButtonDevice(msg))) {
      Execute(root, hit, item, true);
    }
    return MRFROMLONG(TRUE);
  }
  // Pointer moves: in a pull-down they select (and open cascades); along the
  // bar they switch pull-downs once one is open.
  if (msg == WM_MOUSEMOVE && hit && item >= 0) {
    const MenuEntry& e = hit->items[static_cast<size_t>(item)];
    // Repeated moves over the same item stop here, so its submenu is not opened again and again.
    if (!IsSelectable(e) || hit->selected == item) return MRFROMLONG(TRUE);
    if (IsActionBar(hit) && hit == root) {
      // Merely passing over the bar does nothing until a pull-down is open or a button is held.
      if (t.depth > 1 || t.buttonDown) {
        if (e.submenu) {
          OpenSubmenuOf(hit, item, false);
        } else {
          SelectInMenu(hit, item);
        }
      }
      return MRFROMLONG(TRUE);
    }
    t.pointer = true;
    if (e.submenu) {
      OpenSubmenuOf(hit, item, false);
    } else {
      SelectInMenu(hit, item);
    }
  }
  return MRFROMLONG(TRUE);
}

bool TranslateMenuKey(MenuState* bar, const QMSG* qmsg) {
  if (!qmsg || qmsg->msg != WM_CHAR || bar->track.active || !IsActionBar(bar)) return false;
  if (!WinIsWindowVisible(bar->hwnd) || !WinIsWindowEnabled(bar->hwnd)) return false;
  USHORT fs = SHORT1FROMMP(qmsg->mp1);
  USHORT ch = SHORT1FROMMP(qmsg->mp2);
  USHORT vk = SHORT2FROMMP(qmsg->mp2);
  const bool virtualKey = (fs & KC_VIRTUALKEY) != 0;
  // F10 counts on the press and only without modifiers; Alt counts on release and only if no other
  // key came in between.
  const bool enter = (virtualKey && vk == VK_F10 && !(fs & (KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT))) ||
                     (virtualKey && vk == VK_ALT && (fs & KC_KEYUP) && (fs & KC_LONEKEY));
  if (enter) {
    SHORT first = FirstSelectable(bar);
    // A bar with nothing selectable does not take the key, so menu mode is not entered and the key
    // goes on to its normal target.
    if (first < 0 || !StartMenuMode(bar, true, false, 0)) return false;
    SelectInMenu(bar, first);
    return true;
  }
  if ((fs & KC_ALT) && !(fs & (KC_KEYUP | KC_CTRL)) && ch && ch != ' ') {
    SHORT found = MnemonicItem(bar, ch);
    // The letter is looked up before menu mode starts, so an Alt combination that matches no item
    // has no side effect and stays available to the window.
    if (found < 0 || !StartMenuMode(bar, true, false, 0)) return false;
    SelectInMenu(bar, found);
    // Opens the pull-down of the item, or, for an item without one, ends the mode again and posts
    // its command.
    Execute(bar, bar, found, false);
    return true;
  }
  return false;
}

BOOL TranslateFrameMenuKey(HWND hwndFrame, PQMSG pqmsg) {
  HWND bar = WinWindowFromID(hwndFrame, FID_MENU);
  if (!bar) return FALSE;
  // A zero reply means the bar did not use the key, and the message is left unchanged for further
  // handling.
  if (!LONGFROMMR(WinSendMsg(bar, WM_TRANSLATEACCEL, MPFROMP(pqmsg), nullptr))) return FALSE;
  // The action bar took the key: it must not also reach the focus window,
  // where Alt+H would press a "~Help" button as well as open the Help menu.
  pqmsg->msg = WM_NULL;
  return TRUE;
}

}  // namespace pmcontrols
