#pragma once
// A menu shown as a pop-up at a point, for instance one of the action bar's
// pull-downs reused as a context menu.
#include "gui/controls/gui_menu.h"

class GuiPopupMenu : public GuiMenu {
 public:
  // How the menu is kept on the screen. Any other value: not at all.
  enum Restraints : unsigned char {
    None = 0,
    Vertical = 1,    // PU_VCONSTRAIN
    Horizontal = 2,  // PU_HCONSTRAIN
    Both = 3,        // PU_VCONSTRAIN | PU_HCONSTRAIN
  };
  // The devices that start and drive the menu; bits, so that several can be
  // given as selection devices.
  enum Device : unsigned char {
    Button1 = 1,
    Button2 = 2,
    Button3 = 4,
    Keyboard = 8,
  };

  GuiPopupMenu();
  // Bound, not owning, to the submenu of item id of menu.
  GuiPopupMenu(GuiMenu& menu, ULONG id);
  GuiPopupMenu(const GuiPopupMenu& other);
  ~GuiPopupMenu() override;
  virtual GuiPopupMenu& operator=(const GuiPopupMenu& other);

  // A pull-down menu.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     int verticalFlip, int conditionalCascade);
  using GuiMenu::Create;

  // Shows the menu at (x, y) of parent's window (null: the desktop) for
  // owner (null: the desktop). device is the button held down as the menu
  // starts; selectionDevices a set of Device bits. Nonzero when shown.
  virtual BOOL Popup(GuiWindow* parent, GuiWindow* owner, LONG x, LONG y, ULONG itemId,
                     ULONG positionOnItem, ULONG selectItem, Restraints restraints, Device device,
                     ULONG selectionDevices);

  // The WinPopupMenu flags Popup passes.
  static ULONG PopupFlags(ULONG positionOnItem, ULONG selectItem, Restraints restraints,
                          Device device, ULONG selectionDevices);
};
