#pragma once
// A menu window: action bar, pull-down, system menu or the min/max buttons
// of a frame. Every item operation is one menu message; an item named by id
// is searched for in the submenus too.
#include "gui/gui_window.h"

class GuiModule;

class GuiMenu : public GuiWindow {
 public:
  // Any other value adds no menu style.
  enum Type : unsigned char {
    PullDown = 0,
    ActionBar = 1,    // MS_ACTIONBAR
    TitleButton = 2,  // MS_ACTIONBAR | MS_TITLEBUTTON
  };

  GuiMenu();
  // A new, unattached menu holding the source's live default item id.
  GuiMenu(const GuiMenu& other);
  ~GuiMenu() override;
  virtual GuiMenu& operator=(const GuiMenu& other);

  virtual ULONG defaultID();
  virtual void defaultID(ULONG id);

  // For derived classes; the framework never calls it.
  virtual void Select();

  // The new item's position, or the menu's negative error value.
  virtual SHORT AddItem(PCSZ text, USHORT id, SHORT position, SHORT style);
  virtual SHORT AddSubMenu(PCSZ text, USHORT id, SHORT position, GuiMenu& submenu);

  // Each sets or clears one attribute and returns the menu's reply.
  // CheckItem and EnableItem look at the low 16 bits of their flag only.
  virtual ULONG CheckItem(ULONG id, ULONG check);
  virtual ULONG EnableItem(ULONG id, ULONG enable);
  virtual ULONG FrameItem(ULONG id, ULONG frame);
  virtual ULONG HighlightItem(ULONG id, ULONG highlight);
  virtual ULONG UndismissableItem(ULONG id, ULONG undismissable);

  // MIA_CHECKED (0x2000) when checked, not 1.
  virtual ULONG IsItemChecked(ULONG id);
  // Exactly 1 or 0.
  virtual ULONG IsItemEnabled(ULONG id);
  virtual USHORT IsItemFramed(ULONG id);
  virtual USHORT IsItemHighlighted(ULONG id);
  virtual USHORT IsItemUndismissable(ULONG id);
  virtual ULONG IsItemValid(ULONG id);

  // Negative for a position past the end.
  virtual LONG ItemIDFromPosition(SHORT position);
  virtual SHORT ItemPositionFromID(ULONG id);
  virtual USHORT QueryItemAttr(ULONG id, ULONG mask);
  virtual SHORT QueryItemCount();
  virtual SHORT QuerySelItemID();
  // The number of items left.
  virtual SHORT RemoveItem(USHORT id);
  virtual ULONG SetItemAttr(USHORT id, USHORT mask, USHORT value);
  virtual ULONG SetItemText(USHORT id, PCSZ text);
  // Characters copied.
  virtual SHORT QueryItemText(USHORT id, SHORT maxLength, char* buffer);
  virtual SHORT QueryItemTextLength(USHORT id);
  virtual ULONG SetItemHandle(USHORT id, ULONG handle);

  // Binds the object to the submenu of item id of menu; with no such item,
  // or an item without a submenu, the object ends up unattached.
  virtual int Attach(GuiMenu& menu, ULONG id, int owns);
  int Attach(GuiWindow& parent, ULONG id, int owns) override;
  int Attach(HWND handle, int owns) override;

  // Loads a menu resource, owned by owner's window (null: the desktop), and
  // binds the object to it as its owner; nonzero when a menu came back.
  virtual int Load(GuiWindow* owner, GuiModule& module, ULONG id);

  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     Type type, int verticalFlip, int conditionalCascade, int titleButton);
  using GuiWindow::Create;

 protected:
  ULONG SetOneAttribute(ULONG id, USHORT attribute, bool on);
  ULONG QueryOneAttribute(ULONG id, USHORT attribute);

  // Written by copying and assignment only; never read back.
  ULONG defaultIDField = 0;
};
