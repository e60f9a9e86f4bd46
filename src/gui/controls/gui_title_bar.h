#pragma once
// A title bar control; highlighted while its frame is active.
#include "gui/gui_window.h"

class GuiTitleBar : public GuiWindow {
 public:
  GuiTitleBar();
  GuiTitleBar(const GuiTitleBar& other);
  ~GuiTitleBar() override;
  virtual GuiTitleBar& operator=(const GuiTitleBar& other);

  virtual ULONG highlight();
  virtual void highlight(ULONG value);

  // A visible title bar (WS_VISIBLE alone).
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams);
  using GuiWindow::Create;

 protected:
  // Backing fields: written by creation, copying and assignment only; the
  // getters ask the control unless said otherwise.
  ULONG highlightField = 0;
};
