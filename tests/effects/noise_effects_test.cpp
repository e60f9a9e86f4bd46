#include "internal/noise_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/random.h"
#include "support/effects_fixture.h"

namespace {

class NoiseEffectsTest : public RandomStateTest {};

bool Space(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Grawlix written out step by step over a std::string, with its own copy of
// the symbol table and of the word walk.
std::string ReferenceGrawlix(std::string text) {
  const char symbols[] = "!%$\x9C&*?@#";
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && !Space(text[i])) ++i;
    ++count;
    while (i < text.size() && Space(text[i])) ++i;
  }
  if (count == 0) return text;
  uint32_t n = NextRandom() % static_cast<uint32_t>(count);
  size_t i = 0;
  while (true) {
    size_t e = i;
    while (e < text.size() && !Space(text[e])) ++e;
    if (n == 0) {
      for (size_t k = i; k < e; ++k) text[k] = symbols[NextRandom() % 9];
      return text;
    }
    --n;
    i = e;
    while (i < text.size() && Space(text[i])) ++i;
  }
}

std::string ReferenceLineNoise(std::string text) {
  for (char& c : text) {
    const uint32_t r = NextRandom();
    const uint32_t field = (r / 8) % 32;
    const uint32_t bit = r % 8;
    if (field < 4) {
      const int flipped = static_cast<unsigned char>(c) ^ (1 << bit);
      c = flipped == 0 ? ' ' : static_cast<char>(flipped);
    }
  }
  return text;
}

// Texts with runs of words and of white space at either end.
std::string RandomText(std::mt19937& gen) {
  static const char pool[] = "ab ZZ\t\n\v\f\r  .\x8E\x01";
  std::uniform_int_distribution<size_t> length(0, 30), pick(0, sizeof pool - 2);
  std::string text(length(gen), ' ');
  for (char& c : text) c = pool[pick(gen)];
  return text;
}

TEST_F(NoiseEffectsTest, GrawlixExamples) {
  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(GrawlixWord, "Hello big world"), "&&**@ big world");
  const uint32_t after_grawlix = RandomState();
  // One draw for the word, one for each of its five bytes.
  SeedRandom(1);
  for (int k = 0; k < 6; ++k) NextRandom();
  EXPECT_EQ(after_grawlix, RandomState());

  // Leading white space: the empty first word is chosen after one draw.
  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(GrawlixWord, "  two words"), "  two words");
  SeedRandom(1);
  NextRandom();
  const uint32_t after_one = RandomState();
  SeedRandom(1);
  ApplyInPlace(GrawlixWord, "  two words");
  EXPECT_EQ(RandomState(), after_one);

  // Empty text: nothing drawn.
  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(GrawlixWord, ""), "");
  EXPECT_EQ(RandomState(), 1u);
}

TEST_F(NoiseEffectsTest, GrawlixOnOneWordReplacesAllOfIt) {
  const std::string symbols = "!%$\x9C&*?@#";
  for (uint32_t seed : {1u, 2u, 3u, 4000000000u}) {
    SeedRandom(seed);
    const std::string out = ApplyInPlace(GrawlixWord, "quip");
    ASSERT_EQ(out.size(), 4u);
    for (char c : out) EXPECT_NE(symbols.find(c), std::string::npos) << seed;
    // A trailing space is not a word: still only one.
    SeedRandom(seed);
    const std::string trailing = ApplyInPlace(GrawlixWord, "quip \t");
    EXPECT_EQ(trailing.substr(0, 4), out);
    EXPECT_EQ(trailing.substr(4), " \t");
  }
}

TEST_F(NoiseEffectsTest, LineNoiseExamples) {
  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(LineNoise, "Hello, World!"), "Hello,\"World!");

  // A byte flipped to 0 is stored as a space. Find a seed whose first draw
  // flips bit 0.
  uint32_t seed = 0;
  for (;; ++seed) {
    SeedRandom(seed);
    const uint32_t r = NextRandom();
    if ((r / 8) % 32 < 4 && r % 8 == 0) break;
  }
  SeedRandom(seed);
  EXPECT_EQ(ApplyInPlace(LineNoise, "\x01"), " ");

  SeedRandom(1);
  EXPECT_EQ(ApplyInPlace(LineNoise, ""), "");
  EXPECT_EQ(RandomState(), 1u);
}

TEST_F(NoiseEffectsTest, DrawsMatchStepByStepTranscription) {
  std::mt19937 gen(3);
  std::uniform_int_distribution<uint32_t> seeds;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = RandomText(gen);
    const uint32_t seed = seeds(gen);

    SeedRandom(seed);
    const std::string expected_grawlix = ReferenceGrawlix(text);
    const uint32_t state_grawlix = RandomState();
    SeedRandom(seed);
    EXPECT_EQ(ApplyInPlace(GrawlixWord, text), expected_grawlix) << '[' << text << "] " << seed;
    EXPECT_EQ(RandomState(), state_grawlix);

    SeedRandom(seed);
    const std::string expected_noise = ReferenceLineNoise(text);
    const uint32_t state_noise = RandomState();
    SeedRandom(seed);
    EXPECT_EQ(ApplyInPlace(LineNoise, text), expected_noise) << '[' << text << "] " << seed;
    EXPECT_EQ(RandomState(), state_noise);
  }
}

TEST_F(NoiseEffectsTest, LineNoiseDrawsOncePerByteAndKeepsTheLength) {
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text(5000, ' ');
  for (char& c : text) c = static_cast<char>(byte(gen));
  SeedRandom(77);
  for (size_t k = 0; k < text.size(); ++k) NextRandom();
  const uint32_t expected = RandomState();
  SeedRandom(77);
  const std::string out = ApplyInPlace(LineNoise, text);
  EXPECT_EQ(out.size(), text.size());
  EXPECT_EQ(RandomState(), expected);
  // About one byte in eight changes; an exact count is the transcription's job.
  size_t changed = 0;
  for (size_t k = 0; k < text.size(); ++k) changed += out[k] != text[k];
  EXPECT_GT(changed, 400u);
  EXPECT_LT(changed, 900u);
}

}  // namespace
