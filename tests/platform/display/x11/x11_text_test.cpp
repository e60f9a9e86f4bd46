#include "internal/x11_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/code_page.h"

namespace {

using text::CodePage;

// Every case names its code page; the run's goes back to 850 afterwards.
class X11Text : public testing::Test {
 protected:
  void TearDown() override { text::SetRunCodePage(CodePage::kCp850); }
};

std::u32string Drawn(std::string_view bytes) {
  std::u32string out;
  for (size_t i = 0; i < bytes.size();) out.push_back(x11::NextDrawnCharacter(bytes, i));
  return out;
}

TEST_F(X11Text, CharactersDrawnPerCodePage) {
  struct Case {
    CodePage codePage;
    std::string bytes;
    std::u32string drawn;
  };
  const Case cases[] = {
      {CodePage::kCp850, "Gr\x81\xE1" "e", U"Grüße"},
      {CodePage::kCp850, "\x10\x7F\xF0", U"►⌂\u00AD"},
      // The same bytes as UTF-8 are broken sequences: one U+FFFD a byte.
      {CodePage::kUtf8, "Gr\x81\xE1" "e", U"Gr\uFFFD\uFFFDe"},
      {CodePage::kUtf8, "Grüße Ωμέγα Жук 世界 👍🏽", U"Grüße Ωμέγα Жук 世界 👍🏽"},
      // Control characters show as the code page's graphics in both.
      {CodePage::kUtf8, "\x10\x7F", U"►⌂"},
      {CodePage::kUtf8, "e\xCC\x81", U"e\u0301"},
      {CodePage::kUtf8, "\xE4\xB8", U"\uFFFD\uFFFD"},  // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    text::SetRunCodePage(c.codePage);
    EXPECT_EQ(Drawn(c.bytes), c.drawn);
  }
}

TEST_F(X11Text, TitlesInUtf8AndLatin1) {
  struct Case {
    CodePage codePage;
    std::string title;
    std::string utf8;
    std::string latin1;
  };
  const Case cases[] = {
      {CodePage::kCp850, "QUIPSY - Gr\x81\xE1" "e.txt", "QUIPSY - Grüße.txt",
       "QUIPSY - Gr\xFC\xDF" "e.txt"},
      {CodePage::kUtf8, "Grüße 世界", "Grüße 世界", "Gr\xFC\xDF" "e ??"},
      // Bytes that are not UTF-8 must not reach a property that says UTF-8.
      {CodePage::kUtf8, "a\xFF" "b", "a\xEF\xBF\xBD" "b", "a?b"},
      {CodePage::kUtf8, "😀", "😀", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    text::SetRunCodePage(c.codePage);
    EXPECT_EQ(x11::TitleUtf8(c.title), c.utf8);
    EXPECT_EQ(x11::TitleLatin1(c.title), c.latin1);
  }
}

// The drawn characters as text: "+" before a mark placed on the character
// before it, "E" after one drawn from an emoji font.
std::u32string Placed(std::string_view bytes) {
  std::vector<x11::DrawnCharacter> drawn;
  x11::AppendDrawnCharacters(bytes, drawn);
  std::u32string out;
  for (const x11::DrawnCharacter& d : drawn) {
    if (d.onPrevious) out += U'+';
    out += d.character;
    if (d.emoji) out += U'E';
  }
  return out;
}

TEST_F(X11Text, MarksSelectorsAndInvisibleCharacters) {
  struct Case {
    CodePage codePage;
    std::string bytes;
    std::u32string placed;
  };
  const Case cases[] = {
      {CodePage::kCp850, "a\xF0" "b\x82", U"a\u00ADbé"},
      {CodePage::kUtf8, "Grüße", U"Grüße"},
      // A base and its mark become the precomposed character where there is one.
      {CodePage::kUtf8, "e\u0301x A\u030A", U"éx Å"},
      {CodePage::kUtf8, "q\u0301", U"q+\u0301"},
      {CodePage::kUtf8, "\u0301a", U"\u0301a"},  // nothing to sit on
      {CodePage::kUtf8, "\u1EA0\u0302", U"\u1EAC"},  // Ạ + ̂ = Ậ
      // Wide pictographs are emoji; U+FE0F and U+FE0E choose.
      {CodePage::kUtf8, "😀 ❤\uFE0F 😀\uFE0E ©", U"😀E ❤E 😀 ©"},
      // Joiners show nothing; the soft hyphen shows as in code page 850.
      {CodePage::kUtf8, "a\u200Db\u2060c\u00AD", U"abc\u00AD"},
      {CodePage::kUtf8, "世界", U"世界"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    text::SetRunCodePage(c.codePage);
    EXPECT_EQ(Placed(c.bytes), c.placed);
  }
  EXPECT_FALSE(x11::PrefersEmojiFont(U'世'));
  EXPECT_FALSE(x11::PrefersEmojiFont(U'A'));
}

// A long text is converted a piece at a time; pieces of any size give the
// characters the whole text gives.
TEST_F(X11Text, PiecesOfATextDrawAsTheWhole) {
  struct Case {
    CodePage codePage;
    std::string bytes;
  };
  const Case cases[] = {
      {CodePage::kCp850, "a\xF0" "b\x82 Gr\x81\xE1" "e"},
      {CodePage::kUtf8, "e\u0301x A\u030A q\u0301\u0302 \u0301a 😀 ❤\uFE0F 😀\uFE0E a\u200Db 世界 👍🏽 🇩🇪"},
      {CodePage::kUtf8, "\u1EA0\u0302\u1EA0\u0302世界世界e\u0301e\u0301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    text::SetRunCodePage(c.codePage);
    const std::u32string whole = Placed(c.bytes);
    for (size_t least : {1, 2, 3, 5, 8}) {
      std::u32string pieces;
      for (size_t from = 0; from < c.bytes.size();) {
        const size_t to = x11::DrawnPieceEnd(c.bytes, from, least);
        ASSERT_GT(to, from);
        pieces += Placed(std::string_view(c.bytes).substr(from, to - from));
        from = to;
      }
      EXPECT_EQ(pieces, whole) << "pieces of at least " << least << " bytes";
    }
  }
}

}  // namespace
