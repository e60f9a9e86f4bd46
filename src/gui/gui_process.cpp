/*
 * Reads the process ID from the process information block once, then copies that value into each
 * process object; a failed query leaves 0.
 */
#include "gui/gui_process.h"

#include "platform/base/info_blocks.h"

namespace {

PID QueryProcessID() {
  PPIB pib = nullptr;
  if (DosGetInfoBlocks(nullptr, &pib) != NO_ERROR || pib == nullptr) return 0;
  return pib->pib_ulpid;
}

[[maybe_unused]] const PID process_id_ready = GuiProcess::CurrentProcessID();

}  // namespace

PID GuiProcess::CurrentProcessID() {
  static const PID id = QueryProcessID();
  return id;
}

GuiProcess::GuiProcess() : processID(CurrentProcessID()) {}

PID GuiProcess::ProcessID() const { return processID; }
