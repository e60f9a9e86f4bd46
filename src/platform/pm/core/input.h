#pragma once
// Input entry points: one per kind of driver event. The display link calls
// them with what the driver reported; tests call them to inject input.
// Positions are in the coordinates of the top-level window (origin bottom
// left); keys go to the focus window (the active window when nothing has
// the focus).
#include "platform/pm/pm_types.h"

namespace pmcore {

// flags: KC_* (KC_CHAR with ch, KC_VIRTUALKEY with vk, KC_SHIFT/CTRL/ALT,
// KC_KEYUP for a release); ch a Unicode code point. Becomes WM_CHAR with the
// character in the run's code page. A character the code page cannot hold
// (code page 850 has no byte for it) is refused with a beep; a key that also
// has a virtual key still goes, without the character.
void InjectKey(USHORT flags, USHORT vk, char32_t ch, UCHAR repeat = 1, UCHAR scancode = 0);

enum class PointerAction { kMove, kDown, kUp, kWheel };
// button 1..3; clicks 2 on the second press of a double click; wheel +1 up.
// A press activates an inactive frame first. Mouse messages go to the
// capture window, else the window under the pointer when it is enabled.
void InjectPointer(HWND top, POINTL position, PointerAction action, int button = 0,
                   int clicks = 1, int wheel = 0, USHORT flags = 0);

// The window manager's close button: WM_SYSCOMMAND SC_CLOSE to the window.
void InjectCloseRequest(HWND top);
// The driver moved the focus to (or away from) a top-level window.
void InjectActivation(HWND top, bool gained);
// Part of a top-level window must be drawn again.
void InjectExpose(HWND top, const RECTL& rect);
// The user moved or resized a top-level window (desktop coordinates).
void InjectPlacement(HWND top, const RECTL& rect);
// The screen changed size: the desktop takes it, everything is drawn again
// and the screen-size hook (the dialog manager refits its dialogs) runs.
void InjectScreenSize(SIZEL size);

// Runs on the thread that injected the change, after the desktop has the
// new size. One hook; nullptr removes it.
using ScreenSizeHook = void (*)(SIZEL size);
void SetScreenSizeHook(ScreenSizeHook hook);

}  // namespace pmcore
