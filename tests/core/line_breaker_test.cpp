#include "core/line_breaker.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Written(const std::string& text, int wordwrap, uint32_t length, const char* prefix,
                    LineEnd line_end = LineEnd::kCrLf) {
  std::ostringstream out;
  WriteTaglineLines(out, text::CodePage::kCp850, text.data(), text.size(), wordwrap, length, prefix, line_end);
  return out.str();
}

std::string CrLfToLf(const std::string& bytes) {
  std::string lf;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    lf += bytes[i];
  }
  return lf;
}

TEST(LineBreakerTest, WrittenBytes) {
  using std::string_literals::operator""s;
  const std::string long_text(5000, 'x');
  struct Case {
    std::string text;
    int wordwrap;
    uint32_t length;
    const char* prefix;
    std::string bytes;
  } cases[] = {
      {"hello world foo", 1, 10, nullptr, "hello \r\nworld foo\r\n"},
      {"abcdefghijklmnop qr", 1, 10, nullptr, "abcdefghijklmnop \r\nqr\r\n"},
      {"abcde fghij", 1, 10, nullptr, "abcde \r\nfghij\r\n"},
      {"0123456789 abc", 1, 10, nullptr, "0123456789 \r\nabc\r\n"},
      {"ab cd ef g", 1, 10, nullptr, "ab cd ef g\r\n"},
      {"ab cd  ef", 1, 0, nullptr, "ab \r\ncd  \r\nef\r\n"},
      {"  ab cd", 1, 0, nullptr, "  \r\nab \r\ncd\r\n"},
      {long_text + " " + long_text, 1, 4294967295u, nullptr, long_text + " " + long_text + "\r\n"},
      {"hello world foo", 1, 10, "> ", "> hello \r\n> world foo\r\n"},
      {"hello world foo", 0, 10, "> ", "> hello world foo\r\n"},
      {"hello world foo", -1, 10, nullptr, "hello \r\nworld foo\r\n"},
      {"", 1, 10, "> ", ""},
      {"", 0, 10, "> ", "> \r\n"},
      {"", 0, 10, nullptr, "\r\n"},
      // A run of white space at the break stays on the line, whatever its kind.
      {"0123456789 \t\v\f\r abc", 1, 10, nullptr, "0123456789 \t\v\f\r \r\nabc\r\n"},
      {"abc\tdef\vghi\fjkl", 1, 4, nullptr, "abc\t\r\ndef\v\r\nghi\f\r\njkl\r\n"},
      // LF is white space and goes out as CR LF; a lone CR goes out unchanged.
      {"hello\nworld", 1, 5, nullptr, "hello\r\n\r\nworld\r\n"},
      {"a\nb\rc", 0, 76, nullptr, "a\r\nb\rc\r\n"},
      {"a b", 0, 1, "\n", "\r\na b\r\n"},
      // Bytes 0x80..0xFF are never white space.
      {"\xa0\xa0\xa0\xff\xa0 z", 1, 3, nullptr, "\xa0\xa0\xa0\xff\xa0 \r\nz\r\n"},
      {"abc   ", 1, 2, nullptr, "abc   \r\n"},
      {"ab    cd", 1, 3, nullptr, "ab    \r\ncd\r\n"},
      {"a bcdefgh ij", 1, 5, nullptr, "a \r\nbcdefgh \r\nij\r\n"},
      {"\0a \0b"s, 1, 2, nullptr, "\0a \r\n\0b\r\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text [" << c.text.substr(0, 40) << "] wordwrap " << c.wordwrap
                                    << " length " << c.length);
    EXPECT_EQ(Written(c.text, c.wordwrap, c.length, c.prefix), c.bytes);
    // The same lines with LF ends, and every byte of the text as it is.
    EXPECT_EQ(Written(c.text, c.wordwrap, c.length, c.prefix, LineEnd::kLf), CrLfToLf(c.bytes));
  }
  EXPECT_EQ(Written("a\nb\rc", 0, 76, "\n", LineEnd::kLf), "\na\nb\rc\n");
}

// Records what had been written at each flush.
class FlushLog : public std::stringbuf {
 public:
  std::vector<std::string> atFlush;

 protected:
  int sync() override {
    atFlush.push_back(str());
    return 0;
  }
};

