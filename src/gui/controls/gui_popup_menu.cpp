/*
 * Shows a menu at a point on request. The object gets its menu from Create, which makes a plain
 * pull-down, or by borrowing a submenu of an existing menu; Popup then turns the caller's choices
 * into PU_ flags and hands the menu to WinPopupMenu. It adds no state of its own when copied or
 * assigned.
 */
#include "internal/gui_popup_menu.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiPopupMenu::GuiPopupMenu() = default;

// FALSE leaves ownership of the submenu window with others, so it must stay alive while this
// object uses it. If the item has no submenu the object is simply unattached, and the constructor
// gives no sign of it.
GuiPopupMenu::GuiPopupMenu(GuiMenu& menu, ULONG id) { GuiMenu::Attach(menu, id, FALSE); }

GuiPopupMenu::GuiPopupMenu(const GuiPopupMenu& other) : GuiMenu(other) {}

GuiPopupMenu::~GuiPopupMenu() = default;

GuiPopupMenu& GuiPopupMenu::operator=(const GuiPopupMenu& other) {
  GuiMenu::operator=(other);
  return *this;
}

int GuiPopupMenu::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                         GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                         int verticalFlip, int conditionalCascade) {
  return GuiMenu::Create(text, parent, x, y, cx, cy, owner, insertBehind, id, presParams,
                         PullDown, verticalFlip, conditionalCascade, 0);
}

// device is a single value, the button held down as the menu appears, while selectionDevices is a
// set tested bit by bit, naming what may pick an item. Both with Button2 and no selection devices
// gives PU_VCONSTRAIN | PU_HCONSTRAIN | PU_MOUSEBUTTON2DOWN.
ULONG GuiPopupMenu::PopupFlags(ULONG positionOnItem, ULONG selectItem, Restraints restraints,
                               Device device, ULONG selectionDevices) {
  ULONG flags = 0;
  if (positionOnItem) flags |= PU_POSITIONONITEM;
  if (selectItem) flags |= PU_SELECTITEM;
  switch (restraints) {
    case Vertical: flags |= PU_VCONSTRAIN; break;
    case Horizontal: flags |= PU_HCONSTRAIN; break;
    case Both: flags |= PU_VCONSTRAIN | PU_HCONSTRAIN; break;
    default: break;
  }
  switch (device) {
    case Button1: flags |= PU_MOUSEBUTTON1DOWN; break;
    case Button2: flags |= PU_MOUSEBUTTON2DOWN; break;
    case Button3: flags |= PU_MOUSEBUTTON3DOWN; break;
    default: break;  // the keyboard holds nothing down
  }
  if (selectionDevices & Keyboard) flags |= PU_KEYBOARD;
  if (selectionDevices & Button1) flags |= PU_MOUSEBUTTON1;
  if (selectionDevices & Button2) flags |= PU_MOUSEBUTTON2;
  if (selectionDevices & Button3) flags |= PU_MOUSEBUTTON3;
  return flags;
}

// The point is relative to the parent's lower left corner, so with a null parent it is a screen
// position. The owner receives the menu's messages. itemId matters when positionOnItem or
// selectItem is set.
BOOL GuiPopupMenu::Popup(GuiWindow* parent, GuiWindow* owner, LONG x, LONG y, ULONG itemId,
                         ULONG positionOnItem, ULONG selectItem, Restraints restraints,
                         Device device, ULONG selectionDevices) {
  ULONG flags = PopupFlags(positionOnItem, selectItem, restraints, device, selectionDevices);
  return WinPopupMenu(HandleOrDesktop(parent), HandleOrDesktop(owner), handle(), x, y,
                      static_cast<LONG>(itemId), flags);
}
