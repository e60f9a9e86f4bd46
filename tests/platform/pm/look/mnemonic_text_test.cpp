#include "platform/pm/look/mnemonic_text.h"

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace {

// A mnemonic may be any character and matches the typed one ignoring case,
// in either code page (the typed character as WM_CHAR carries it).
TEST(MnemonicText, AnyCharacterMatchesIgnoringCase) {
  struct Case {
    text::CodePage codePage;
    const char* label;
    ULONG typed;
    bool matches;
  };
  using text::CodePage;
  const Case cases[] = {
      {CodePage::kCp850, "~Write", 'w', true},
      {CodePage::kCp850, "~Write", 'W', true},
      {CodePage::kCp850, "~Write", 'r', false},
      {CodePage::kCp850, "~~x", 'x', false},  // a doubled tilde marks nothing
      {CodePage::kCp850, "\x9A~\x82t\x82", 0x90, true},  // Ü~été: é typed as É
      {CodePage::kCp850, "no mark", 'n', false},
      {CodePage::kUtf8, "~\xC3\xA9t\xC3\xA9", 0xC9, true},         // ~été, É typed
      {CodePage::kUtf8, "~\xCE\xB4\xCE\xB5\xCE\xBB\xCF\x84\xCE\xB1", 0x394, true},  // ~δέλτα, Δ typed
      {CodePage::kUtf8, "~\xD0\x96", 0x436, true},                 // ~Ж, ж typed
      {CodePage::kUtf8, "~\xE4\xB8\x96\xE7\x95\x8C", 0x4E16, true},  // ~世界
      {CodePage::kUtf8, "~\xE4\xB8\x96", 0x754C, false},
  };
  for (const Case& c : cases) {
    text::SetRunCodePage(c.codePage);
    EXPECT_EQ(pmlook::MnemonicMatches(c.label, c.typed), c.matches) << c.label << " " << c.typed;
  }
  text::SetRunCodePage(CodePage::kCp850);
}

}  // namespace
