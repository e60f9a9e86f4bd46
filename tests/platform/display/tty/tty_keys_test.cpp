/*
 * Feeds raw terminal bytes to the input decoder and checks the keys and mouse reports that come
 * out. DecodeInput takes one step from the front of a buffer and tells how many bytes it used or
 * that it needs more; DecodeAllInput runs a whole string as if the Esc timeout had passed. The
 * kKeys table goes through both, since some byte strings are a key of their own after the timeout
 * but the start of a longer sequence before it.
 */
#include "internal/tty_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pm/pm_keys.h"

namespace {

using tty::DecodeAllInput;
using tty::DecodeInput;
using tty::KeyDecoderOptions;
using tty::TtyInput;

struct KeyCase {
  const char* name;
  // A std::string rather than a C string, since Ctrl+Space is the single byte 0, which would end a
  // C string.
  std::string bytes;
  // The modifier parameter of a sequence is one more than a sum of Shift 1, Alt 2 and Ctrl 4: in
  // ESC [1;6D, 6 - 1 = 5 gives Ctrl and Shift. A capital letter carries no KC_SHIFT, as its byte
  // says nothing of the Shift key.
  uint16_t flags;
  uint16_t vk;
  // A control byte from a letter is reported as that letter: 0x07 + 0x60 is 'g', with KC_CTRL.
  // 0x08, 0x09 and 0x0D are Backspace, Tab and Enter instead, while 0x0A stays Ctrl+J.
  char32_t ch;
};

constexpr uint16_t VK = KC_VIRTUALKEY;
constexpr uint16_t CH = KC_CHAR;

// One key per byte string, with every byte there and the Esc timeout passed.
const KeyCase kKeys[] = {
    {"up CSI", "\x1b[A", VK, VK_UP, 0},
    {"down CSI", "\x1b[B", VK, VK_DOWN, 0},
    {"right CSI", "\x1b[C", VK, VK_RIGHT, 0},
    {"left CSI", "\x1b[D", VK, VK_LEFT, 0},
    {"up SS3", "\x1bOA", VK, VK_UP, 0},
    {"down SS3", "\x1bOB", VK, VK_DOWN, 0},
    {"right SS3", "\x1bOC", VK, VK_RIGHT, 0},
    {"left SS3", "\x1bOD", VK, VK_LEFT, 0},
    {"ctrl+right", "\x1b[1;5C", VK | KC_CTRL, VK_RIGHT, 0},
    {"shift+up", "\x1b[1;2A", VK | KC_SHIFT, VK_UP, 0},
    {"alt+down as modifier", "\x1b[1;3B", VK | KC_ALT, VK_DOWN, 0},
    {"ctrl+shift+left", "\x1b[1;6D", VK | KC_CTRL | KC_SHIFT, VK_LEFT, 0},
    {"home CSI H", "\x1b[H", VK, VK_HOME, 0},
    {"home SS3 H", "\x1bOH", VK, VK_HOME, 0},
    {"home 1~", "\x1b[1~", VK, VK_HOME, 0},
    {"home 7~", "\x1b[7~", VK, VK_HOME, 0},
    {"end CSI F", "\x1b[F", VK, VK_END, 0},
    {"end SS3 F", "\x1bOF", VK, VK_END, 0},
    {"end 4~", "\x1b[4~", VK, VK_END, 0},
    {"end 8~", "\x1b[8~", VK, VK_END, 0},
    {"ctrl+end", "\x1b[1;5F", VK | KC_CTRL, VK_END, 0},
    {"insert", "\x1b[2~", VK, VK_INSERT, 0},
    {"delete", "\x1b[3~", VK, VK_DELETE, 0},
    {"shift+delete", "\x1b[3;2~", VK | KC_SHIFT, VK_DELETE, 0},
    {"page up", "\x1b[5~", VK, VK_PAGEUP, 0},
    {"page down", "\x1b[6~", VK, VK_PAGEDOWN, 0},
    {"F1 SS3", "\x1bOP", VK, VK_F1, 0},
    {"F2 SS3", "\x1bOQ", VK, VK_F2, 0},
    {"F3 SS3", "\x1bOR", VK, VK_F3, 0},
    {"F4 SS3", "\x1bOS", VK, VK_F4, 0},
    {"F1 11~", "\x1b[11~", VK, VK_F1, 0},
    {"F3 13~", "\x1b[13~", VK, VK_F3, 0},
    {"F1 linux", "\x1b[[A", VK, VK_F1, 0},
    {"F5 linux", "\x1b[[E", VK, VK_F5, 0},
    {"shift+F3", "\x1b[1;2R", VK | KC_SHIFT, VK_F3, 0},
    {"F5", "\x1b[15~", VK, VK_F5, 0},
    {"F6", "\x1b[17~", VK, VK_F6, 0},
    {"F7", "\x1b[18~", VK, VK_F7, 0},
    {"F8", "\x1b[19~", VK, VK_F8, 0},
    {"F9", "\x1b[20~", VK, VK_F9, 0},
    {"F10", "\x1b[21~", VK, VK_F10, 0},
    {"F11", "\x1b[23~", VK, VK_F11, 0},
    {"F12", "\x1b[24~", VK, VK_F12, 0},
    {"ctrl+F12", "\x1b[24;5~", VK | KC_CTRL, VK_F12, 0},
    {"keypad enter", "\x1bOM", VK | CH, VK_ENTER, 0x0D},
    {"keypad 7", "\x1bOw", CH, 0, '7'},
    {"shift+tab", "\x1b[Z", VK | CH | KC_SHIFT, VK_BACKTAB, 0x09},
    {"tab", "\x09", VK | CH, VK_TAB, 0x09},
    {"enter", "\x0d", VK | CH, VK_NEWLINE, 0x0D},
    {"backspace DEL", "\x7f", VK | CH, VK_BACKSPACE, 0x08},
    {"backspace BS", "\x08", VK | CH, VK_BACKSPACE, 0x08},
    {"space", " ", VK | CH, VK_SPACE, ' '},
    {"ctrl+space", std::string("\0", 1), VK | CH | KC_CTRL, VK_SPACE, ' '},
    {"lone esc", "\x1b", VK | CH, VK_ESC, 0x1B},
    {"alt+esc", "\x1b\x1b", VK | CH | KC_ALT, VK_ESC, 0x1B},
    {"letter", "q", CH, 0, 'q'},
    {"capital", "Q", CH, 0, 'Q'},
    {"ctrl+a", "\x01", CH | KC_CTRL, 0, 'a'},
    {"ctrl+c", "\x03", CH | KC_CTRL, 0, 'c'},
    {"ctrl+g", "\x07", CH | KC_CTRL, 0, 'g'},
    {"ctrl+j is not enter", "\x0a", CH | KC_CTRL, 0, 'j'},
    {"ctrl+o", "\x0f", CH | KC_CTRL, 0, 'o'},
    {"ctrl+w", "\x17", CH | KC_CTRL, 0, 'w'},
    {"ctrl+z", "\x1a", CH | KC_CTRL, 0, 'z'},
    {"ctrl+backslash", "\x1c", CH | KC_CTRL, 0, '\\'},
    {"alt+x", "\x1bx", CH | KC_ALT, 0, 'x'},
    {"alt+E", "\x1b" "E", CH | KC_ALT, 0, 'E'},
    {"alt+ctrl+g", "\x1b\x07", CH | KC_ALT | KC_CTRL, 0, 'g'},
    {"alt+tab", "\x1b\x09", VK | CH | KC_ALT, VK_TAB, 0x09},
    {"alt+up as esc prefix", "\x1b\x1b[A", VK | KC_ALT, VK_UP, 0},
    {"alt+[ after timeout", "\x1b[", CH | KC_ALT, 0, '['},
    {"alt+O after timeout", "\x1bO", CH | KC_ALT, 0, 'O'},
    {"utf-8 e acute", "\xc3\xa9", CH, 0, U'é'},
    {"utf-8 euro", "\xe2\x82\xac", CH, 0, U'€'},
    {"utf-8 box corner", "\xe2\x94\x8c", CH, 0, U'┌'},
    {"utf-8 beyond the BMP", "\xf0\x9f\x98\x80", CH, 0, U'\U0001F600'},
    {"alt+utf-8", "\x1b\xc3\xbc", CH | KC_ALT, 0, U'ü'},
};

TEST(TtyKeyDecoder, DecodesEachSequenceAsOneKey) {
  KeyDecoderOptions options;
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    auto inputs = DecodeAllInput(c.bytes, options);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].kind, TtyInput::Kind::Key);
    EXPECT_EQ(inputs[0].flags, c.flags);
    EXPECT_EQ(inputs[0].vk, c.vk);
    EXPECT_EQ(inputs[0].ch, c.ch);
  }
}

