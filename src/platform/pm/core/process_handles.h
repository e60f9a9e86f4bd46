#pragma once
// The handles the window system hands out besides windows, one typed table
// per kind (platform/base/handle_table.h has the bit split). Each record
// type belongs to the file that serves its functions; the lock each table
// is used under is named beside it. The last WinTerminate of the process
// empties them all; a handle from before is refused afterwards.
#include <map>
#include <mutex>
#include <string>

#include "platform/base/handle_table.h"
#include "platform/pm/pm_types.h"

namespace pmcore {

struct Space;        // presentation_space.cpp
struct AccelTable;   // accelerators.cpp
struct Enumeration;  // window_tree.cpp

struct DragString {
  std::string text;
  ULONG uses = 0;
};

struct ProcessHandles {
  // Under the window table's lock.
  HandleTable<Space> spaces{HandleKind::kPresentationSpace};
  HandleTable<AccelTable> accelTables{HandleKind::kAcceleratorTable};
  HandleTable<Enumeration> enumerations{HandleKind::kWindowEnumeration};
  // Under dragStringsLock: drag strings are used without the window table.
  std::mutex dragStringsLock;
  HandleTable<DragString> dragStrings{HandleKind::kDragString};
  std::map<std::string, uint32_t, std::less<>> dragStringByText;
};

// Never destroyed: handles may be used from static destructors.
ProcessHandles& Handles();

// Called by the last WinTerminate, which holds the window table's lock.
void EmptyHandleTables();

}  // namespace pmcore
