#pragma once
// Characters of UTF-8 text as the effects walk them: grapheme clusters
// (text/character_scanner.h) with a fast path for ASCII, and their classes, taken
// from the first code point. For ASCII they are the classes of
// effects/text_model.h, so ASCII text gives the same result in either code
// page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "effects/text_model.h"
#include "internal/text_output.h"
#include "text/character_class.h"
#include "text/character_scanner.h"
#include "text/utf8.h"

inline bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

using text::CharacterScanner;

// The first code point of a character and its length in bytes; a byte that
// starts no valid sequence is U+FFFD of one byte, which no class or mapping
// touches, so such bytes pass through unchanged.
inline char32_t FirstCodePoint(std::string_view character, size_t& length) {
  if (IsAsciiByte(character[0])) {
    length = 1;
    return static_cast<unsigned char>(character[0]);
  }
  char32_t c;
  length = text::DecodeUtf8(character, c);
  return c;
}
inline char32_t FirstCodePoint(std::string_view character) {
  size_t length;
  return FirstCodePoint(character, length);
}

// A vowel when the base letter is one of "AEIOUYaeiouy", so é and Ö are.
bool IsVowelCodePoint(char32_t c);

// Appends a character with its first code point mapped by map; the rest of
// the cluster is kept, and an unchanged code point keeps its bytes.
template <typename Map>
void AppendMapped(TextOutput& out, std::string_view character, char32_t first, Map map) {
  const char32_t mapped = map(first);
  if (mapped == first) {
    out.Append(character);
    return;
  }
  const size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
  out.AppendCodePoint(mapped);
  out.Append(character.substr(length));
}
template <typename Map>
void AppendMapped(TextOutput& out, std::string_view character, Map map) {
  AppendMapped(out, character, FirstCodePoint(character), map);
}

// Calls f(scanner) for each character of text.
template <typename F>
void ForEachCharacter(std::string_view text, F f) {
  CharacterScanner scan(text);
  while (scan.Next()) f(scan);
}
