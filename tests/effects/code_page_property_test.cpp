// The property that binds the two code pages: for ASCII text, every effect,
// width and seed gives in UTF-8 the result it gives in code page 850,
// converted to UTF-8, with the same random draws; the effects by character
// give it too.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "text/cp850.h"
#include "support/string_text_holder.h"

namespace {

// Mostly words and blanks, with every ASCII byte (controls, CR LF) now and then.
std::string RandomAsciiText(std::mt19937& random) {
  static const char kCommon[] = "aeiouyAEIOUY bcdBCDxyzXYZ  \t\r\n,.'-0123";
  const size_t length = random() % 40;
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    if (random() % 8 == 0) {
      text += static_cast<char>(1 + random() % 127);
    } else {
      text += kCommon[random() % (sizeof kCommon - 1)];
    }
  }
  return text;
}

TEST(CodePagePropertyTest, AsciiGivesTheSameResultInBothCodePages) {
  std::mt19937 random(20240102);
  const uint32_t widths[] = {0, 1, 3, 10, 76, 300, 4294967295u};
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomAsciiText(random);
    const uint32_t seed = static_cast<uint32_t>(random());
    const uint32_t width = widths[random() % (sizeof widths / sizeof widths[0])];
    for (uint32_t id = kFirstEffectCommand; id <= kLastEffectCommand; ++id) {
      SeedRandom(seed);
      StringTextHolder cp850(text);
      ApplyEffect(cp850, id, width, text::CodePage::kCp850);
      const uint32_t state850 = RandomState();

      // ApplyEffect takes a shortcut for ASCII; the effects by character
      // must agree with it.
      SeedRandom(seed);
      StringTextHolder utf8(text);
      ApplyEffect(utf8, id, width, text::CodePage::kUtf8);
      ASSERT_EQ(utf8.text, text::Cp850ToUtf8(cp850.text))
          << "effect " << id << " width " << width << " seed " << seed << " text [" << text << "]";
      ASSERT_EQ(RandomState(), state850) << "draws of effect " << id << " on [" << text << "]";

      SeedRandom(seed);
      StringTextHolder by_character(text);
      ApplyEffectByCharacter(by_character, id, width);
      ASSERT_EQ(by_character.text, utf8.text)
          << "by character: effect " << id << " width " << width << " seed " << seed << " text [" << text << "]";
      ASSERT_EQ(RandomState(), state850) << "draws by character of effect " << id << " on [" << text << "]";
    }
  }
}

}  // namespace
