/*
 * Keeps the process's handle tables in one object built at first use, and empties them, drag
 * strings under their own lock.
 */
#include "platform/pm/core/process_handles.h"

namespace pmcore {

ProcessHandles& Handles() {
  static ProcessHandles* handles = new ProcessHandles;
  return *handles;
}

void EmptyHandleTables() {
  ProcessHandles& h = Handles();
  h.spaces.Clear();
  h.accelTables.Clear();
  h.enumerations.Clear();
  std::lock_guard<std::mutex> guard(h.dragStringsLock);
  h.dragStrings.Clear();
  h.dragStringByText.clear();
}

}  // namespace pmcore
