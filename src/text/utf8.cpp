/*
 * Encodes and decodes single UTF-8 characters and checks whole strings. DecodeUtf8 holds the rules
 * for what is well formed, and IsValidUtf8 relies on it for everything but ASCII, so a change to
 * those rules changes both.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace text {

size_t EncodeUtf8(char32_t c, char* out) {
  // Replaced before the length is chosen, so a bad value takes the three-byte branch as U+FFFD.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    // For U+00E9 the top bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(c, bytes));
}

size_t DecodeUtf8(std::string_view utf8, char32_t& character) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  // Set first, so that each early return below reports U+FFFD without further work.
  character = 0xFFFD;
  if (utf8.empty()) return 0;
  const uint8_t lead = byte(0);
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  size_t length;
  char32_t value;
  char32_t minimum;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads from 0xF5 up would pass U+10FFFF;
  // they and stray continuation bytes reach the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 1;
  }
  if (utf8.size() < length) return 1;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 1;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // The lead byte alone can't rule these out: E0 80 80 yields 0, below the minimum 0x800, and ED
  // A0 80 yields the surrogate 0xD800.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  character = value;
  return length;
}

bool IsAscii(std::string_view bytes) {
  size_t i = 0;
  uint64_t high = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    // memcpy because the bytes may lie at any alignment.
    std::memcpy(&word, bytes.data() + i, 8);
    high |= word;
  }
  // Tail bytes fall into the lowest byte of high, which the mask below covers too.
  for (; i < bytes.size(); ++i) high |= static_cast<uint8_t>(bytes[i]);
  return (high & 0x8080808080808080u) == 0;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t character = 0;
    const size_t used = DecodeUtf8(bytes.substr(i), character);
    // A malformed sequence decodes as U+FFFD taking one byte; a real U+FFFD takes three.
    if (character == 0xFFFD && used == 1) return false;
    i += used;
  }
  return true;
}

}  // namespace text
