// Window words: the window system's own (style, identifier, procedure,
// queue, focus-save) at negative or fixed indexes, the class's bytes at
// non-negative offsets.
#include <cstring>

#include "platform/pm/core/window_manager.h"

namespace pmcore {
namespace {

// QWL_HWNDFOCUSSAVE lives in the class's words when they cover it, else in
// the record, so any parent can keep the child to refocus.
bool FocusSaveInWords(const Window* w) {
  return w->words.size() >= static_cast<size_t>(QWL_HWNDFOCUSSAVE) + sizeof(ULONG);
}

bool InWords(const Window* w, LONG index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w->words.size();
}

}  // namespace

HWND FocusSaveOf(const Window* w) {
  if (FocusSaveInWords(w)) {
    ULONG v;
    std::memcpy(&v, w->words.data() + QWL_HWNDFOCUSSAVE, sizeof v);
    return v;
  }
  return w->focusSave;
}

void SetFocusSave(Window* w, HWND hwnd) {
  if (FocusSaveInWords(w)) {
    std::memcpy(w->words.data() + QWL_HWNDFOCUSSAVE, &hwnd, sizeof hwnd);
  } else {
    w->focusSave = hwnd;
  }
}

}  // namespace pmcore

using namespace pmcore;

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  if (index == QWL_STYLE) return w->style;
  if (index == QWL_HMQ) return w->queue ? w->queue->hmq : 0;
  if (index == QWL_HWNDFOCUSSAVE && !FocusSaveInWords(w)) return w->focusSave;
  if (!InWords(w, index, sizeof(ULONG))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  ULONG v;
  std::memcpy(&v, w->words.data() + index, sizeof v);
  return v;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (index == QWL_STYLE) {
    w->style = ul;
    return TRUE;
  }
  if (index == QWL_HWNDFOCUSSAVE && !FocusSaveInWords(w)) {
    w->focusSave = ul;
    return TRUE;
  }
  if (!InWords(w, index, sizeof(ULONG))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  std::memcpy(w->words.data() + index, &ul, sizeof ul);
  return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  if (index == QWS_ID) return w->id;
  if (!InWords(w, index, sizeof(USHORT))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  USHORT v;
  std::memcpy(&v, w->words.data() + index, sizeof v);
  return v;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (index == QWS_ID) {
    w->id = us;
    return TRUE;
  }
  if (!InWords(w, index, sizeof(USHORT))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  std::memcpy(w->words.data() + index, &us, sizeof us);
  return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return nullptr;
  }
  if (index == QWP_PFNWP) return reinterpret_cast<PVOID>(w->proc);
  if (index == QWP_USER) return w->userPtr;
  if (!InWords(w, index, sizeof(PVOID))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return nullptr;
  }
  PVOID v;
  std::memcpy(&v, w->words.data() + index, sizeof v);
  return v;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (index == QWP_PFNWP) {
    if (!p) return FALSE;
    w->proc = reinterpret_cast<PFNWP>(p);
    return TRUE;
  }
  if (index == QWP_USER) {
    w->userPtr = p;
    return TRUE;
  }
  if (!InWords(w, index, sizeof(PVOID))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  std::memcpy(w->words.data() + index, &p, sizeof p);
  return TRUE;
}

BOOL WinSetWindowBits(HWND hwnd, LONG index, ULONG flData, ULONG flMask) {
  Lock lock(State().lock);
  if (!Find(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  ULONG v = WinQueryWindowULong(hwnd, index);
  return WinSetWindowULong(hwnd, index, (v & ~flMask) | (flData & flMask));
}
