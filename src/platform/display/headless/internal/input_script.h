#pragma once
// The headless driver's input script: one event a line, read by pure
// functions so every line can be tested from a string.
//
//   key CHORD [CHORD ...]   xdotool's chords: modifiers ctrl, alt, shift joined
//                           with '+', keys as X keysym names (a, A, exclam,
//                           Return, KP_Enter, Tab, BackSpace, Delete, Insert,
//                           Home, End, Prior, Next, Left, Right, Up, Down,
//                           Escape, space, F1..F12); a single UTF-8 character
//                           names itself
//   type TEXT               UTF-8, typed character by character
//   screen                  append the rendering of the visible windows
//   # ...                   a comment; blank lines are ignored too
//
// A key arrives as a keyboard gives it: a press, then a release carrying
// KC_KEYUP|KC_PREVDOWN with the same key, character and modifiers. Modifiers
// of a chord show only as flags on the key (no separate presses of Ctrl), so
// ctrl+g is the character 'g' with KC_CHAR|KC_CTRL. A modifier alone
// (key alt) is a lone key: its virtual key, KC_LONEKEY on the release.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/driver.h"

namespace display {

struct ScriptLine {
  enum class Kind : uint8_t {
    Nothing,  // blank or comment
    Keys,     // key or type: the events in keys (may be empty: nothing typeable)
    Screen,
    Unknown,  // not a line of the script; error says why
  };
  Kind kind = Kind::Nothing;
  std::vector<KeyEvent> keys;
  std::string error;
};

ScriptLine ReadScriptLine(std::string_view line);

// Appends the press and release of one chord ("ctrl+g", "shift+Tab", "F1").
// False, with nothing appended, for an unknown key or modifier.
bool AppendChordKeys(std::string_view chord, std::vector<KeyEvent>& keys);

// Appends the presses and releases that type UTF-8 text, one character (code
// point) each; space, tab and CR type as their keys, other control
// characters are skipped.
void AppendTypedKeys(std::string_view utf8, std::vector<KeyEvent>& keys);

}  // namespace display
