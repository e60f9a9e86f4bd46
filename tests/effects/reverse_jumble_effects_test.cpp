/*
 * Checks the effects that reverse or shuffle bytes, letters and words within a text of fixed
 * length. Fixed examples come first, then random texts are run through both the effect and a plain
 * reference that works on a copy. For the jumbles, effect and reference start from the same seed,
 * and both the text and the final RandomState must agree, so the number and order of draws are
 * part of the contract. Word jumbling is also checked by splitting texts into words and gaps.
 */
#include "internal/reverse_jumble_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "effects/random.h"
#include "effects/text_model.h"
#include "support/effects_fixture.h"

namespace {

class ReverseJumbleTest : public RandomStateTest {
 protected:
  // The state after `count` draws from `seed`.
  static uint32_t StateAfter(uint32_t seed, int count) {
    // Reseeds the shared generator and leaves it in the returned state, so a check that follows
    // has to seed again.
    SeedRandom(seed);
    for (int i = 0; i < count; ++i) NextRandom();
    return RandomState();
  }

  // Random texts over letters of both cases, digits, punctuation, accented
  // bytes and every kind of white space, with runs of spaces.
  static std::vector<std::string> RandomTexts(int count) {
    static const char alphabet[] = "abcXYZq5'-!,   \t\v\f\r\n\x8E\x99\x81\xFF";
    // A fixed seed and plain remainders give the same texts in every run and in each test that
    // calls this. Lengths run from 0 to 39.
    std::mt19937 gen(20240607u);
    std::vector<std::string> texts;
    for (int t = 0; t < count; ++t) {
      std::string s(gen() % 40, ' ');
      for (char& c : s) c = alphabet[gen() % (sizeof alphabet - 1)];
      texts.push_back(s);
    }
    return texts;
  }
};

// Reverse, Words as the dispatcher runs it.
void ReverseWords(char* text) {
  // "ab cd" becomes "ba dc" and then "cd ab": the second reversal turns each word the right way
  // round again but leaves the order of words and gaps flipped.
  ReverseEachWord(text);
  ReverseText(text);
}

std::string ApplyAlphaOnly(std::string text) {
  // This effect takes a length as well as a pointer; the by-value parameter is the copy that it
  // changes.
  ReverseAlphaOnly(text.data(), text.size());
  return text;
}

TEST_F(ReverseJumbleTest, ReverseEffectsGiveTheExpectedTexts) {
  struct Case {
    const char* input;
    const char* all;
    const char* eachWord;
    const char* words;
    const char* alphaOnly;
  } cases[] = {
      {"Hello, World!", "!dlroW ,olleH", ",olleH !dlroW", "World! Hello,", "Dlrow, Olleh!"},
      {"The quick  brown fox", "xof nworb  kciuq ehT", "ehT kciuq  nworb xof", "fox brown  quick The",
       "Xof nworb  kciuq eht"},
      {"  ab cd ", " dc ba  ", "  ba dc ", " cd ab  ", "  dc ba "},
      {"It's 4 am", "ma 4 s'tI", "s'tI 4 ma", "am 4 It's", "Ma's 4 ti"},
      {"a\t b", "b \ta", "a\t b", "b \ta", "b\t a"},
      {"", "", "", "", ""},
      {"x", "x", "x", "x", "x"},
      {"12 -- 34!", "!43 -- 21", "21 -- !43", "34! -- 12", "12 -- 34!"},
      {"\x8E" "bc", "cb\x8E", "cb\x8E", "\x8E" "bc", "\x8E" "cb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ApplyInPlace(ReverseText, c.input), c.all);
    EXPECT_EQ(ApplyInPlace(ReverseEachWord, c.input), c.eachWord);
    EXPECT_EQ(ApplyInPlace(ReverseWords, c.input), c.words);
    // Case belongs to the position, not the letter: in "Hello, World!" the d that lands first
    // becomes D and the final H becomes h, while the comma, space and exclamation mark stay put.
    EXPECT_EQ(ApplyAlphaOnly(c.input), c.alphaOnly);
  }
}

TEST_F(ReverseJumbleTest, RangesTouchOnlyTheirOwnBytes) {
  char text[] = "abcdefg";
  ReverseRange(text + 1, 0);
  ReverseRange(text + 1, 1);
  EXPECT_STREQ(text, "abcdefg");
  // Turns bcde into edcb; the reversal of three bytes below then turns edc back into cde and
  // leaves b where it is.
  ReverseRange(text + 1, 4);
  EXPECT_STREQ(text, "aedcbfg");
  ReverseRange(text + 1, 3);
  EXPECT_STREQ(text, "acdebfg");

  // Only the first len bytes take part in the alpha-only mirror.
  char partial[] = "Ab, cd";
  // Four bytes cover "Ab, " only, so A and b trade places with their cases fixed, and the letters
  // c and d lie outside.
  ReverseAlphaOnly(partial, 4);
  EXPECT_STREQ(partial, "Ba, cd");
  ReverseAlphaOnly(partial, 0);
  EXPECT_STREQ(partial, "Ba, cd");
}

// Straightforward transcriptions to compare the effects with.
std::string ReferenceAlphaOnly(const std::string& text) {
  std::string letters;
  for (char c : text) if (IsLetter(static_cast<unsigned char>(c))) letters += c;
  std::reverse(letters.begin(), letters.end());
  std::string out = text;
  size_t next = 0;
  for (char& c : out) {
    const auto old = static_cast<unsigned char>(c);
    if (!IsLetter(old)) continue;
    // One letter is taken for each letter position, and there are as many of one as of the other,
    // so next cannot run past the end.
    const auto mine = static_cast<unsigned char>(letters[next++]);
    c = static_cast<char>(IsUpper(old) ? ToUpper(mine) : ToLower(mine));
  }
  return out;
}

std::string ReferenceEachWord(const std::string& text, bool jumble) {
  std::string out = text;
  size_t i = 0;
  while (i < out.size()) {
    if (IsSpace(static_cast<unsigned char>(out[i]))) { ++i; continue; }
    size_t e = i;
    while (e < out.size() && !IsSpace(static_cast<unsigned char>(out[e]))) ++e;
    if (jumble) {
      const size_t n = e - i;
      // A word here has at least one byte, so n is never 0. The swap count runs from 0 to n - 1,
      // which makes 1 + 2 * swaps draws for the word.
      const uint32_t swaps = NextRandom() % n;
      for (uint32_t k = 0; k < swaps; ++k) {
        // Separate statements fix the order of the two draws; as arguments of one call their order
        // would be unspecified. Equal positions still cost both draws.
        const uint32_t a = NextRandom() % n;
        const uint32_t b = NextRandom() % n;
        std::swap(out[i + a], out[i + b]);
      }
    } else {
      std::reverse(out.begin() + i, out.begin() + e);
    }
    i = e;
  }
  return out;
}

TEST_F(ReverseJumbleTest, ReversesMatchReferenceOverRandomTexts) {
  for (const std::string& text : RandomTexts(400)) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ApplyAlphaOnly(text), ReferenceAlphaOnly(text));
    EXPECT_EQ(ApplyInPlace(ReverseEachWord, text), ReferenceEachWord(text, false));
    std::string all = text;
    std::reverse(all.begin(), all.end());
    EXPECT_EQ(ApplyInPlace(ReverseText, text), all);
  }
}

