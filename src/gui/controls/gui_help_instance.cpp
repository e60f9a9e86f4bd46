/*
 * Creates a help manager instance, binds the object to its handle and sends it the help requests
 * as HM_ messages. Both public Create overloads fill a HELPINIT through MakeHelpInit and hand it
 * to CreateFrom, which needs the current thread's anchor. Windows are tied to the instance by a
 * separate association call, so Create alone gives no window its help.
 */
#include "gui/controls/gui_help_instance.h"

#include <cstdint>

#include "internal/control_params.h"
#include "gui/gui_module.h"
#include "gui/gui_thread.h"
#include "platform/pm/pm_help_extra.h"

using namespace gui_controls;

GuiHelpInstance::GuiHelpInstance() = default;

GuiHelpInstance::GuiHelpInstance(const GuiHelpInstance& other) : GuiWindow(other) {}

// The body runs before GuiWindow's destructor, while handle() still names the instance. A zero
// handle means there is nothing to destroy.
GuiHelpInstance::~GuiHelpInstance() {
  // The instance goes first; the window part then finds its window gone.
  if (handle() != 0) WinDestroyHelpInstance(handle());
}

GuiHelpInstance& GuiHelpInstance::operator=(const GuiHelpInstance& other) {
  GuiWindow::operator=(other);
  return *this;
}

HELPINIT GuiHelpInstance::MakeHelpInit(PCSZ title, PCSZ library, PCSZ tutorial,
                                       HMODULE helpTableModule, ULONG helpTableId,
                                       HMODULE accelModule, ULONG accelTableId, ULONG actionBarId,
                                       int showPanelIds) {
  // Fields not set below stay zero. The record borrows the strings instead of copying them, so
  // they must stay valid until the help manager has been called. The casts are there because
  // HELPINIT declares its string pointers without const.
  HELPINIT init{};
  init.cb = sizeof(HELPINIT);
  init.ulReturnCode = 0;
  init.pszTutorialName = const_cast<PSZ>(tutorial);
  // Not an address: the id of a help table resource of the module.
  init.phtHelpTable = reinterpret_cast<PHELPTABLE>(
      static_cast<uintptr_t>(HelpTableResourceId(LOUSHORT(helpTableId))));
  // The table id above is cut to 16 bits, so 0x10005 would name table 5.
  init.hmodHelpTableModule = helpTableModule;
  init.hmodAccelActionBarModule = accelModule;
  init.idAccelTable = accelTableId;
  init.idActionBar = actionBarId;
  init.pszHelpWindowTitle = const_cast<PSZ>(title);
  // Each nonzero value means show, so 2 shows the ids here, whereas ShowPanelID takes 2 as toggle.
  init.fShowPanelId = showPanelIds ? CMIC_SHOW_PANEL_ID : CMIC_HIDE_PANEL_ID;
  init.pszHelpLibraryName = const_cast<PSZ>(library);
  return init;
}

int GuiHelpInstance::CreateFrom(HELPINIT& init) {
  GuiAnchorThread* thread = GuiAnchorThread::Current();
  if (thread == nullptr) return 0;  // only an anchor thread may own an instance
  // The return code is not looked at: a handle is success.
  HWND instance = WinCreateHelpInstance(thread->AnchorHandle(), &init);
  // Nothing has been bound yet, so a failure leaves the object as it was.
  if (instance == 0) return 0;
  // TRUE makes the binding an owning one.
  Attach(instance, TRUE);
  return 1;
}

int GuiHelpInstance::Create(PCSZ title, PCSZ library, PCSZ tutorial,
                            const GuiModule& helpTableModule, ULONG helpTableId,
                            int showPanelIds) {
  // The three zeros stand for no accelerator module, accelerator table or action bar.
  HELPINIT init = MakeHelpInit(title, library, tutorial, helpTableModule.handle(), helpTableId, 0,
                               0, 0, showPanelIds);
  return CreateFrom(init);
}

