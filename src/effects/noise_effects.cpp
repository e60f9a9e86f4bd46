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
  // Counted as the byte walk counts: the first word (empty in front of
  // leading white space), then one for each word after white space.
  uint32_t count = text.empty() ? 0 : 1;
  bool after_space = false;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    const bool space = c.IsSpace();
    if (!space && after_space) ++count;
    after_space = space;
  });
  if (count == 0) return;
  const uint32_t chosen = NextRandom() % count;
  out.Reserve(text.size());
  uint32_t word = 0;
  bool in_chosen = chosen == 0;
  after_space = false;
  CharacterScanner c(text);
  while (c.Next()) {
    const bool space = c.IsSpace();
    if (!space && after_space) in_chosen = ++word == chosen;
    after_space = space;
    if (in_chosen && !space) {
      out.Append(kSymbols[NextRandom() % 9]);
      continue;
    }
    if (in_chosen || word > chosen) {
      // The chosen word is done: the rest stays as it is.
      out.Append(text.substr(c.start()));
      return;
    }
    out.Append(c.character());
  }
}

namespace {

// The code page 850 byte of a character, or -1 when it has none (a cluster
// of several code points, a character outside the code page).
int Cp850ByteOf(const CharacterScanner& c) {
  if (c.invalid()) return -1;
  const char32_t first = c.first();
  const size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
  if (length != c.size()) return -1;
  return text::UnicodeToCp850(first);
}

}  // namespace

void LineNoiseCharacters(std::string_view text, TextOutput& out) {
  out.Reserve(text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    const uint32_t r = NextRandom();
    const int byte = (r >> 3) % 32 < 4 ? Cp850ByteOf(c) : -1;
    if (byte < 0) {
      out.Append(c.character());
      return;
    }
    const unsigned flipped = static_cast<unsigned>(byte) ^ (1u << (r % 8));
    if (flipped < 0x80) {
      out.Append(flipped == 0 ? ' ' : static_cast<char>(flipped));
    } else {
      out.AppendCodePoint(text::Cp850ToUnicode(static_cast<uint8_t>(flipped)));
    }
  });
}
