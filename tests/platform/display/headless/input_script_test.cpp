/*
 * Checks how text that names keys becomes KeyEvent records, at three levels: one chord, typed text
 * and a whole script line. Key builds the expected press and Released derives its release, so the
 * tables hold just the press. Both append functions add press then release to a vector the test
 * supplies, which is why the counts checked here are twice the number of keys.
 */
#include "internal/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace display {
namespace {

KeyEvent Key(uint16_t flags, uint16_t vk, char32_t ch) {
  KeyEvent key;
  key.flags = flags;
  key.vk = vk;
  key.ch = ch;
  return key;
}

// Takes the press by value, so the caller's copy keeps its flags. Character and modifiers stay: a
// press with KC_CHAR | KC_SHIFT comes back with those two plus KC_KEYUP and KC_PREVDOWN.
KeyEvent Released(KeyEvent key) {
  key.flags |= KC_KEYUP | KC_PREVDOWN;
  return key;
}

// The widths in the format are minimums, so an emoji prints as U+1F600; snprintf cuts the text at
// 63 characters rather than run past the buffer.
std::string Describe(const KeyEvent& k) {
  char text[64];
  std::snprintf(text, sizeof text, "{flags 0x%04X vk 0x%02X ch U+%04X}", k.flags, k.vk,
                static_cast<unsigned>(k.ch));
  return text;
}

constexpr uint16_t VKEY = KC_VIRTUALKEY;

// A name that needs Shift brings KC_SHIFT itself, so A and shift+a expect the same event, and
// shift+7 expects & rather than 7. Tab differs: shift+Tab becomes VK_BACKTAB with KC_SHIFT but no
// character, while ISO_Left_Tab gives that key without KC_SHIFT.
TEST(Chord, GivesThePressAndReleaseAKeyboardGives) {
  struct Case {
    const char* chord;
    KeyEvent press;
  };
  const Case cases[] = {
      {"a", Key(KC_CHAR, 0, 'a')},
      {"A", Key(KC_CHAR | KC_SHIFT, 0, 'A')},
      {"shift+a", Key(KC_CHAR | KC_SHIFT, 0, 'A')},
      {"7", Key(KC_CHAR, 0, '7')},
      {"shift+7", Key(KC_CHAR | KC_SHIFT, 0, '&')},
      {"exclam", Key(KC_CHAR | KC_SHIFT, 0, '!')},
      {"at", Key(KC_CHAR | KC_SHIFT, 0, '@')},
      {"numbersign", Key(KC_CHAR | KC_SHIFT, 0, '#')},
      {"minus", Key(KC_CHAR, 0, '-')},
      {"shift+minus", Key(KC_CHAR | KC_SHIFT, 0, '_')},
      {"plus", Key(KC_CHAR | KC_SHIFT, 0, '+')},
      {"ctrl+plus", Key(KC_CHAR | KC_CTRL | KC_SHIFT, 0, '+')},
      {"period", Key(KC_CHAR, 0, '.')},
      {"apostrophe", Key(KC_CHAR, 0, '\'')},
      {"quotedbl", Key(KC_CHAR | KC_SHIFT, 0, '"')},
      {"backslash", Key(KC_CHAR, 0, '\\')},
      {"bar", Key(KC_CHAR | KC_SHIFT, 0, '|')},
      {"asciitilde", Key(KC_CHAR | KC_SHIFT, 0, '~')},
      {"grave", Key(KC_CHAR, 0, '`')},
      {"braceleft", Key(KC_CHAR | KC_SHIFT, 0, '{')},
      {"ctrl+g", Key(KC_CHAR | KC_CTRL, 0, 'g')},
      {"ctrl+G", Key(KC_CHAR | KC_CTRL | KC_SHIFT, 0, 'G')},
      {"ctrl+shift+g", Key(KC_CHAR | KC_CTRL | KC_SHIFT, 0, 'G')},
      {"Ctrl+g", Key(KC_CHAR | KC_CTRL, 0, 'g')},
      {"control_l+g", Key(KC_CHAR | KC_CTRL, 0, 'g')},
      {"alt+e", Key(KC_CHAR | KC_ALT, 0, 'e')},
      {"alt+shift+e", Key(KC_CHAR | KC_ALT | KC_SHIFT, 0, 'E')},
      {"\xC3\xA9", Key(KC_CHAR, 0, U'é')},  // a character names itself
      {"\xE2\x82\xAC", Key(KC_CHAR, 0, U'€')},
      {"\xF0\x9F\x98\x80", Key(KC_CHAR, 0, U'\U0001F600')},
      {"Return", Key(VKEY | KC_CHAR, VK_NEWLINE, 0x0D)},
      {"ctrl+Return", Key(VKEY | KC_CHAR | KC_CTRL, VK_NEWLINE, 0x0D)},
      {"KP_Enter", Key(VKEY | KC_CHAR, VK_ENTER, 0x0D)},
      {"Tab", Key(VKEY | KC_CHAR, VK_TAB, 0x09)},
      {"shift+Tab", Key(VKEY | KC_SHIFT, VK_BACKTAB, 0)},
      {"ISO_Left_Tab", Key(VKEY, VK_BACKTAB, 0)},
      {"BackSpace", Key(VKEY | KC_CHAR, VK_BACKSPACE, 0x08)},
      {"Escape", Key(VKEY | KC_CHAR, VK_ESC, 0x1B)},
      {"space", Key(VKEY | KC_CHAR, VK_SPACE, ' ')},
      {"alt+space", Key(VKEY | KC_CHAR | KC_ALT, VK_SPACE, ' ')},
      {"Delete", Key(VKEY, VK_DELETE, 0)},
      {"Insert", Key(VKEY, VK_INSERT, 0)},
      {"Home", Key(VKEY, VK_HOME, 0)},
      {"End", Key(VKEY, VK_END, 0)},
      {"Prior", Key(VKEY, VK_PAGEUP, 0)},
      {"Next", Key(VKEY, VK_PAGEDOWN, 0)},
      {"Left", Key(VKEY, VK_LEFT, 0)},
      {"Right", Key(VKEY, VK_RIGHT, 0)},
      {"Up", Key(VKEY, VK_UP, 0)},
      {"shift+Down", Key(VKEY | KC_SHIFT, VK_DOWN, 0)},
      {"F1", Key(VKEY, VK_F1, 0)},
      {"F3", Key(VKEY, VK_F3, 0)},
      {"alt+F4", Key(VKEY | KC_ALT, VK_F4, 0)},
      {"F10", Key(VKEY, VK_F10, 0)},
      {"F12", Key(VKEY, VK_F12, 0)},
  };
  for (const Case& c : cases) {
    std::vector<KeyEvent> keys;
    ASSERT_TRUE(AppendChordKeys(c.chord, keys)) << c.chord;
    // Fatal, unlike the EXPECT lines, because indexing a shorter vector below would be undefined.
    ASSERT_EQ(keys.size(), 2u) << c.chord;
    EXPECT_EQ(keys[0], c.press) << c.chord << " gave " << Describe(keys[0]);
    EXPECT_EQ(keys[1], Released(c.press)) << c.chord << " gave " << Describe(keys[1]);
  }
}

// The release cannot come from Released: it drops the KC_ALT that the press carries and adds
// KC_LONEKEY.
TEST(Chord, AModifierAloneIsALoneKey) {
  std::vector<KeyEvent> keys;
  ASSERT_TRUE(AppendChordKeys("alt", keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], Key(VKEY | KC_ALT, VK_ALT, 0));
  EXPECT_EQ(keys[1], Key(VKEY | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY, VK_ALT, 0));
}

// A refused chord must leave the vector untouched, with no stray modifier or half pair. The list
// includes an empty name on either side of the plus, an unknown modifier, a misspelt key, a
// cut-off UTF-8 sequence and two characters in place of one.
TEST(Chord, UnknownNamesAppendNothing) {
  for (const char* chord : {"", "ctrl+", "+g", "hyper+g", "F13", "Retrun", "ctrl+ctrl+zz", "\xC3",
                            "\xC3\xA9\xC3\xA9"}) {
    std::vector<KeyEvent> keys;
    EXPECT_FALSE(AppendChordKeys(chord, keys)) << chord;
    EXPECT_TRUE(keys.empty()) << chord;
  }
}

// The literal is split before the e because a hex escape takes in all hex digits that follow it,
// and e is one. The combining acute is a code point of its own and so gets its own press and
// release.
TEST(Typing, TypesEachCodePointAsItsKey) {
  std::vector<KeyEvent> keys;
  // "Hi ü€!", an emoji, e with a combining acute, and a tab
  AppendTypedKeys("Hi \xC3\xBC\xE2\x82\xAC!\xF0\x9F\x98\x80" "e\xCC\x81\t", keys);
  const std::vector<KeyEvent> presses = {
      Key(KC_CHAR | KC_SHIFT, 0, 'H'), Key(KC_CHAR, 0, 'i'),      Key(VKEY | KC_CHAR, VK_SPACE, ' '),
      Key(KC_CHAR, 0, U'ü'),           Key(KC_CHAR, 0, U'€'),     Key(KC_CHAR | KC_SHIFT, 0, '!'),
      Key(KC_CHAR, 0, U'\U0001F600'),  Key(KC_CHAR, 0, 'e'),      Key(KC_CHAR, 0, U'\u0301'),
      Key(VKEY | KC_CHAR, VK_TAB, 9),
  };
  ASSERT_EQ(keys.size(), 2 * presses.size());
  for (size_t i = 0; i < presses.size(); ++i) {
    // Pair i sits at 2i and 2i + 1: the second letter of "Hi" is press 1, so its events are 2 and
    // 3.
    EXPECT_EQ(keys[2 * i], presses[i]) << i;
    EXPECT_EQ(keys[2 * i + 1], Released(presses[i])) << i;
  }
}

TEST(ScriptLine, ReadsEachKindOfLine) {
  struct Case {
    const char* line;
    ScriptLine::Kind kind;
    // Counts events, not keys: three chords give 6, and the eight characters of "C# rocks" give 16
    // because # starts no comment after type. "key Tab Bogus" expects 0, so one bad name discards
    // the good one before it.
    size_t keyCount;
  };
  using K = ScriptLine::Kind;
  const Case cases[] = {
      {"", K::Nothing, 0},
      {"   \r\n", K::Nothing, 0},
      {"# a comment", K::Nothing, 0},
      {"  # indented comment", K::Nothing, 0},
      {"key ctrl+g", K::Keys, 2},
      {"  key   Tab  Tab Return  ", K::Keys, 6},
      {"key Down # to the second item", K::Keys, 2},
      {"key Return\r", K::Keys, 2},
      {"type hello", K::Keys, 10},
      {"type  two", K::Keys, 8},  // the blank after "type" separates; the second is typed
      {"type C# rocks", K::Keys, 16},
      {"type", K::Keys, 0},
      {"type \xE2\x82\xAC", K::Keys, 2},
      {"screen", K::Screen, 0},
      {"screen  # look", K::Screen, 0},
      {"screen now", K::Unknown, 0},
      {"key", K::Unknown, 0},
      {"key Tab Bogus", K::Unknown, 0},
      {"click 3 4", K::Unknown, 0},
      {"Key Tab", K::Unknown, 0},
  };
  for (const Case& c : cases) {
    const ScriptLine line = ReadScriptLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    EXPECT_EQ(line.keys.size(), c.keyCount) << c.line;
    EXPECT_EQ(line.error.empty(), c.kind != K::Unknown) << c.line;
  }
  EXPECT_EQ(ReadScriptLine("key Tab Bogus").error, "unknown key \"Bogus\"");
  EXPECT_EQ(ReadScriptLine("type  two").keys[0], Key(VKEY | KC_CHAR, VK_SPACE, ' '));
}

}  // namespace
}  // namespace display
