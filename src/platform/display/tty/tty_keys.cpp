/*
 * Turns the bytes a terminal sends into key and mouse events. DecodeInput looks at the first byte
 * or two and hands over to the decoder for plain bytes, high bytes, CSI or SS3 sequences. Each
 * call returns one step: how many bytes to drop and the input they gave, or that more bytes are
 * needed. Nothing is remembered between calls, so the caller keeps unfinished bytes and passes
 * them again from the start. Once timed_out is set, non-empty input uses up at least one byte.
 */
#include "internal/tty_keys.h"

#include "platform/pm/pm_keys.h"

namespace tty {
namespace {

constexpr char kEsc = 0x1B;
// Longer than any key or mouse report a terminal sends; a longer run of
// parameter bytes is garbage and is dropped.
constexpr size_t kMaxSequence = 32;

TtyInput Key(uint16_t vk, uint16_t mods) {
  TtyInput in;
  in.kind = TtyInput::Kind::Key;
  in.vk = vk;
  in.flags = static_cast<uint16_t>(KC_VIRTUALKEY | mods);
  // Keys that also type a character carry it, as the window system's keyboard does.
  switch (vk) {
    case VK_TAB: in.ch = 0x09; break;
    case VK_BACKTAB: in.ch = 0x09; break;
    case VK_NEWLINE:
    case VK_ENTER: in.ch = 0x0D; break;
    case VK_BACKSPACE: in.ch = 0x08; break;
    case VK_ESC: in.ch = 0x1B; break;
    case VK_SPACE: in.ch = ' '; break;
    default: break;
  }
  if (in.ch != 0) in.flags |= KC_CHAR;
  return in;
}

TtyInput Char(char32_t ch, uint16_t mods) {
  TtyInput in;
  in.kind = TtyInput::Kind::Key;
  in.ch = ch;
  in.flags = static_cast<uint16_t>(KC_CHAR | mods);
  return in;
}

// Without an input the step swallows the bytes and yields no event; this is how unknown sequences
// are dropped.
DecodeStep Done(size_t consumed, TtyInput in = {}) {
  DecodeStep s;
  s.consumed = consumed;
  s.input = in;
  return s;
}

DecodeStep More() {
  DecodeStep s;
  s.needMore = true;
  return s;
}

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
uint16_t ModifiersFromParameter(int p) {
  // A parameter of 6 gives bits 5, Shift and Ctrl. A missing one is 0 and, like 1, means no
  // modifier. Meta counts as Alt.
  if (p < 2) return 0;
  int bits = p - 1;
  uint16_t mods = 0;
  if (bits & 1) mods |= KC_SHIFT;
  if (bits & (2 | 8)) mods |= KC_ALT;
  if (bits & 4) mods |= KC_CTRL;
  return mods;
}

// A byte below 0x80 that is not part of an escape sequence.
TtyInput DecodeAscii(uint8_t b) {
  switch (b) {
    case 0x00: return Key(VK_SPACE, KC_CTRL);
    case 0x08:
    case 0x7F: return Key(VK_BACKSPACE, 0);
    case 0x09: return Key(VK_TAB, 0);
    case 0x0D: return Key(VK_NEWLINE, 0);
    case 0x20: return Key(VK_SPACE, 0);
    default: break;
  }
  // 0x03 becomes "c" with Ctrl. The next range works alike, 0x1C to 0x1F giving the backslash, ],
  // ^ and _.
  if (b >= 0x01 && b <= 0x1A) return Char(static_cast<uint8_t>('a' + b - 1), KC_CTRL);
  if (b >= 0x1C && b <= 0x1F) return Char(static_cast<uint8_t>('\\' + b - 0x1C), KC_CTRL);
  return Char(b, 0);
}

// Shared by CSI and SS3, so ESC [ A and ESC O A both give Up. Zero means the byte names no key.
uint16_t VirtualKeyForFinal(char final) {
  switch (final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'Q': return VK_F2;
    case 'R': return VK_F3;
    case 'S': return VK_F4;
    default: return 0;
  }
}

uint16_t VirtualKeyForTilde(int code) {
  switch (code) {
    case 1: case 7: return VK_HOME;
    case 2: return VK_INSERT;
    case 3: return VK_DELETE;
    case 4: case 8: return VK_END;
    case 5: return VK_PAGEUP;
    case 6: return VK_PAGEDOWN;
    case 11: return VK_F1;
    case 12: return VK_F2;
    case 13: return VK_F3;
    case 14: return VK_F4;
    case 15: return VK_F5;
    case 17: return VK_F6;
    case 18: return VK_F7;
    case 19: return VK_F8;
    case 20: return VK_F9;
    case 21: return VK_F10;
    case 23: return VK_F11;
    case 24: return VK_F12;
    default: return 0;
  }
}

// Bits 0-1 of cb hold the button, 4, 8 and 16 the modifiers, 32 motion and 64 the wheel. So 20 is
// the left button with Shift and Ctrl, and 34 a drag with the right one.
TtyInput MouseFromButtonCode(int cb, int column, int row, bool release_final) {
  TtyInput in;
  in.kind = TtyInput::Kind::Mouse;
  MouseReport& m = in.mouse;
  m.column = column;
  m.row = row;
  if (cb & 4) m.flags |= KC_SHIFT;
  if (cb & 8) m.flags |= KC_ALT;
  if (cb & 16) m.flags |= KC_CTRL;
  m.motion = (cb & 32) != 0;
  int low = cb & 3;
  if (cb & 64) {
    // Wheel: 64 up, 65 down; sideways (66, 67) has no window-system meaning.
    if (low == 0) m.wheel = 1;
    else if (low == 1) m.wheel = -1;
    else return TtyInput{};
    m.down = true;
    return in;
  }
  if (cb & 128) return TtyInput{};  // extra buttons 8-11
  if (low == 3) {
    m.button = 0;  // X10 release: the button is not said
    m.down = false;
  } else {
    static constexpr int kWindowSystemButton[3] = {1, 3, 2};  // left, middle, right
    m.button = kWindowSystemButton[low];
    m.down = !release_final;
  }
  // For motion, down tells whether a button is held: 32 is a drag with the left button, 35 a move
  // with none.
  if (m.motion) m.down = m.button != 0;
  return in;
}

// ESC [ < Cb ; Cx ; Cy (M|m): the SGR mouse report. start points after '<'.
DecodeStep DecodeSgrMouse(std::string_view b, size_t start, bool timed_out) {
  int values[3] = {0, 0, 0};
  int fields = 1;
  for (size_t i = start; i < b.size(); ++i) {
    // Counted from the ESC. What was scanned is dropped, so garbage cannot hold up the input for
    // ever.
    if (i >= kMaxSequence) return Done(i);
    char c = b[i];
    if (c >= '0' && c <= '9') {
      // The bound keeps a value at 999999 or less, so the int cannot overflow. Digits of surplus
      // fields are skipped, but the fields are counted and make the report invalid.
      if (fields <= 3 && values[fields - 1] < 100000) values[fields - 1] = values[fields - 1] * 10 + (c - '0');
      continue;
    }
    if (c == ';') {
      ++fields;
      continue;
    }
    // The breaking byte is not consumed, as it may itself start the next key or sequence.
    if (c < 0x40 || c > 0x7E) return Done(i);  // a control byte broke the report off
    if ((c != 'M' && c != 'm') || fields != 3 || values[1] < 1 || values[2] < 1) return Done(i + 1);
    // Positions are sent from 1 and kept from 0: ESC [ < 0 ; 10 ; 5 M is a left press at column 9,
    // row 4.
    return Done(i + 1, MouseFromButtonCode(values[0], values[1] - 1, values[2] - 1, c == 'm'));
  }
  if (timed_out) return Done(b.size());
  return More();
}

// The CSI sequence starting at b[0] == ESC, b[1] == '['.
DecodeStep DecodeCsi(std::string_view b, bool timed_out) {
  if (b.size() < 3) {
    if (!timed_out) return More();
    // Esc and [ with nothing after them can only be Alt+[ as typed.
    return Done(2, Char('[', KC_ALT));
  }
  if (b[2] == '<') return DecodeSgrMouse(b, 3, timed_out);
  if (b[2] == 'M') {
    // X10 mouse: three bytes, each value + 32.
    if (b.size() < 6) {
      if (!timed_out) return More();
      return Done(b.size());
    }
    int cb = static_cast<uint8_t>(b[3]) - 32;
    // Takes off the 32 and also 1, since positions count from 1: the bytes 0x20 0x21 0x21 are a
    // left press at column 0, row 0.
    int x = static_cast<uint8_t>(b[4]) - 33;
    int y = static_cast<uint8_t>(b[5]) - 33;
    if (cb < 0 || x < 0 || y < 0) return Done(6);
    return Done(6, MouseFromButtonCode(cb, x, y, false));
  }
  // Handled ahead of the loop, where the second [ would pass for the final byte and leave the
  // letter behind as typed text.
  if (b[2] == '[') {
    // Linux console: ESC [ [ A..E are F1..F5.
    if (b.size() < 4) {
      if (!timed_out) return More();
      return Done(3);
    }
    char c = b[3];
    if (c >= 'A' && c <= 'E') return Done(4, Key(static_cast<uint16_t>(VK_F1 + (c - 'A')), 0));
    return Done(4);
  }
  int params[4] = {0, 0, 0, 0};
  // Counts the parameters, empty ones included. ESC [ 1 ; 5 A ends with count 2 and 5 as the
  // modifier, which makes Ctrl+Up.
  int count = 0;
  bool private_marker = false;
  for (size_t i = 2; i < b.size(); ++i) {
    if (i >= kMaxSequence) return Done(i);
    char c = b[i];
    if (c >= '0' && c <= '9') {
      if (count == 0) count = 1;
      if (count <= 4 && params[count - 1] < 10000) params[count - 1] = params[count - 1] * 10 + (c - '0');
    } else if (c == ';') {
      if (count == 0) count = 1;
      ++count;
    } else if (c >= 0x3C && c <= 0x3F) {
      private_marker = true;  // replies to queries, not keys
    } else if (c >= 0x20 && c <= 0x2F) {
      // intermediate bytes: nothing we decode uses them
      private_marker = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      size_t used = i + 1;
      // Swallowed whole, final byte included, so that a reply such as ESC [ ? 1 ; 2 c does not
      // show up as typing.
      if (private_marker) return Done(used);
      uint16_t mods = count >= 2 ? ModifiersFromParameter(params[1]) : 0;
      if (c == '~') {
        uint16_t vk = VirtualKeyForTilde(params[0]);
        return vk ? Done(used, Key(vk, mods)) : Done(used);
      }
      // The sequence itself means Shift+Tab, so Shift is set even without a modifier parameter.
      if (c == 'Z') return Done(used, Key(VK_BACKTAB, static_cast<uint16_t>(mods | KC_SHIFT)));
      uint16_t vk = VirtualKeyForFinal(c);
      return vk ? Done(used, Key(vk, mods)) : Done(used);
    } else {
      return Done(i);  // a control byte broke the sequence off
    }
  }
  if (timed_out) return Done(b.size());
  return More();
}

// ESC O x: the application-mode cursor keys, F1-F4 and the keypad.
DecodeStep DecodeSs3(std::string_view b, bool timed_out) {
  if (b.size() < 3) {
    if (!timed_out) return More();
    // A typed Alt+O starts like an SS3 sequence and is told apart only by the timeout.
    return Done(2, Char('O', KC_ALT));
  }
  size_t i = 2;
  uint16_t mods = 0;
  if (b[i] >= '1' && b[i] <= '9') {
    // Some terminals put the modifier between O and the final byte.
    if (b.size() < 4) {
      if (!timed_out) return More();
      return Done(b.size());
    }
    // ESC O 5 A is thus Ctrl+Up.
    mods = ModifiersFromParameter(b[i] - '0');
    ++i;
  }
  char c = b[i];
  size_t used = i + 1;
  if (uint16_t vk = VirtualKeyForFinal(c)) return Done(used, Key(vk, mods));
  if (c == 'M') return Done(used, Key(VK_ENTER, mods));
  // Keypad digits: "r" is two after "p" and gives "2".
  if (c >= 'p' && c <= 'y') return Done(used, Char(static_cast<uint8_t>('0' + (c - 'p')), mods));
  switch (c) {
    case 'j': return Done(used, Char('*', mods));
    case 'k': return Done(used, Char('+', mods));
    case 'l': return Done(used, Char(',', mods));
    case 'm': return Done(used, Char('-', mods));
    case 'n': return Done(used, Char('.', mods));
    case 'o': return Done(used, Char('/', mods));
    case 'X': return Done(used, Char('=', mods));
    default: return Done(used);
  }
}

// A character of one or more bytes >= 0x80.
DecodeStep DecodeHigh(std::string_view b, bool timed_out, const KeyDecoderOptions& options) {
  uint8_t lead = static_cast<uint8_t>(b[0]);
  if (!options.utf8) {
    if (options.metaBit) {
      // The eighth bit stands for Alt here: 0xE1 is 0x61, "a", with Alt.
      DecodeStep s = Done(1, DecodeAscii(static_cast<uint8_t>(lead & 0x7F)));
      s.input.flags |= KC_ALT;
      return s;
    }
    return Done(1, Char(lead, 0));
  }
  size_t length;
  uint32_t cp;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
  // 0x10FFFF, so they are dropped as single bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return Done(1);  // stray continuation or invalid lead byte
  }
  // Each further byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC. A byte that does
  // not continue the character is left for the next step.
  for (size_t i = 1; i < length; ++i) {
    if (i >= b.size()) {
      if (!timed_out) return More();
      return Done(i);
    }
    uint8_t c = static_cast<uint8_t>(b[i]);
    if ((c & 0xC0) != 0x80) return Done(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest code point for each length, indexed by it. Overlong forms are refused, so E0 80 80
  // does not become a zero character.
  static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Done(length);
  return Done(length, Char(static_cast<char32_t>(cp), 0));
}

}  // namespace

DecodeStep DecodeInput(std::string_view b, bool timed_out, const KeyDecoderOptions& options) {
  if (b.empty()) return More();
  uint8_t first = static_cast<uint8_t>(b[0]);
  if (first >= 0x80) return DecodeHigh(b, timed_out, options);
  if (first != static_cast<uint8_t>(kEsc)) return Done(1, DecodeAscii(first));

  if (b.size() == 1) {
    // A lone Esc may be the start of a sequence; only the timeout makes it the Esc key.
    if (!timed_out) return More();
    return Done(1, Key(VK_ESC, 0));
  }
  char second = b[1];
  if (second == '[') return DecodeCsi(b, timed_out);
  if (second == 'O') return DecodeSs3(b, timed_out);
  // Esc before anything else is Alt: Alt+x, Alt+Ctrl+x, Alt+Up (ESC ESC [ A).
  DecodeStep inner = DecodeInput(b.substr(1), timed_out, options);
  // The outer Esc is not consumed either, so the whole sequence is decoded again when more bytes
  // arrive.
  if (inner.needMore) return inner;
  // Adds the leading Esc: for ESC ESC [ A the inner step uses 3 bytes and this one 4, giving
  // Alt+Up.
  inner.consumed += 1;
  if (inner.input.kind == TtyInput::Kind::Key) inner.input.flags |= KC_ALT;
  return inner;
}

// Treats the bytes as complete, so a trailing Esc comes out as the Esc key instead of being held
// back.
std::vector<TtyInput> DecodeAllInput(std::string_view bytes, const KeyDecoderOptions& options) {
  std::vector<TtyInput> out;
  while (!bytes.empty()) {
    DecodeStep s = DecodeInput(bytes, true, options);
    if (s.consumed == 0) break;  // cannot happen once timed out; guards the loop
    if (s.input.kind != TtyInput::Kind::Nothing) out.push_back(s.input);
    bytes.remove_prefix(s.consumed);
  }
  return out;
}

}  // namespace tty
