/*
 * Deletes white space or vowels from a text, with one template for each text form and the test for
 * what to drop passed in. The byte form compacts a NUL-terminated buffer in place, while the
 * character form leaves its input alone and appends what it keeps to a TextOutput.
 */
#include "internal/removal_effects.h"

#include "effects/text_model.h"
#include "internal/text_output.h"
#include "internal/utf8_characters.h"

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
  // The write position never passes the read position, so no byte is overwritten before it is
  // read.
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
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (!drop(c)) out.Append(c.Character());
  });
}

}  // namespace

void RemoveSpacesCharacters(std::string_view text, TextOutput& out) {
  RemoveCharacters(text, out, [](const CharacterScanner& c) { return c.IsSpace(); });
}

void RemoveVowelsCharacters(std::string_view text, TextOutput& out) {
  RemoveCharacters(text, out, [](const CharacterScanner& c) {
    // The first code point alone decides, and the cast to a byte is reached only below 0x80.
    return c.First() < 0x80 ? IsVowel(static_cast<unsigned char>(c.First())) : IsVowelCodePoint(c.First());
  });
}
