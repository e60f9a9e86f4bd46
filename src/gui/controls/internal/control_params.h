#pragma once
// Packing of the control classes' message parameters and replies. The
// controls count items and characters in 16 bits; an index travels widened
// with its sign, so a caller's 40000 arrives as -25536, as it would on the
// window system's own 16-bit interface.
#include "gui/gui_window.h"
#include "platform/pm/pm.h"

namespace gui_controls {

inline MPARAM SignedParam(SHORT value) {
  return MPFROMLONG(static_cast<ULONG>(static_cast<LONG>(value)));
}
// An item id in the low half, "search submenus too" in the high half.
inline MPARAM SubmenuSearchParam(ULONG id) { return MPFROM2SHORT(LOUSHORT(id), TRUE); }

inline SHORT LowSigned(MRESULT reply) { return static_cast<SHORT>(SHORT1FROMMR(reply)); }
inline SHORT HighSigned(MRESULT reply) { return static_cast<SHORT>(SHORT2FROMMR(reply)); }
inline USHORT LowUnsigned(MRESULT reply) { return SHORT1FROMMR(reply); }
inline ULONG Whole(MRESULT reply) { return LONGFROMMR(reply); }

inline HWND HandleOrDesktop(const GuiWindow* window) {
  return window != nullptr ? window->handle() : HWND_DESKTOP;
}
inline HWND HandleOrNull(const GuiWindow* window) {
  return window != nullptr ? window->handle() : 0;
}

}  // namespace gui_controls
