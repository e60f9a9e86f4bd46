#pragma once
// Characters of UTF-8 text as the effects walk them: grapheme clusters
// (text/character.h) with a fast path for ASCII, and their classes, taken
// from the first code point. For ASCII they are the classes of
// effects/text_model.h, so ASCII text gives the same result in either code
// page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "effects/text_model.h"
#include "effects/text_output.h"
#include "text/character.h"
#include "text/character_class.h"
#include "text/utf8.h"

inline bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Walks the characters of UTF-8 text from the start, with the boundaries of
// text::CharacterLength, decoding each code point once: the code point that
// ends a character is kept for the next. ASCII between ASCII bytes takes no
// decoding at all.
class CharacterScanner {
 public:
  // From the start of text, or from pos, which must be a character boundary.
  explicit CharacterScanner(std::string_view text, size_t pos = 0) : text_(text), end_(pos) {}

  // Steps to the next character; false at the end.
  bool Next() {
    start_ = end_;
    if (start_ >= text_.size()) return false;
    const char c = text_[start_];
    if (IsAsciiByte(c) && (start_ + 1 == text_.size() || IsAsciiByte(text_[start_ + 1]))) {
      first_ = static_cast<unsigned char>(c);
      end_ = start_ + 1;
      return true;
    }
    ScanCluster();
    return true;
  }

  size_t start() const { return start_; }
  size_t end() const { return end_; }
  size_t size() const { return end_ - start_; }
  std::string_view character() const { return text_.substr(start_, end_ - start_); }
  // The first code point; U+FFFD for a byte that is no UTF-8.
  char32_t first() const { return first_ < 0 ? 0xFFFD : static_cast<char32_t>(first_); }
  // A byte that starts no valid sequence, a character of its own.
  bool invalid() const { return first_ < 0; }

  bool IsSpace() const {
    return first_ < 0x80 ? first_ >= 0 && ::IsSpace(static_cast<unsigned char>(first_))
                         : text::IsWhiteSpaceCodePoint(first());
  }
  bool IsLetter() const {
    return first_ < 0x80 ? first_ >= 0 && ::IsLetter(static_cast<unsigned char>(first_))
                         : text::IsLetterCodePoint(first());
  }

 private:
  void ScanCluster();

  std::string_view text_;
  size_t end_;
  size_t start_ = 0;
  int32_t first_ = 0;
  // The code point decoded at end_ while finding the last boundary.
  size_t pending_at_ = static_cast<size_t>(-1);
  int32_t pending_ = 0;
  size_t pending_length_ = 0;
};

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

// Position of the first white-space character at or after pos (a
// character boundary), or the end.
inline size_t SkipWordCharacters(std::string_view text, size_t pos) {
  CharacterScanner c(text, pos);
  while (c.Next()) {
    if (c.IsSpace()) return c.start();
  }
  return text.size();
}

// Position of the first character at or after pos that is not white space.
inline size_t SkipSpaceCharacters(std::string_view text, size_t pos) {
  CharacterScanner c(text, pos);
  while (c.Next()) {
    if (!c.IsSpace()) return c.start();
  }
  return text.size();
}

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
