#include "internal/reverse_jumble_effects.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "effects/random.h"
#include "effects/text_model.h"
#include "internal/text_output.h"
#include "internal/utf8_characters.h"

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

namespace {

// JumbleRange over n items of any kind: bytes, character slots, word slots.
// The positions of the next few swaps are drawn ahead and their items
// fetched, since swaps land anywhere in a text that can be larger than the
// caches; the draws and the swaps keep their order.
template <typename Item>
void JumbleItems(Item* items, size_t n) {
  if (n == 0) return;
  const RandomModulo modulo(n);
  const size_t swaps = modulo(NextRandom());
  constexpr size_t kAhead = 16;
  size_t drawn[kAhead][2];
  const auto draw = [&](size_t (&pair)[2]) {
    pair[0] = modulo(NextRandom());
    pair[1] = modulo(NextRandom());
    __builtin_prefetch(items + pair[0], 1);
    __builtin_prefetch(items + pair[1], 1);
  };
  for (size_t k = 0; k < swaps && k < kAhead; ++k) draw(drawn[k]);
  for (size_t k = 0; k < swaps; ++k) {
    size_t(&pair)[2] = drawn[k % kAhead];
    std::swap(items[pair[0]], items[pair[1]]);
    if (k + kAhead < swaps) draw(pair);
  }
}

}  // namespace

void JumbleRange(char* start, size_t n) { JumbleItems(start, n); }

void JumbleEachWord(char* text) {
  char* current = text;
  while (*current != '\0') {
    char* end = SkipWord(current);
    JumbleRange(current, static_cast<size_t>(end - current));
    current = SkipSpace(end);
  }
}

namespace {

// The words of a text, where each begins and ends, found in one walk; the
// list grows as needed and stops growing when memory runs out.
class WordList {
 public:
  struct Span {
    size_t begin;
    size_t end;
  };

  explicit WordList(size_t text_length) { Grow(text_length / 8 + 16); }
  ~WordList() { std::free(spans); }
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  void Add(size_t begin, size_t end) {
    if (count == capacity && !Grow(2 * capacity)) return;
    spans[count++] = {begin, end};
  }
  bool Ok() const { return !failed; }
  size_t Count() const { return count; }
  const Span* Spans() const { return spans; }

 private:
  bool Grow(size_t wanted) {
    void* bigger = failed || wanted > SIZE_MAX / sizeof(Span) ? nullptr
                                                                : std::realloc(spans, wanted * sizeof(Span));
    if (bigger == nullptr) {
      failed = true;
      return false;
    }
    spans = static_cast<Span*>(bigger);
    capacity = wanted;
    return true;
  }

  Span* spans = nullptr;
  size_t count = 0;
  size_t capacity = 0;
  bool failed = false;
};

// Jumble, Words over text[0 .. len), whose words the list holds, so both
// code pages share it.
void JumbleWordList(char* text, size_t len, const WordList& list) {
  const size_t words = list.Count();
  if (!list.Ok() || words < 2) return;

  // Allocate before drawing, so that a failure leaves the random state alone too.
  std::unique_ptr<size_t[]> slots(new (std::nothrow) size_t[words]);
  std::unique_ptr<char[]> scratch(new (std::nothrow) char[len]);
  if (!slots || !scratch) return;
  size_t* slot = slots.get();
  for (size_t w = 0; w < words; ++w) slot[w] = w;

  JumbleItems(slot, words);

  // Leading white space, then each slot's word followed by the white space
  // that followed the word originally in that slot. The words come from
  // anywhere in the text: the spans of later slots are fetched ahead.
  const WordList::Span* span = list.Spans();
  constexpr size_t kAhead = 16;
  char* out = scratch.get();
  std::memcpy(out, text, span[0].begin);
  out += span[0].begin;
  for (size_t s = 0; s < words; ++s) {
    if (s + kAhead < words) __builtin_prefetch(span + slot[s + kAhead]);
    const WordList::Span& word = span[slot[s]];
    std::memcpy(out, text + word.begin, word.end - word.begin);
    out += word.end - word.begin;
    const size_t gap_end = s + 1 < words ? span[s + 1].begin : len;
    std::memcpy(out, text + span[s].end, gap_end - span[s].end);
    out += gap_end - span[s].end;
  }
  std::memcpy(text, scratch.get(), len);
}

}  // namespace

