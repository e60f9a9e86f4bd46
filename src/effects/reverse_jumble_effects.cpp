#include "effects/reverse_jumble_effects.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "effects/random.h"
#include "effects/text_model.h"

void ReverseRange(char* start, size_t n) {
  while (n > 1) {
    std::swap(start[0], start[n - 1]);
    ++start;
    n -= 2;
  }
}

void ReverseText(char* text) { ReverseRange(text, std::strlen(text)); }

void ReverseEachWord(char* text) {
  char* current = text;
  while (*current != '\0') {
    char* end = SkipWord(current);
    ReverseRange(current, static_cast<size_t>(end - current));
    current = SkipSpace(end);
  }
}

void ReverseAlphaOnly(char* text, size_t len) {
  if (len == 0) return;
  size_t p = 0;
  size_t e = len - 1;
  while (p < e) {
    const auto a = static_cast<unsigned char>(text[p]);
    const auto b = static_cast<unsigned char>(text[e]);
    if (!IsLetter(a)) {
      ++p;
    } else if (!IsLetter(b)) {
      --e;
    } else {
      // Each position keeps the case of the letter that stood there.
      text[e] = static_cast<char>(IsUpper(b) ? ToUpper(a) : ToLower(a));
      text[p] = static_cast<char>(IsUpper(a) ? ToUpper(b) : ToLower(b));
      ++p;
      --e;
    }
  }
}

void JumbleRange(char* start, size_t n) {
  if (n == 0) return;
  const size_t swaps = NextRandom() % n;
  for (size_t k = 0; k < swaps; ++k) {
    const size_t i = NextRandom() % n;
    const size_t j = NextRandom() % n;
    std::swap(start[i], start[j]);
  }
}

void JumbleEachWord(char* text) {
  char* current = text;
  while (*current != '\0') {
    char* end = SkipWord(current);
    JumbleRange(current, static_cast<size_t>(end - current));
    current = SkipSpace(end);
  }
}

void JumbleWords(char* text) {
  size_t words = 0;
  const char* p = SkipSpace(text);
  while (*p != '\0') {
    ++words;
    p = SkipSpace(SkipWord(p));
  }
  if (words < 2) return;
  const size_t len = static_cast<size_t>(p - text);

  // Allocate before drawing, so that a failure leaves the random state alone too.
  std::unique_ptr<size_t[]> index(new (std::nothrow) size_t[3 * words]);
  std::unique_ptr<char[]> scratch(new (std::nothrow) char[len]);
  if (!index || !scratch) return;
  size_t* begin = index.get();
  size_t* end = begin + words;
  size_t* slot = end + words;

  size_t w = 0;
  for (const char* q = SkipSpace(text); *q != '\0'; ++w) {
    const char* e = SkipWord(q);
    begin[w] = static_cast<size_t>(q - text);
    end[w] = static_cast<size_t>(e - text);
    slot[w] = w;
    q = SkipSpace(e);
  }

  const size_t swaps = NextRandom() % words;
  for (size_t k = 0; k < swaps; ++k) {
    const size_t i = NextRandom() % words;
    const size_t j = NextRandom() % words;
    std::swap(slot[i], slot[j]);
  }

  // Leading white space, then each slot's word followed by the white space
  // that followed the word originally in that slot.
  char* out = scratch.get();
  std::memcpy(out, text, begin[0]);
  out += begin[0];
  for (size_t s = 0; s < words; ++s) {
    const size_t word = slot[s];
    std::memcpy(out, text + begin[word], end[word] - begin[word]);
    out += end[word] - begin[word];
    const size_t gap_end = s + 1 < words ? begin[s + 1] : len;
    std::memcpy(out, text + end[s], gap_end - end[s]);
    out += gap_end - end[s];
  }
  std::memcpy(text, scratch.get(), len);
}
