#include "internal/justify_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/text_model.h"

namespace {

enum class Op { Left, Centre, Right };

// Runs an operation as the effect dispatcher does: Centre and Right get the
// text filled with spaces up to `width` in a buffer of exactly the size needed.
std::string Apply(Op op, const std::string& text, size_t width) {
  const size_t cap = op == Op::Left ? text.size() : std::max(width, text.size());
  std::vector<char> buf(cap + 1, '\0');
  std::memcpy(buf.data(), text.c_str(), text.size() + 1);
  if (op != Op::Left && text.size() < width) {
    std::memset(buf.data() + text.size(), ' ', width - text.size());
    buf[width] = '\0';
  }
  switch (op) {
    case Op::Left: JustifyLeft(buf.data()); break;
    case Op::Centre: JustifyCentre(buf.data()); break;
    case Op::Right: JustifyRight(buf.data()); break;
  }
  return std::string(buf.data());
}

TEST(JustifyEffectsTest, Examples) {
  struct Case {
    Op op;
    size_t width;
    std::string text;
    std::string expected;
  } cases[] = {
      {Op::Centre, 9, "abc", "   abc   "},
      {Op::Centre, 5, "ab", " ab  "},
      {Op::Centre, 7, "a b", "  a b  "},
      {Op::Centre, 5, "   ab", "  ab "},
      {Op::Centre, 0, "  ab   ", "  ab   "},
      {Op::Centre, 0, "ab  ", " ab "},
      {Op::Centre, 3, "\tab", "\tab"},
      {Op::Centre, 0, "\t\tab", "\tab "},
      {Op::Right, 9, "abc", "      abc"},
      {Op::Right, 0, "  ab   ", "     ab"},
      {Op::Left, 76, "   ab", "ab   "},
      {Op::Left, 76, "\tab", "ab "},
      {Op::Left, 76, "", ""},
      {Op::Centre, 4, "", "    "},
      {Op::Right, 4, "", "    "},
      {Op::Left, 0, "  \t ", "  \t "},
      {Op::Centre, 0, "  \t ", "  \t "},
      {Op::Right, 0, "  \t ", "    "},
      // Inner and kept white space keep their bytes; moved bytes become spaces.
      {Op::Left, 0, " \ta\tb\n", "a\tb\n  "},
      {Op::Right, 0, "\na\tb \t", "  \na\tb"},
      // Longer than the width: nothing is cut, only existing room is moved.
      {Op::Centre, 3, "abcdef  ", " abcdef "},
      {Op::Right, 3, "abcdef  ", "  abcdef"},
      {Op::Centre, 1, "x", "x"},
      {Op::Right, 0, "x", "x"},
      {Op::Left, 0, "x", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(c.op, c.text, c.width), c.expected)
        << "op " << static_cast<int>(c.op) << " width " << c.width << " [" << c.text << "]";
  }
}

// The balancing walk as a plain step-by-step loop, one shift per byte moved.
void CentreByWalk(char* text) {
  size_t len = std::strlen(text);
  if (len == 0) return;
  auto ws = [&](size_t i) { return IsSpace(static_cast<unsigned char>(text[i])); };
  size_t p = 0, e = len - 1;
  while (p < e) {
    if (ws(p) && ws(e)) {
      ++p, --e;
    } else if (ws(p)) {
      if (!ws(p + 1)) return;
      for (size_t i = p; i < e; ++i) text[i] = text[i + 1];
      text[e] = ' ';
      ++p, --e;
    } else {
      if (!ws(e)) return;
      if (e - 1 <= p || !ws(e - 1)) return;
      for (size_t i = e; i > p; --i) text[i] = text[i - 1];
      text[p] = ' ';
      ++p, --e;
    }
  }
}

// Every text of up to seven bytes over distinct white-space bytes and letters,
// so that which white-space bytes survive is checked too.
TEST(JustifyEffectsTest, CentreMatchesTheBalancingWalkOnAllShortTexts) {
  const char alphabet[] = {' ', '\t', '\n', '\v', 'a', 'b'};
  const size_t k = sizeof alphabet;
  for (size_t len = 0; len <= 7; ++len) {
    size_t total = 1;
    for (size_t i = 0; i < len; ++i) total *= k;
    for (size_t n = 0; n < total; ++n) {
      char fast[8] = {}, slow[8] = {};
      for (size_t i = 0, v = n; i < len; ++i, v /= k) fast[i] = slow[i] = alphabet[v % k];
      const std::string before(fast);
      JustifyCentre(fast);
      CentreByWalk(slow);
      ASSERT_STREQ(fast, slow) << "[" << before << "]";
    }
  }
}

TEST(JustifyEffectsTest, HugeWidthIsLinear) {
  const size_t width = 10000000;
  const std::string centred = Apply(Op::Centre, "abc", width);
  ASSERT_EQ(centred.size(), width);
  EXPECT_EQ(centred.find_first_not_of(' '), (width - 3) / 2);
  EXPECT_EQ(centred.substr((width - 3) / 2, 3), "abc");
  EXPECT_EQ(centred.find_last_not_of(' '), (width - 3) / 2 + 2);

  const std::string right = Apply(Op::Right, "abc", width);
  ASSERT_EQ(right.size(), width);
  EXPECT_EQ(right.find_first_not_of(' '), width - 3);

  // Surplus on the left, of tabs: every second tab is dropped, spaces follow.
  std::string tabs(width - 1, '\t');
  tabs += 'x';
  const std::string balanced = Apply(Op::Centre, tabs, 0);
  ASSERT_EQ(balanced.size(), width);
  const size_t lead = width / 2;
  EXPECT_EQ(balanced.find_first_not_of('\t'), lead);
  EXPECT_EQ(balanced[lead], 'x');
  EXPECT_EQ(balanced.find_first_not_of(' ', lead + 1), std::string::npos);

  const std::string left = Apply(Op::Left, tabs, 0);
  EXPECT_EQ(left[0], 'x');
  EXPECT_EQ(left.find_first_not_of(' ', 1), std::string::npos);
}

}  // namespace
