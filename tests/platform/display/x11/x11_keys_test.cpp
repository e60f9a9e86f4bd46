/*
 * Checks how an X key press becomes key events with PM flags, a virtual key, a character and a
 * scan code. TranslateKeyPress gets the keysym, the modifier state, the text from the input
 * method, the keycode and whether the key repeats, and returns a vector: empty when nothing can be
 * typed, longer than one when the text holds several characters. KeyReleaseOf builds the release
 * from a press event, and KeysymCharacter maps a keysym alone to its character.
 */
#include "internal/x11_keys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm/pm_keys.h"

namespace {

using x11::kControlMask;
using x11::kMod1Mask;
using x11::kMod2Mask;
using x11::kMod5Mask;
using x11::kShiftMask;
using x11::TranslateKeyPress;

constexpr uint16_t VK = KC_VIRTUALKEY;
constexpr uint16_t CH = KC_CHAR;

// The keysym, state and text go in; flags, vk and ch are what must come out. Text and keysym
// complement each other: ctrl+g commits the control character 0x07, so the letter has to come from
// the keysym, while a character beyond the BMP arrives with keysym 0 and is known from its text
// alone.
struct PressCase {
  const char* name;
  uint32_t keysym;
  unsigned state;
  std::string text;  // what the input method committed
  // Compared for equality, so a stray modifier flag fails the case too.
  uint16_t flags;
  // Zero when the key is a plain character; KC_VIRTUALKEY is then absent from the flags.
  uint16_t vk;
  // Zero when the key types nothing, as for Delete, even though its text is 0x7F.
  char32_t ch;
};

// One press, one WM_CHAR (keycode 0: no scan code, so the flags are the key's own).
const PressCase kPresses[] = {
    {"letter", XK_a, 0, "a", CH, 0, 'a'},
    {"shifted letter", XK_A, kShiftMask, "A", CH | KC_SHIFT, 0, 'A'},
    {"caps lock is no modifier", XK_A, x11::kLockMask, "A", CH, 0, 'A'},
    {"num lock is no modifier", XK_a, kMod2Mask, "a", CH, 0, 'a'},
    {"ctrl+g is the letter, not BEL", XK_g, kControlMask, "\x07", CH | KC_CTRL, 0, 'g'},
    {"ctrl+shift+g", XK_G, kControlMask | kShiftMask, "\x07", CH | KC_CTRL | KC_SHIFT, 0, 'G'},
    {"ctrl+c", XK_c, kControlMask, "\x03", CH | KC_CTRL, 0, 'c'},
    {"ctrl+digit", XK_1, kControlMask, "1", CH | KC_CTRL, 0, '1'},
    {"ctrl+e acute", XK_eacute, kControlMask, "", CH | KC_CTRL, 0, U'é'},
    {"alt+e for a mnemonic", XK_e, kMod1Mask, "e", CH | KC_ALT, 0, 'e'},
    {"altgr is no alt", XK_at, kMod5Mask, "@", CH, 0, '@'},
    {"e acute", XK_eacute, 0, "\xC3\xA9", CH, 0, U'é'},
    {"e acute the input method gave no text for", XK_eacute, 0, "", CH, 0, U'é'},
    {"pound sign", XK_sterling, kShiftMask, "\xC2\xA3", CH | KC_SHIFT, 0, U'£'},
    {"euro sign", XK_EuroSign, kMod5Mask, "\xE2\x82\xAC", CH, 0, U'€'},
    {"cyrillic letter", XK_Cyrillic_a, 0, "\xD0\xB0", CH, 0, U'а'},
    {"beyond the BMP", 0, 0, "\xF0\x9F\x98\x80", CH, 0, U'\U0001F600'},
    {"keypad digit with num lock", XK_KP_1, kMod2Mask, "1", CH, 0, '1'},
    {"return", XK_Return, 0, "\r", VK | CH, VK_NEWLINE, 0x0D},
    {"keypad enter", XK_KP_Enter, 0, "\r", VK | CH, VK_ENTER, 0x0D},
    {"tab", XK_Tab, 0, "\t", VK | CH, VK_TAB, 0x09},
    {"shift+tab", XK_ISO_Left_Tab, kShiftMask, "", VK | CH | KC_SHIFT, VK_BACKTAB, 0x09},
    {"escape", XK_Escape, 0, "\x1b", VK | CH, VK_ESC, 0x1B},
    {"backspace", XK_BackSpace, 0, "\x08", VK | CH, VK_BACKSPACE, 0x08},
    {"space", XK_space, 0, " ", VK | CH, VK_SPACE, ' '},
    {"ctrl+space", XK_space, kControlMask, " ", VK | CH | KC_CTRL, VK_SPACE, ' '},
    {"delete types nothing", XK_Delete, 0, "\x7f", VK, VK_DELETE, 0},
    {"keypad delete", XK_KP_Delete, 0, "", VK, VK_DELETE, 0},
    {"F1 for help", XK_F1, 0, "", VK, VK_F1, 0},
    {"F3 closes", XK_F3, 0, "", VK, VK_F3, 0},
    {"F12", XK_F12, 0, "", VK, VK_F12, 0},
    {"F10 is the menu key", XK_F10, 0, "", VK, VK_MENU, 0},
    {"up", XK_Up, 0, "", VK, VK_UP, 0},
    {"shift+down", XK_Down, kShiftMask, "", VK | KC_SHIFT, VK_DOWN, 0},
    {"keypad left without num lock", XK_KP_Left, 0, "", VK, VK_LEFT, 0},
    {"home", XK_Home, 0, "", VK, VK_HOME, 0},
    {"ctrl+end", XK_End, kControlMask, "", VK | KC_CTRL, VK_END, 0},
    {"page down", XK_Next, 0, "", VK, VK_PAGEDOWN, 0},
    {"insert", XK_Insert, 0, "", VK, VK_INSERT, 0},
    {"shift alone", XK_Shift_L, 0, "", VK, VK_SHIFT, 0},
    {"ctrl alone", XK_Control_R, kControlMask, "", VK | KC_CTRL, VK_CTRL, 0},
    {"alt alone", XK_Alt_L, 0, "", VK, VK_ALT, 0},
    {"altgr alone", XK_ISO_Level3_Shift, 0, "", VK, VK_ALTGRAF, 0},
};

TEST(X11Keys, EachPressGivesItsKey) {
  for (const PressCase& c : kPresses) {
    SCOPED_TRACE(c.name);
    std::vector<display::KeyEvent> events = TranslateKeyPress(c.keysym, c.state, c.text, 0, false);
    // ASSERT ends the test here, since indexing an empty vector below would be undefined.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].flags, c.flags);
    EXPECT_EQ(events[0].vk, c.vk);
    EXPECT_EQ(events[0].ch, c.ch);
  }
}

struct DroppedCase {
  const char* name;
  uint32_t keysym;
  unsigned state;
  std::string text;
};

// Control characters without a key of their own and what is not a
// character give no event.
const DroppedCase kDropped[] = {
    {"a lone control character", 0, 0, "\x01"},
    {"dead key, nothing committed", XK_dead_acute, 0, ""},
    {"malformed UTF-8", 0, 0, "\xC3"},
};

TEST(X11Keys, UntypableCharactersAreDropped) {
  for (const DroppedCase& c : kDropped) {
    SCOPED_TRACE(c.name);
    // Control character 0x01 is dropped because keysym 0 offers no letter to fall back on, unlike
    // ctrl+c in the table above.
    EXPECT_TRUE(TranslateKeyPress(c.keysym, c.state, c.text, 0, false).empty());
  }
}

// Seven UTF-8 bytes (1 + 2 + 3 + 1) give four events in text order. The literal is split before
// the final e because a hex escape takes in all hex digits after it, and e is one.
TEST(X11Keys, CommittedTextBecomesOneCharacterEach) {
  // An input method may commit a whole composed string at once.
  std::vector<display::KeyEvent> events =
      TranslateKeyPress(0 /* no keysym */, 0, "n\xC3\xA4\xE2\x82\xAC" "e", 0, false);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].ch, U'n');
  EXPECT_EQ(events[1].ch, U'ä');
  EXPECT_EQ(events[2].ch, U'€');
  EXPECT_EQ(events[3].ch, U'e');
  for (const display::KeyEvent& e : events) EXPECT_EQ(e.flags, CH);
}

