/*
 * Converts text between code page 850 bytes, Unicode code points and UTF-8. Bytes below 0x80 stand
 * for themselves; the upper half goes through one table, which is indexed to decode and searched
 * to encode. The string functions loop over their input and pair a one-character mapping with
 * AppendUtf8 or DecodeUtf8. No state is kept between calls.
 */
#include "platform/display/cp850.h"

namespace display {
namespace {

// The upper half of code page 850.
constexpr char16_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// What the control bytes show on screen.
constexpr char16_t kControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};
constexpr char16_t kDeleteGlyph = 0x2302;

}  // namespace

// The index is the byte less 0x80: 0x81 gives kUpperHalf[1], 0x00FC. Control bytes stay control
// characters here; Cp850GlyphToUnicode turns them into graphics.
char32_t Cp850ToUnicode(uint8_t byte) {
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

char32_t Cp850GlyphToUnicode(uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte == 0x7F) return kDeleteGlyph;
  return Cp850ToUnicode(byte);
}

// Returns the byte, or -1 when the table has no match. It does not undo Cp850GlyphToUnicode: 0x1B
// shows as 0x2190, which is not found here, and 0x14 shows as 0x00B6, which comes back as 0xF4.
int UnicodeToCp850(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == character) return 0x80 + i;
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past 0x10FFFF have no UTF-8 form, so U+FFFD is written instead. In the
  // three-byte branch below, 0x2588 becomes E2 96 88.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Returns the number of bytes used: 0 only for empty input, and 1 for a malformed sequence, so
// that a caller moves forward and tries again at the next byte.
size_t DecodeUtf8(std::string_view utf8, char32_t& character) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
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
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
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
  // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  character = value;
  return length;
}

std::string Cp850ToUtf8(std::string_view cp850) {
  std::string out;
  out.reserve(cp850.size());
  for (char c : cp850) AppendUtf8(out, Cp850ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Cp850GlyphsToUtf8(std::string_view cp850) {
  std::string out;
  out.reserve(cp850.size());
  for (char c : cp850) AppendUtf8(out, Cp850GlyphToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToCp850(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t character;
    const size_t used = DecodeUtf8(utf8, character);
    utf8.remove_prefix(used);
    const int byte = UnicodeToCp850(character);
    // Characters without a byte in the code page are dropped, and so are malformed bytes, since
    // U+FFFD is not in the table.
    if (byte >= 0) out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace display
