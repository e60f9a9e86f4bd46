#pragma once
// One instance of the help manager. The help manager names an instance by a
// window handle, so the object is a window object bound, owning, to that
// handle; every operation is a help-manager call or message.
#include "gui/gui_window.h"
#include "platform/pm/pm_help.h"

class GuiModule;

class GuiHelpInstance : public GuiWindow {
 public:
  GuiHelpInstance();
  GuiHelpInstance(const GuiHelpInstance& other);
  // Destroys the help instance first, if there is one.
  ~GuiHelpInstance() override;
  virtual GuiHelpInstance& operator=(const GuiHelpInstance& other);

  // 1 when the help manager gave an instance, 0 (object unbound) when not.
  // The help table is resource helpTableId of helpTableModule.
  virtual int Create(PCSZ title, PCSZ library, PCSZ tutorial, const GuiModule& helpTableModule,
                     ULONG helpTableId, int showPanelIds);
  // Also names the module, accelerator table and action bar of the help
  // window.
  virtual int Create(PCSZ title, PCSZ library, PCSZ tutorial, const GuiModule& helpTableModule,
                     ULONG helpTableId, const GuiModule& accelModule, ULONG accelTableId,
                     ULONG actionBarId, int showPanelIds);
  using GuiWindow::Create;

  // Help for window and the windows it owns comes from this instance; FALSE
  // for a null window.
  virtual BOOL AssociateWith(const GuiWindow* window);
  // Ends the association of window with any instance; FALSE for a null
  // window.
  virtual BOOL DisassociateFrom(const GuiWindow* window);

  // The display messages reply 0 on success.
  virtual ULONG DisplayHelp(USHORT panelId);
  virtual ULONG DisplayHelp(PCSZ panelName);
  virtual ULONG Contents();
  virtual ULONG Index();
  virtual ULONG GeneralHelp();
  virtual ULONG KeysHelp();
  // 0 hide, 1 show, 2 toggle.
  virtual ULONG ShowPanelID(ULONG how);
  // Either may be null.
  virtual ULONG SetActiveWindow(const GuiWindow* active, const GuiWindow* relative);
  virtual ULONG SetLibraryName(PCSZ names);
  virtual ULONG SetWindowTitle(PCSZ title);
  virtual ULONG SetHelpTable(const GuiModule& module, USHORT helpTableId);
  virtual void SetUsingHelpPanel(ULONG panelId);

  // The initialisation record Create hands the help manager.
  static HELPINIT MakeHelpInit(PCSZ title, PCSZ library, PCSZ tutorial, HMODULE helpTableModule,
                               ULONG helpTableId, HMODULE accelModule, ULONG accelTableId,
                               ULONG actionBarId, int showPanelIds);

 private:
  int CreateFrom(HELPINIT& init);
};
