/*
 * Makes a frame window from explicit flags or from a dialog template, and runs and ends its modal
 * loop with WinProcessDlg and WinDismissDlg. Load needs the template, then adds whichever
 * resources share its identifier.
 */
#include "gui/forms/gui_frame.h"

#include "gui/gui_module.h"
#include "gui/gui_thread.h"

namespace {

HAB CurrentAnchorBlock() {
  GuiAnchorThread* thread = GuiAnchorThread::Current();
  return thread != nullptr ? thread->AnchorHandle() : NULLHANDLE;
}

}  // namespace

int GuiFrame::Create(const char* text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     ULONG style, ULONG frameFlags) {
  // WC_FRAME takes its creation flags from this structure, whose cb field must hold its size.
  FRAMECDATA data{};
  data.cb = sizeof(FRAMECDATA);
  data.flCreateFlags = frameFlags;
  data.hmodResources = 0;
  data.idResources = 0;
  return GuiWindow::Create(WC_FRAME, text, style, parent, x, y, cx, cy, owner, insertBehind, id,
                           &data, presParams);
}

int GuiFrame::Load(GuiModule& module, ULONG id, GuiWindow* parent, GuiWindow* owner) {
  if (!LoadDlg(parent, owner, module, id, nullptr)) return 0;
  // Menu, accelerators and icon of the same ID are optional.
  WinLoadMenu(handle(), module.handle(), id);
  // Accelerator tables are loaded and set through the calling thread's anchor block; without a
  // current GuiAnchorThread this is NULLHANDLE.
  HAB hab = CurrentAnchorBlock();
  HACCEL accel = WinLoadAccelTable(hab, module.handle(), id);
  if (accel != NULLHANDLE) WinSetAccelTable(hab, accel, handle());
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, module.handle(), id);
  if (icon != NULLHANDLE) SendMsg(WM_SETICON, MPFROMLONG(icon), nullptr);
  // The menu arrived after the frame was built, so the frame must be told to lay itself out again.
  SendMsg(WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), nullptr);
  return 1;
}

ULONG GuiFrame::Process() { return WinProcessDlg(handle()); }

BOOL GuiFrame::Dismiss(ULONG result) { return WinDismissDlg(handle(), result); }

void GuiFrame::Unload() { Detach(); }

MRESULT GuiFrame::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  return GuiWindow::Event(msg, mp1, mp2);
}
