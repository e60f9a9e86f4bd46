#include "effects/utf8_characters.h"

bool IsVowelCharacter(std::string_view character) {
  switch (text::BaseCodePoint(FirstCodePoint(character))) {
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}
