/*
 * Checks that RemoveSpaces deletes all six white-space bytes and RemoveVowels deletes the ASCII
 * vowels, Y included, with everything else left in order. Each effect is compared with fixed
 * examples and with EraseEach, a slow deletion that works on its own copy. Neither effect may draw
 * a random number.
 */
#include "internal/removal_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "effects/random.h"
#include "support/effects_fixture.h"

namespace {

using Effect = void (*)(char*);

class RemovalEffectsTest : public RandomStateTest {};

// Straightforward deletion: erase each matching byte where it stands.
std::string EraseEach(std::string text, const char* set) {
  // The index stays put after an erase because the next byte has moved into its place; stepping on
  // would miss the second of two vowels in a row. The text must hold no NUL, which strchr would
  // find at the end of any set.
  for (size_t i = 0; i < text.size();) {
    if (std::strchr(set, text[i]) != nullptr) text.erase(i, 1);
    else ++i;
  }
  return text;
}

std::string RandomText(std::mt19937& gen) {
  static const char pool[] = "AEIOUYaeiouyBbZz \t\n\v\f\r.,5_-\x8E\x99\x81\x9C\xFF";
  // Both bounds are inclusive, so the last index is sizeof pool - 2; one more would pick the
  // terminating NUL.
  std::uniform_int_distribution<size_t> length(0, 40), pick(0, sizeof pool - 2);
  std::string text(length(gen), ' ');
  for (char& c : text) c = pool[pick(gen)];
  return text;
}

TEST_F(RemovalEffectsTest, Examples) {
  struct Case { Effect effect; const char* in; const char* out; } cases[] = {
      {RemoveSpaces, "No vowels, ye say?", "Novowels,yesay?"},
      {RemoveSpaces, "a\tb", "ab"},
      {RemoveSpaces, " \t\n\v\f\r", ""},
      {RemoveSpaces, "", ""},
      {RemoveSpaces, "under_score-dash", "under_score-dash"},
      {RemoveVowels, "No vowels, ye say?", "N vwls,  s?"},
      {RemoveVowels, "Hello World", "Hll Wrld"},
      {RemoveVowels, "AEIOUYaeiouy", ""},
      {RemoveVowels, "", ""},
      {RemoveVowels, "   ", "   "},
      // Accented vowels of code page 850 are not vowels here.
      {RemoveVowels, "\x8E\x99\x81", "\x8E\x99\x81"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyInPlace(c.effect, c.in), c.out) << '[' << c.in << ']';
}

TEST_F(RemovalEffectsTest, MatchesByteByByteDeletionAndDrawsNothing) {
  std::mt19937 gen(7);
  SeedRandom(12345);
  for (int i = 0; i < 2000; ++i) {
    const std::string text = RandomText(gen);
    EXPECT_EQ(ApplyInPlace(RemoveSpaces, text), EraseEach(text, " \t\n\v\f\r")) << text;
    EXPECT_EQ(ApplyInPlace(RemoveVowels, text), EraseEach(text, "AEIOUYaeiouy")) << text;
  }
  EXPECT_EQ(RandomState(), 12345u);
}

}  // namespace
