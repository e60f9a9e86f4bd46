#pragma once
// UTF-8 encoding and decoding of single characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Writes the UTF-8 form of a character to out (room for 4 bytes) and
// returns its length; surrogates and values past U+10FFFF become U+FFFD.
size_t EncodeUtf8(char32_t character, char* out);

// Appends the UTF-8 form of a character, as EncodeUtf8 writes it.
void AppendUtf8(std::string& out, char32_t character);

// Decodes the character at the start of utf8 (which must not be empty) and
// returns the number of bytes it takes. A malformed, overlong, surrogate or
// truncated sequence decodes as U+FFFD taking one byte, so decoding goes on
// at the next byte.
size_t DecodeUtf8(std::string_view utf8, char32_t& character);

// Whether every byte is below 0x80, checked eight at a time.
bool IsAscii(std::string_view bytes);

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace text
