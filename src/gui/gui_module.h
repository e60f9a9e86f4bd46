#pragma once
// A module: the source of a program's dialog, menu, accelerator, icon and
// help-table resources, with its full path name.
#include "gui/som_object.h"
#include "platform/base/os2_types.h"

class GuiModule : public SOMObject {
 public:
  explicit GuiModule(HMODULE handle);
  ~GuiModule() override;
  GuiModule(const GuiModule&) = delete;
  GuiModule& operator=(const GuiModule&) = delete;

  // The module's full path; empty when the system could not tell.
  virtual const char* name() const;
  virtual HMODULE handle() const;

  // The longest path name the system allows, NUL excluded (class-wide).
  static ULONG MaxPathLength();

 private:
  HMODULE moduleHandle;
  char* moduleName;
};