TEST_F(ReverseJumbleTest, JumbleDrawsFollowTheFixedSequence) {
  // 2 swaps: (0, 0) changes nothing, then (2, 3); five draws.
  SeedRandom(1);
  char all[] = "abcd";
  // Seed 1 gives 1103527590, 2 mod 4, hence two swaps; the next four draws are 0, 0, 2 and 3 mod
  // 4, so only c and d trade places.
  JumbleRange(all, 4);
  EXPECT_STREQ(all, "abdc");
  EXPECT_EQ(RandomState(), StateAfter(1, 5));

  // The second word draws 368800900, 0 mod 4: no swap.
  SeedRandom(1);
  char words[] = "abcd efgh";
  JumbleEachWord(words);
  EXPECT_STREQ(words, "abdc efgh");
  EXPECT_EQ(RandomState(), StateAfter(1, 6));

  // One draw per one-byte word, none for the empty word before leading space.
  SeedRandom(1);
  char single[] = "  a b";
  // A one-byte word takes its draw modulo 1, which is 0 swaps, so two words cost two draws.
  JumbleEachWord(single);
  EXPECT_STREQ(single, "  a b");
  EXPECT_EQ(RandomState(), StateAfter(1, 2));

  SeedRandom(1);
  char one[] = "q";
  // Length 0 must return before drawing, as a remainder by 0 is undefined.
  JumbleRange(one, 0);
  EXPECT_EQ(RandomState(), 1u);
  JumbleRange(one, 1);
  EXPECT_STREQ(one, "q");
  EXPECT_EQ(RandomState(), StateAfter(1, 1));

  SeedRandom(1);
  char empty[] = "";
  JumbleEachWord(empty);
  EXPECT_EQ(RandomState(), 1u);
}

