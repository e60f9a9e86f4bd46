#include "effects/reverse_jumble_effects.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "effects/random.h"
#include "effects/text_model.h"
#include "effects/text_output.h"
#include "effects/utf8_characters.h"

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

namespace {

// Jumble, Words over text[0 .. len), with words found by skip_word and
// skip_space (position in, position out), so both code pages share it.
template <typename SkipWordAt, typename SkipSpaceAt>
void JumbleWordSpans(char* text, size_t len, SkipWordAt skip_word, SkipSpaceAt skip_space) {
  size_t words = 0;
  for (size_t p = skip_space(0); p < len; p = skip_space(skip_word(p))) ++words;
  if (words < 2) return;

  // Allocate before drawing, so that a failure leaves the random state alone too.
  std::unique_ptr<size_t[]> index(new (std::nothrow) size_t[3 * words]);
  std::unique_ptr<char[]> scratch(new (std::nothrow) char[len]);
  if (!index || !scratch) return;
  size_t* begin = index.get();
  size_t* end = begin + words;
  size_t* slot = end + words;

  size_t w = 0;
  for (size_t q = skip_space(0); q < len; ++w) {
    const size_t e = skip_word(q);
    begin[w] = q;
    end[w] = e;
    slot[w] = w;
    q = skip_space(e);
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

}  // namespace

void JumbleWords(char* text) {
  const size_t len = std::strlen(text);
  JumbleWordSpans(
      text, len,
      [text](size_t p) { return static_cast<size_t>(SkipWord(text + p) - text); },
      [text](size_t p) { return static_cast<size_t>(SkipSpace(text + p) - text); });
}

// UTF-8 text, by character.

namespace {

// Mirrors the characters of text[begin .. end) held at the same offsets in
// bytes: each character's bytes are mirrored, then the whole range, which
// brings every character back to its own byte order.
void ReverseCharacterRange(std::string_view text, char* bytes, size_t begin, size_t end) {
  for (size_t pos = begin; pos < end;) {
    const size_t n = CharacterAt(text, pos);
    if (n > 1) ReverseRange(bytes + pos, n);
    pos += n;
  }
  ReverseRange(bytes + begin, end - begin);
}

// Copies the text to out and hands back its bytes, or null when out failed.
char* CopyInto(std::string_view text, TextOutput& out) {
  out.Append(text);
  return out.failed() ? nullptr : out.data();
}

bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (!IsAsciiByte(p[i])) return false;
  }
  return true;
}

// JumbleRange over the characters of bytes[0 .. n): the draws count and pick
// characters. ASCII is jumbled in place; other text through an index of its
// characters, allocated before the first draw.
void JumbleCharacterRange(char* bytes, size_t n) {
  if (n == 0) return;
  if (IsAscii(bytes, n)) {
    JumbleRange(bytes, n);
    return;
  }
  const std::string_view range(bytes, n);
  size_t count = 0;
  for (size_t pos = 0; pos < n; pos += CharacterAt(range, pos)) ++count;
  std::unique_ptr<size_t[]> starts(new (std::nothrow) size_t[2 * count + 1]);
  std::unique_ptr<char[]> scratch(new (std::nothrow) char[n]);
  if (!starts || !scratch) return;
  size_t* order = starts.get() + count + 1;
  size_t i = 0;
  for (size_t pos = 0; pos < n; pos += CharacterAt(range, pos)) {
    order[i] = i;
    starts[i++] = pos;
  }
  starts[count] = n;

  const size_t swaps = NextRandom() % count;
  for (size_t k = 0; k < swaps; ++k) {
    const size_t a = NextRandom() % count;
    const size_t b = NextRandom() % count;
    std::swap(order[a], order[b]);
  }
  char* out = scratch.get();
  for (size_t c = 0; c < count; ++c) {
    const size_t from = starts[order[c]];
    const size_t length = starts[order[c] + 1] - from;
    std::memcpy(out, bytes + from, length);
    out += length;
  }
  std::memcpy(bytes, scratch.get(), n);
}

}  // namespace

void ReverseTextCharacters(std::string_view text, TextOutput& out) {
  if (char* bytes = CopyInto(text, out)) ReverseCharacterRange(text, bytes, 0, text.size());
}

void ReverseEachWordCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  for (size_t current = 0; current < text.size();) {
    const size_t end = SkipWordCharacters(text, current);
    ReverseCharacterRange(text, bytes, current, end);
    current = SkipSpaceCharacters(text, end);
  }
}

// Each word mirrored by character and then the whole text: a character of a
// word has its bytes mirrored twice, so only the words and the characters
// of white space between them need mirroring before the whole text is.
void ReverseWordOrderCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  for (size_t current = 0; current < text.size();) {
    const size_t end = SkipWordCharacters(text, current);
    ReverseRange(bytes + current, end - current);
    current = end;
    while (current < text.size()) {
      const size_t n = CharacterAt(text, current);
      if (!IsSpaceCharacter(text.substr(current, n))) break;
      if (n > 1) ReverseRange(bytes + current, n);
      current += n;
    }
  }
  ReverseRange(bytes, text.size());
}

// The k-th letter from the front takes the k-th letter from the back, in
// upper case where an upper-case letter stood, else in lower case; a letter
// left alone in the middle keeps its bytes.
void ReverseAlphaOnlyCharacters(std::string_view text, TextOutput& out) {
  size_t letters = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharacterAt(text, pos);
    letters += IsLetterCharacter(text.substr(pos, n));
    pos += n;
  }
  std::unique_ptr<size_t[]> starts(new (std::nothrow) size_t[letters]);
  if (!starts) {
    out.Append(text);  // no room to mirror: the text stays as it is
    return;
  }
  size_t k = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharacterAt(text, pos);
    if (IsLetterCharacter(text.substr(pos, n))) starts[k++] = pos;
    pos += n;
  }
  out.Reserve(text.size());
  k = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharacterAt(text, pos);
    const std::string_view character = text.substr(pos, n);
    pos += n;
    if (!IsLetterCharacter(character)) {
      out.Append(character);
      continue;
    }
    const size_t mirror = letters - 1 - k++;
    if (mirror + 1 == k) {
      out.Append(character);
      continue;
    }
    const size_t from = starts[mirror];
    const std::string_view letter = text.substr(from, CharacterAt(text, from));
    const bool upper = n == 1 ? IsUpper(static_cast<unsigned char>(character[0])) : IsUpperCharacter(character);
    if (letter.size() == 1) {
      const auto c = static_cast<unsigned char>(letter[0]);
      out.Append(static_cast<char>(upper ? ToUpper(c) : ToLower(c)));
    } else {
      AppendMapped(out, letter, upper ? text::UpperCodePoint : text::LowerCodePoint);
    }
  }
}

void JumbleTextCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr || text.empty() || CharacterAt(text, 0) == text.size()) return;
  JumbleCharacterRange(bytes, text.size());
}

void JumbleEachWordCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  for (size_t current = 0; current < text.size();) {
    const size_t end = SkipWordCharacters(text, current);
    JumbleCharacterRange(bytes + current, end - current);
    current = SkipSpaceCharacters(text, end);
  }
}

void JumbleWordsCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  JumbleWordSpans(
      bytes, text.size(), [text](size_t p) { return SkipWordCharacters(text, p); },
      [text](size_t p) { return SkipSpaceCharacters(text, p); });
}
