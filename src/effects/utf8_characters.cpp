/*
 * Tests for vowels after text::BaseCodePoint reduces the code point to its base letter.
 */
#include "internal/utf8_characters.h"

bool IsVowelCodePoint(char32_t c) {
  switch (text::BaseCodePoint(c)) {
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}
