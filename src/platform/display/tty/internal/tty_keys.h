#pragma once
// Terminal input decoding: raw bytes read from the tty become keys and mouse
// reports. Pure functions, so every sequence can be tested from a string.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tty {

struct KeyDecoderOptions {
  bool utf8 = true;       // bytes >= 0x80 are UTF-8 (else code page bytes or meta)
  bool metaBit = false;  // without UTF-8: a set high bit means Alt
};

// A mouse report; column and row count from 0 at the terminal's top left.
struct MouseReport {
  int button = 0;      // the window system's: 1 left, 2 right, 3 middle; 0 none
  bool down = false;   // press (true) or release (false)
  bool motion = false; // movement with or without a button held
  int wheel = 0;       // +1 up, -1 down, 0 no wheel
  int column = 0;
  int row = 0;
  uint16_t flags = 0;  // KC_SHIFT, KC_CTRL, KC_ALT
};

struct TtyInput {
  enum class Kind : uint8_t { Nothing, Key, Mouse };
  Kind kind = Kind::Nothing;
  // Key: KC_* flags, a VK_* code (with KC_VIRTUALKEY) and the character as a
  // Unicode code point (with KC_CHAR).
  uint16_t flags = 0;
  uint16_t vk = 0;
  char32_t ch = 0;
  MouseReport mouse;
};

struct DecodeStep {
  size_t consumed = 0;     // bytes used by this step (0 only with need_more)
  bool needMore = false;  // a sequence has begun and more bytes may complete it
  TtyInput input;          // Kind::Nothing for dropped or unknown sequences
};

// Decodes the first input at the start of bytes. When the bytes may be the
// start of a longer sequence and timed_out is false, asks for more; with
// timed_out (no byte came within the Esc timeout) the bytes are taken as they
// are: a lone Esc is the Esc key, Esc plus a byte is Alt plus that byte.
DecodeStep DecodeInput(std::string_view bytes, bool timed_out, const KeyDecoderOptions& options);

// Decodes a whole string as if every byte had arrived and the timeout passed;
// inputs of Kind::Nothing are left out.
std::vector<TtyInput> DecodeAllInput(std::string_view bytes, const KeyDecoderOptions& options);

}  // namespace tty
