/*
 * Wraps a menu window: item operations build message parameters, send one MM_ message and unpack
 * the reply. Attribute changes come down to MM_SETITEMATTR with a mask and a value, and attribute
 * tests to MM_QUERYITEMATTR with a mask. An object gets its window from Create, from Load, or from
 * Attach, which can also pick a submenu out of another menu. The default item lives in the menu
 * itself; the field beside it is a copy made by copying or assignment.
 */
#include "gui/controls/gui_menu.h"

#include "internal/control_params.h"
#include "gui/gui_module.h"

using namespace gui_controls;

GuiMenu::GuiMenu() = default;

GuiMenu::GuiMenu(const GuiMenu& other) : GuiWindow(other) {
  defaultIDField = const_cast<GuiMenu&>(other).defaultID();
}

GuiMenu::~GuiMenu() = default;

// Copies the stored default id and does not ask other's menu, whereas the copy constructor does
// ask it.
GuiMenu& GuiMenu::operator=(const GuiMenu& other) {
  GuiWindow::operator=(other);
  defaultIDField = other.defaultIDField;
  return *this;
}

ULONG GuiMenu::defaultID() { return Whole(SendMsg(MM_QUERYDEFAULTITEMID, nullptr, nullptr)); }

void GuiMenu::defaultID(ULONG id) { SendMsg(MM_SETDEFAULTITEMID, MPFROMLONG(id), nullptr); }

void GuiMenu::Select() {}

SHORT GuiMenu::AddItem(PCSZ text, USHORT id, SHORT position, SHORT style) {
  // The zeros are the attributes, the submenu and the item handle, so a new item starts enabled
  // and unchecked. The structure need only last until SendMsg returns.
  MENUITEM item{position, static_cast<USHORT>(style), 0, id, 0, 0};
  return LowSigned(SendMsg(MM_INSERTITEM, MPFROMP(&item), MPFROMP(text)));
}

// The submenu must already have its window, since its handle is stored in the item. The style is
// fixed to MIS_SUBMENU, so the caller has no say in it.
SHORT GuiMenu::AddSubMenu(PCSZ text, USHORT id, SHORT position, GuiMenu& submenu) {
  MENUITEM item{position, MIS_SUBMENU, 0, id, submenu.handle(), 0};
  return LowSigned(SendMsg(MM_INSERTITEM, MPFROMP(&item), MPFROMP(text)));
}

ULONG GuiMenu::SetOneAttribute(ULONG id, USHORT attribute, bool on) {
  // The low half names the bits to change, the high half their new values. For MIA_CHECKED
  // (0x2000), on sends 0x20002000 and off sends 0x00002000; other attributes stay untouched
  // because the mask leaves them out.
  MPARAM mp2 = MPFROM2SHORT(attribute, on ? attribute : 0);
  return Whole(SendMsg(MM_SETITEMATTR, SubmenuSearchParam(id), mp2));
}

ULONG GuiMenu::CheckItem(ULONG id, ULONG check) {
  return SetOneAttribute(id, MIA_CHECKED, LOUSHORT(check) != 0);
}

// The menu stores the opposite state, so the test is reversed: enable 1 clears MIA_DISABLED and 0
// sets it. With 0x10000 the low half is 0, so the item is disabled.
ULONG GuiMenu::EnableItem(ULONG id, ULONG enable) {
  return SetOneAttribute(id, MIA_DISABLED, LOUSHORT(enable) == 0);
}

// Unlike CheckItem, this tests the whole flag, so 0x10000 counts as on. It goes through the
// virtual SetItemAttr, so an override of that sees the change; HighlightItem and UndismissableItem
// do the same.
ULONG GuiMenu::FrameItem(ULONG id, ULONG frame) {
  return SetItemAttr(LOUSHORT(id), MIA_FRAMED, frame ? MIA_FRAMED : 0);
}

ULONG GuiMenu::HighlightItem(ULONG id, ULONG highlight) {
  return SetItemAttr(LOUSHORT(id), MIA_HILITED, highlight ? MIA_HILITED : 0);
}

ULONG GuiMenu::UndismissableItem(ULONG id, ULONG undismissable) {
  return SetItemAttr(LOUSHORT(id), MIA_NODISMISS, undismissable ? MIA_NODISMISS : 0);
}

ULONG GuiMenu::QueryOneAttribute(ULONG id, USHORT attribute) {
  return Whole(SendMsg(MM_QUERYITEMATTR, SubmenuSearchParam(id), MPFROMLONG(attribute)));
}

ULONG GuiMenu::IsItemChecked(ULONG id) { return QueryOneAttribute(id, MIA_CHECKED); }

// A zero reply counts as enabled, whatever the reason for the zero.
ULONG GuiMenu::IsItemEnabled(ULONG id) { return QueryOneAttribute(id, MIA_DISABLED) == 0 ? 1 : 0; }

USHORT GuiMenu::IsItemFramed(ULONG id) { return LOUSHORT(QueryOneAttribute(id, MIA_FRAMED)); }

// Returns the bit itself, 0x8000 when highlighted, so compare with zero and not with 1. The
// unsigned type keeps that bit from reading as a negative number.
USHORT GuiMenu::IsItemHighlighted(ULONG id) {
  return LOUSHORT(QueryOneAttribute(id, MIA_HILITED));
}

