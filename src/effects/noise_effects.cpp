#include "effects/noise_effects.h"

#include <cstdint>

#include "effects/random.h"
#include "effects/text_model.h"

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
