#include "internal/noise_effects.h"

#include <cstdint>
#include <cstdlib>

#include "effects/random.h"
#include "effects/text_model.h"
#include "internal/text_output.h"
#include "internal/utf8_characters.h"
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

namespace {

// Offsets of the words' starts, in a buffer that grows geometrically.
class WordStarts {
 public:
  ~WordStarts() { std::free(starts); }
  void Add(size_t start) {
    if (failed) return;
    if (count == capacity) {
      const uint32_t grown = capacity == 0 ? 256 : 2 * capacity;
      void* bigger = grown > capacity ? std::realloc(starts, sizeof(size_t) * grown) : nullptr;
      if (bigger == nullptr) {
        failed = true;
        return;
      }
      starts = static_cast<size_t*>(bigger);
      capacity = grown;
    }
    starts[count++] = start;
  }
  bool Failed() const { return failed; }
  uint32_t Count() const { return count; }
  size_t operator[](uint32_t i) const { return starts[i]; }

 private:
  size_t* starts = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;
  bool failed = false;
};

}  // namespace

void GrawlixWordCharacters(std::string_view text, TextOutput& out) {
  static const char* const kSymbols[9] = {"!", "%", "$", "\xC2\xA3", "&", "*", "?", "@", "#"};
  // Counted as the byte walk counts: the first word (empty in front of
  // leading white space), then one for each word after white space. Where
  // each starts is kept, so the chosen one is found without a second walk.
  WordStarts starts;
  bool after_space = false;
  if (!text.empty()) starts.Add(0);
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    const bool space = c.IsSpace();
    if (!space && after_space) starts.Add(c.Start());
    after_space = space;
  });
  if (starts.Failed()) {
    out.Append(text);  // no room: the text stays, nothing is drawn
    return;
  }
  const uint32_t count = starts.Count();
  if (count == 0) return;
  const size_t begin = starts[NextRandom() % count];
  out.Reserve(text.size());
  out.Append(text.substr(0, begin));
  CharacterScanner c(text, begin);
  while (c.Next() && !c.IsSpace()) out.Append(kSymbols[NextRandom() % 9]);
  if (c.Start() < text.size()) out.Append(text.substr(c.Start()));
}

namespace {

// The code page 850 byte of a character, or -1 when it has none (a cluster
// of several code points, a character outside the code page).
int Cp850ByteOf(const CharacterScanner& c) {
  if (c.Invalid()) return -1;
  const char32_t first = c.First();
  const size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
  if (length != c.Size()) return -1;
  return text::UnicodeToCp850(first);
}

}  // namespace

void LineNoiseCharacters(std::string_view text, TextOutput& out) {
  out.Reserve(text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    const uint32_t r = NextRandom();
    const int byte = (r >> 3) % 32 < 4 ? Cp850ByteOf(c) : -1;
    if (byte < 0) {
      out.Append(c.Character());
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