USHORT GuiMenu::IsItemUndismissable(ULONG id) {
  return LOUSHORT(QueryOneAttribute(id, MIA_NODISMISS));
}

ULONG GuiMenu::IsItemValid(ULONG id) {
  return Whole(SendMsg(MM_ISITEMVALID, SubmenuSearchParam(id), nullptr));
}

LONG GuiMenu::ItemIDFromPosition(SHORT position) {
  return LowSigned(
      SendMsg(MM_ITEMIDFROMPOSITION, MPFROMSHORT(static_cast<USHORT>(position)), nullptr));
}

SHORT GuiMenu::ItemPositionFromID(ULONG id) {
  return LowSigned(SendMsg(MM_ITEMPOSITIONFROMID, SubmenuSearchParam(id), nullptr));
}

USHORT GuiMenu::QueryItemAttr(ULONG id, ULONG mask) {
  return LowUnsigned(SendMsg(MM_QUERYITEMATTR, SubmenuSearchParam(id), MPFROMLONG(mask)));
}

SHORT GuiMenu::QueryItemCount() { return LowSigned(SendMsg(MM_QUERYITEMCOUNT, nullptr, nullptr)); }

SHORT GuiMenu::QuerySelItemID() {
  // TRUE in the high half extends the question to the submenus; the low half is unused.
  return LowSigned(SendMsg(MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), nullptr));
}

// MM_REMOVEITEM, unlike MM_DELETEITEM, does not destroy the item's submenu window, so that window
// remains for its holder to reuse or destroy.
SHORT GuiMenu::RemoveItem(USHORT id) {
  return LowSigned(SendMsg(MM_REMOVEITEM, SubmenuSearchParam(id), nullptr));
}

ULONG GuiMenu::SetItemAttr(USHORT id, USHORT mask, USHORT value) {
  return Whole(SendMsg(MM_SETITEMATTR, SubmenuSearchParam(id), MPFROM2SHORT(mask, value)));
}

ULONG GuiMenu::SetItemText(USHORT id, PCSZ text) {
  return Whole(SendMsg(MM_SETITEMTEXT, SubmenuSearchParam(id), MPFROMP(text)));
}

SHORT GuiMenu::QueryItemText(USHORT id, SHORT maxLength, char* buffer) {
  // The high half carries the capacity here, so the parameter is packed by hand instead of with
  // SubmenuSearchParam. The buffer must have room for maxLength characters.
  MPARAM mp1 = MPFROM2SHORT(id, static_cast<USHORT>(maxLength));
  return LowSigned(SendMsg(MM_QUERYITEMTEXT, mp1, MPFROMP(buffer)));
}

SHORT GuiMenu::QueryItemTextLength(USHORT id) {
  return LowSigned(SendMsg(MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(id), nullptr));
}

ULONG GuiMenu::SetItemHandle(USHORT id, ULONG handle) {
  return Whole(SendMsg(MM_SETITEMHANDLE, SubmenuSearchParam(id), MPFROMLONG(handle)));
}

int GuiMenu::Attach(GuiMenu& menu, ULONG id, int owns) {
  // Zeroed item and handle make both misses end alike: if the query fails, or the item has no
  // submenu, 0 goes to GuiWindow::Attach.
  MENUITEM item{};
  HWND submenu = 0;
  if (menu.SendMsg(MM_QUERYITEM, SubmenuSearchParam(id), MPFROMP(&item)) != nullptr) {
    submenu = item.hwndSubMenu;
  }
  return GuiWindow::Attach(submenu, owns);
}

// Declaring an Attach in this class hides the base overloads from callers, so this one and the
// next forward to them.
int GuiMenu::Attach(GuiWindow& parent, ULONG id, int owns) {
  return GuiWindow::Attach(parent, id, owns);
}

int GuiMenu::Attach(HWND handle, int owns) { return GuiWindow::Attach(handle, owns); }

int GuiMenu::Load(GuiWindow* owner, GuiModule& module, ULONG id) {
  HWND menu = WinLoadMenu(HandleOrDesktop(owner), module.handle(), id);
  // Runs even when the load gave 0, so a failed load does not leave the object on its earlier
  // menu. The return value reports the load, not the attach.
  Attach(menu, TRUE);
  return menu != 0;
}

int GuiMenu::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                    GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                    Type type, int verticalFlip, int conditionalCascade, int titleButton) {
  ULONG style = WS_VISIBLE | WS_TABSTOP;
  if (type == ActionBar) style |= MS_ACTIONBAR;
  // Differs from the titleButton flag below: this type sets both styles, while PullDown with that
  // flag gets MS_TITLEBUTTON without MS_ACTIONBAR.
  if (type == TitleButton) style |= MS_ACTIONBAR | MS_TITLEBUTTON;
  if (verticalFlip) style |= MS_VERTICALFLIP;
  if (conditionalCascade) style |= MS_CONDITIONALCASCADE;
  if (titleButton) style |= MS_TITLEBUTTON;
  return GuiWindow::Create(WC_MENU, text, style, parent, x, y, cx, cy, owner, insertBehind, id,
                           nullptr, presParams);
}
