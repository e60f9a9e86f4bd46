#pragma once
// The state behind a WC_MENU window: its items, their layout, the selection,
// and, on the menu that runs menu mode (an action bar or a pop-up), the chain
// of open submenus. Shared by the menu's message handling, its tracking and
// its loaders; not a public interface.
#include <optional>

#include "platform/pm/controls/pod_buffer.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_menu_template.h"

namespace pmcontrols {

struct MenuEntry {
  USHORT style;      // MIS_*
  USHORT attribute;  // MIA_*
  USHORT id;
  HWND submenu;
  ULONG handle;
  char* text;  // null when the item has none
  RECTL rect;  // in the menu window, after layout
  // The text is malloc'd for this item alone; otherwise it lies in the
  // menu's block of template labels.
  bool ownText;
};

constexpr int kMaxMenuDepth = 16;

struct MenuTracking {
  bool active = false;
  HWND chain[kMaxMenuDepth] = {};  // chain[0] is the root, then the open submenus
  int depth = 0;
  HWND focusBefore = 0;
  bool popup = false;         // the root is a pop-up menu: hide it at the end
  ULONG popupFlags = 0;       // PU_* of WinPopupMenu
  bool pointer = false;       // started or last driven by the pointer
  bool buttonDown = false;    // a pointer button is held in the menu
  bool ending = false;        // EndMenuMode runs; focus changes are ours
  HWND capturedBefore = 0;
};

struct MenuState {
  HWND hwnd = 0;
  ULONG style = 0;  // MS_*
  PodBuffer<MenuEntry> items;
  SHORT selected = -1;
  SHORT defaultId = -1;  // MIT_NONE
  bool layoutValid = false;
  SIZEL size{0, 0};    // the size the items want
  HWND root = 0;       // while open in menu mode: the menu that runs it
  MenuTracking track;  // used on the root only
  char* templateLabels = nullptr;  // the labels of the template it was built from, one block
};

// Window words of the class: QWL_USER stays free for the application; the
// state pointer follows it.
constexpr ULONG kMenuWindowWords = 2 * sizeof(void*);
constexpr LONG kMenuStateWord = static_cast<LONG>(sizeof(void*));

MenuState* MenuStateOf(HWND hwnd);  // null unless hwnd is a live menu

// Item lookup. With searchSubmenus the submenus are searched depth first;
// *owner gets the menu that holds the item.
SHORT FindItemIndex(MenuState* menu, USHORT id, bool searchSubmenus, MenuState** owner);

// MM_INSERTITEM as the menu answers it, but without invalidating the menu:
// the position, or MIT_ERROR / MIT_MEMERROR. A text that lives as long as
// the menu (kept) is not copied; a submenu made with the menu as its owner
// (owned) is not given to it again.
SHORT InsertMenuEntry(MenuState* menu, const MENUITEM* item, PCSZ text, bool kept = false,
                      bool owned = false);
// An item's text as it goes, whether it was the item's own or a label of the template.
void ReleaseEntryText(MenuEntry& entry);
void ItemChanged(MenuState* menu);

// Whether the menu window runs the class procedure and nothing else: no
// program's class or subclass would see a message go by.
bool HasOwnProcedure(HWND hwnd);
// BuildMenuFromTemplate of menu.h, told which way: with self, the menu's
// state, the items go straight in (only while the menu has no procedure but
// its own, so that nothing outside could see MM_INSERTITEM go by); without,
// they are sent.
bool BuildMenuFromTemplate(HWND hwnd, MenuState* self, const MENUTEMPLATE* menuTemplate);

// The reply to an MM_* message; nothing for any other message.
std::optional<MRESULT> HandleMenuItemMessage(MenuState* menu, ULONG msg, MPARAM mp1, MPARAM mp2);

// Layout in window units, from the look's text metrics.
void LayoutMenu(MenuState* menu);
SIZEL MenuPreferredSize(MenuState* menu);
void PaintMenu(MenuState* menu);
void InvalidateMenu(MenuState* menu);

bool IsSelectable(const MenuEntry& item);
bool IsActionBar(const MenuState* menu);
SHORT ItemAtPoint(MenuState* menu, POINTL pt);  // window coordinates; -1 none

// Menu mode.
bool StartMenuMode(MenuState* root, bool keyboard, bool popup, ULONG popupFlags);
void EndMenuMode(MenuState* root);
void SelectInMenu(MenuState* menu, SHORT index);
bool OpenSubmenuOf(MenuState* menu, SHORT index, bool selectFirst);
MRESULT TrackChar(MenuState* root, MPARAM mp1, MPARAM mp2);
MRESULT TrackPointer(MenuState* root, ULONG msg, MPARAM mp1, MPARAM mp2);
// The frame's key hook: F10, a lone Alt, Alt plus a mnemonic of the bar.
bool TranslateMenuKey(MenuState* bar, const QMSG* qmsg);

}  // namespace pmcontrols
