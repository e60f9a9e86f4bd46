// The multi-line text model: display lines with and without wrapping, the
// cursor positions a line allows, columns with tabs, search, UTF-8 by
// character and column, and edits that lay out only the lines around them.
#include "internal/mle_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/code_page.h"

using namespace pmcontrols;

namespace {

MleText Make(const char* s, LONG wrap, LONG tab = 8) {
  MleText t;
  EXPECT_TRUE(t.Assign(s, static_cast<LONG>(std::strlen(s))));
  MleText::Metrics m;
  m.wrapWidth = wrap;
  m.tabWidth = tab;
  EXPECT_TRUE(t.Format(m));
  return t;
}

std::vector<LONG> Starts(const MleText& t) {
  std::vector<LONG> v;
  for (LONG l = 0; l < t.LineCount(); ++l) v.push_back(t.LineStart(l));
  return v;
}

struct LinesCase {
  const char* text;
  LONG wrap;
  std::vector<LONG> starts;
};

TEST(MleText, DisplayLines) {
  const LinesCase cases[] = {
      {"", 0, {0}},
      {"ab\ncd", 0, {0, 3}},
      {"ab\ncd\n", 0, {0, 3, 6}},        // a final line end opens an empty line
      {"\n\n", 0, {0, 1, 2}},
      {"aaa bbb ccc", 5, {0, 4, 8}},     // breaks after the blank that fits
      {"aaa bbb ccc", 0, {0}},           // no wrapping: one line
      {"abcdefgh", 3, {0, 3, 6}},        // a word wider than the line is cut
      {"ab    cd", 4, {0, 6}},           // blanks hang at the end of a line
      {"aaaa bb\ncc dd ee", 5, {0, 5, 8, 14}},
  };
  for (const auto& c : cases) {
    MleText t = Make(c.text, c.wrap);
    EXPECT_EQ(Starts(t), c.starts) << '"' << c.text << "\" wrap " << c.wrap;
  }
}

TEST(MleText, CursorPositionsAndColumns) {
  MleText t = Make("aaa bbb\ncc", 5);  // lines "aaa " "bbb\n" "cc"
  ASSERT_EQ(t.LineCount(), 3);
  EXPECT_EQ(t.LineFromChar(4), 1);     // the wrap point belongs to the next line
  EXPECT_EQ(t.LineCursorEnd(0), 3);    // before the first byte of the next line
  EXPECT_EQ(t.LineCursorEnd(1), 7);    // before the LF
  EXPECT_EQ(t.LineCursorEnd(2), 10);   // the last line ends at the text's end
  EXPECT_EQ(t.LineFromChar(99), 2);
  EXPECT_EQ(t.LineFromChar(-1), -1);
  EXPECT_EQ(t.LineStart(3), -1);
  EXPECT_EQ(t.CharAtX(1, 2), 6);
  EXPECT_EQ(t.CharAtX(1, 50), 7);

  MleText tabs = Make("a\tb\t\tc", 0, 4);
  EXPECT_EQ(tabs.XOfChar(2), 4);   // after "a\t"
  EXPECT_EQ(tabs.XOfChar(5), 12);  // two tabs from column 5
  EXPECT_EQ(tabs.CharAtX(0, 4), 2);
}

// In UTF-8 lines break between characters by their display columns, and
// every place found is a character boundary.
TEST(MleText, Utf8LinesAndPlacesByCharacter) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  const LinesCase cases[] = {
      {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 4, {0, 7}},            // "ééé " fits 4 columns
      {"\xE4\xB8\x96\xE4\xB8\x96\xE4\xB8\x96", 5, {0, 6}},                // 世世 | 世
      {"\xE4\xB8\x96\xE4\xB8\x96", 1, {0, 3}},                            // wider than the line: one a line
      {"ae\xCC\x81" "e\xCC\x81" "e\xCC\x81", 2, {0, 4}},                 // an accent stays with its letter
      {"a \xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, {0, 2}},
  };
  for (const auto& c : cases) {
    MleText t = Make(c.text, c.wrap);
    EXPECT_EQ(Starts(t), c.starts) << '"' << c.text << "\" wrap " << c.wrap;
  }
  MleText t = Make("a\xE4\xB8\x96" "e\xCC\x81" "\xF0\x9F\x98\x80", 0);
  EXPECT_EQ(t.XOfChar(4), 3);
  EXPECT_EQ(t.XOfChar(7), 4);
  EXPECT_EQ(t.CharAtX(0, 1), 1);  // the left half of 世
  EXPECT_EQ(t.CharAtX(0, 2), 4);  // its right half
  EXPECT_EQ(t.CharacterStart(5), 4);
  EXPECT_EQ(t.NextCharacter(4), 7);
  EXPECT_EQ(t.PreviousCharacter(11), 7);
  EXPECT_EQ(t.LineWidth(0), 6);
  EXPECT_EQ(t.Find("e", 1, 0, -1, true), -1) << "the e is part of e + accent";
  text::SetRunCodePage(text::CodePage::kCp850);
}

// After any edit the lines, and x and hit-tests along them, are those a
// layout of the whole new text gives: random replacements in texts of words,
// blanks, line ends and wide and combining characters, with and without
// wrapping, in both code pages; also in long lines (thousands of bytes,
// where places along the line are remembered and an edit is measured
// where it happens) with few line ends and tabs.
TEST(MleText, EditsLayOutAsAWholeLayoutWould) {
  const char* pieces[] = {"a", "bb", "ccc ", " ", "\xC3\xA9", "\xE4\xB8\x96", "\xCC\x81",
                          "\xF0\x9F\x98\x80", "wordword", "  ", "\n", "\t"};
  const size_t common = std::size(pieces) - 2;  // all but the line end and the tab
  struct Config {
    LONG wrap;
    int pieces;      // in the first text
    unsigned rare;   // one piece in `rare` may be a line end or a tab
  };
  const Config configs[] = {{0, 60, 1}, {1, 60, 1}, {3, 60, 1}, {7, 60, 1}, {12, 60, 1}, {0, 3000, 300}, {40, 3000, 300}};
  for (text::CodePage code_page : {text::CodePage::kCp850, text::CodePage::kUtf8}) {
    text::SetRunCodePage(code_page);
    for (const Config& config : configs) {
      SCOPED_TRACE(testing::Message() << "wrap " << config.wrap << ", " << config.pieces << " pieces");
      std::mt19937 random(static_cast<unsigned>(config.wrap * 31 + config.pieces) + static_cast<unsigned>(code_page));
      auto piece = [&]() {
        const bool any = random() % config.rare == 0;
        return std::string(pieces[random() % (any ? std::size(pieces) : common)]);
      };
      std::string initial;
      for (int i = 0; i < config.pieces; ++i) initial += piece();
      MleText edited = Make(initial.c_str(), config.wrap, 4);
      for (int step = 0; step < 150; ++step) {
        const LONG len = edited.Length();
        const LONG pos = static_cast<LONG>(random() % static_cast<unsigned>(len + 1));
        const LONG remove = static_cast<LONG>(random() % 6);
        std::string insert;
        for (unsigned k = random() % 3; k > 0; --k) insert += piece();
        SCOPED_TRACE(testing::Message() << "cp " << static_cast<int>(code_page) << " step " << step << " pos " << pos << " remove " << remove << " insert \"" << insert << "\" around \"" << std::string(edited.Data(), static_cast<size_t>(edited.Length())).substr(static_cast<size_t>(std::max<LONG>(pos - 8, 0)), 20) << "\"");
        ASSERT_TRUE(edited.Replace(pos, remove, insert.data(), static_cast<LONG>(insert.size())));
        const std::string now(edited.Data(), static_cast<size_t>(edited.Length()));
        MleText whole = Make(now.c_str(), config.wrap, 4);
        ASSERT_EQ(Starts(edited), Starts(whole)) << "step " << step;
        for (LONG l = 0; l < whole.LineCount(); ++l) ASSERT_EQ(edited.LineWidth(l), whole.LineWidth(l)) << l;
        ASSERT_EQ(edited.WidestLine(), whole.WidestLine());
        for (int probe = 0; probe < 4; ++probe) {
          const LONG at = whole.CharacterStart(static_cast<LONG>(random() % static_cast<unsigned>(whole.Length() + 1)));
          ASSERT_EQ(edited.CharacterStart(at), at);
          ASSERT_EQ(edited.XOfChar(at), whole.XOfChar(at)) << "step " << step << " at " << at;
          const LONG line = whole.LineFromChar(at);
          const LONG x = static_cast<LONG>(random() % static_cast<unsigned>(whole.LineWidth(line) + 3));
          ASSERT_EQ(edited.CharAtX(line, x), whole.CharAtX(line, x)) << "step " << step << " x " << x;
        }
      }
    }
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

TEST(MleText, FindHonoursCaseAndStop) {
  MleText t = Make("One two ONE two", 0);
  EXPECT_EQ(t.Find("one", 3, 0, -1, true), -1);
  EXPECT_EQ(t.Find("One", 3, 0, -1, true), 0);
  EXPECT_EQ(t.Find("one", 3, 1, -1, false), 8);
  EXPECT_EQ(t.Find("one", 3, 1, 10, false), -1);  // the match would end past the stop
  EXPECT_EQ(t.Find("", 0, 0, -1, false), -1);
  EXPECT_EQ(t.WordStart(10), 8);
  EXPECT_EQ(t.WordEnd(9), 11);
}

TEST(MleText, ReplaceClampsAndKeepsBytes) {
  MleText t;
  const char bytes[] = {'a', '\0', '\x9C', 'b'};
  ASSERT_TRUE(t.Assign(bytes, 4));
  ASSERT_TRUE(t.Replace(99, 5, "z", 1));  // past the end: appended
  ASSERT_TRUE(t.Replace(-3, 1, nullptr, 0));
  ASSERT_EQ(t.Length(), 4);
  EXPECT_EQ(std::string(t.Data(), 4), std::string("\0\x9C" "bz", 4));
}

}  // namespace
