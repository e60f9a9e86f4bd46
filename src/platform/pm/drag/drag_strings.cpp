// Drag string handles. One handle per distinct string, counted: adding a
// string that already has a handle returns the same handle, and the handle
// lives until it has been deleted as often as it was added. The handles are
// typed handles of the process state, so a stale one reads as invalid.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "platform/pm/core/process_handles.h"
#include "platform/pm/pm_drag.h"

using pmcore::DragString;
using pmcore::Handles;
using pmcore::ProcessHandles;

HSTR DrgAddStrHandle(PCSZ psz) {
  if (!psz) return 0;
  ProcessHandles& t = Handles();
  std::lock_guard<std::mutex> guard(t.dragStringsLock);
  try {
    auto found = t.dragStringByText.find(std::string_view(psz));
    if (found != t.dragStringByText.end()) {
      ++t.dragStrings.Find(found->second)->uses;
      return found->second;
    }
    auto byText = t.dragStringByText.emplace(psz, 0).first;
    const HSTR h = t.dragStrings.Make(DragString{psz, 1});
    if (h == 0) {
      t.dragStringByText.erase(byText);
      return 0;
    }
    byText->second = h;
    return h;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL DrgDeleteStrHandle(HSTR hstr) {
  ProcessHandles& t = Handles();
  std::lock_guard<std::mutex> guard(t.dragStringsLock);
  DragString* s = t.dragStrings.Find(hstr);
  if (!s) return FALSE;
  if (--s->uses == 0) {
    t.dragStringByText.erase(s->text);
    t.dragStrings.Remove(hstr);
  }
  return TRUE;
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
  if (!pBuffer || cbBuffer == 0) return 0;
  ProcessHandles& t = Handles();
  std::lock_guard<std::mutex> guard(t.dragStringsLock);
  const DragString* found = t.dragStrings.Find(hstr);
  if (!found) {
    pBuffer[0] = '\0';
    return 0;
  }
  const std::string& s = found->text;
  const size_t n = std::min<size_t>(s.size(), cbBuffer - 1);
  std::memcpy(pBuffer, s.data(), n);
  pBuffer[n] = '\0';
  return static_cast<ULONG>(n);
}

ULONG DrgQueryStrNameLen(HSTR hstr) {
  ProcessHandles& t = Handles();
  std::lock_guard<std::mutex> guard(t.dragStringsLock);
  const DragString* found = t.dragStrings.Find(hstr);
  return found ? static_cast<ULONG>(found->text.size()) : 0;
}
