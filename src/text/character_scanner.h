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
  // From the start of source, or from pos, which must be a character boundary.
  explicit CharacterScanner(std::string_view source, size_t pos = 0) : text(source), end(pos) {}

  // Steps to the next character; false at the end.
  bool Next() {
    start = end;
    if (start >= text.size()) return false;
    const auto c = static_cast<unsigned char>(text[start]);
    // Nothing joins an ASCII character to a following ASCII byte.
    if (c < 0x80 && (start + 1 == text.size() || static_cast<unsigned char>(text[start + 1]) < 0x80)) {
      first = c;
      end = start + 1;
      return true;
    }
    ScanCluster();
    return true;
  }

  size_t Start() const { return start; }
  size_t End() const { return end; }
  size_t Size() const { return end - start; }
  std::string_view Character() const { return text.substr(start, end - start); }
  // The first code point; U+FFFD for a byte that is no UTF-8.
  char32_t First() const { return first < 0 ? 0xFFFD : static_cast<char32_t>(first); }
  // A byte that starts no valid sequence, a character of its own.
  bool Invalid() const { return first < 0; }

  // The character's classes: those of its first code point
  // (text/character_class.h); a byte that is no UTF-8 has none.
  bool IsSpace() const {
    if (first < 0) return false;
    return first < 0x80 ? first == ' ' || (first >= 0x09 && first <= 0x0D)
                         : IsWhiteSpaceCodePoint(static_cast<char32_t>(first));
  }
  bool IsLetter() const {
    if (first < 0) return false;
    return first < 0x80 ? ((first | 0x20) >= 'a' && (first | 0x20) <= 'z')
                         : IsLetterCodePoint(static_cast<char32_t>(first));
  }

 private:
  void ScanCluster();

  std::string_view text;
  size_t end;
  size_t start = 0;
  int32_t first = 0;
  // The code point decoded at end_ while finding the last boundary, and its
  // grapheme break class (-1: not looked up).
  size_t pendingAt = static_cast<size_t>(-1);
  int32_t pending = 0;
  size_t pendingLength = 0;
  int pendingClass = -1;
};

}  // namespace text
