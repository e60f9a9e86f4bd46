// The multi-line text model: display lines with and without wrapping, the
// cursor positions a line allows, columns with tabs, and search.
#include "platform/pm/controls/mle_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

MleText Make(const char* s, LONG wrap, LONG tab = 8) {
  MleText t;
  EXPECT_TRUE(t.Assign(s, static_cast<LONG>(std::strlen(s))));
  MleText::Metrics m;
  m.wrap_width = wrap;
  m.tab_width = tab;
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
