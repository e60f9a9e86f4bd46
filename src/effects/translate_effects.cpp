/*
 * Replaces letters for four text effects, each offered in two forms that share their replacements.
 * The char* forms change zero-terminated code page 850 text in place; the string_view forms append
 * UTF-8 to a TextOutput through a 256-entry table built once from the same replacements. Two
 * effects swap one byte for one byte, while letter art and spell-it can lengthen the text, so
 * their in-place forms need a buffer with room for the result.
 */
#include "internal/translate_effects.h"

#include <cstring>
#include <string>

#include "effects/text_model.h"
#include "internal/text_output.h"
#include "text/cp850.h"

namespace {

// Position in the alphabet of the byte's lower-case form, or -1.
int AlphabetPosition(unsigned char c) {
  // Folding case first lets one index serve both cases: 'C' and 'c' both give 2. Callers that care
  // about case test the original byte.
  const unsigned char lower = ToLower(c);
  return IsLower(lower) ? lower - 'a' : -1;
}

// Holds lower-case results only; the callers raise the byte for an upper-case letter. One byte per
// letter keeps the text length unchanged.
const char kGreek[26] = {
    'a',    '\xE1', 'k',    '\xD0', 'e', 'f', '\xDA', '\x60', 'i', 'i', 'k', 'l',    '\xE6',
    'v',    'o',    '\xF4', 'k',    'p', 's', '\xC2', 'u',    '\xE1', 'w', 'x', 'i', 'z',
};

// Entries run to three bytes, as 'H' (index 7) becomes |-|, so TranslateLetterArt may need three
// times the text length plus one.
const char* const kLetterArtUpper[26] = {
    "/-\\", "|3",  "(",   "|)",   "\xD5", "F",   "[\xC2", "|-|", "|",
    "_|",   "|{",  "|_",  "|V|",  "|\\|", "()",  "P",     "(),", "|2",
    "5",    "\xC4\xC2\xC4", "|_|", "\\/", "\\x/", "><", "\xC0\xC2\xD9", "2",
};

const char* const kLetterArtLower[26] = {
    "\xA6", "\xE8", "\xBD", "\xD0", "e", "\x9F", "g", "\xC3\xBF", "\xAD",
    "j", "\xB3\xAE", "l", "m", "n", "\xA7", "p", "q", "\xDA",
    "$", "\xC5", "u", "v", "w", "\x9E", "\xBE", "z",
};

// Each name is two bytes and ignores the letter's case, so both "cab" and "CAB" become "CeAyBe".
const char* const kSpellIt[26] = {
    "Ay", "Be", "Ce", "De", "Ee", "Ef", "Gi", "Aj", "Ey", "Je", "Ke", "El", "Em",
    "En", "Oh", "Pe", "Qu", "Ar", "Es", "Te", "Oo", "Ve", "2u", "Ex", "Yi", "Zd",
};

// Replaces each letter by the string `pick` gives for it (letter position,
// byte), without looking at inserted bytes again. The final length is known
// beforehand, so the text is rebuilt back to front in one pass; the write
// position never falls behind the read position.
template <typename Pick>
void ExpandLetters(char* text, Pick pick) {
  const size_t len = std::strlen(text);
  size_t out_len = 0;
  for (size_t i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int pos = AlphabetPosition(c);
    // The second pass calls pick again, so it must give the same string both times. It must not
    // give an empty one, or the write position could drop below bytes not yet read.
    out_len += pos < 0 ? 1 : std::strlen(pick(pos, c));
  }
  // With "ab" and kSpellIt, len is 2 and out_len 4: the terminator goes to 4, "Be" to 2 and "Ay"
  // to 0. The caller's buffer must hold out_len + 1 bytes.
  size_t out = out_len;
  text[out] = '\0';
  for (size_t i = len; i-- > 0;) {
    // Taken before the write below, which may land on this very byte.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int pos = AlphabetPosition(c);
    if (pos < 0) {
      text[--out] = static_cast<char>(c);
      continue;
    }
    const char* s = pick(pos, c);
    const size_t m = std::strlen(s);
    out -= m;
    std::memcpy(text + out, s, m);
  }
}

}  // namespace

