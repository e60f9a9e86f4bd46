// Input: driver events become queued messages for the focus, capture or
// pointer window, in the order they happened.
#include "platform/pm/core/input.h"

#include <atomic>

#include "platform/pm/core/display_control.h"
#include "internal/display_link.h"
#include "internal/window_manager.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace pmcore {
namespace {

// Where each button went down, for its WM_BUTTONnCLICK and for telling a
// drag with button 2 from a click.
struct PressState {
  HWND target = 0;
  bool doubleClick = false;
  POINTL start{0, 0};  // desktop coordinates
  bool dragStarted = false;
};
PressState presses[4];

// How far the pointer moves with button 2 held before it is a drag.
LONG DragThreshold() { return IsCellDisplay() ? 1 : 4; }

void PostTo(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (w && w->queue) PostInputToQueue(w->queue, hwnd, msg, mp1, mp2);
}

bool EnabledChain(const Window* w) {
  while (w && w->hwnd != HWND_DESKTOP) {
    if (w->style & WS_DISABLED) return false;
    w = w->parent ? Find(w->parent) : nullptr;
  }
  return true;
}

ULONG ButtonMessage(int button, int which) {
  // which: 0 down, 1 up, 2 double click
  static const ULONG table[3][3] = {
      {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK},
      {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK},
      {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK},
  };
  return table[button - 1][which];
}

ULONG ClickMessage(int button) {
  static const ULONG table[3] = {WM_BUTTON1CLICK, WM_BUTTON2CLICK, WM_BUTTON3CLICK};
  return table[button - 1];
}

// A typed character as WM_CHAR carries it: a code page 850 byte, or in
// UTF-8 the code point itself. False when the code page cannot hold it.
bool CharacterInRunCodePage(char32_t ch, ULONG& character) {
  if (text::RunIsUtf8()) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    character = ch;
    return true;
  }
  const int byte = text::UnicodeToCp850(ch);
  if (byte <= 0) return false;
  character = static_cast<ULONG>(byte);
  return true;
}

}  // namespace

void InjectKey(USHORT flags, USHORT vk, char32_t ch, UCHAR repeat, UCHAR scancode) {
  HWND target;
  {
    Lock lock(State().lock);
    target = State().focus ? State().focus : State().active;
  }
  if (!target) return;
  ULONG character = 0;
  if (ch && !CharacterInRunCodePage(ch, character)) {
    // Never dropped without a word: the press beeps, its release goes quietly.
    if (!(flags & KC_KEYUP)) WinAlarm(HWND_DESKTOP, WA_ERROR);
    if (!vk) return;
    flags &= static_cast<USHORT>(~KC_CHAR);
  }
  if (character) flags |= KC_CHAR;
  if (vk) flags |= KC_VIRTUALKEY;
  if (scancode) flags |= KC_SCANCODE;
  MPARAM mp1 = MPFROMSH2CH(flags, repeat ? repeat : 1, scancode);
  MPARAM mp2 = MPFROMCHARVK(character, vk);
  PostTo(target, WM_CHAR, mp1, mp2);
}

