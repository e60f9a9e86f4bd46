// The item messages of WC_MENU (MM_*), with the window system's replies:
// positions and counts as signed 16-bit values, MIT_NONE / MIT_ERROR /
// MIT_MEMERROR (all -1) for failures, TRUE/FALSE where a message succeeds or
// not. An item id parameter carries the id in its low half and, in its high
// half, whether submenus are searched too.
#include <cstdlib>
#include <cstring>

#include "internal/menu_state.h"

namespace pmcontrols {
namespace {

// A null result has two meanings, told apart by failed: no text was given (false), or the
// allocation failed (true). Callers must test failed, not the pointer. An empty string still
// yields a one-byte block.
char* CopyText(PCSZ text, bool* failed) {
  *failed = false;
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) {
    *failed = true;
    return nullptr;
  }
  std::memcpy(copy, text, n + 1);
  return copy;
}

// Signed replies are widened, so both the low half and the whole reply read
// as the negative value.
MRESULT Short(SHORT v) { return MRFROMLONG(static_cast<ULONG>(static_cast<LONG>(v))); }

// The index must come from a successful search that also reported this menu, as it is not
// range-checked. The label is not part of the record.
void FillRecord(const MenuState* menu, SHORT index, PMENUITEM out) {
  const MenuEntry& e = menu->items[static_cast<size_t>(index)];
  out->iPosition = index;
  out->afStyle = e.style;
  out->afAttribute = e.attribute;
  out->id = e.id;
  out->hwndSubMenu = e.submenu;
  out->hItem = e.handle;
}

// The submenu of an inserted item belongs to this menu from now on.
void AdoptSubmenu(MenuState* menu, HWND submenu) {
  // The owner link set here is what MM_ISITEMVALID later follows upwards from a submenu, and the
  // check skips handles that are not windows.
  if (submenu && WinIsWindow(0, submenu)) WinSetOwner(submenu, menu->hwnd);
}

// Negative results pass through as the reply, and the layout is dropped only when an entry really
// went in.
MRESULT InsertItem(MenuState* menu, PMENUITEM item, PCSZ text) {
  const SHORT pos = InsertMenuEntry(menu, item, text);
  if (pos >= 0) ItemChanged(menu);
  return Short(pos);
}

// Takes an item out of its menu; with destroy its submenu window goes too.
MRESULT RemoveItem(MenuState* menu, MPARAM mp1, bool destroy) {
  MenuState* owner = nullptr;
  SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &owner);
  // Nothing was removed, so the reply is the unchanged count of the addressed menu, not an error
  // value.
  if (index < 0) return Short(static_cast<SHORT>(menu->items.Size()));
  // Copied by value, because the text and the submenu handle are still needed after the entry has
  // left the array.
  MenuEntry e = owner->items[static_cast<size_t>(index)];
  // Keeps the selection on the same item. Removing index 2 turns a selection of 5 into 4; a
  // selection of 2 becomes -1, which the next test leaves alone.
  if (owner->selected == index) owner->selected = -1;
  if (owner->selected > index) --owner->selected;
  owner->items.Replace(static_cast<size_t>(index), 1, nullptr, 0);
  ReleaseEntryText(e);
  // The entry is already out of the array, so messages caused by the destruction no longer find
  // it. MM_REMOVEITEM skips this and leaves the submenu window alive.
  if (destroy && e.submenu) WinDestroyWindow(e.submenu);
  ItemChanged(owner);
  return Short(static_cast<SHORT>(owner->items.Size()));
}

// The result points into the item array, so use it before an insertion or removal shifts the
// entries. The owner argument is written only on success; callers preset it to null.
MenuEntry* FindEntry(MenuState* menu, MPARAM mp1, MenuState** owner = nullptr) {
  MenuState* holder = nullptr;
  SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &holder);
  if (index < 0) return nullptr;
  if (owner) *owner = holder;
  return &holder->items[static_cast<size_t>(index)];
}

MRESULT QueryItemText(MenuState* menu, MPARAM mp1, MPARAM mp2) {
  // The high half of mp1 is the buffer size, so the search always includes
  // submenus.
  SHORT cch = static_cast<SHORT>(SHORT2FROMMP(mp1));
  char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  MenuState* owner = nullptr;
  SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), true, &owner);
  // Ruling out sizes of zero and below also protects the next step, where cch - 1 would turn into
  // a huge unsigned number.
  if (index < 0 || !buffer || cch <= 0) return Short(0);
  const char* text = owner->items[static_cast<size_t>(index)].text;
  size_t n = text ? std::strlen(text) : 0;
  // Leaves room for the terminator: with a 5-byte buffer, "Open file" is cut to "Open" and the
  // reply is 4.
  if (n > static_cast<size_t>(cch - 1)) n = static_cast<size_t>(cch - 1);
  // The empty literal stands in for a missing label because memcpy must not get a null pointer,
  // even for zero bytes.
  std::memcpy(buffer, text ? text : "", n);
  buffer[n] = '\0';
  return Short(static_cast<SHORT>(n));
}

}  // namespace

