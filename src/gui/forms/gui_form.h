#pragma once
// A form: a frame window with its frame controls around a client window in
// which the program's controls live. The form object is bound to the
// client; it owns an embedded frame object (which owns the frame window)
// and objects for the frame controls, attached without ownership because
// the frame owns its controls. A form is created (a standard window with a
// "FormClient" client) or loaded from a dialog template, run modally with
// Process until Dismiss, and unloaded.
#include "gui/controls/gui_menu.h"
#include "gui/controls/gui_scroll_bar.h"
#include "gui/controls/gui_title_bar.h"
#include "gui/forms/gui_frame.h"
#include "gui/gui_window.h"

class GuiModule;

class GuiForm : public GuiWindow {
 public:
  // Button layouts of the frame, stored as one byte.
  enum Buttons : unsigned char {
    NoButtons = 0,
    MinButton = 1,       // FCF_MINBUTTON
    MaxButton = 2,       // FCF_MAXBUTTON
    MinMaxButtons = 3,   // FCF_MINMAX
    HideButton = 4,      // FCF_HIDEBUTTON
    HideMaxButtons = 5,  // FCF_HIDEMAX
  };

  GuiForm();
  ~GuiForm() override;
  GuiForm& operator=(const GuiForm&) = delete;

  // Attributes editing frameFlags; each set sends the frame WM_UPDATEFRAME
  // with the new flags.
  virtual enum Buttons buttons();
  virtual void buttons(enum Buttons value);
  virtual BOOL sysmenu();
  virtual void sysmenu(BOOL value);
  virtual BOOL appmenu();
  virtual void appmenu(BOOL value);
  virtual BOOL vertscroll();
  virtual void vertscroll(BOOL value);
  virtual BOOL horzscroll();
  virtual void horzscroll(BOOL value);

  // WM_CLOSE. The base gives it default processing, which ends the modal
  // loop; derived forms decide what closing means.
  virtual MRESULT CloseEvent(MPARAM mp1, MPARAM mp2);
  // The client window's position and size relative to the frame.
  virtual void GetClientRect(LONG& x, LONG& y, LONG& cx, LONG& cy);
  // Enables or disables Minimize, Maximize and Restore in the system menu;
  // the min/max buttons stay enabled either way.
  virtual void EnableSizing(ULONG flag);
  virtual void EnableClose(ULONG flag);
  virtual void Create(const char* title, GuiWindow* parent, GuiModule& module, ULONG id,
                      ULONG style, ULONG frameFlags);
  using GuiWindow::Create;
  // 1 on success; 0 when the template cannot be loaded (nothing attached).
  virtual int Load(GuiModule& module, ULONG id, GuiWindow* parent, GuiWindow* owner);
  virtual ULONG Process();
  virtual BOOL Dismiss(ULONG result);
  // Destroys the frame window and everything in it.
  virtual void Unload();

  // The frame-control objects.
  virtual GuiMenu& Buttons() { return minMaxButtons; }
  virtual GuiMenu& SysMenu() { return systemMenu; }
  virtual GuiScrollBar& VertScroll() { return verticalScrollBar; }
  virtual GuiScrollBar& HorizScroll() { return horizontalScrollBar; }
  virtual GuiTitleBar& TitleBar() { return titleBar; }
  // The frame object itself, for calls that need the frame window.
  GuiFrame& Frame() { return frame; }

  // Frame creation flags from the seventeen frame features; each nonzero
  // argument adds its bits.
  static ULONG MakeFlags(ULONG titleBar, ULONG sysMenu, ULONG menu, enum Buttons buttons,
                         ULONG vertScroll, ULONG horzScroll, ULONG sizeBorder, ULONG border,
                         ULONG dlgBorder, ULONG accelTable, ULONG icon, ULONG shellPosition,
                         ULONG sysModal, ULONG noByteAlign, ULONG taskList, ULONG noMoveWithOwner,
                         ULONG autoIcon);

  ULONG FrameFlags() const { return frameFlags; }

  // A form does not pass commands on to default processing.
  MRESULT Command(ULONG cmd, USHORT source, USHORT pointer) override;
  BOOL MoveTo(LONG x, LONG y) override;
  BOOL MoveTo(LONG x, LONG y, LONG cx, LONG cy) override;
  BOOL Resize(LONG cx, LONG cy) override;
  BOOL Activate() override;
  MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2) override;

  // Forwarded to the frame: the form's text is the frame's title, moving
  // the form moves the frame.
  BOOL flashing() override;
  void flashing(BOOL value) override;
  BOOL enabled() override;
  void enabled(BOOL value) override;
  BOOL visible() override;
  void visible(BOOL value) override;
  LONG left() override;
  BOOL left(LONG value) override;
  LONG width() override;
  BOOL width(LONG value) override;
  LONG height() override;
  BOOL height(LONG value) override;
  LONG bottom() override;
  BOOL bottom(LONG value) override;
  GuiWindow* parent() override;
  void parent(GuiWindow* value) override;
  GuiWindow* owner() override;
  void owner(GuiWindow* value) override;
  GuiWindow* sibling() override;
  void sibling(GuiWindow* value) override;
  const char* text() override;
  void text(const char* value) override;

 protected:
  // A copy is a new, unloaded form; derived forms with copy semantics of
  // their own build on it.
  GuiForm(const GuiForm& other);

 private:
  void AttachFrameControls();
  void UpdateFrame();
  void FrameFlag(ULONG bit, BOOL value);

  GuiFrame frame;
  GuiMenu minMaxButtons;
  GuiMenu systemMenu;
  GuiScrollBar verticalScrollBar;
  GuiScrollBar horizontalScrollBar;
  GuiTitleBar titleBar;
  ULONG frameFlags = 0;
};