void TranslateGreek(char* text) {
  for (char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const int pos = AlphabetPosition(c);
    if (pos < 0) continue;
    // Case comes from the source byte: 'C' finds 'k' at index 2 and is written as 'K'.
    const unsigned char g = static_cast<unsigned char>(kGreek[pos]);
    *p = static_cast<char>(IsUpper(c) ? ToUpper(g) : g);
  }
}

void TranslateKoolDude(char* text) {
  for (char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case 'C': *p = 'K'; break;
      case 'c': *p = 'k'; break;
      case 'E': case 'e': *p = '3'; break;
      case 'I': case 'i': *p = '1'; break;
      case 'O': case 'o': *p = '0'; break;
      case 'S': *p = 'Z'; break;
      case 's': *p = 'z'; break;
      default: break;
    }
  }
}

void TranslateLetterArt(char* text) {
  ExpandLetters(text, [](int pos, unsigned char c) {
    return IsUpper(c) ? kLetterArtUpper[pos] : kLetterArtLower[pos];
  });
}

void TranslateSpellIt(char* text) {
  ExpandLetters(text, [](int pos, unsigned char) { return kSpellIt[pos]; });
}

namespace {

// A translation table for UTF-8 text: the code page 850 string each ASCII
// letter becomes, converted; every other byte is copied. UTF-8 sequences
// hold no ASCII bytes, so translating byte by byte leaves every other
// character whole.
template <typename Pick>
ByteTable MakeUtf8Table(Pick pick) {
  ByteTable table{};
  for (int c = 0; c < 256; ++c) {
    ByteEntry& entry = table[static_cast<size_t>(c)];
    // Bytes from 0x80 up are parts of UTF-8 sequences here, so they must not be classified as code
    // page 850 characters.
    const int pos = c < 0x80 ? AlphabetPosition(static_cast<unsigned char>(c)) : -1;
    const std::string bytes = pos < 0 ? std::string(1, static_cast<char>(c))
                                      : text::Cp850ToUtf8(pick(pos, static_cast<unsigned char>(c)));
    // The converted string must fit entry.bytes. A code page byte above 0x7F takes two or three
    // bytes in UTF-8, so a three-byte replacement can grow to nine.
    std::memcpy(entry.bytes, bytes.data(), bytes.size());
    entry.size = static_cast<uint8_t>(bytes.size());
  }
  return table;
}

std::string GreekByte(int pos, unsigned char c) {
  const unsigned char g = static_cast<unsigned char>(kGreek[pos]);
  return std::string(1, static_cast<char>(IsUpper(c) ? ToUpper(g) : g));
}

std::string KoolDudeByte(int, unsigned char c) {
  // A one-letter string lets the in-place effect do the mapping, so both forms follow one switch.
  // The table builder asks only about letters, and the switch changes nothing else.
  char one[2] = {static_cast<char>(c), '\0'};
  TranslateKoolDude(one);
  return std::string(1, one[0]);
}

void TranslateBytes(std::string_view text, TextOutput& out, const ByteTable& table) {
  // The input length is exact for the one-to-one kool-dude effect but only a lower bound for
  // spell-it, which doubles each letter.
  out.Reserve(text.size());
  out.AppendEachByte(text, table);
}

}  // namespace

void TranslateGreekCharacters(std::string_view text, TextOutput& out) {
  // Built on the first call and only read afterwards; the language makes this initialisation
  // happen once even with several threads.
  static const ByteTable table = MakeUtf8Table(GreekByte);
  TranslateBytes(text, out, table);
}

void TranslateKoolDudeCharacters(std::string_view text, TextOutput& out) {
  static const ByteTable table = MakeUtf8Table(KoolDudeByte);
  TranslateBytes(text, out, table);
}

void TranslateLetterArtCharacters(std::string_view text, TextOutput& out) {
  static const ByteTable table = MakeUtf8Table(
      [](int pos, unsigned char c) { return std::string(IsUpper(c) ? kLetterArtUpper[pos] : kLetterArtLower[pos]); });
  TranslateBytes(text, out, table);
}

void TranslateSpellItCharacters(std::string_view text, TextOutput& out) {
  static const ByteTable table = MakeUtf8Table([](int pos, unsigned char) { return std::string(kSpellIt[pos]); });
  TranslateBytes(text, out, table);
}