TEST(TtyKeyDecoder, CompleteSequencesNeedNoTimeout) {
  // What the driver sees before its Esc timeout: the whole sequence decodes at once.
  KeyDecoderOptions options;
  for (const KeyCase& c : kKeys) {
    std::string name = c.name;
    // These four are keys only once no more bytes come, since each also begins a longer sequence:
    // ESC [ may be Alt+[ or the start of an arrow key.
    if (c.bytes == "\x1b" || c.bytes == "\x1b\x1b" || c.bytes == "\x1b[" || c.bytes == "\x1bO") continue;
    SCOPED_TRACE(name);
    // False means that the Esc timeout has not passed, so more bytes may follow.
    auto step = DecodeInput(c.bytes, false, options);
    EXPECT_FALSE(step.needMore);
    EXPECT_EQ(step.consumed, c.bytes.size());
  }
}

TEST(TtyKeyDecoder, IncompleteSequencesWaitForMoreBytes) {
  KeyDecoderOptions options;
  // Each entry can still grow: ESC [M needs three more bytes, ESC [<0;10;5 lacks its closing M or
  // m, and 0xE2 0x94 lacks the third byte of a UTF-8 character.
  const std::string prefixes[] = {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;5", "\x1b[24", "\x1b[<0;1",
                                  "\x1b[<0;10;5", "\x1b[M", "\x1b[M ", "\xc3", "\xe2\x94", "\x1b\x1b",
                                  "\x1b\x1b[", "\x1b[["};
  for (const std::string& p : prefixes) {
    SCOPED_TRACE(testing::PrintToString(p));
    auto step = DecodeInput(p, false, options);
    EXPECT_TRUE(step.needMore);
    // Nothing may be consumed while waiting, as the caller decodes the same bytes again with the
    // next ones added.
    EXPECT_EQ(step.consumed, 0u);
  }
}

TEST(TtyKeyDecoder, SequencesSplitAcrossReadsDecodeOnceComplete) {
  // Bytes arrive one at a time; a step is only taken once it does not ask for more.
  KeyDecoderOptions options;
  std::string stream = "\x1b[1;5Cx\x1b[<0;3;4M\xc3\xa9\x1bOP";
  std::string pending;
  std::vector<TtyInput> got;
  for (char c : stream) {
    pending.push_back(c);
    // A step may leave bytes pending, so decoding repeats until the decoder asks for more or the
    // buffer is empty. needMore is tested first because such a step has no input to keep and no
    // bytes to erase.
    for (;;) {
      auto step = DecodeInput(pending, false, options);
      if (step.needMore) break;
      if (step.input.kind != TtyInput::Kind::Nothing) got.push_back(step.input);
      pending.erase(0, step.consumed);
      if (pending.empty()) break;
    }
  }
  EXPECT_TRUE(pending.empty());
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].vk, VK_RIGHT);
  EXPECT_EQ(got[1].ch, 'x');
  EXPECT_EQ(got[2].kind, TtyInput::Kind::Mouse);
  EXPECT_EQ(got[3].ch, U'é');
  EXPECT_EQ(got[4].vk, VK_F1);
}

