#pragma once
// Code page 850 <-> Unicode and UTF-8: the drivers convert at their edge,
// and text in the UTF-8 code page meets older code page 850 data here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace text {

// The character of a byte as text: bytes below 0x20 and 0x7F are the control
// characters of the same number.
char32_t Cp850ToUnicode(uint8_t byte);

// The character to draw for a byte: like Cp850ToUnicode, but the control
// bytes show as the code page's graphics (arrows, triangles, smileys).
char32_t Cp850GlyphToUnicode(uint8_t byte);

// The byte of a character, or -1 when code page 850 has none. The graphics
// shown for control bytes are not text: they have no byte (typed arrows are
// dropped rather than becoming control characters).
int UnicodeToCp850(char32_t character);


std::string Cp850ToUtf8(std::string_view cp850);
// As drawn: the control bytes as graphics.
std::string Cp850GlyphsToUtf8(std::string_view cp850);
// Characters without a code page 850 byte (and malformed bytes) are dropped.
std::string Utf8ToCp850(std::string_view utf8);

}  // namespace text
