/*
 * Checks text conversion where the code page is chosen at run time. Under 850, characters without
 * a byte are dropped and reported as lost; under UTF-8, malformed bytes become U+FFFD and the loss
 * flag stays false.
 */
#include "text/code_page_text.h"

#include <gtest/gtest.h>

namespace {

using text::CodePage;

TEST(CodePageText, ConvertsEachWayByCodePage) {
  struct Case {
    CodePage codePage;
    std::string utf8;      // from outside
    std::string inside;    // Utf8ToCodePage
    bool lost;
    std::string shown;     // CodePageToUtf8 of inside
  };
  const Case cases[] = {
      {CodePage::kCp850, "Gr\xC3\xBC\xC3\x9F" "e", "Gr\x81\xE1" "e", false, "Gr\xC3\xBC\xC3\x9F" "e"},
      {CodePage::kCp850, "1\xE2\x82\xAC=\xC2\xA3", "1=\x9C", true, "1=\xC2\xA3"},
      {CodePage::kCp850, "bad \xC3", "bad ", true, "bad "},
      {CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", false,
       "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"},
      {CodePage::kUtf8, "bad \xC3 \xFF", "bad \xEF\xBF\xBD \xEF\xBF\xBD", false, "bad \xEF\xBF\xBD \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Fresh for each case, so a true from an earlier row can't carry over.
    bool lost = false;
    EXPECT_EQ(text::Utf8ToCodePage(c.codePage, c.utf8, &lost), c.inside);
    EXPECT_EQ(lost, c.lost);
    // Converts the expected bytes, not the result above, so each direction fails on its own.
    EXPECT_EQ(text::CodePageToUtf8(c.codePage, c.inside), c.shown);
  }
  // Resource texts are code page 850: kept in 850, converted in UTF-8.
  EXPECT_EQ(text::Cp850ToCodePage(CodePage::kCp850, "~!*\x9C$"), "~!*\x9C$");
  // Only 0x9C changes: it is the pound sign, U+00A3, which takes two bytes in UTF-8.
  EXPECT_EQ(text::Cp850ToCodePage(CodePage::kUtf8, "~!*\x9C$"), "~!*\xC2\xA3$");
  // A byte that is not UTF-8 in a UTF-8 run shows as U+FFFD.
  EXPECT_EQ(text::CodePageToUtf8(CodePage::kUtf8, "caf\xE9"), "caf\xEF\xBF\xBD");
}

TEST(CodePageText, AppendsACharacterOrRefusesIt) {
  std::string out;
  EXPECT_TRUE(text::AppendCharacter(CodePage::kCp850, out, U'\u00E9'));
  // A refused character must leave the string untouched, which the final comparison confirms: one
  // 850 byte, then four UTF-8 bytes.
  EXPECT_FALSE(text::AppendCharacter(CodePage::kCp850, out, U'\u20AC'));
  EXPECT_TRUE(text::AppendCharacter(CodePage::kUtf8, out, U'\U0001F600'));
  EXPECT_FALSE(text::AppendCharacter(CodePage::kUtf8, out, static_cast<char32_t>(0xDC00)));
  EXPECT_FALSE(text::AppendCharacter(CodePage::kUtf8, out, static_cast<char32_t>(0x110000)));
  EXPECT_EQ(out, "\x82\xF0\x9F\x98\x80");
}

}  // namespace