int GuiHelpInstance::Create(PCSZ title, PCSZ library, PCSZ tutorial,
                            const GuiModule& helpTableModule, ULONG helpTableId,
                            const GuiModule& accelModule, ULONG accelTableId, ULONG actionBarId,
                            int showPanelIds) {
  HELPINIT init = MakeHelpInit(title, library, tutorial, helpTableModule.handle(), helpTableId,
                               accelModule.handle(), accelTableId, actionBarId, showPanelIds);
  return CreateFrom(init);
}

BOOL GuiHelpInstance::AssociateWith(const GuiWindow* window) {
  if (window == nullptr) return FALSE;
  return WinAssociateHelpInstance(handle(), window->handle());
}

BOOL GuiHelpInstance::DisassociateFrom(const GuiWindow* window) {
  if (window == nullptr) return FALSE;
  // Instance 0 removes the association. Since this object's own handle is not used, it works even
  // when the window was tied to another instance.
  return WinAssociateHelpInstance(0, window->handle());
}

ULONG GuiHelpInstance::DisplayHelp(USHORT panelId) {
  // The second parameter tells the help manager how to read the first: HM_RESOURCEID for a number,
  // HM_PANELNAME in the other overload for a string pointer. A literal 0 fits both overloads
  // equally well and needs a cast.
  return Whole(SendMsg(HM_DISPLAY_HELP, MPFROMSHORT(panelId), MPFROMLONG(HM_RESOURCEID)));
}

ULONG GuiHelpInstance::DisplayHelp(PCSZ panelName) {
  return Whole(SendMsg(HM_DISPLAY_HELP, MPFROMP(panelName), MPFROMLONG(HM_PANELNAME)));
}

ULONG GuiHelpInstance::Contents() { return Whole(SendMsg(HM_HELP_CONTENTS, nullptr, nullptr)); }

ULONG GuiHelpInstance::Index() { return Whole(SendMsg(HM_HELP_INDEX, nullptr, nullptr)); }

ULONG GuiHelpInstance::GeneralHelp() { return Whole(SendMsg(HM_EXT_HELP, nullptr, nullptr)); }

ULONG GuiHelpInstance::KeysHelp() { return Whole(SendMsg(HM_KEYS_HELP, nullptr, nullptr)); }

ULONG GuiHelpInstance::ShowPanelID(ULONG how) {
  return Whole(SendMsg(HM_SET_SHOW_PANEL_ID, MPFROMLONG(how), nullptr));
}

ULONG GuiHelpInstance::SetActiveWindow(const GuiWindow* active, const GuiWindow* relative) {
  // A null window is allowed for either argument, so the handles are not taken directly.
  return Whole(SendMsg(HM_SET_ACTIVE_WINDOW, MPFROMHWND(HandleOrNull(active)),
                       MPFROMHWND(HandleOrNull(relative))));
}

ULONG GuiHelpInstance::SetLibraryName(PCSZ names) {
  return Whole(SendMsg(HM_SET_HELP_LIBRARY_NAME, MPFROMP(names), nullptr));
}

ULONG GuiHelpInstance::SetWindowTitle(PCSZ title) {
  return Whole(SendMsg(HM_SET_HELP_WINDOW_TITLE, MPFROMP(title), nullptr));
}

ULONG GuiHelpInstance::SetHelpTable(const GuiModule& module, USHORT helpTableId) {
  // Uses the same id encoding as MakeHelpInit, but as a number in a message instead of a pointer
  // field. The module handle goes along because the id means something only within its module.
  return Whole(SendMsg(HM_LOAD_HELP_TABLE, MPFROMLONG(HelpTableResourceId(helpTableId)),
                       MPFROMLONG(module.handle())));
}

void GuiHelpInstance::SetUsingHelpPanel(ULONG panelId) {
  // The reply is dropped, so a caller cannot tell from here whether the panel was accepted.
  SendMsg(HM_REPLACE_USING_HELP, MPFROMLONG(panelId), nullptr);
}
