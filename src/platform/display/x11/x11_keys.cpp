/*
 * Turns X key presses into the window system's key events. TranslateKeyPress fills in the modifier
 * flags and scan code, then takes the first path that fits: a virtual key gives one event, Ctrl
 * gives the plain character, and otherwise each character of the input method's text gives its own
 * event. The keysym lookups return 0 for no answer, which is what moves it on to the next path.
 * KeyReleaseOf builds the release from the press event.
 */
#include "internal/x11_keys.h"

#include <X11/keysym.h>

#include <string>

#include "text/cp850.h"
#include "platform/pm/pm_keys.h"

namespace x11 {

// Keypad and left or right variants share one virtual key. Keypad digits are not listed, so
// XK_KP_4 returns 0 and is typed as '4', while XK_KP_Left is VK_LEFT.
uint16_t VirtualKeyForKeysym(uint32_t keysym) {
  switch (keysym) {
    case XK_BackSpace: return VK_BACKSPACE;
    case XK_Tab:
    case XK_KP_Tab: return VK_TAB;
    case XK_ISO_Left_Tab: return VK_BACKTAB;
    case XK_Return: return VK_NEWLINE;
    case XK_KP_Enter: return VK_ENTER;
    case XK_Escape: return VK_ESC;
    case XK_space:
    case XK_KP_Space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PAGEUP;
    case XK_Next:
    case XK_KP_Next: return VK_PAGEDOWN;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Print: return VK_PRINTSCRN;
    case XK_Sys_Req: return VK_SYSRQ;
    case XK_Scroll_Lock: return VK_SCRLLOCK;
    case XK_Num_Lock: return VK_NUMLOCK;
    case XK_Pause: return VK_PAUSE;
    case XK_Break: return VK_BREAK;
    case XK_Caps_Lock: return VK_CAPSLOCK;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CTRL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_ALT;
    case XK_ISO_Level3_Shift:
    case XK_Mode_switch: return VK_ALTGRAF;
    default: break;
  }
  // This relies on both ranges being consecutive: XK_F5 is XK_F1 + 4 and gives VK_F1 + 4.
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<uint16_t>(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_F1 && keysym <= XK_KP_F4)
    return static_cast<uint16_t>(VK_F1 + (keysym - XK_KP_F1));
  return 0;
}

// Other bits of the state, such as Caps Lock, are dropped.
uint16_t ModifierFlags(unsigned state) {
  uint16_t flags = 0;
  if (state & kShiftMask) flags |= KC_SHIFT;
  if (state & kControlMask) flags |= KC_CTRL;
  if (state & kMod1Mask) flags |= KC_ALT;
  return flags;
}

char32_t KeysymCharacter(uint32_t keysym) {
  // In these two ranges the keysym is the character code itself; the gap between them holds
  // control codes.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
  // Unicode keysyms; a surrogate or a value past U+10FFFF is no character.
  if ((keysym & 0xFF000000u) == 0x01000000u) {
    // Keysym 0x010020AC gives U+20AC, the euro sign.
    const char32_t c = keysym & 0x00FFFFFFu;
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) ? c : 0;
  }
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return U'0' + (keysym - XK_KP_0);
  return 0;
}

namespace {

// Keys that type a character as well as being a virtual key.
uint8_t CharacterOfVirtualKey(uint16_t vk) {
  switch (vk) {
    case VK_TAB:
    case VK_BACKTAB: return 0x09;
    case VK_NEWLINE:
    case VK_ENTER: return 0x0D;
    case VK_BACKSPACE: return 0x08;
    case VK_ESC: return 0x1B;
    case VK_SPACE: return ' ';
    default: return 0;
  }
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::vector<display::KeyEvent> TranslateKeyPress(uint32_t keysym, unsigned state,
                                                 std::string_view utf8, unsigned keycode,
                                                 bool repeat) {
  std::vector<display::KeyEvent> out;
  display::KeyEvent key;
  key.flags = ModifierFlags(state);
  if (repeat) key.flags |= KC_PREVDOWN;
  // Keycode 38 gives scan code 30. A result of 0, or one too large for a byte, leaves KC_SCANCODE
  // unset.
  if (keycode > 8 && keycode - 8 < 256) {
    key.flags |= KC_SCANCODE;
    key.scancode = static_cast<uint8_t>(keycode - 8);
  }

  // Handled before the text, so that Enter or Backspace does not arrive a second time as the input
  // method's control character.
  if (uint16_t vk = VirtualKeyForKeysym(keysym)) {
    key.flags |= KC_VIRTUALKEY;
    key.vk = vk;
    if (uint8_t ch = CharacterOfVirtualKey(vk)) {
      key.flags |= KC_CHAR;
      key.ch = ch;
    }
    out.push_back(key);
    return out;
  }

  // With Ctrl the input method gives control characters (Ctrl+G is BEL);
  // the window system wants the letter itself with KC_CTRL, so accelerator
  // tables keyed on characters match.
  if (key.flags & KC_CTRL) {
    char32_t c = KeysymCharacter(keysym);
    if (c >= 0x20 && c != 0x7F) {
      key.flags |= KC_CHAR;
      key.ch = c;
      out.push_back(key);
    }
    // Ctrl with a key that has no character gives an empty list.
    return out;
  }

  // A keysym the input method gave no text for (outside its locale) still
  // types its character.
  std::string from_keysym;
  if (utf8.empty()) {
    if (char32_t c = KeysymCharacter(keysym)) {
      text::AppendUtf8(from_keysym, c);
      // A view of from_keysym, which is declared outside this block so that it outlives the loop
      // below.
      utf8 = from_keysym;
    }
  }
  while (!utf8.empty()) {
    char32_t c = 0;
    const size_t used = text::DecodeUtf8(utf8, c);
    // A valid one-byte sequence is below 0x80, so a single higher byte means bad input; it is
    // skipped and the text after it is still typed.
    const bool malformed = used == 1 && static_cast<unsigned char>(utf8[0]) >= 0x80;
    utf8.remove_prefix(used);
    if (malformed || IsControlCharacter(c)) continue;
    // Composed text may hold several characters; each event repeats the flags and scan code of the
    // one key press.
    display::KeyEvent typed = key;
    typed.flags |= KC_CHAR;
    typed.ch = c;
    out.push_back(typed);
  }
  return out;
}

// Copying the press makes the release name the same key and character even if the modifiers have
// changed since. KC_PREVDOWN is set because the key was down just before.
display::KeyEvent KeyReleaseOf(const display::KeyEvent& press) {
  display::KeyEvent release = press;
  release.flags = static_cast<uint16_t>((press.flags & ~KC_PREVDOWN) | KC_KEYUP | KC_PREVDOWN);
  release.repeat = 1;
  return release;
}

}  // namespace x11