TEST(LineBreakerTest, EachLineIsFlushedWhenItEnds) {
  FlushLog log;
  std::ostream out(&log);
  WriteTaglineLines(out, text::CodePage::kCp850, "hello world foo", 15, 1, 10, "> ", LineEnd::kCrLf);
  EXPECT_EQ(log.atFlush, (std::vector<std::string>{"> hello \r\n", "> hello \r\n> world foo\r\n"}));
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

TEST(LineBreakerTest, RandomTextsSplitIntoLinesThatJoinBack) {
  std::mt19937 rng(4242);
  const char alphabet[] = {'a', 'b', 'c', ' ', ' ', '\t', '\n', '\r', '\v', '\f', '\xe9'};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    size_t n = rng() % 80;
    for (size_t i = 0; i < n; ++i) text += alphabet[rng() % sizeof alphabet];
    uint32_t length = rng() % 4 == 0 ? 4294967295u : rng() % 14;
    SCOPED_TRACE(testing::Message() << "round " << round << " length " << length);

    std::vector<std::string> lines;
    for (size_t done = 0; done < text.size();) {
      size_t k = WrappedLineLength(text::CodePage::kCp850, text.data() + done, text.size() - done, length);
      ASSERT_GE(k, 1u);
      ASSERT_LE(k, text.size() - done);
      lines.push_back(text.substr(done, k));
      done += k;
    }
    std::string joined, expected_bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      joined += line;
      std::string body = line;
      size_t end = body.size();
      while (end > 0 && IsWhite(body[end - 1])) --end;
      body.resize(end);
      bool one_word = true;
      for (char c : body) one_word = one_word && !IsWhite(c);
      EXPECT_TRUE(body.size() <= length || one_word) << "[" << line << "]";
      // A line ends with all of its white space: the next one starts a word.
      if (i + 1 < lines.size()) {
        EXPECT_FALSE(IsWhite(lines[i + 1][0])) << "[" << line << "][" << lines[i + 1] << "]";
      }
      expected_bytes += "* ";
      for (char c : line) expected_bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
      expected_bytes += "\r\n";
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(Written(text, 1, length, "* "), expected_bytes);
  }
}

// UTF-8: widths in display columns, breaks only at the six white-space
// bytes, never inside a character.
TEST(LineBreakerTest, Utf8CountsDisplayColumns) {
  struct Case {
    std::string text;
    uint32_t length;
    std::string bytes;
  } cases[] = {
      // CJK without spaces is one word longer than the line.
      {"\u4e16\u754c\u4f60\u597d\u670b\u53cb", 6, "\u4e16\u754c\u4f60\u597d\u670b\u53cb\r\n"},
      {"\u4e16\u754c \u4f60\u597d", 4, "\u4e16\u754c \r\n\u4f60\u597d\r\n"},
      // A wide character that would pass the width starts the next line.
      {"a \u4e16\u754c", 3, "a \r\n\u4e16\u754c\r\n"},
      {"ab\u4e16 c", 3, "ab\u4e16 \r\nc\r\n"},
      // Combining marks take no column and stay with their letter.
      {"e\u0301e\u0301e\u0301 x", 3, "e\u0301e\u0301e\u0301 \r\nx\r\n"},
      {"ab e\u0301\u0301", 3, "ab \r\ne\u0301\u0301\r\n"},
      // A no-break space does not break.
      {"ab\u00a0cd ef", 4, "ab\u00a0cd \r\nef\r\n"},
      // Emoji with a skin tone: two columns each.
      {"\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD x", 4, "\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD \r\nx\r\n"},
      {"\u00fc\u00fc\u00fc\u00fc\u00fc \u00fc", 5, "\u00fc\u00fc\u00fc\u00fc\u00fc \r\n\u00fc\r\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    WriteTaglineLines(out, text::CodePage::kUtf8, c.text.data(), c.text.size(), 1, c.length, nullptr, LineEnd::kCrLf);
    EXPECT_EQ(out.str(), c.bytes) << "[" << c.text << "] at " << c.length;
  }
}

// For ASCII both code pages break at the same places.
TEST(LineBreakerTest, AsciiBreaksAlikeInBothCodePages) {
  std::mt19937 rng(77);
  const char alphabet[] = {'a', 'b', 'c', ' ', ' ', '\t', '\n', '\r', '\v', '\f', '\x01', '~'};
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    const size_t n = rng() % 60;
    for (size_t i = 0; i < n; ++i) text += alphabet[rng() % sizeof alphabet];
    const uint32_t length = rng() % 4 == 0 ? 4294967295u : rng() % 14;
    for (size_t done = 0; done < text.size();) {
      const size_t k = WrappedLineLength(text::CodePage::kCp850, text.data() + done, text.size() - done, length);
      ASSERT_EQ(WrappedLineLength(text::CodePage::kUtf8, text.data() + done, text.size() - done, length), k)
          << "[" << text << "] from " << done << " at " << length;
      done += k;
    }
  }
}

}  // namespace
