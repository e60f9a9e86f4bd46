#include "effects/removal_effects.h"

#include "effects/text_model.h"
#include "effects/text_output.h"
#include "effects/utf8_characters.h"

namespace {

bool IsVowel(unsigned char c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
      return true;
    default:
      return false;
  }
}

// One pass: kept bytes are copied down over the deleted ones.
template <typename Drop>
void RemoveBytes(char* text, Drop drop) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (!drop(static_cast<unsigned char>(*in))) *out++ = *in;
  }
  *out = '\0';
}

}  // namespace

void RemoveSpaces(char* text) { RemoveBytes(text, IsSpace); }

void RemoveVowels(char* text) { RemoveBytes(text, IsVowel); }

namespace {

template <typename Drop>
void RemoveCharacters(std::string_view text, TextOutput& out, Drop drop) {
  out.Reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharacterAt(text, pos);
    const std::string_view character = text.substr(pos, n);
    if (!drop(character)) out.Append(character);
    pos += n;
  }
}

}  // namespace

void RemoveSpacesCharacters(std::string_view text, TextOutput& out) {
  RemoveCharacters(text, out, IsSpaceCharacter);
}

void RemoveVowelsCharacters(std::string_view text, TextOutput& out) {
  RemoveCharacters(text, out, [](std::string_view character) {
    return character.size() == 1 ? IsVowel(static_cast<unsigned char>(character[0])) : IsVowelCharacter(character);
  });
}
