// Window classes. Predefined classes are named by the "pointers"
// 0xFFFF0000 + n (WC_FRAME and so on); the same class is reachable by the
// string "#n", so registering WC_BUTTON and creating "#3" meet.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "internal/window_manager.h"

namespace pmcore {

std::string ClassNameOf(PCSZ name) {
  auto value = reinterpret_cast<uintptr_t>(name);
  if ((value >> 16) == 0xFFFF) {
    char buffer[8] = {'#'};
    const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, static_cast<unsigned>(value & 0xFFFF)).ptr;
    return std::string(buffer, end);
  }
  return name ? std::string(name) : std::string();
}

WindowClass* FindClass(PCSZ name) {
  if (!name) return nullptr;
  auto& classes = State().classes;
  auto it = classes.find(ClassNameOf(name));
  return it == classes.end() ? nullptr : it->second.get();
}

}  // namespace pmcore

using namespace pmcore;

BOOL WinRegisterClass(HAB /*hab*/, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData) {
  std::string name = ClassNameOf(pszClassName);
  if (name.empty() || !pfnWndProc) {
    SetError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  Lock lock(State().lock);
  auto& slot = State().classes[name];
  // Registering again replaces the class; existing windows keep their record.
  if (!slot) slot = std::make_unique<WindowClass>();
  slot->name = name;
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