void InjectPointer(HWND top, POINTL position, PointerAction action, int button, int clicks,
                   int wheel, USHORT flags) {
  HWND target;
  POINTL local = position;
  bool activate = false;
  {
    Lock lock(State().lock);
    ProcessState& s = State();
    Window* t = Find(top);
    if (!t || t->parent != HWND_DESKTOP) return;
    s.pointer = POINTL{t->x + position.x, t->y + position.y};
    if (s.capture && Find(s.capture)) {
      target = s.capture;
      WinMapWindowPoints(top, target, &local, 1);
    } else {
      POINTL p = position;
      target = WinWindowFromPoint(top, &p, TRUE);
      if (!target) target = top;
      Window* w = Find(target);
      if (!w || !EnabledChain(w)) return;
      WinMapWindowPoints(top, target, &local, 1);
      activate = action == PointerAction::kDown && s.active != top && t->cls &&
                 (t->cls->style & CS_FRAME) && !(t->style & WS_DISABLED);
    }
  }
  if (activate) WinSetActiveWindow(HWND_DESKTOP, top);
  MPARAM mp1 = MPFROM2SHORT(static_cast<USHORT>(local.x), static_cast<USHORT>(local.y));
  MPARAM mp2 = MPFROM2SHORT(static_cast<USHORT>(HT_NORMAL), flags);
  if (button < 1 || button > 3) button = 0;
  switch (action) {
    case PointerAction::kMove: {
      PostTo(target, WM_MOUSEMOVE, mp1, mp2);
      // WM_BEGINDRAG once per press of button 2, to the window it went down
      // in, when the pointer has moved far enough from where it went down.
      PressState& press = presses[2];
      if (press.target && !press.dragStarted) {
        POINTL now;
        {
          Lock lock(State().lock);
          now = State().pointer;
        }
        const LONG dx = now.x - press.start.x, dy = now.y - press.start.y;
        const LONG threshold = DragThreshold();
        if (dx >= threshold || -dx >= threshold || dy >= threshold || -dy >= threshold) {
          press.dragStarted = true;
          POINTL at = now;
          WinMapWindowPoints(HWND_DESKTOP, press.target, &at, 1);
          PostTo(press.target, WM_BEGINDRAG,
                 MPFROM2SHORT(static_cast<USHORT>(at.x), static_cast<USHORT>(at.y)),
                 MPFROMLONG(TRUE));
        }
      }
      break;
    }
    case PointerAction::kDown:
      if (!button) return;
      {
        Lock lock(State().lock);
        presses[button] = PressState{target, clicks >= 2, State().pointer, false};
      }
      PostTo(target, ButtonMessage(button, clicks >= 2 ? 2 : 0), mp1, mp2);
      break;
    case PointerAction::kUp: {
      if (!button) return;
      PostTo(target, ButtonMessage(button, 1), mp1, mp2);
      PressState press = presses[button];
      presses[button] = PressState{};
      if (press.target == target && !press.doubleClick) {
        PostTo(target, ClickMessage(button), mp1, mp2);
      }
      break;
    }
    case PointerAction::kWheel:
      PostTo(target, WM_MOUSEWHEEL, mp1,
             MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(wheel)), flags));
      break;
  }
}

void InjectCloseRequest(HWND top) {
  PostTo(top, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

void InjectActivation(HWND top, bool gained) {
  HWND active;
  bool frame;
  {
    Lock lock(State().lock);
    Window* t = Find(top);
    if (!t) return;
    active = State().active;
    frame = t->cls && (t->cls->style & CS_FRAME);
  }
  if (gained && active != top && frame) WinSetActiveWindow(HWND_DESKTOP, top);
  if (!gained && active == top) {
    // Marked first, so that what the windows do on losing the focus waits
    // for our return as well.
    {
      Lock lock(State().lock);
      State().focusElsewhere = true;
    }
    WinSetActiveWindow(HWND_DESKTOP, 0);
  }
}

void InjectExpose(HWND top, const RECTL& rect) {
  Lock lock(State().lock);
  if (Window* t = Find(top)) InvalidateWindowRect(t, rect, true);
}

void InjectPlacement(HWND top, const RECTL& rect) {
  applyingDriverChange = true;
  WinSetWindowPos(top, 0, rect.xLeft, rect.yBottom, rect.xRight - rect.xLeft,
                  rect.yTop - rect.yBottom, SWP_MOVE | SWP_SIZE);
  applyingDriverChange = false;
}

namespace {
std::atomic<ScreenSizeHook> screenSizeHook{nullptr};
}  // namespace

void SetScreenSizeHook(ScreenSizeHook hook) { screenSizeHook = hook; }

void InjectScreenSize(SIZEL size) {
  {
    Lock lock(State().lock);
    State().desktop.cx = size.cx;
    State().desktop.cy = size.cy;
    WinInvalidateRect(HWND_DESKTOP, nullptr, TRUE);
  }
  // Without the lock: the hook moves and sizes windows.
  if (ScreenSizeHook hook = screenSizeHook.load()) hook(size);
}

}  // namespace pmcore