// Geometry is only marked stale here. Code that reads item rectangles calls LayoutMenu first, as
// MM_QUERYITEMRECT does.
void ItemChanged(MenuState* menu) {
  menu->layoutValid = false;
  InvalidateMenu(menu);
}

// A label taken from the template block is not freed here, since ownText is false for it. Clearing
// both fields makes a second call do nothing.
void ReleaseEntryText(MenuEntry& entry) {
  if (entry.ownText) std::free(entry.text);
  entry.text = nullptr;
  entry.ownText = false;
}

// With kept, the text pointer is stored as it is and its storage must outlive the entry; with
// owned, the submenu already has this menu as its owner. The caller must call ItemChanged itself,
// which lets a template insert many items and redraw once. Duplicate ids are accepted.
SHORT InsertMenuEntry(MenuState* menu, const MENUITEM* item, PCSZ text, bool kept, bool owned) {
  if (!item) return MIT_ERROR;
  MenuEntry e{};
  e.style = item->afStyle;
  e.attribute = item->afAttribute;
  e.id = item->id;
  e.submenu = item->hwndSubMenu;
  e.handle = item->hItem;
  bool failed = false;
  if (kept) {
    e.text = const_cast<char*>(text);
  } else if (!(e.style & (MIS_SEPARATOR | MIS_BITMAP | MIS_OWNERDRAW)) || text) {
    e.text = CopyText(text, &failed);
    if (failed) return MIT_MEMERROR;
    e.ownText = e.text != nullptr;
  }
  size_t count = menu->items.Size();
  // A negative position, such as MIT_END, or one past the end appends. With 3 items, 7 becomes 3,
  // while 1 stays 1 and pushes later items back.
  size_t pos = (item->iPosition < 0 || static_cast<size_t>(item->iPosition) > count)
                   ? count
                   : static_cast<size_t>(item->iPosition);
  if (!menu->items.Replace(pos, 0, &e, 1)) {
    // The entry never reached the array, so nobody else would free the copied label.
    ReleaseEntryText(e);
    return MIT_MEMERROR;
  }
  // The selected item moves up when something goes in at or before it: with selection 2, inserting
  // at 1 or 2 gives 3, inserting at 3 changes nothing.
  if (menu->selected >= 0 && static_cast<size_t>(menu->selected) >= pos) ++menu->selected;
  if (!owned) AdoptSubmenu(menu, e.submenu);
  return static_cast<SHORT>(pos);
}

MenuState* MenuStateOf(HWND hwnd) {
  if (!hwnd || !WinIsWindow(0, hwnd)) return nullptr;
  char name[8];
  // The class is checked before the window word is read, because in a window of another class that
  // word would not hold a MenuState.
  if (WinQueryClassName(hwnd, sizeof name, name) <= 0 || std::strcmp(name, "#4") != 0) {
    return nullptr;
  }
  auto* menu = static_cast<MenuState*>(WinQueryWindowPtr(hwnd, kMenuStateWord));
  return (menu && menu->hwnd == hwnd) ? menu : nullptr;
}

// The result is an index into the menu returned through owner, which may be a submenu, so the two
// must be used together. On failure the index is -1 and owner becomes null.
SHORT FindItemIndex(MenuState* menu, USHORT id, bool searchSubmenus, MenuState** owner) {
  // A menu tree is shallow, but a submenu inserted into itself must not
  // recurse forever: bound the depth.
  struct Search {
    static SHORT In(MenuState* m, USHORT id, bool sub, MenuState** owner, int depth) {
      // The menu's own items are all compared before any submenu is entered, so with duplicate ids
      // an item at this level wins over a nested one.
      for (size_t i = 0; i < m->items.Size(); ++i) {
        if (m->items[i].id == id) {
          *owner = m;
          return static_cast<SHORT>(i);
        }
      }
      if (!sub || depth >= kMaxMenuDepth) return -1;
      for (size_t i = 0; i < m->items.Size(); ++i) {
        MenuState* child = MenuStateOf(m->items[i].submenu);
        // A menu that is directly its own submenu is skipped here; longer loops end at the depth
        // limit.
        if (!child || child == m) continue;
        SHORT found = In(child, id, true, owner, depth + 1);
        if (found >= 0) return found;
      }
      return -1;
    }
  };
  MenuState* holder = nullptr;
  SHORT index = Search::In(menu, id, searchSubmenus, &holder, 0);
  if (owner) *owner = index >= 0 ? holder : nullptr;
  return index;
}

