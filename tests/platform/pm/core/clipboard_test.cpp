// Clipboard text through the API: read into a buffer too short for it, the
// start of the text comes in whole characters of the run's code page.
#include <string>

#include "support/pm_fixture.h"
#include "text/code_page.h"

namespace {

class MemoryClipboard : public display::DisplayDriver {
 public:
  bool GetClipboardText(std::string& utf8) override {
    utf8 = text;
    return true;
  }
  bool SetClipboardText(std::string_view utf8) override {
    text = utf8;
    return true;
  }

 private:
  std::string text;
};

class ClipboardTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &clipboard; }
  void TearDown() override {
    text::SetRunCodePage(text::CodePage::kCp850);
    PmTest::TearDown();
  }
  MemoryClipboard clipboard;
};

TEST_F(ClipboardTest, ShortBufferGetsWholeCharacters) {
  struct Case {
    text::CodePage codePage;
    const char* text;
    LONG buffer;
    const char* expected;
  };
  const Case cases[] = {
      {text::CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F" "e", 4, "Gr"},            // inside ü
      {text::CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F" "e", 5, "Gr\xC3\xBC"},
      {text::CodePage::kUtf8, "\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},  // inside the second €
      {text::CodePage::kUtf8, "\xF0\x9F\x98\x80!", 2, ""},                     // inside an emoji
      {text::CodePage::kUtf8, "ne\xCC\x81" "e", 3, "n"},                       // e and its accent stay together
      {text::CodePage::kUtf8, "ne\xCC\x81" "e", 5, "ne\xCC\x81"},
      {text::CodePage::kCp850, "Gr\x81\xE1" "e", 4, "Gr\x81"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text::SetRunCodePage(c.codePage);
    ASSERT_TRUE(WinSetClipbrdText(hab, c.text));
    char buffer[16];
    EXPECT_EQ(WinQueryClipbrdText(hab, c.buffer, buffer), static_cast<LONG>(std::string(c.text).size()));
    EXPECT_STREQ(buffer, c.expected);
  }
}

}  // namespace