TEST(X11Keys, ScanCodeRepeatAndRelease) {
  // X keycodes are the kernel's plus 8; the kernel's are the PC scan codes.
  std::vector<display::KeyEvent> press = TranslateKeyPress(XK_a, 0, "a", 38, false);
  ASSERT_EQ(press.size(), 1u);
  EXPECT_EQ(press[0].flags, CH | KC_SCANCODE);
  // 38 - 8 = 30.
  EXPECT_EQ(press[0].scancode, 30);

  std::vector<display::KeyEvent> repeat = TranslateKeyPress(XK_a, 0, "a", 38, true);
  ASSERT_EQ(repeat.size(), 1u);
  // The repeat differs from the first press only by KC_PREVDOWN.
  EXPECT_EQ(repeat[0].flags, CH | KC_SCANCODE | KC_PREVDOWN);

  // The release keeps the character and scan code of the press, so the caller needs the press
  // event to build it.
  display::KeyEvent release = x11::KeyReleaseOf(repeat[0]);
  EXPECT_EQ(release.flags, CH | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN);
  EXPECT_EQ(release.ch, 'a');
  EXPECT_EQ(release.scancode, 30);

  // This press is not a repeat and lacks KC_PREVDOWN, so the flag expected below has to be added
  // by KeyReleaseOf itself.
  display::KeyEvent f3_up = x11::KeyReleaseOf(TranslateKeyPress(XK_F3, 0, "", 69, false)[0]);
  EXPECT_EQ(f3_up.flags, VK | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN);
  EXPECT_EQ(f3_up.vk, VK_F3);
}

TEST(X11Keys, KeysymCharacters) {
  EXPECT_EQ(x11::KeysymCharacter(XK_a), U'a');
  // Latin-1 keysyms equal their code points; this is the last of them, 0xFF.
  EXPECT_EQ(x11::KeysymCharacter(XK_ydiaeresis), U'\u00FF');
  // Unicode keysyms are the code point plus 0x01000000, so this one gives 0x20AC.
  EXPECT_EQ(x11::KeysymCharacter(0x010020AC), U'\u20AC');  // a Unicode keysym
  EXPECT_EQ(x11::KeysymCharacter(0x0100D800), U'\0');     // a surrogate is none
  // Less the offset this is 0x110000, one past the last code point.
  EXPECT_EQ(x11::KeysymCharacter(0x01110000), U'\0');     // nor past U+10FFFF
  EXPECT_EQ(x11::KeysymCharacter(XK_KP_7), U'7');
  EXPECT_EQ(x11::KeysymCharacter(XK_F1), 0u);
  // Return has no character here, although its key press carries 0x0D.
  EXPECT_EQ(x11::KeysymCharacter(XK_Return), 0u);
}

}  // namespace
