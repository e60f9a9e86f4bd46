#pragma once
// The running process, identified by its process ID.
#include "gui/som_object.h"
#include "platform/base/os2_types.h"

class GuiProcess : public SOMObject {
 public:
  GuiProcess();
  GuiProcess(const GuiProcess&) = delete;
  GuiProcess& operator=(const GuiProcess&) = delete;

  virtual PID ProcessID() const;

  // The process ID recorded at class set-up; needs no object.
  static PID CurrentProcessID();

 private:
  PID processID;
};
