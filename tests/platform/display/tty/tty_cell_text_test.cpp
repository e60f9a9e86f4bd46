#include "internal/tty_cell_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "text/cp850.h"

namespace {

using tty::CellText;

// The terminal's character set is the C library's LC_CTYPE; each test sets
// the one it needs and puts C back.
class TtyCellText : public testing::Test {
 protected:
  bool UseLocale(const char* name) { return std::setlocale(LC_CTYPE, name) != nullptr; }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(TtyCellText, Utf8TerminalShowsCharactersWithTheirMarks) {
  ASSERT_TRUE(UseLocale("C.UTF-8"));
  struct Case {
    std::u32string character;
    int columns;
    std::wstring sent;
  };
  const Case cases[] = {
      {U"a", 1, L"a"},
      {U"", 1, L" "},
      {U"e\u0301", 1, L"e\u0301"},
      {U"世", 2, L"世"},
      {U"😀", 2, L"😀"},
      // Joined emoji, skin tones and selectors: the first alone, as wide as the cell says.
      {U"👍🏽", 2, L"👍"},
      {U"👨\u200D👩\u200D👧", 2, L"👨"},
      {U"❤\uFE0F", 1, L"❤"},
      // A width the terminal disagrees with, or no character at all: '?'.
      {U"世", 1, L"?"},
      {U"a", 2, L"?"},
      {U"\U000E0001", 1, L"?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<uint32_t>(c.character.empty() ? 0 : c.character[0]));
    EXPECT_EQ(CellText(c.character, c.columns, 5), c.sent);
  }
  // No more code points than setcchar takes.
  EXPECT_EQ(CellText(U"a\u0301\u0302\u0303\u0304\u0305", 1, 3), L"a\u0301\u0302");
}

TEST_F(TtyCellText, EveryCodePage850GlyphShowsOnAUtf8Terminal) {
  ASSERT_TRUE(UseLocale("C.UTF-8"));
  for (int b = 0; b < 256; ++b) {
    char32_t glyph = text::Cp850GlyphToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(CellText(std::u32string(1, glyph), 1, 5), std::wstring(1, static_cast<wchar_t>(glyph)))
        << "byte " << b;
  }
  // The look's marks go as they are where the terminal has them.
  EXPECT_EQ(tty::LineGraphicOf(U'■'), tty::LineGraphic::kNone);
  EXPECT_EQ(tty::LineGraphicOf(U'»'), tty::LineGraphic::kNone);
}

TEST_F(TtyCellText, TerminalsWithoutUtf8ShowWhatTheirCharacterSetHas) {
  ASSERT_TRUE(UseLocale("C"));
  EXPECT_EQ(CellText(U"a", 1, 5), L"a");
  EXPECT_EQ(CellText(U"é", 1, 5), L"?");
  EXPECT_EQ(CellText(U"世", 2, 5), L"?");
  EXPECT_EQ(tty::LineGraphicOf(U'╔'), tty::LineGraphic::kUpperLeft);
  EXPECT_EQ(tty::LineGraphicOf(U'─'), tty::LineGraphic::kHorizontal);
  EXPECT_EQ(tty::LineGraphicOf(U'▓'), tty::LineGraphic::kShade);
  EXPECT_EQ(tty::LineGraphicOf(U'a'), tty::LineGraphic::kNone);
  // The look's marks too, where the character set lacks them.
  EXPECT_EQ(tty::LineGraphicOf(U'■'), tty::LineGraphic::kSquare);
  EXPECT_EQ(tty::LineGraphicOf(U'»'), tty::LineGraphic::kPointer);
}

}  // namespace
