#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/look/text_lines.h"
#include "text/code_page.h"

namespace {

std::vector<std::string> Lines(const char* text, LONG width) {
  std::vector<std::string> lines;
  pmlook::BreakTextLines(text, static_cast<LONG>(std::strlen(text)), width, true,
                 [&](LONG start, LONG n) { lines.emplace_back(text + start, static_cast<size_t>(n)); });
  return lines;
}

// Lines fill display columns and are cut only between characters: a wide
// character counts two, a mark with its base none, a long word is cut
// before the character that would not fit.
TEST(BreakTextLines, FillsColumnsAndCutsBetweenCharacters) {
  struct Case {
    text::CodePage codePage;
    const char* text;
    LONG width;
    std::vector<std::string> lines;
  };
  using text::CodePage;
  const Case cases[] = {
      {CodePage::kCp850, "one two three", 7, {"one two", "three"}},
      {CodePage::kCp850, "abcdefgh", 3, {"abc", "def", "gh"}},
      {CodePage::kUtf8, "\xC3\xBC\xC3\xBC\xC3\xBC \xC3\xBC\xC3\xBC", 6, {"\xC3\xBC\xC3\xBC\xC3\xBC \xC3\xBC\xC3\xBC"}},
      {CodePage::kUtf8, "\xE4\xB8\x96\xE7\x95\x8C\xE4\xB8\x96\xE7\x95\x8C", 5,
       {"\xE4\xB8\x96\xE7\x95\x8C", "\xE4\xB8\x96\xE7\x95\x8C"}},
      {CodePage::kUtf8, "e\xCC\x81" "e\xCC\x81" "e\xCC\x81 x", 3, {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", "x"}},
      {CodePage::kUtf8, "\xE4\xB8\x96", 1, {"\xE4\xB8\x96"}},  // wider than the width: still whole
  };
  for (const Case& c : cases) {
    text::SetRunCodePage(c.codePage);
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
  }
  text::SetRunCodePage(CodePage::kCp850);
}

}  // namespace
