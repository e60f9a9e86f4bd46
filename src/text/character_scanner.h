#pragma once
// Walks the characters of UTF-8 text: extended grapheme clusters, except
// that a control character, and a byte that starts no valid sequence, is a
// character of its own. text::CharacterLength finds its boundaries here.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/character_class.h"

namespace text {

// The code point at pos and its length in bytes; a byte that starts no valid
// sequence is -1 of one byte.
int32_t CodePointAt(std::string_view text, size_t pos, size_t& length);

// A C0 or C1 control (DEL included): always a character of its own.
inline bool IsControlCodePoint(int32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Whether the code point's grapheme break class is Other (all of ASCII is).
// Two such code points in a row are always two characters.
bool IsOtherBreakClass(int32_t c);

// Steps from character to character, decoding each code point and looking
// up its break class at most once: the code point that ends a character is
// kept for the next. ASCII between ASCII bytes takes no decoding at all.
class CharacterScanner {
 public:
  // From the start of text, or from pos, which must be a character boundary.
  explicit CharacterScanner(std::string_view text, size_t pos = 0) : text_(text), end_(pos) {}

  // Steps to the next character; false at the end.
  bool Next() {
    start_ = end_;
    if (start_ >= text_.size()) return false;
    const auto c = static_cast<unsigned char>(text_[start_]);
    // Nothing joins an ASCII character to a following ASCII byte.
    if (c < 0x80 && (start_ + 1 == text_.size() || static_cast<unsigned char>(text_[start_ + 1]) < 0x80)) {
      first_ = c;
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

  // The character's classes: those of its first code point
  // (text/character_class.h); a byte that is no UTF-8 has none.
  bool IsSpace() const {
    if (first_ < 0) return false;
    return first_ < 0x80 ? first_ == ' ' || (first_ >= 0x09 && first_ <= 0x0D)
                         : IsWhiteSpaceCodePoint(static_cast<char32_t>(first_));
  }
  bool IsLetter() const {
    if (first_ < 0) return false;
    return first_ < 0x80 ? ((first_ | 0x20) >= 'a' && (first_ | 0x20) <= 'z')
                         : IsLetterCodePoint(static_cast<char32_t>(first_));
  }

 private:
  void ScanCluster();

  std::string_view text_;
  size_t end_;
  size_t start_ = 0;
  int32_t first_ = 0;
  // The code point decoded at end_ while finding the last boundary, and its
  // grapheme break class (-1: not looked up).
  size_t pending_at_ = static_cast<size_t>(-1);
  int32_t pending_ = 0;
  size_t pending_length_ = 0;
  int pending_class_ = -1;
};

}  // namespace text
