/*
 * Changes the case of letters in two parallel ways: in place on a NUL-terminated byte string, and
 * by character from UTF-8 text into a TextOutput. The byte functions pass a per-byte rule to one
 * shared loop; the UTF-8 ones walk characters and map the first code point. Both BiFF versions
 * draw from the shared random generator, one draw per step in text order, so ASCII text gives the
 * same result either way from the same seed.
 */
#include "internal/case_effects.h"

#include "effects/random.h"
#include "effects/text_model.h"
#include "internal/utf8_characters.h"

namespace {

template <typename Map>
void MapEachByte(char* text, Map map) {
  // The cast to unsigned char keeps bytes from 0x80 up from reaching map as negative values where
  // char is signed.
  for (char* p = text; *p != '\0'; ++p) {
    *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  }
}

}  // namespace

void LowerCase(char* text) { MapEachByte(text, ToLower); }

void UpperCase(char* text) { MapEachByte(text, ToUpper); }

void SwapCase(char* text) {
  MapEachByte(text, [](unsigned char c) { return IsUpper(c) ? ToLower(c) : ToUpper(c); });
}

void Capitalise(char* text) {
  bool at_start = true;
  // The flag is captured by reference, so it carries over from byte to byte: "o'NEIL" becomes
  // "O'Neil", since the apostrophe sets it again.
  MapEachByte(text, [&at_start](unsigned char c) {
    if (!IsLetter(c)) {
      at_start = true;
      return c;
    }
    const unsigned char mapped = at_start ? ToUpper(c) : ToLower(c);
    at_start = false;
    return mapped;
  });
}

void BiffCase(char* text) {
  // Every byte costs a draw, also the ones no mapping changes.
  MapEachByte(text, [](unsigned char c) { return NextRandom() % 8 >= 2 ? ToUpper(c) : ToLower(c); });
}

namespace {

// Maps each character of UTF-8 text: an ASCII character by its byte, any
// other by its first code point.
template <typename ByteMap, typename CodePointMap>
void MapEachCharacter(std::string_view text, TextOutput& out, ByteMap byte_map, CodePointMap map) {
  out.Reserve(text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    // Both tests are needed: an invalid byte also has size 1, but its first code point is U+FFFD,
    // which a cast would cut to 0xFD. A letter with a combining mark is longer than 1 and takes
    // the other branch, which keeps the mark.
    if (c.Size() == 1 && c.First() < 0x80) {
      out.Append(static_cast<char>(byte_map(static_cast<unsigned char>(c.First()))));
    } else {
      AppendMapped(out, c.Character(), c.First(), map);
    }
  });
}

char32_t SwapCodePoint(char32_t c) {
  return text::IsUpperCodePoint(c) ? text::LowerCodePoint(c) : text::UpperCodePoint(c);
}

}  // namespace

void LowerCaseCharacters(std::string_view text, TextOutput& out) {
  MapEachCharacter(text, out, ToLower, text::LowerCodePoint);
}

void UpperCaseCharacters(std::string_view text, TextOutput& out) {
  MapEachCharacter(text, out, ToUpper, text::UpperCodePoint);
}

void SwapCaseCharacters(std::string_view text, TextOutput& out) {
  MapEachCharacter(
      text, out, [](unsigned char c) { return IsUpper(c) ? ToLower(c) : ToUpper(c); }, SwapCodePoint);
}

void CapitaliseCharacters(std::string_view text, TextOutput& out) {
  bool at_start = true;
  out.Reserve(text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (!c.IsLetter()) {
      at_start = true;
      out.Append(c.Character());
      return;
    }
    // Size alone is enough here, because an invalid byte is no letter and has already returned
    // above.
    if (c.Size() == 1) {
      const auto byte = static_cast<unsigned char>(c.First());
      out.Append(static_cast<char>(at_start ? ToUpper(byte) : ToLower(byte)));
    } else {
      AppendMapped(out, c.Character(), c.First(), at_start ? text::TitleCodePoint : text::LowerCodePoint);
    }
    at_start = false;
  });
}

void BiffCaseCharacters(std::string_view text, TextOutput& out) {
  // Every character costs a draw, also the ones no mapping changes.
  out.Reserve(text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    // Drawn before the branch, so the number of draws does not depend on the kind of character.
    const bool upper = NextRandom() % 8 >= 2;
    if (c.Size() == 1 && c.First() < 0x80) {
      const auto byte = static_cast<unsigned char>(c.First());
      out.Append(static_cast<char>(upper ? ToUpper(byte) : ToLower(byte)));
    } else {
      AppendMapped(out, c.Character(), c.First(), upper ? text::UpperCodePoint : text::LowerCodePoint);
    }
  });
}
