#pragma once
// Characters of UTF-8 text as the effects walk them: grapheme clusters
// (text/character.h) with a fast path for ASCII, and their classes, taken
// from the first code point. For ASCII they are the classes of
// effects/text_model.h, so ASCII text gives the same result in either code
// page.
#include <cstddef>
#include <string_view>

#include "effects/text_model.h"
#include "effects/text_output.h"
#include "text/character.h"
#include "text/character_class.h"
#include "text/utf8.h"

inline bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The byte length of the character at pos (pos < text.size()).
inline size_t CharacterAt(std::string_view text, size_t pos) {
  // Nothing joins an ASCII character to a following ASCII byte.
  if (IsAsciiByte(text[pos]) && (pos + 1 == text.size() || IsAsciiByte(text[pos + 1]))) return 1;
  return text::CharacterLength(text::CodePage::kUtf8, text, pos);
}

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

inline bool IsLetterCharacter(std::string_view character) {
  return IsAsciiByte(character[0]) ? IsLetter(static_cast<unsigned char>(character[0]))
                                   : text::IsLetterCodePoint(FirstCodePoint(character));
}

inline bool IsSpaceCharacter(std::string_view character) {
  return IsAsciiByte(character[0]) ? IsSpace(static_cast<unsigned char>(character[0]))
                                   : text::IsWhiteSpaceCodePoint(FirstCodePoint(character));
}

inline bool IsUpperCharacter(std::string_view character) {
  return text::IsUpperCodePoint(FirstCodePoint(character));
}

// A vowel when the base letter is one of "AEIOUYaeiouy", so é and Ö are.
bool IsVowelCharacter(std::string_view character);

// Position of the first white-space character at or after pos, or the end.
inline size_t SkipWordCharacters(std::string_view text, size_t pos) {
  while (pos < text.size()) {
    const size_t n = CharacterAt(text, pos);
    if (IsSpaceCharacter(text.substr(pos, n))) break;
    pos += n;
  }
  return pos;
}

// Position of the first character at or after pos that is not white space.
inline size_t SkipSpaceCharacters(std::string_view text, size_t pos) {
  while (pos < text.size()) {
    const size_t n = CharacterAt(text, pos);
    if (!IsSpaceCharacter(text.substr(pos, n))) break;
    pos += n;
  }
  return pos;
}

// Appends a character with its first code point mapped by map; the rest of
// the cluster is kept, and an unchanged code point keeps its bytes.
template <typename Map>
void AppendMapped(TextOutput& out, std::string_view character, Map map) {
  size_t length;
  const char32_t first = FirstCodePoint(character, length);
  const char32_t mapped = map(first);
  if (mapped == first) {
    out.Append(character);
    return;
  }
  out.AppendCodePoint(mapped);
  out.Append(character.substr(length));
}
