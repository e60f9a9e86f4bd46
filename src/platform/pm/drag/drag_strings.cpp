// Drag string handles. One handle per distinct string, counted: adding a
// string that already has a handle returns the same handle, and the handle
// lives until it has been deleted as often as it was added. Handles are not
// reused for 2^32 allocations, so a stale one reads as invalid.
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>

#include "platform/pm/pm_drag.h"

namespace {

struct StringEntry {
  std::string text;
  ULONG uses = 0;
};

struct StringTable {
  std::mutex lock;
  std::map<HSTR, StringEntry> byHandle;
  std::map<std::string, HSTR, std::less<>> byText;
  HSTR next = 1;
};

StringTable& Strings() {
  static StringTable* table = new StringTable;  // outlives static destructors that may still drag
  return *table;
}

}  // namespace

HSTR DrgAddStrHandle(PCSZ psz) {
  if (!psz) return 0;
  StringTable& t = Strings();
  std::lock_guard<std::mutex> guard(t.lock);
  try {
    auto found = t.byText.find(std::string_view(psz));
    if (found != t.byText.end()) {
      ++t.byHandle[found->second].uses;
      return found->second;
    }
    HSTR h = t.next;
    while (h == 0 || t.byHandle.count(h)) ++h;
    t.next = h + 1;
    t.byHandle.emplace(h, StringEntry{psz, 1});
    t.byText.emplace(psz, h);
    return h;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL DrgDeleteStrHandle(HSTR hstr) {
  StringTable& t = Strings();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byHandle.find(hstr);
  if (it == t.byHandle.end()) return FALSE;
  if (--it->second.uses == 0) {
    t.byText.erase(it->second.text);
    t.byHandle.erase(it);
  }
  return TRUE;
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
  if (!pBuffer || cbBuffer == 0) return 0;
  StringTable& t = Strings();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byHandle.find(hstr);
  if (it == t.byHandle.end()) {
    pBuffer[0] = '\0';
    return 0;
  }
  const std::string& s = it->second.text;
  const size_t n = std::min<size_t>(s.size(), cbBuffer - 1);
  std::memcpy(pBuffer, s.data(), n);
  pBuffer[n] = '\0';
  return static_cast<ULONG>(n);
}

ULONG DrgQueryStrNameLen(HSTR hstr) {
  StringTable& t = Strings();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byHandle.find(hstr);
  return it == t.byHandle.end() ? 0 : static_cast<ULONG>(it->second.text.size());
}
