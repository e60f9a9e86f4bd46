/*
 * Checks how text is cut into the characters a user sees, how many columns they take, and that
 * going backwards gives the same cuts as going forwards. Fixed cases with hand-written answers
 * come first, for UTF-8 and for CP850; the last test has no written answers and takes the forward
 * walk as the reference for the backward search.
 */
#include "text/character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace text {
namespace {

// Walks forward from one character start to the next. It ends only if CharacterLength returns at
// least 1 for each position, broken bytes included.
std::vector<std::string> Split(CodePage code_page, std::string_view s) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < s.size();) {
    const size_t n = CharacterLength(code_page, s, pos);
    out.emplace_back(s.substr(pos, n));
    pos += n;
  }
  return out;
}

TEST(Character, Utf8SplitsIntoUserPerceivedCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> characters;
    size_t columns;
  };
  // Columns are given apart from the characters because the two differ: two CJK characters take 4,
  // a flag of 8 bytes takes 1. Some literals are split, as "\x9F" "e", since the e would otherwise
  // be read as another hex digit.
  const Case cases[] = {
      {"ascii", "ab", {"a", "b"}, 2},
      {"accented", "Gr\xC3\xBC\xC3\x9F" "e", {"G", "r", "\xC3\xBC", "\xC3\x9F", "e"}, 5},
      {"combining mark stays with its base", "e\xCC\x81x", {"e\xCC\x81", "x"}, 2},
      {"CJK is wide", "\xE4\xB8\x96\xE7\x95\x8C", {"\xE4\xB8\x96", "\xE7\x95\x8C"}, 4},
      {"emoji with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "!"}, 3},
      {"flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"}, 1},
      {"CR LF are two", "\r\n", {"\r", "\n"}, 2},
      {"a control never joins", "a\t\xCC\x81", {"a", "\t", "\xCC\x81"}, 2},
      {"invalid bytes one each", "\xC3" "A\xFF", {"\xC3", "A", "\xFF"}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(CodePage::kUtf8, c.text), c.characters) << c.name;
    EXPECT_EQ(TextColumns(CodePage::kUtf8, c.text), c.columns) << c.name;
    EXPECT_EQ(CharacterCount(CodePage::kUtf8, c.text), c.characters.size()) << c.name;
    // Walking back visits the same boundaries.
    std::vector<std::string> back;
    // For "e\xCC\x81x" pos goes 4, 3, 0. Pieces are found last to first, so each goes in at the
    // front.
    for (size_t pos = c.text.size(); pos > 0;) {
      const size_t start = PreviousCharacterStart(CodePage::kUtf8, c.text, pos);
      back.insert(back.begin(), c.text.substr(start, pos - start));
      pos = start;
    }
    EXPECT_EQ(back, c.characters) << c.name;
  }
}

// The same 6 bytes would be 2 characters in UTF-8, and stepping back from 3 would give 0, not 2.
TEST(Character, Cp850IsOneByteOneColumn) {
  const std::string text = "e\xCC\x81\xE4\xB8\x96";
  EXPECT_EQ(Split(CodePage::kCp850, text).size(), text.size());
  EXPECT_EQ(TextColumns(CodePage::kCp850, text), text.size());
  EXPECT_EQ(PreviousCharacterStart(CodePage::kCp850, text, 3), 2u);
}

TEST(Character, OffsetsInsideACharacterMoveBackToItsStart) {
  const std::string text = "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "b";
  // Thumb and skin tone fill bytes 1 to 8 as one character, so offset 5, where the second code
  // point begins, still leads to 1.
  for (size_t pos = 1; pos < 9; ++pos) EXPECT_EQ(CharacterStartAtOrBefore(CodePage::kUtf8, text, pos), 1u) << pos;
  EXPECT_EQ(CharacterStartAtOrBefore(CodePage::kUtf8, text, 9), 9u);
  // An offset beyond the end gives the length of the text, not the start of the last character.
  EXPECT_EQ(CharacterStartAtOrBefore(CodePage::kUtf8, text, 42), text.size());
}

// Stepping back finds the boundaries the walk from the start finds, for
// texts where what joins depends on more than two code points (flags,
// emoji sequences, conjuncts, Hangul syllables) and broken UTF-8.
TEST(Character, BoundariesFoundBackwardsAreThoseOfTheWalkFromTheStart) {
  // In the second text five flag letters stand in a row and pair from the left, so the fifth is
  // alone; looking at its neighbour would not tell. The escapes yield UTF-8 only when the
  // compiler's execution character set is UTF-8.
  const std::string texts[] = {
      "\u0416 \u0443 \u043A \u0416\u0443\u043A",
      "\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA\U0001F1E9x\U0001F1EA\U0001F1E9",
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 \u2764\uFE0F\U0001F44D\U0001F3FD",
      "\u0915\u094D\u0937\u093F \u0915\u094D\u200D\u0937",
      "\u1100\u1161\u11A8\uAC00\u11A8\u1100\u1100",
      "\u0600\u0661\u0662 e\u0301\u0302\u4E16\u754C\u0301",
      "\xE4\xB8\x80\x80\xC3\xF0\x9F\x98 \xC2\x85\u00E9\xCC\x81\r\n\t\u00E9",
  };
  for (const std::string& text : texts) {
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(CodePage::kUtf8, text, pos)) starts.push_back(pos);
    for (size_t pos = 0; pos < text.size(); ++pos) {
      // The last start not beyond pos: with starts 0, 8, 16 and pos 10, upper_bound finds 16 and
      // one back is 8. Stepping back is valid because 0 is in the list for each of these non-empty
      // texts.
      const size_t expected = *(std::upper_bound(starts.begin(), starts.end(), pos) - 1);
      EXPECT_EQ(CharacterStartAtOrBefore(CodePage::kUtf8, text, pos), expected) << text << " at " << pos;
    }
  }
}

}  // namespace
}  // namespace text
