#include <gtest/gtest.h>

#include <string>

#include "internal/cell_primitives.h"
#include "text/code_page.h"

namespace {

// A label shows without its marks, knows where its mnemonic letter stands
// and how many columns it takes; a prefix of a text is read no further.
TEST(ShownLabel, DropsMarksAndFindsTheMnemonic) {
  struct Case {
    text::CodePage codePage;
    const char* raw;
    LONG prefix;  // -1: the whole text
    const char* shown;
    long mnemonic;
    LONG columns;
  };
  using text::CodePage;
  const Case cases[] = {
      {CodePage::kCp850, "~Write and exit", -1, "Write and exit", 0, 14},
      {CodePage::kCp850, "To ~stdout", -1, "To stdout", 3, 9},
      {CodePage::kCp850, "a~~b", -1, "a~b", -1, 3},
      {CodePage::kCp850, "trailing~", -1, "trailing", -1, 8},
      {CodePage::kCp850, "~Open file", 3, "Op", 0, 2},
      {CodePage::kCp850, "Op~en", 2, "Op", -1, 2},
      {CodePage::kUtf8, "~\xC3\xA9t\xC3\xA9", -1, "\xC3\xA9t\xC3\xA9", 0, 3},
      {CodePage::kUtf8, "\xE4\xB8\x96~\xE7\x95\x8C", -1, "\xE4\xB8\x96\xE7\x95\x8C", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    text::SetRunCodePage(c.codePage);
    const pmlook::ShownLabel label = c.prefix < 0 ? pmlook::ShownLabel(c.raw) : pmlook::ShownLabel(c.raw, c.prefix);
    EXPECT_EQ(std::string(label.text, static_cast<size_t>(label.length)), c.shown);
    EXPECT_EQ(label.mnemonic, c.mnemonic);
    EXPECT_EQ(label.columns, c.columns);
  }
  text::SetRunCodePage(CodePage::kCp850);
}

// A text longer than the buffer keeps whole characters only, and a mnemonic
// past what it keeps is none.
TEST(ShownLabel, LongTextKeepsWholeCharacters) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  std::string raw;
  for (int i = 0; i < 300; ++i) raw += "\xC3\xA9";  // é, two bytes each
  raw += "~x";
  for (const bool prefix : {false, true}) {
    SCOPED_TRACE(prefix ? "prefix" : "whole");
    const pmlook::ShownLabel label =
        prefix ? pmlook::ShownLabel(raw.c_str(), static_cast<LONG>(raw.size())) : pmlook::ShownLabel(raw.c_str());
    EXPECT_LT(label.length, static_cast<LONG>(sizeof label.text));
    EXPECT_EQ(label.length % 2, 0) << "half a character kept";
    EXPECT_EQ(label.columns, label.length / 2);
    EXPECT_EQ(label.mnemonic, -1);
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

}  // namespace