TEST_F(ReverseJumbleTest, JumblesMatchReferenceOverRandomTexts) {
  uint32_t seed = 7;
  for (const std::string& text : RandomTexts(400)) {
    SCOPED_TRACE(text);
    // Wraps modulo 2^32, giving each text its own seed that is the same in every run.
    seed = seed * 2654435761u + 1;

    SeedRandom(seed);
    std::string expected = text;
    if (!expected.empty()) {
      const size_t n = expected.size();
      const uint32_t swaps = NextRandom() % n;
      for (uint32_t k = 0; k < swaps; ++k) {
        const uint32_t a = NextRandom() % n;
        const uint32_t b = NextRandom() % n;
        std::swap(expected[a], expected[b]);
      }
    }
    const uint32_t expected_state = RandomState();
    SeedRandom(seed);
    std::string actual = text;
    // The whole text is one range here, so white space is shuffled along with the letters.
    JumbleRange(actual.data(), actual.size());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(RandomState(), expected_state);

    SeedRandom(seed);
    expected = ReferenceEachWord(text, true);
    const uint32_t each_state = RandomState();
    SeedRandom(seed);
    EXPECT_EQ(ApplyInPlace(JumbleEachWord, text), expected);
    EXPECT_EQ(RandomState(), each_state);
  }
}

// A text split into its white-space runs (always one more than the words)
// and its words.
struct Split {
  // The first and last gap may be empty: "  a b" has the gaps "  ", " " and "", and an empty text
  // has one empty gap and no words.
  std::vector<std::string> gaps;
  std::vector<std::string> words;
};

Split SplitText(const std::string& text) {
  Split s;
  size_t i = 0;
  while (true) {
    size_t e = i;
    while (e < text.size() && IsSpace(static_cast<unsigned char>(text[e]))) ++e;
    s.gaps.push_back(text.substr(i, e - i));
    // Leaving only after a gap is stored is what gives one gap more than words. Past this point
    // the byte at e is not white space, so the next word cannot be empty.
    if (e == text.size()) break;
    i = e;
    while (e < text.size() && !IsSpace(static_cast<unsigned char>(text[e]))) ++e;
    s.words.push_back(text.substr(i, e - i));
    i = e;
  }
  return s;
}

std::string ReferenceJumbleWords(const std::string& text) {
  Split s = SplitText(text);
  const size_t w = s.words.size();
  // Returns before the first draw, matching the rule that fewer than two words leave the random
  // state alone.
  if (w < 2) return text;
  const uint32_t swaps = NextRandom() % w;
  for (uint32_t k = 0; k < swaps; ++k) {
    const uint32_t a = NextRandom() % w;
    const uint32_t b = NextRandom() % w;
    std::swap(s.words[a], s.words[b]);
  }
  std::string out = s.gaps[0];
  // Gaps go back in their old order around the swapped words, so the total length is unchanged
  // even when words of different lengths trade places.
  for (size_t i = 0; i < w; ++i) out += s.words[i] + s.gaps[i + 1];
  return out;
}

TEST_F(ReverseJumbleTest, JumbleWordsSwapsWordSlots) {
  // Four words: 2 swaps, (0, 0) and then (2, 3), exactly as the byte jumble
  // of "abcd"; the runs between the words keep their order.
  SeedRandom(1);
  char text[] = "a bb\tccc  dddd";
  // ccc and dddd differ in length, so the two spaces between them shift one byte to the right
  // while the text keeps its 14 bytes.
  JumbleWords(text);
  EXPECT_STREQ(text, "a bb\tdddd  ccc");
  EXPECT_EQ(RandomState(), StateAfter(1, 5));
}

TEST_F(ReverseJumbleTest, JumbleWordsWithFewerThanTwoWordsDrawsNothing) {
  for (const char* input : {"", "   ", "word", "  \t word\v ", "\x8E-5!"}) {
    SCOPED_TRACE(input);
    SeedRandom(12345);
    EXPECT_EQ(ApplyInPlace(JumbleWords, input), input);
    EXPECT_EQ(RandomState(), 12345u);
  }
}

TEST_F(ReverseJumbleTest, JumbleWordsKeepsGapsAndWordsAndMatchesReference) {
  uint32_t seed = 99;
  int changed = 0;
  for (const std::string& text : RandomTexts(400)) {
    SCOPED_TRACE(text);
    seed = seed * 2654435761u + 1;
    SeedRandom(seed);
    const std::string expected = ReferenceJumbleWords(text);
    const uint32_t expected_state = RandomState();
    SeedRandom(seed);
    const std::string actual = ApplyInPlace(JumbleWords, text);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(RandomState(), expected_state);

    ASSERT_EQ(actual.size(), text.size());
    const Split before = SplitText(text);
    const Split after = SplitText(actual);
    EXPECT_EQ(after.gaps, before.gaps);
    // Sorting drops the order, so this compares which words are present and how often, duplicates
    // included.
    std::vector<std::string> a = after.words, b = before.words;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Texts with fewer than two words, no swaps or swaps that cancel out do not count.
    if (actual != text) ++changed;
  }
  // The property checks mean little unless many texts were reordered.
  EXPECT_GT(changed, 100);
}

}  // namespace