// ESC [1;5 would make DecodeInput wait before the timeout; after it the whole fragment is thrown
// away and not turned into Alt+[ and typed characters.
TEST(TtyKeyDecoder, TimeoutTurnsLoneEscIntoEscThenDecodesTheRest) {
  KeyDecoderOptions options;
  auto keys = DecodeAllInput("\x1b[1;5", options);  // broken off: nothing is invented
  EXPECT_TRUE(keys.empty());
  keys = DecodeAllInput("a\x1b", options);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].ch, 'a');
  EXPECT_EQ(keys[1].vk, VK_ESC);
}

// The z added to each case shows where decoding picks up again: it must be the last key and appear
// once. Keys before it are allowed, since the euro sign and the emoji decode as characters of
// their own under these options.
TEST(TtyKeyDecoder, UnknownAndBrokenInputIsDroppedWithoutLosingWhatFollows) {
  KeyDecoderOptions options;
  const std::string cases[] = {
      "\x1b[99~",           // unknown tilde code
      "\x1b[?1;2c",         // device attributes reply
      "\x1b[I",             // focus report
      "\x80",               // stray continuation byte
      "\xc3(",              // broken UTF-8: '(' is kept
      "\xe2\x82\xac",       // euro sign: no CP850 byte
      "\xf0\x9f\x98\x80",   // emoji: no CP850 byte
      "\xed\xa0\x80",       // surrogate
      "\xc0\xaf",           // overlong
      std::string("\x1b[") + std::string(40, '1') + "~",  // runaway parameters
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    auto keys = DecodeAllInput(c + "z", options);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().ch, 'z');
    for (size_t i = 0; i + 1 < keys.size(); ++i) EXPECT_NE(keys[i].ch, 'z');
    // The parenthesis cannot continue the two-byte character that 0xC3 begins, so just 0xC3 is
    // dropped.
    if (c == "\xc3(") {
      ASSERT_EQ(keys.size(), 2u);
      EXPECT_EQ(keys[0].ch, '(');
    }
  }
}

