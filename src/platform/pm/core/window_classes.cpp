// Window classes. Predefined classes are named by the "pointers"
// 0xFFFF0000 + n (WC_FRAME and so on); the same class is reachable by the
// string "#n", so registering WC_BUTTON and creating "#3" meet.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/pm/core/predefined_classes.h"

#include "internal/window_manager.h"

namespace pmcore {
namespace {

// Whether the name is a number, the "pointer" 0xFFFF0000 + n, not a string.
bool IsNumberName(PCSZ name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0xFFFF; }

}  // namespace

std::string ClassNameOf(PCSZ name) {
  auto value = reinterpret_cast<uintptr_t>(name);
  if (IsNumberName(name)) {
    char buffer[8] = {'#'};
    const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, static_cast<unsigned>(value & 0xFFFF)).ptr;
    return std::string(buffer, end);
  }
  return name ? std::string(name) : std::string();
}

int PredefinedClassNumber(PCSZ name) {
  unsigned n;
  if (IsNumberName(name)) {
    n = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name) & 0xFFFF);
  } else {
    if (name == nullptr || name[0] != '#' || name[1] < '0' || name[1] > '9' || (name[1] == '0' && name[2] != '\0'))
      return -1;
    n = 0;
    for (const char* p = name + 1; *p; ++p) {
      if (*p < '0' || *p > '9' || n >= ProcessState::kPredefinedClasses) return -1;
      n = n * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  return n < ProcessState::kPredefinedClasses ? static_cast<int>(n) : -1;
}

WindowClass* FindClass(PCSZ name) {
  if (!name) return nullptr;
  ProcessState& s = State();
  if (const int n = PredefinedClassNumber(name); n >= 0) return s.predefined[n];
  if (IsNumberName(name)) {
    auto it = s.classes.find(ClassNameOf(name));
    return it == s.classes.end() ? nullptr : &it->second;
  }
  auto it = s.classes.find(std::string_view(name));
  return it == s.classes.end() ? nullptr : &it->second;
}

}  // namespace pmcore

using namespace pmcore;

BOOL WinRegisterClass(HAB /*hab*/, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData) {
  const bool named = IsNumberName(pszClassName) || (pszClassName && pszClassName[0]);
  if (!named || !pfnWndProc) {
    SetError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  Lock lock(State().lock);
  ProcessState& s = State();
  // Registering again replaces the class; existing windows keep their record.
  WindowClass* slot;
  if (const int n = PredefinedClassNumber(pszClassName); n >= 0) {
    slot = &s.predefinedRecords[n];
    if (!s.predefined[n]) slot->name = ClassNameOf(pszClassName);
    s.predefined[n] = slot;
  } else {
    // The record lives in the map's node, whose address never changes.
    std::string name = ClassNameOf(pszClassName);
    slot = &s.classes[name];
    slot->name = std::move(name);
  }
  slot->proc = pfnWndProc;
  slot->style = flStyle;
  slot->cbWindowData = cbWindowData;
  return TRUE;
}

BOOL WinQueryClassInfo(HAB /*hab*/, PCSZ pszClassName, PCLASSINFO pClassInfo) {
  Lock lock(State().lock);
  WindowClass* cls = FindClass(pszClassName);
  if (!cls || !pClassInfo) {
    SetError(PMERR_INVALID_CLASS);
    return FALSE;
  }
  pClassInfo->flClassStyle = cls->style;
  pClassInfo->pfnWindowProc = cls->proc;
  pClassInfo->cbWindowData = cls->cbWindowData;
  return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || !w->cls || !pch || cchMax <= 0) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  LONG n = std::min<LONG>(cchMax - 1, static_cast<LONG>(w->cls->name.size()));
  std::memcpy(pch, w->cls->name.data(), n);
  pch[n] = '\0';
  return n;
}
