#include "effects/noise_effects.h"

#include <cstdint>

#include "effects/random.h"
#include "effects/text_model.h"
#include "effects/text_output.h"
#include "effects/utf8_characters.h"
#include "text/cp850.h"

namespace {

const char kGrawlixSymbols[9] = {'!', '%', '$', '\x9C', '&', '*', '?', '@', '#'};

// Words as the Grawlix effect counts them: a step per SkipWord/SkipSpace
// pair, so leading white space yields an empty first word.
uint32_t CountWords(const char* p) {
  uint32_t count = 0;
  while (*p != '\0') {
    p = SkipSpace(SkipWord(p));
    ++count;
  }
  return count;
}

}  // namespace

void GrawlixWord(char* text) {
  const uint32_t count = CountWords(text);
  if (count == 0) return;
  uint32_t n = NextRandom() % count;
  char* p = text;
  for (;;) {
    char* end = SkipWord(p);
    if (n == 0) {
      for (; p != end; ++p) *p = kGrawlixSymbols[NextRandom() % 9];
      return;
    }
    --n;
    p = SkipSpace(end);
  }
}

void LineNoise(char* text) {
  // A flipped byte is never stored as NUL, so the end stays where it was.
  for (char* p = text; *p != '\0'; ++p) {
    const uint32_t r = NextRandom();
    if ((r >> 3) % 32 < 4) {
      const unsigned char flipped = static_cast<unsigned char>(*p) ^ (1u << (r % 8));
      *p = flipped == 0 ? ' ' : static_cast<char>(flipped);
    }
  }
}

void GrawlixWordCharacters(std::string_view text, TextOutput& out) {
  static const char* const kSymbols[9] = {"!", "%", "$", "\xC2\xA3", "&", "*", "?", "@", "#"};
  uint32_t count = 0;
  for (size_t p = 0; p < text.size(); p = SkipSpaceCharacters(text, SkipWordCharacters(text, p))) ++count;
  if (count == 0) return;
  uint32_t n = NextRandom() % count;
  out.Reserve(text.size());
  for (size_t p = 0;;) {
    const size_t end = SkipWordCharacters(text, p);
    if (n == 0) {
      out.Append(text.substr(0, p));
      for (; p < end; p += CharacterAt(text, p)) out.Append(kSymbols[NextRandom() % 9]);
      out.Append(text.substr(end));
      return;
    }
    --n;
    p = SkipSpaceCharacters(text, end);
  }
}

namespace {

// The code page 850 byte of a character, or -1 when it has none (a cluster
// of several code points, a character outside the code page).
int Cp850ByteOf(std::string_view character) {
  size_t length;
  const char32_t c = FirstCodePoint(character, length);
  if (length != character.size()) return -1;
  if (c == 0xFFFD && length == 1) return -1;  // a byte that is no UTF-8
  return text::UnicodeToCp850(c);
}

}  // namespace

void LineNoiseCharacters(std::string_view text, TextOutput& out) {
  out.Reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharacterAt(text, pos);
    const std::string_view character = text.substr(pos, n);
    pos += n;
    const uint32_t r = NextRandom();
    const int byte = (r >> 3) % 32 < 4 ? Cp850ByteOf(character) : -1;
    if (byte < 0) {
      out.Append(character);
      continue;
    }
    const unsigned flipped = static_cast<unsigned>(byte) ^ (1u << (r % 8));
    if (flipped < 0x80) {
      out.Append(flipped == 0 ? ' ' : static_cast<char>(flipped));
    } else {
      out.AppendCodePoint(text::Cp850ToUnicode(static_cast<uint8_t>(flipped)));
    }
  }
}
