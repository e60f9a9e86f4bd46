/*
 * Pins down the random generator and the byte classes that the text effects build on. The
 * generator steps a 32-bit state by state * 1103515245 + 12345 and returns that state modulo
 * 2147483647, while RandomState shows the state before the reduction. The other tests compare
 * ScaleRandom, RandomModulo and the word scanners with plain arithmetic or known positions.
 */
#include "effects/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "effects/text_model.h"
#include "support/effects_fixture.h"

namespace {

class RandomTest : public RandomStateTest {};

TEST_F(RandomTest, FirstValuesFromUnseededStateAndFromAllOnes) {
  SeedRandom(1);
  const uint32_t expected[] = {1103527590u, 377401576u, 662824084u, 1147902782u, 2035015475u};
  for (uint32_t e : expected) EXPECT_EQ(NextRandom(), e);
  SeedRandom(4294967295u);
  EXPECT_EQ(NextRandom(), 1043980749u);
}

TEST_F(RandomTest, RemainderIsOfTheWholeStateAndNeverReachesTheModulus) {
  // Seeds chosen so that the next state is exactly the boundary values.
  // state' = seed * a + c, so seed = (target - c) * a^-1 mod 2^32.
  const uint32_t inverse = 4005161829u;  // 1103515245^-1 mod 2^32
  // The modulus is 2147483647, so state 2147483646 comes back whole, 2147483647 gives 0 and
  // 4294967295 gives 1. Masking off the top bit would pass the first of these but return
  // 2147483647 for the second.
  struct Case { uint32_t state; uint32_t value; } cases[] = {
      {2147483646u, 2147483646u}, {2147483647u, 0u}, {4294967293u, 2147483646u},
      {4294967294u, 0u},          {4294967295u, 1u}, {0u, 0u},
  };
  for (auto c : cases) {
    SeedRandom((c.state - 12345u) * inverse);
    EXPECT_EQ(NextRandom(), c.value) << c.state;
    EXPECT_EQ(RandomState(), c.state);
  }
}

TEST_F(RandomTest, ScaledReduction) {
  EXPECT_EQ(ScaleRandom(0, 31), 0u);
  EXPECT_EQ(ScaleRandom(2147483646u, 31), 30u);
  // Fits r * n / 2^31 rounded down: 1103527590 * 31 / 2147483648 is about 15.93, hence 15. A bound
  // of 0 must give 0 as well.
  EXPECT_EQ(ScaleRandom(1103527590u, 31), 15u);
  for (uint32_t r : {0u, 5u, 2147483646u}) {
    EXPECT_EQ(ScaleRandom(r, 1), 0u);
    EXPECT_EQ(ScaleRandom(r, 0), 0u);
  }
  EXPECT_EQ(ScaleRandom(2147483646u, 4294967295u), 4294967291u);
}

TEST(RandomModuloTest, GivesTheRemainderOfEveryDraw) {
  // The last two moduli exceed every 32-bit draw, so the draw must come back unchanged; they need
  // a 64-bit size_t.
  const size_t moduli[] = {1, 2, 3, 7, 10, 65537, 1000003, 2147483646u, 2147483647u, 2147483648u,
                           4294967295u, size_t{4294967296u}, size_t{1} << 40};
  std::vector<uint32_t> draws = {0u, 1u, 2u, 65535u, 65536u, 2147483646u, 2147483647u, 4294967295u};
  uint32_t r = 12345;
  for (int i = 0; i < 2000; ++i) draws.push_back(r = r * 1103515245u + 12345u);
  for (size_t n : moduli) {
    const RandomModulo modulo(n);
    for (uint32_t d : draws) ASSERT_EQ(modulo(d), d % n) << d << " mod " << n;
  }
  // Every n up to 5000 against the draws near multiples of it.
  for (size_t n = 1; n <= 5000; ++n) {
    const RandomModulo modulo(n);
    // For n = 7 these are 6, 7, 2948 and 4294967288, with remainders 6, 0, 1 and 3.
    for (uint32_t d : {static_cast<uint32_t>(n - 1), static_cast<uint32_t>(n), static_cast<uint32_t>(n * 421 + 1),
                       static_cast<uint32_t>(4294967295u - n)}) {
      ASSERT_EQ(modulo(d), d % n) << d << " mod " << n;
    }
  }
}

TEST(TextModelTest, ClassesAreThoseOfTheCLocale) {
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_EQ(IsLetter(b), (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
    EXPECT_EQ(IsSpace(b), c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') << c;
    if (c >= 0x80) {
      EXPECT_EQ(ToUpper(b), b);
      EXPECT_EQ(ToLower(b), b);
    }
  }
  EXPECT_EQ(ToUpper('a'), 'A');
  EXPECT_EQ(ToLower('Z'), 'z');
  EXPECT_EQ(ToUpper('5'), '5');
}

TEST(TextModelTest, WordScanningStopsAtSpaceAndNul) {
  char text[] = "ab\vc_-d  \x8E";
  EXPECT_EQ(SkipWord(text), text + 2);
  // Already at white space, so the pointer comes back unmoved; a loop over words has to call both
  // scanners to get ahead.
  EXPECT_EQ(SkipWord(text + 2), text + 2);
  EXPECT_EQ(SkipSpace(text + 2), text + 3);
  EXPECT_EQ(SkipSpace(text + 3), text + 3);
  EXPECT_EQ(SkipWord(text + 3), text + 7);
  EXPECT_EQ(SkipSpace(text + 7), text + 9);
  EXPECT_EQ(SkipWord(text + 9), text + 10);
  EXPECT_EQ(SkipSpace(text + 10), text + 10);
}

}  // namespace
