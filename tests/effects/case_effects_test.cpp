/*
 * Checks the case effects on fixed texts, on every byte that is not an ASCII letter, and on how
 * many random draws they use. Letters are the ASCII ones alone, so a code page 850 byte such as
 * \x8E stays as it is and the letter after it counts as a word start for Capitalise. The tests
 * that watch draws seed first, because RandomState is shared and only comparable from a known
 * start.
 */
#include "internal/case_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/random.h"
#include "support/effects_fixture.h"

namespace {

class CaseEffectsTest : public RandomStateTest {};

TEST_F(CaseEffectsTest, EffectsGiveTheExpectedTexts) {
  struct Case {
    const char* input;
    const char* lower;
    const char* upper;
    const char* swap;
    const char* capitalise;
  } cases[] = {
      {"don't STOP me now", "don't stop me now", "DON'T STOP ME NOW", "DON'T stop ME NOW", "Don'T Stop Me Now"},
      {"o'neil-SMITH 2day", "o'neil-smith 2day", "O'NEIL-SMITH 2DAY", "O'NEIL-smith 2DAY", "O'Neil-Smith 2Day"},
      {"\x8Erger \x81" "ber \x99l", "\x8Erger \x81" "ber \x99l", "\x8ERGER \x81" "BER \x99L",
       "\x8ERGER \x81" "BER \x99L", "\x8ERger \x81" "Ber \x99L"},
      {"\tmIxEd\vCaSe\n", "\tmixed\vcase\n", "\tMIXED\vCASE\n", "\tMiXeD\vcAsE\n", "\tMixed\vCase\n"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ApplyInPlace(LowerCase, c.input), c.lower);
    EXPECT_EQ(ApplyInPlace(UpperCase, c.input), c.upper);
    EXPECT_EQ(ApplyInPlace(SwapCase, c.input), c.swap);
    EXPECT_EQ(ApplyInPlace(Capitalise, c.input), c.capitalise);
  }
}

TEST_F(CaseEffectsTest, OnlyAsciiLettersEverChange) {
  std::string others;
  // Starts at 1 because a NUL would end the text; 203 bytes remain once the 52 letters are
  // skipped.
  for (int c = 1; c < 256; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
    others += static_cast<char>(c);
  }
  SeedRandom(1);
  for (auto effect : {LowerCase, UpperCase, SwapCase, Capitalise, BiffCase}) {
    EXPECT_EQ(ApplyInPlace(effect, others), others);
  }
}

TEST_F(CaseEffectsTest, BiffDrawsOncePerByte) {
  // Low three bits of the draws: 6 0 4 6 3 4 1 2 7 7 4 5 2.
  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(BiffCase, "Hello, World!"), "HeLLO, WORLD!");
  // Saved before the reseeding below. The comma, space and exclamation mark must each use up a
  // draw too, or the state falls short of 13.
  const uint32_t after = RandomState();
  SeedRandom(1);
  for (int i = 0; i < 13; ++i) NextRandom();
  EXPECT_EQ(after, RandomState());

  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(BiffCase, ""), "");
  EXPECT_EQ(RandomState(), 1u);

  // The other effects draw nothing.
  for (auto effect : {LowerCase, UpperCase, SwapCase, Capitalise}) {
    ApplyInPlace(effect, "Some Text");
    EXPECT_EQ(RandomState(), 1u);
  }
}

}  // namespace
