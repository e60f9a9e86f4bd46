#pragma once
// The frame window of a form: created as a WC_FRAME or loaded from a dialog
// template with the menu, accelerator table and icon of the same ID, and
// run modally until dismissed.
#include "gui/gui_window.h"

class GuiFrame : public GuiWindow {
 public:
  GuiFrame() = default;
  GuiFrame(const GuiFrame&) = delete;
  GuiFrame& operator=(const GuiFrame&) = delete;

  // A frame with the controls named by frameFlags, attached owning.
  // Nonzero on success.
  virtual int Create(const char* text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     ULONG style, ULONG frameFlags);
  using GuiWindow::Create;
  // 1 on success, 0 when the dialog template cannot be loaded.
  virtual int Load(GuiModule& module, ULONG id, GuiWindow* parent, GuiWindow* owner);
  // The modal loop; the value given to Dismiss.
  virtual ULONG Process();
  virtual BOOL Dismiss(ULONG result);
  // Destroys the frame window if owned.
  virtual void Unload();

  MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2) override;
};
