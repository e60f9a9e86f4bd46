#pragma once
// X keyboard events in the window system's terms. Pure functions over a
// keysym, the X modifier state and the text the input method gave, so the
// whole table is testable without a server.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/display/driver.h"

namespace x11 {

// X modifier masks (X.h), repeated so callers and tests need no X header.
constexpr unsigned kShiftMask = 1u << 0;
constexpr unsigned kLockMask = 1u << 1;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kMod1Mask = 1u << 3;  // Alt
constexpr unsigned kMod2Mask = 1u << 4;  // usually Num Lock
constexpr unsigned kMod5Mask = 1u << 7;  // usually AltGr

// The virtual key of a keysym, 0 when the key types a character only.
uint16_t VirtualKeyForKeysym(uint32_t keysym);

// KC_SHIFT, KC_CTRL and KC_ALT from an X modifier state.
uint16_t ModifierFlags(unsigned state);

// The character of a keysym (Latin-1 and Unicode keysyms), 0 when none.
char32_t KeysymCharacter(uint32_t keysym);

// The WM_CHAR events of one key press: keysym as looked up (shift applied),
// the modifier state, the text the input method committed (UTF-8), the X
// keycode and whether this press is an autorepeat. Usually one event; an
// input method may commit several characters at once. Characters without a
// code page 850 byte are dropped, so a press may give none.
std::vector<display::KeyEvent> TranslateKeyPress(uint32_t keysym, unsigned state,
                                                 std::string_view utf8, unsigned keycode,
                                                 bool repeat);

// The release of a key whose press gave `press`.
display::KeyEvent KeyReleaseOf(const display::KeyEvent& press);

}  // namespace x11
