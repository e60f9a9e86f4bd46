#pragma once
// What every built-in control shares: where its state lives, its text, how it
// paints through the look and how it tells its owner about things.
#include <cstddef>
#include <string>

#include "platform/pm/controls/pod_buffer.h"
#include "platform/pm/look/look.h"
#include "platform/pm/pm.h"

namespace pmcontrols {

// Window words of the controls: QWL_USER (offset 0) stays free for the
// application; the control's state pointer follows it.
constexpr LONG kControlStateWord = static_cast<LONG>(sizeof(void*));
constexpr ULONG kControlWindowWords = 2 * sizeof(void*);

template <class T>
T* ControlStateOf(HWND hwnd) {
  return static_cast<T*>(WinQueryWindowPtr(hwnd, kControlStateWord));
}
inline void SetControlState(HWND hwnd, void* state) {
  WinSetWindowPtr(hwnd, kControlStateWord, state);
}

// A window's text through WM_QUERYWINDOWPARAMS, NUL-terminated. False when
// memory ran out (the buffer then holds an empty text).
bool QueryText(HWND hwnd, PodBuffer<char>& out);

// The control's id, owner and style bits.
USHORT ControlId(HWND hwnd);
HWND ControlOwner(HWND hwnd);
ULONG ControlStyle(HWND hwnd);
bool HasFocus(HWND hwnd);

// WM_CONTROL to the owner: mp1 = id (low) and code (high).
MRESULT NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2);

// Redraws the whole control at the next paint.
void Invalidate(HWND hwnd);

// One WM_PAINT: the presentation space, the window rectangle and the look.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HPS Hps() const { return hps; }
  const RECTL& Rect() const { return rect; }
  pmlook::Look& Look() const { return look; }

 private:
  HPS hps;
  RECTL rect{};
  pmlook::Look& look;
};

// The look's state for a control: focus, disabled.
pmlook::ControlState BasicState(HWND hwnd);

// WM_CHAR parameters.
struct KeyInput {
  USHORT flags;
  UCHAR repeat;
  ULONG ch;  // in the run's code page: a byte, or a Unicode code point
  USHORT vk;
  bool down() const { return !(flags & KC_KEYUP); }
  bool virtualKey(USHORT key) const { return (flags & KC_VIRTUALKEY) && vk == key; }
  bool hasChar() const { return (flags & KC_CHAR) != 0; }
  bool ctrl() const { return (flags & KC_CTRL) != 0; }
  bool shift() const { return (flags & KC_SHIFT) != 0; }
  bool alt() const { return (flags & KC_ALT) != 0; }
};
KeyInput ReadKey(MPARAM mp1, MPARAM mp2);

// Whether a WM_CHAR character is text to insert (no control character).
bool IsTypedCharacter(ULONG ch);
// Appends a WM_CHAR character's bytes in the run's code page; false when it
// is not one.
bool AppendTypedCharacter(std::string& out, ULONG ch);

// A pointer message's position in window coordinates.
POINTL PointerPosition(MPARAM mp1);
bool PointInWindow(HWND hwnd, POINTL p);

}  // namespace pmcontrols
