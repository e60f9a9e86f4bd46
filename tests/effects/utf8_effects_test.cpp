// Effects on UTF-8 text, by character, through the dispatcher: each case is
// the text, the effect, the width and the seed, and the result's bytes
// written out by hand.
#include <gtest/gtest.h>

#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"

namespace {

// The bytes of the characters used below.
#define U_UMLAUT "\xC3\xBC"       // ü
#define U_UMLAUT_UP "\xC3\x9C"    // Ü
#define SHARP_S "\xC3\x9F"        // ß
#define O_UMLAUT_UP "\xC3\x96"    // Ö
#define A_UMLAUT_UP "\xC3\x84"    // Ä
#define E_ACUTE "\xC3\xA9"        // é
#define E_ACUTE_UP "\xC3\x89"     // É
#define A_CIRCUMFLEX "\xC3\xA2"   // â
#define COMBINING_ACUTE "\xCC\x81"
#define DZ_LOWER "\xC7\x86"       // ǆ
#define DZ_UPPER "\xC7\x84"       // Ǆ
#define DZ_TITLE "\xC7\x85"       // ǅ
#define SHI "\xE4\xB8\x96"        // 世
#define KAI "\xE7\x95\x8C"        // 界
#define THUMB "\xF0\x9F\x91\x8D"  // 👍
#define TONE "\xF0\x9F\x8F\xBD"   // skin tone modifier
#define FLAG_DE "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
#define FLAG_FR "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
#define NBSP "\xC2\xA0"
#define POUND "\xC2\xA3"
#define BOX_DOWN_RIGHT "\xE2\x94\x8C"  // ┌, 0xDA in code page 850
#define BOX_CROSS "\xE2\x94\xBC"       // ┼, 0xC5
#define DOTLESS_I "\xC4\xB1"           // ı, 0xD5
#define ETH "\xC3\xB0"                 // ð, 0xD0

struct Case {
  const char* name;
  uint32_t id;
  std::string text;
  std::string expected;
  uint32_t width = 76;
  uint32_t seed = 1;
};

TEST(Utf8EffectsTest, ResultsByCharacter) {
  const Case cases[] = {
      {"reverse keeps clusters whole", 1102, "Gr" U_UMLAUT SHARP_S "e, " SHI KAI " " THUMB TONE,
       THUMB TONE " " KAI SHI " ,e" SHARP_S U_UMLAUT "rG"},
      {"reverse keeps a combining mark on its letter", 1102, "e" COMBINING_ACUTE "x", "xe" COMBINING_ACUTE},
      {"reverse letters by word", 1104, "Gr" U_UMLAUT SHARP_S "e " SHI KAI, "e" SHARP_S U_UMLAUT "rG " KAI SHI},
      {"reverse words", 1105, SHI KAI "  " THUMB TONE " x", "x " THUMB TONE "  " SHI KAI},
      {"alpha only mirrors letters, positions keep their case", 1103, U_UMLAUT_UP "ber 1 " SHI "a",
       "A" SHI "re 1 b" U_UMLAUT},
      {"upper by simple mapping: sharp s stays", 1112, "stra" SHARP_S "e", "STRA" SHARP_S "E"},
      {"upper of a digraph", 1112, DZ_LOWER, DZ_UPPER},
      {"lower", 1111, O_UMLAUT_UP "L " E_ACUTE_UP "T" E_ACUTE_UP, "\xC3\xB6l " E_ACUTE "t" E_ACUTE},
      {"swap", 1113, U_UMLAUT "Ber " SHI, U_UMLAUT_UP "bER " SHI},
      {"capitalise starts in title case, ends runs at non-letters", 1114, DZ_LOWER "ungla " U_UMLAUT "BER-" SHI "x",
       DZ_TITLE "ungla " U_UMLAUT_UP "ber-" SHI "x"},
      {"capitalise: a combining mark rides on its letter", 1114, "e" COMBINING_ACUTE "TE", "E" COMBINING_ACUTE "te"},
      {"biff draws once per character", 1115, DZ_LOWER U_UMLAUT_UP E_ACUTE THUMB TONE "x",
       DZ_UPPER U_UMLAUT E_ACUTE_UP THUMB TONE "X"},
      {"no vowels by base letter", 1126, O_UMLAUT_UP "l und " A_UMLAUT_UP "pfel", "l nd pfl"},
      {"no vowels: a decomposed vowel goes whole", 1126, "Cafe" COMBINING_ACUTE "!", "Cf!"},
      {"no spaces takes Unicode white space", 1125, "a b" NBSP "c\xE3\x80\x80" "d", "abcd"},
      {"widescreen of flags", 1128, FLAG_DE FLAG_FR, FLAG_DE " " FLAG_FR " "},
      {"local echo", 1129, "e" COMBINING_ACUTE THUMB TONE, "e" COMBINING_ACUTE "e" COMBINING_ACUTE THUMB TONE THUMB TONE},
      {"centre in display columns", 1118, SHI KAI, "   " SHI KAI "   ", 10},
      {"right in display columns", 1119, SHI KAI, "      " SHI KAI, 10},
      {"left moves white space characters as spaces", 1117, NBSP " x", "x  "},
      {"greek in UTF-8", 1121, "Bad Gig " U_UMLAUT, SHARP_S "a" ETH " " BOX_DOWN_RIGHT "i" BOX_DOWN_RIGHT " " U_UMLAUT},
      {"letter art: 0xD5 is the dotless i", 1123, "Et", DOTLESS_I BOX_CROSS},
      {"spell it leaves other characters", 1124, "a" U_UMLAUT, "Ay" U_UMLAUT},
      // Seed 1: 1103527590 mod 3 = 0 picks the first word, whose five
      // characters draw 4, 4, 5, 5, 7.
      {"grawlix per character", 1127, "Gr" U_UMLAUT SHARP_S "e big world", "&&**@ big world"},
      // Seed 7: after the word's draw the symbols are numbers 3 (the pound sign) and 7.
      {"grawlix writes the pound sign in UTF-8", 1127, U_UMLAUT SHI, POUND "@", 76, 7},
      // Seed 1: of the first thirteen draws only the seventh flips, bit 1.
      {"line noise flips the code page 850 byte of the 7th character", 1130, "Gr" U_UMLAUT SHARP_S SHI KAI U_UMLAUT "x",
       "Gr" U_UMLAUT SHARP_S SHI KAI A_CIRCUMFLEX "x"},
      {"line noise leaves a character without a byte", 1130, "abcdef" SHI "x", "abcdef" SHI "x"},
      // The draws of Jumble, All on [abcd]: two swaps, positions (0, 0) and (2, 3).
      {"jumble swaps characters", 1107, "ab" SHI THUMB TONE, "ab" THUMB TONE SHI},
      {"jumble of one character draws nothing", 1107, FLAG_DE, FLAG_DE},
  };
  for (const Case& c : cases) {
    SeedRandom(c.seed);
    StringTextHolder holder(c.text);
    ApplyEffect(holder, c.id, c.width, text::CodePage::kUtf8);
    EXPECT_EQ(holder.text, c.expected) << c.name;
  }
}

TEST(Utf8EffectsTest, DrawsCountCharacters) {
  // Three characters in eleven bytes: BiFF and Line Noise draw three values.
  SeedRandom(1);
  for (int i = 0; i < 3; ++i) NextRandom();
  const uint32_t after_three = RandomState();
  for (uint32_t id : {1115u, 1130u}) {
    SeedRandom(1);
    StringTextHolder holder(SHI THUMB TONE "e" COMBINING_ACUTE);
    ApplyEffect(holder, id, 76, text::CodePage::kUtf8);
    EXPECT_EQ(RandomState(), after_three) << id;
  }
}

}  // namespace
