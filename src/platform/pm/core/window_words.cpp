// Window words: the window system's own (style, identifier, procedure,
// queue, focus-save) at negative or fixed indexes, the class's bytes at
// non-negative offsets. Controls read their state pointer from their words
// on every message, so each thread remembers the last pointers it read;
// writing any word or style or ending any window moves the record
// generation on, and every thread then reads afresh.
#include <cstring>

#include "internal/window_manager.h"

namespace pmcore {
namespace {

struct RememberedPointer {
  HWND hwnd = 0;
  LONG index = 0;
  uint64_t generation = 0;
  PVOID value = nullptr;
};
constexpr HWND kRemembered = 4;
thread_local RememberedPointer remembered[kRemembered];

// QWL_HWNDFOCUSSAVE lives in the class's words when they cover it, else in
// the record, so any parent can keep the child to refocus.
bool FocusSaveInWords(const Window* w) {
  return w->words.size() >= static_cast<size_t>(QWL_HWNDFOCUSSAVE) + sizeof(ULONG);
}

bool InWords(const Window* w, LONG index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w->words.size();
}

// The class's bytes at index as a T; false (with the error set) when they do
// not reach that far.
template <class T>
bool ReadWord(const Window* w, LONG index, T& value) {
  if (!InWords(w, index, sizeof(T))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return false;
  }
  std::memcpy(&value, w->words.data() + index, sizeof(T));
  return true;
}

template <class T>
BOOL WriteWord(Window* w, LONG index, const T& value) {
  if (!InWords(w, index, sizeof(T))) {
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  std::memcpy(w->words.data() + index, &value, sizeof(T));
  RecordChanged();
  return TRUE;
}

}  // namespace

void RecordChanged() { State().recordGeneration.fetch_add(1, std::memory_order_release); }

HWND FocusSaveOf(const Window* w) {
  HWND saved = w->focusSave;
  if (FocusSaveInWords(w)) ReadWord(w, QWL_HWNDFOCUSSAVE, saved);
  return saved;
}

void SetFocusSave(Window* w, HWND hwnd) {
  if (FocusSaveInWords(w)) {
    WriteWord(w, QWL_HWNDFOCUSSAVE, hwnd);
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
  ULONG v = 0;
  return ReadWord(w, index, v) ? v : 0;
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
    RecordChanged();
    return TRUE;
  }
  if (index == QWL_HWNDFOCUSSAVE && !FocusSaveInWords(w)) {
    w->focusSave = ul;
    return TRUE;
  }
  return WriteWord(w, index, ul);
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  if (index == QWS_ID) return w->id;
  USHORT v = 0;
  return ReadWord(w, index, v) ? v : 0;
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
    ++State().treeGeneration;
    return TRUE;
  }
  return WriteWord(w, index, us);
}

namespace {

[[gnu::noinline]] PVOID ReadPointer(HWND hwnd, LONG index) {
  const uint64_t generation = RecordGeneration();
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return nullptr;
  }
  if (index == QWP_PFNWP) return reinterpret_cast<PVOID>(w->proc);
  if (index == QWP_USER) return w->userPtr;
  PVOID v = nullptr;
  if (!ReadWord(w, index, v)) return nullptr;
  remembered[hwnd % kRemembered] = RememberedPointer{hwnd, index, generation, v};
  return v;
}

}  // namespace

// The path that remembers calls nothing, so it costs a handful of
// instructions.
PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  const RememberedPointer& last = remembered[hwnd % kRemembered];
  if (last.hwnd == hwnd && last.index == index && StillHolds(last.generation)) return last.value;
  return ReadPointer(hwnd, index);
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
    RecordChanged();
    return TRUE;
  }
  if (index == QWP_USER) {
    w->userPtr = p;
    return TRUE;
  }
  return WriteWord(w, index, p);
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