void JumbleWords(char* text) {
  const size_t len = std::strlen(text);
  WordList words(len);
  for (char* p = SkipSpace(text); *p != '\0'; p = SkipSpace(p)) {
    char* end = SkipWord(p);
    words.Add(static_cast<size_t>(p - text), static_cast<size_t>(end - text));
    p = end;
  }
  JumbleWordList(text, len, words);
}

// UTF-8 text, by character.

namespace {

// Copies the text to out and hands back its bytes, or null when out failed.
char* CopyInto(std::string_view text, TextOutput& out) {
  out.Append(text);
  return out.Failed() ? nullptr : out.Data();
}

bool IsAscii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (!IsAsciiByte(p[i])) return false;
  }
  return true;
}

// The characters of a text packed into eight-byte slots, so that jumbling
// swaps slots as the byte jumble swaps bytes and the text is written back in
// one sequential pass. A character of up to eight bytes is its bytes, the
// first in the lowest byte of the slot (a text holds no NUL, so its length
// is where the zero bytes start); a longer one is a slot with a zero first
// byte naming an entry of a side table. Slots are read and written eight
// bytes at a time wherever the text has room for that.
class CharacterSlots {
  static_assert(std::endian::native == std::endian::little, "a slot's first byte is its lowest");

 public:
  explicit CharacterSlots(std::string_view source)
      : text(source),
        slots(new (std::nothrow) uint64_t[source.size() + 1]),
        longTable(new (std::nothrow) size_t[2 * (source.size() / 9 + 1)]) {}
  bool Ok() const { return slots && longTable; }
  size_t Count() const { return count; }
  uint64_t* Slots() { return slots.get(); }

  void Add(const CharacterScanner& c) {
    uint64_t slot = 0;
    if (c.Size() > 8) {
      longTable[2 * longCount] = c.Start();
      longTable[2 * longCount + 1] = c.Size();
      slot = static_cast<uint64_t>(longCount++) << 8;
    } else if (text.size() - c.Start() >= 8) {
      std::memcpy(&slot, text.data() + c.Start(), 8);
      slot &= ~uint64_t{0} >> (64 - 8 * c.Size());
    } else {
      std::memcpy(&slot, text.data() + c.Start(), c.Size());
    }
    slots[count++] = slot;
  }

  // Writes the characters in slot order over the text's length of bytes.
  void Unpack(char* bytes) const {
    char* const end = bytes + text.size();
    for (size_t i = 0; i < count; ++i) {
      const uint64_t slot = slots[i];
      if ((slot & 0xFF) == 0) {
        const size_t entry = static_cast<size_t>(slot >> 8);
        std::memcpy(bytes, text.data() + longTable[2 * entry], longTable[2 * entry + 1]);
        bytes += longTable[2 * entry + 1];
        continue;
      }
      const size_t size = 8 - static_cast<size_t>(__builtin_clzll(slot)) / 8;
      std::memcpy(bytes, &slot, end - bytes >= 8 ? 8 : size);  // what passes the character is overwritten next
      bytes += size;
    }
  }

 private:
  std::string_view text;
  std::unique_ptr<uint64_t[]> slots;
  std::unique_ptr<size_t[]> longTable;
  size_t count = 0;
  size_t longCount = 0;
};

// Calls word(begin, end) for each word, from the first to the last, and
// space(c) for each white-space character, in text order, in one walk.
template <typename Word, typename Space>
void ForEachWord(std::string_view text, Word word, Space space) {
  bool in_word = false;
  size_t begin = 0;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (c.IsSpace()) {
      if (in_word) word(begin, c.Start());
      in_word = false;
      space(c);
    } else if (!in_word) {
      in_word = true;
      begin = c.Start();
    }
  });
  if (in_word) word(begin, text.size());
}

}  // namespace

// Each character's bytes are mirrored, then the whole range, which brings
// every character back to its own byte order.
void ReverseTextCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  ForEachCharacter(text, [bytes](const CharacterScanner& c) {
    if (c.Size() > 1) ReverseRange(bytes + c.Start(), c.Size());
  });
  ReverseRange(bytes, text.size());
}

void ReverseEachWordCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  bool in_word = false;
  size_t begin = 0;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (c.IsSpace()) {
      if (in_word) ReverseRange(bytes + begin, c.Start() - begin);
      in_word = false;
      return;
    }
    if (!in_word) {
      in_word = true;
      begin = c.Start();
    }
    if (c.Size() > 1) ReverseRange(bytes + c.Start(), c.Size());
  });
  if (in_word) ReverseRange(bytes + begin, text.size() - begin);
}

// Each word mirrored by character and then the whole text: a character of a
// word has its bytes mirrored twice, so only the words and the characters
// of white space between them need mirroring before the whole text is.
void ReverseWordOrderCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  ForEachWord(
      text, [bytes](size_t begin, size_t end) { ReverseRange(bytes + begin, end - begin); },
      [bytes](const CharacterScanner& c) {
        if (c.Size() > 1) ReverseRange(bytes + c.Start(), c.Size());
      });
  ReverseRange(bytes, text.size());
}

// The k-th letter from the front takes the k-th letter from the back, in
// upper case where an upper-case letter stood, else in lower case; a letter
// left alone in the middle keeps its bytes.
void ReverseAlphaOnlyCharacters(std::string_view text, TextOutput& out) {
  // Start and end of each letter, and whether it is upper case.
  std::unique_ptr<size_t[]> letters(new (std::nothrow) size_t[2 * text.size() + 2]);
  std::unique_ptr<bool[]> upper(new (std::nothrow) bool[text.size() + 1]);
  if (!letters || !upper) {
    out.Append(text);  // no room to mirror: the text stays as it is
    return;
  }
  size_t count = 0;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (!c.IsLetter()) return;
    letters[2 * count] = c.Start();
    letters[2 * count + 1] = c.End();
    upper[count++] = text::IsUpperCodePoint(c.First());
  });
  out.Reserve(text.size());
  size_t done = 0;  // bytes of the text written so far
  for (size_t k = 0; k < count; ++k) {
    const size_t mirror = count - 1 - k;
    if (mirror == k) continue;  // the middle letter keeps its bytes
    const size_t at = letters[2 * k];
    out.Append(text.substr(done, at - done));
    const std::string_view letter = text.substr(letters[2 * mirror], letters[2 * mirror + 1] - letters[2 * mirror]);
    if (letter.size() == 1) {
      const auto c = static_cast<unsigned char>(letter[0]);
      out.Append(static_cast<char>(upper[k] ? ToUpper(c) : ToLower(c)));
    } else {
      AppendMapped(out, letter, upper[k] ? text::UpperCodePoint : text::LowerCodePoint);
    }
    done = letters[2 * k + 1];
  }
  out.Append(text.substr(done));
}

void JumbleTextCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr || text.empty()) return;
  if (IsAscii(bytes, text.size())) {
    if (text.size() > 1) JumbleRange(bytes, text.size());
    return;
  }
  CharacterSlots slots(text);  // allocated before the first draw
  if (!slots.Ok()) return;
  ForEachCharacter(text, [&slots](const CharacterScanner& c) { slots.Add(c); });
  if (slots.Count() < 2) return;
  JumbleItems(slots.Slots(), slots.Count());
  slots.Unpack(bytes);
}

// Each word is jumbled as soon as the walk has seen all of it, so the words
// draw from the first to the last.
void JumbleEachWordCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr || text.empty()) return;
  CharacterSlots slots(text);
  if (!slots.Ok()) return;
  size_t word_first = 0;
  bool in_word = false;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    if (c.IsSpace()) {
      if (in_word) JumbleItems(slots.Slots() + word_first, slots.Count() - word_first);
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      word_first = slots.Count();
    }
    slots.Add(c);
  });
  if (in_word) JumbleItems(slots.Slots() + word_first, slots.Count() - word_first);
  slots.Unpack(bytes);
}

void JumbleWordsCharacters(std::string_view text, TextOutput& out) {
  char* bytes = CopyInto(text, out);
  if (bytes == nullptr) return;
  WordList words(text.size());
  ForEachWord(
      text, [&words](size_t begin, size_t end) { words.Add(begin, end); }, [](const CharacterScanner&) {});
  JumbleWordList(bytes, text.size(), words);
}