TEST(TtyKeyDecoder, HighBytesWithoutUtf8AreMetaOrCodePageBytes) {
  // With the second option on, bit 7 stands for Alt: 0xE1 less 0x80 is 0x61, 'a', and 0x87 less
  // 0x80 is 0x07, Ctrl+G.
  KeyDecoderOptions meta{false, true};
  auto keys = DecodeAllInput("\xe1\x87", meta);  // 0x80|'a', 0x80|Ctrl+G
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].flags, KC_CHAR | KC_ALT);
  EXPECT_EQ(keys[0].ch, 'a');
  EXPECT_EQ(keys[1].flags, KC_CHAR | KC_ALT | KC_CTRL);
  EXPECT_EQ(keys[1].ch, 'g');

  // With both options off a high byte passes through unchanged as ch, and 0xC3 does not wait for a
  // second byte.
  KeyDecoderOptions plain{false, false};
  keys = DecodeAllInput("\x82\xc3", plain);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].flags, KC_CHAR);
  EXPECT_EQ(keys[0].ch, 0x82);
  EXPECT_EQ(keys[1].ch, 0xC3);
}

struct MouseCase {
  const char* name;
  std::string bytes;
  // 1 is left, 2 right and 3 middle, whereas the reports number middle 1 and right 2. 0 means no
  // button: plain motion, the wheel, or an X10 release, whose code 3 does not say which button
  // went up.
  int button;
  bool down;
  bool motion;
  int wheel;
  // Counted from 0, while reports count from 1: 10;5 gives column 9, row 4. X10 adds 32 to each
  // value, so a double quote is 34 - 32 = 2 and gives row 1.
  int column;
  int row;
  // The button code in a report adds 4 for Shift, 8 for Alt and 16 for Ctrl, so 12 is Shift+Alt
  // with left; 32 marks motion and 64 the wheel.
  uint16_t flags;
};

const MouseCase kMice[] = {
    {"left press", "\x1b[<0;10;5M", 1, true, false, 0, 9, 4, 0},
    {"left release", "\x1b[<0;10;5m", 1, false, false, 0, 9, 4, 0},
    {"middle press", "\x1b[<1;1;1M", 3, true, false, 0, 0, 0, 0},
    {"right press", "\x1b[<2;200;60M", 2, true, false, 0, 199, 59, 0},
    {"ctrl+left", "\x1b[<16;3;3M", 1, true, false, 0, 2, 2, KC_CTRL},
    {"shift+alt+left", "\x1b[<12;3;3M", 1, true, false, 0, 2, 2, KC_SHIFT | KC_ALT},
    {"drag with left", "\x1b[<32;4;3M", 1, true, true, 0, 3, 2, 0},
    {"move without button", "\x1b[<35;4;3M", 0, false, true, 0, 3, 2, 0},
    {"wheel up", "\x1b[<64;7;8M", 0, true, false, 1, 6, 7, 0},
    {"wheel down", "\x1b[<65;7;8M", 0, true, false, -1, 6, 7, 0},
    {"X10 left press", "\x1b[M !\"", 1, true, false, 0, 0, 1, 0},
    {"X10 release", "\x1b[M#!!", 0, false, false, 0, 0, 0, 0},
};

TEST(TtyKeyDecoder, DecodesMouseReports) {
  KeyDecoderOptions options;
  for (const MouseCase& c : kMice) {
    SCOPED_TRACE(c.name);
    auto inputs = DecodeAllInput(c.bytes, options);
    ASSERT_EQ(inputs.size(), 1u);
    ASSERT_EQ(inputs[0].kind, TtyInput::Kind::Mouse);
    const tty::MouseReport& m = inputs[0].mouse;
    EXPECT_EQ(m.button, c.button);
    EXPECT_EQ(m.down, c.down);
    EXPECT_EQ(m.motion, c.motion);
    EXPECT_EQ(m.wheel, c.wheel);
    EXPECT_EQ(m.column, c.column);
    EXPECT_EQ(m.row, c.row);
    EXPECT_EQ(m.flags, c.flags);
  }
  // Broken reports are dropped: zero coordinates, too many fields, sideways wheel.
  for (const char* bad : {"\x1b[<0;0;5M", "\x1b[<0;1;1;1M", "\x1b[<66;1;1M", "\x1b[<0;1M"}) {
    SCOPED_TRACE(bad);
    // Empty also means that the digits and separators do not leak out as typed characters.
    EXPECT_TRUE(DecodeAllInput(bad, options).empty());
  }
}

}  // namespace