// An empty optional means the message is not handled here, which differs from a handled message
// whose reply is zero.
std::optional<MRESULT> HandleMenuItemMessage(MenuState* menu, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case MM_INSERTITEM:
      return InsertItem(menu, static_cast<PMENUITEM>(PVOIDFROMMP(mp1)),
                        static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_DELETEITEM:
      return RemoveItem(menu, mp1, true);
    case MM_REMOVEITEM:
      return RemoveItem(menu, mp1, false);
    case MM_QUERYITEM: {
      MenuState* owner = nullptr;
      SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &owner);
      auto* out = static_cast<PMENUITEM>(PVOIDFROMMP(mp2));
      if (index < 0 || !out) {
        return MRFROMLONG(FALSE);
      }
      FillRecord(owner, index, out);
      return MRFROMLONG(TRUE);
    }
    case MM_SETITEM: {
      auto* in = static_cast<PMENUITEM>(PVOIDFROMMP(mp2));
      MenuState* owner = nullptr;
      // The item is looked up by the id inside the record; mp1 supplies only the submenu flag.
      // Position, id and label stay as they are, and a replaced submenu window is not destroyed.
      MenuEntry* e = in ? FindEntry(menu, MPFROM2SHORT(in->id, SHORT2FROMMP(mp1)), &owner)
                        : nullptr;
      if (!e) {
        return MRFROMLONG(FALSE);
      }
      e->style = in->afStyle;
      e->attribute = in->afAttribute;
      e->submenu = in->hwndSubMenu;
      e->handle = in->hItem;
      AdoptSubmenu(owner, e->submenu);
      ItemChanged(owner);
      return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMCOUNT:
      return Short(static_cast<SHORT>(menu->items.Size()));
    case MM_QUERYSELITEMID: {
      // With submenus searched, the innermost selection of the open chain.
      MenuState* m = menu;
      SHORT id = MIT_NONE;
      for (int depth = 0; m && depth < kMaxMenuDepth; ++depth) {
        // An open submenu without a selection ends the walk, and the reply stays the id of the
        // item that opened it.
        if (m->selected < 0) break;
        const MenuEntry& e = m->items[static_cast<size_t>(m->selected)];
        id = static_cast<SHORT>(e.id);
        if (!SHORT2FROMMP(mp1) || !e.submenu || !WinIsWindowVisible(e.submenu)) break;
        m = MenuStateOf(e.submenu);
      }
      return Short(id);
    }
    case MM_QUERYITEMTEXT:
      return QueryItemText(menu, mp1, mp2);
    case MM_QUERYITEMTEXTLENGTH: {
      MenuEntry* e = FindEntry(menu, MPFROM2SHORT(SHORT1FROMMP(mp1), 1));
      return Short(static_cast<SHORT>(e && e->text ? std::strlen(e->text) : 0));
    }
    case MM_SETITEMHANDLE: {
      MenuState* owner = nullptr;
      MenuEntry* e = FindEntry(menu, MPFROM2SHORT(SHORT1FROMMP(mp1), 1), &owner);
      if (e) {
        e->handle = LONGFROMMP(mp2);
        ItemChanged(owner);
      }
      return MRFROMLONG(e ? TRUE : FALSE);
    }
    case MM_SETITEMTEXT: {
      MenuState* owner = nullptr;
      MenuEntry* e = FindEntry(menu, mp1, &owner);
      bool failed = false;
      // The copy is made before the old label is released, so a failed allocation leaves the item
      // unchanged. A null text is accepted and removes the label.
      char* copy = e ? CopyText(static_cast<PCSZ>(PVOIDFROMMP(mp2)), &failed) : nullptr;
      if (!e || failed) {
        return MRFROMLONG(FALSE);
      }
      ReleaseEntryText(*e);
      e->text = copy;
      e->ownText = true;
      ItemChanged(owner);
      return MRFROMLONG(TRUE);
    }
    case MM_ITEMPOSITIONFROMID:
      // The position counts within the menu that holds the item, and the reply does not tell which
      // menu that is.
      return Short(FindItemIndex(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, nullptr));
    case MM_ITEMIDFROMPOSITION: {
      SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
      if (pos < 0 || static_cast<size_t>(pos) >= menu->items.Size()) {
        return Short(MIT_ERROR);
      }
      return Short(static_cast<SHORT>(menu->items[static_cast<size_t>(pos)].id));
    }
    case MM_QUERYITEMATTR: {
      MenuEntry* e = FindEntry(menu, mp1);
      // Zero-extended: MIA_HILITED is the top bit of the 16-bit word.
      return MRFROMSHORT(e ? static_cast<USHORT>(e->attribute & SHORT1FROMMP(mp2)) : 0);
    }
    case MM_SETITEMATTR: {
      MenuState* owner = nullptr;
      MenuEntry* e = FindEntry(menu, mp1, &owner);
      if (!e) {
        return MRFROMLONG(FALSE);
      }
      USHORT mask = SHORT1FROMMP(mp2);
      USHORT value = SHORT2FROMMP(mp2);
      // Only bits in the mask change: attribute 0x0005 with mask 0x0003 and value 0x0002 gives
      // 0x0004 | 0x0002 = 0x0006.
      e->attribute = static_cast<USHORT>((e->attribute & ~mask) | (value & mask));
      // A highlighted item is the selected one; a disabled one cannot be.
      SHORT index = static_cast<SHORT>(e - owner->items.Data());
      if ((mask & MIA_HILITED) && (value & MIA_HILITED)) SelectInMenu(owner, index);
      // Clearing the highlight drops the selection only if this item held it; another item's
      // selection is kept.
      if ((mask & MIA_HILITED) && !(value & MIA_HILITED) && owner->selected == index) {
        owner->selected = -1;
      }
      ItemChanged(owner);
      return MRFROMLONG(TRUE);
    }
    case MM_ISITEMVALID: {
      // Valid: the item exists and it and every item leading to it can be
      // selected.
      USHORT id = SHORT1FROMMP(mp1);
      MenuState* owner = nullptr;
      SHORT index = FindItemIndex(menu, id, SHORT2FROMMP(mp1) != 0, &owner);
      bool valid = index >= 0 && IsSelectable(owner->items[static_cast<size_t>(index)]);
      // Climbs by owner window from the menu that holds the item to the addressed one. The items
      // on the way need only be enabled, and a broken link ends the climb with the verdict so far.
      for (int depth = 0; valid && owner != menu && depth < kMaxMenuDepth; ++depth) {
        MenuState* parent = MenuStateOf(WinQueryWindow(owner->hwnd, QW_OWNER));
        if (!parent) break;
        SHORT at = -1;
        for (size_t i = 0; i < parent->items.Size(); ++i) {
          if (parent->items[i].submenu == owner->hwnd) at = static_cast<SHORT>(i);
        }
        if (at < 0) break;
        valid = !(parent->items[static_cast<size_t>(at)].attribute & MIA_DISABLED);
        owner = parent;
      }
      return MRFROMLONG(valid ? TRUE : FALSE);
    }
    case MM_QUERYITEMRECT: {
      MenuState* owner = nullptr;
      SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &owner);
      auto* out = static_cast<PRECTL>(PVOIDFROMMP(mp2));
      if (index < 0 || !out) {
        return MRFROMLONG(FALSE);
      }
      // Rectangles may be stale after an item change, so the layout is brought up to date before
      // one is copied out.
      LayoutMenu(owner);
      *out = owner->items[static_cast<size_t>(index)].rect;
      return MRFROMLONG(TRUE);
    }
    case MM_QUERYDEFAULTITEMID:
      return Short(menu->defaultId);
    case MM_SETDEFAULTITEMID: {
      // Only direct items of this menu can become the default, since submenus are not searched.
      SHORT index = FindItemIndex(menu, SHORT1FROMMP(mp1), false, nullptr);
      if (index >= 0) menu->defaultId = static_cast<SHORT>(SHORT1FROMMP(mp1));
      return MRFROMLONG(index >= 0 ? TRUE : FALSE);
    }
    case MM_SELECTITEM: {
      // mp1: the item (MIT_NONE deselects); mp2 high half: dismiss open
      // submenus of the item instead of keeping them.
      SHORT id = static_cast<SHORT>(SHORT1FROMMP(mp1));
      if (id == MIT_NONE) {
        SelectInMenu(menu, -1);
        return MRFROMLONG(TRUE);
      }
      MenuState* owner = nullptr;
      SHORT index = FindItemIndex(menu, static_cast<USHORT>(id), SHORT2FROMMP(mp1) != 0, &owner);
      // A refused item leaves the present selection untouched. An accepted one is only selected;
      // no command is sent.
      if (index < 0 || !IsSelectable(owner->items[static_cast<size_t>(index)])) {
        return MRFROMLONG(FALSE);
      }
      SelectInMenu(owner, index);
      return MRFROMLONG(TRUE);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace pmcontrols
