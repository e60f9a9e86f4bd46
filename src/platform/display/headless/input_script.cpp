/*
 * Turns one line of script text into the key events a keyboard would send. ReadScriptLine cuts off
 * the first word and chooses by it: the text after type goes to AppendTypedKeys, each word after
 * key to AppendChordKeys, and both append to the keys of the returned line. Names are looked up in
 * constant tables, and a line that cannot be read comes back as Unknown with its reason. No state
 * is kept here between calls.
 */
#include "internal/input_script.h"

#include <cctype>

#include "text/utf8.h"
#include "text/case_fold.h"

namespace display {
namespace {

struct NamedCharacter {
  std::string_view name;
  char character;
};

// X keysym names of the printable ASCII characters that are not letters or digits.
constexpr NamedCharacter kPunctuation[] = {
    {"exclam", '!'},      {"quotedbl", '"'},     {"numbersign", '#'},  {"dollar", '$'},
    {"percent", '%'},     {"ampersand", '&'},    {"apostrophe", '\''}, {"quoteright", '\''},
    {"parenleft", '('},   {"parenright", ')'},   {"asterisk", '*'},    {"plus", '+'},
    {"comma", ','},       {"minus", '-'},        {"period", '.'},      {"slash", '/'},
    {"colon", ':'},       {"semicolon", ';'},    {"less", '<'},        {"equal", '='},
    {"greater", '>'},     {"question", '?'},     {"at", '@'},          {"bracketleft", '['},
    {"backslash", '\\'},  {"bracketright", ']'}, {"asciicircum", '^'}, {"underscore", '_'},
    {"grave", '`'},       {"quoteleft", '`'},    {"braceleft", '{'},   {"bar", '|'},
    {"braceright", '}'},  {"asciitilde", '~'},
};

// The US layout: what Shift makes of an unshifted key.
constexpr std::string_view kUnshifted = "1234567890-=[]\\;',./`";
// Matched to kUnshifted by index, so both strings must keep the same length and order: '1' is at 0
// there and '!' at 0 here.
constexpr std::string_view kShifted = "!@#$%^&*()_+{}|:\"<>?~";

struct NamedVirtualKey {
  std::string_view name;
  uint16_t vk;
  uint8_t ch;  // 0: the key gives no character
};

constexpr NamedVirtualKey kVirtualKeys[] = {
    {"Return", VK_NEWLINE, 0x0D},   {"KP_Enter", VK_ENTER, 0x0D},  {"Tab", VK_TAB, 0x09},
    {"ISO_Left_Tab", VK_BACKTAB, 0}, {"BackSpace", VK_BACKSPACE, 0x08},
    {"Escape", VK_ESC, 0x1B},       {"space", VK_SPACE, ' '},      {"Delete", VK_DELETE, 0},
    {"Insert", VK_INSERT, 0},       {"Home", VK_HOME, 0},          {"End", VK_END, 0},
    {"Prior", VK_PAGEUP, 0},        {"Page_Up", VK_PAGEUP, 0},     {"Next", VK_PAGEDOWN, 0},
    {"Page_Down", VK_PAGEDOWN, 0},  {"Left", VK_LEFT, 0},          {"Right", VK_RIGHT, 0},
    {"Up", VK_UP, 0},               {"Down", VK_DOWN, 0},          {"Pause", VK_PAUSE, 0},
    {"Break", VK_BREAK, 0},         {"Print", VK_PRINTSCRN, 0},    {"Caps_Lock", VK_CAPSLOCK, 0},
    {"Num_Lock", VK_NUMLOCK, 0},    {"Scroll_Lock", VK_SCRLLOCK, 0}, {"Sys_Req", VK_SYSRQ, 0},
    {"F1", VK_F1, 0},   {"F2", VK_F2, 0},   {"F3", VK_F3, 0},   {"F4", VK_F4, 0},
    {"F5", VK_F5, 0},   {"F6", VK_F6, 0},   {"F7", VK_F7, 0},   {"F8", VK_F8, 0},
    {"F9", VK_F9, 0},   {"F10", VK_F10, 0}, {"F11", VK_F11, 0}, {"F12", VK_F12, 0},
};

struct Modifier {
  std::string_view name;
  uint16_t flag;
  uint16_t vk;
};

// Matched without regard to case, as xdotool does for its aliases.
constexpr Modifier kModifiers[] = {
    {"ctrl", KC_CTRL, VK_CTRL},     {"control", KC_CTRL, VK_CTRL},  {"control_l", KC_CTRL, VK_CTRL},
    {"control_r", KC_CTRL, VK_CTRL}, {"alt", KC_ALT, VK_ALT},        {"alt_l", KC_ALT, VK_ALT},
    {"alt_r", KC_ALT, VK_ALT},       {"meta", KC_ALT, VK_ALT},       {"shift", KC_SHIFT, VK_SHIFT},
    {"shift_l", KC_SHIFT, VK_SHIFT}, {"shift_r", KC_SHIFT, VK_SHIFT},
};


const Modifier* FindModifier(std::string_view name) {
  for (const Modifier& m : kModifiers) {
    if (text::EqualIgnoringAsciiCase(m.name, name)) return &m;
  }
  return nullptr;
}

// Characters from 0x80 up answer false. Without that bound the cast to char could turn them into
// unrelated ASCII: U+0121 would be cut to 0x21, '!'.
bool NeedsShift(char32_t ch) {
  return (ch >= 'A' && ch <= 'Z') ||
         (ch != 0 && ch < 0x80 && kShifted.find(static_cast<char>(ch)) != kShifted.npos);
}

char32_t Shift(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if (ch == 0 || ch >= 0x80) return ch;
  const size_t at = kUnshifted.find(static_cast<char>(ch));
  return at == kUnshifted.npos ? ch : static_cast<char32_t>(kShifted[at]);
}

// down is a copy, so the release is made from the press by adding flags; key, character and
// modifiers stay equal in the pair.
void AppendPressAndRelease(KeyEvent down, std::vector<KeyEvent>& keys, uint16_t release_extra = 0) {
  keys.push_back(down);
  down.flags |= KC_KEYUP | KC_PREVDOWN | release_extra;
  keys.push_back(down);
}

// The character is shifted first and the flag worked out from the result, so shift+a, A and a
// typed A all give 'A' with KC_SHIFT, and shift+1 gives '!' with KC_SHIFT.
void AppendCharacterKeys(char32_t ch, uint16_t modifiers, std::vector<KeyEvent>& keys) {
  if (modifiers & KC_SHIFT) ch = Shift(ch);
  KeyEvent key;
  key.ch = ch;
  key.flags = KC_CHAR | modifiers | (NeedsShift(ch) ? KC_SHIFT : 0);
  AppendPressAndRelease(key, keys);
}

void AppendVirtualKeys(const NamedVirtualKey& named, uint16_t modifiers, std::vector<KeyEvent>& keys) {
  KeyEvent key;
  key.vk = named.vk;
  key.ch = named.ch;
  // Shift+Tab becomes the key that ISO_Left_Tab names, keeping KC_SHIFT. ch has to be cleared
  // before the flags are built, or KC_CHAR would be set for a key without a character.
  if (named.vk == VK_TAB && (modifiers & KC_SHIFT)) {
    key.vk = VK_BACKTAB;
    key.ch = 0;
  }
  key.flags = KC_VIRTUALKEY | modifiers | (key.ch != 0 ? KC_CHAR : 0);
  AppendPressAndRelease(key, keys);
}

// The character a key name stands for, or 0.
char32_t CharacterOfKeyName(std::string_view name) {
  for (const NamedCharacter& p : kPunctuation) {
    if (p.name == name) return static_cast<unsigned char>(p.character);
  }
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    return c > 0x20 && c < 0x7F ? c : 0;
  }
  char32_t character;
  // The decoded length must cover the whole name, so é passes and éa does not. The bound of 0xA0
  // keeps out the control characters 0x80 to 0x9F.
  if (!name.empty() && text::IsValidUtf8(name) && text::DecodeUtf8(name, character) == name.size() &&
      character >= 0xA0) {
    return character;
  }
  return 0;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Leaves s at the blank that ended the word, or empty; the type command relies on that blank still
// being there. An empty result means no word was left.
std::string_view NextWord(std::string_view& s) {
  s = TrimLeft(s);
  size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// Starts from a fresh line, so events gathered from earlier chords are dropped: "key a foo" yields
// an error and no events.
ScriptLine Unknown(std::string error) {
  ScriptLine line;
  line.kind = ScriptLine::Kind::Unknown;
  line.error = std::move(error);
  return line;
}

}  // namespace

// Gathers modifiers up to the last '+', then tries the rest as a modifier, a virtual key and a
// character, in that order. keys is touched only once the whole chord is known, so a false return
// leaves it as it was. For ctrl+shift+a the loop collects KC_CTRL and KC_SHIFT, and the last step
// gives 'A' with both.
bool AppendChordKeys(std::string_view chord, std::vector<KeyEvent>& keys) {
  uint16_t modifiers = 0;
  for (;;) {
    const size_t plus = chord.find('+');
    // A chord ends in its key; "ctrl+plus" names '+', so '+' only separates.
    if (plus == chord.npos) break;
    const Modifier* modifier = FindModifier(chord.substr(0, plus));
    if (modifier == nullptr) return false;
    modifiers |= modifier->flag;
    chord.remove_prefix(plus + 1);
  }
  if (chord.empty()) return false;
  if (const Modifier* lone = FindModifier(chord)) {
    KeyEvent key;
    key.vk = lone->vk;
    key.flags = KC_VIRTUALKEY | modifiers | lone->flag;
    keys.push_back(key);
    // The flags are assigned anew because the modifier itself is up by now. For ctrl+alt the press
    // has KC_CTRL and KC_ALT, the release KC_CTRL without KC_ALT.
    key.flags = (KC_VIRTUALKEY | modifiers | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY);
    keys.push_back(key);
    return true;
  }
  for (const NamedVirtualKey& named : kVirtualKeys) {
    if (named.name == chord) {
      AppendVirtualKeys(named, modifiers, keys);
      return true;
    }
  }
  const char32_t ch = CharacterOfKeyName(chord);
  if (ch == 0) return false;
  AppendCharacterKeys(ch, modifiers, keys);
  return true;
}

void AppendTypedKeys(std::string_view utf8, std::vector<KeyEvent>& keys) {
  while (!utf8.empty()) {
    char32_t character;
    utf8.remove_prefix(text::DecodeUtf8(utf8, character));
    // Space, tab and CR go through their key names so that they carry a virtual key, as they do
    // from the key command.
    if (character == ' ') {
      AppendChordKeys("space", keys);
    } else if (character == '\t') {
      AppendChordKeys("Tab", keys);
    } else if (character == '\r') {
      AppendChordKeys("Return", keys);
    } else if (character > 0x20 && character != 0x7F) {
      AppendCharacterKeys(character, 0, keys);
    }
  }
}

// Only line ends are taken off the back, so blanks at the end of a type line are typed.
ScriptLine ReadScriptLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string_view rest = TrimLeft(text);
  ScriptLine line;
  if (rest.empty() || rest.front() == '#') return line;
  const std::string_view command = NextWord(rest);
  if (command == "type") {
    line.kind = ScriptLine::Kind::Keys;
    // One blank separates the command; the rest is typed as it is.
    if (!rest.empty()) AppendTypedKeys(rest.substr(1), line.keys);
    return line;
  }
  if (command == "key") {
    line.kind = ScriptLine::Kind::Keys;
    // A word starting with '#' begins a comment, so that key has to be written numbersign here.
    for (std::string_view chord = NextWord(rest); !chord.empty() && chord.front() != '#';
         chord = NextWord(rest)) {
      if (!AppendChordKeys(chord, line.keys)) return Unknown("unknown key \"" + std::string(chord) + "\"");
    }
    if (line.keys.empty()) return Unknown("key needs a chord");
    return line;
  }
  if (command == "screen") {
    const std::string_view after = NextWord(rest);
    if (!after.empty() && after.front() != '#') return Unknown("screen takes no argument");
    line.kind = ScriptLine::Kind::Screen;
    return line;
  }
  return Unknown("unknown command \"" + std::string(command) + "\"");
}

}  // namespace display
