#include "text/character_scanner.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace text {
namespace {

bool IsControl(int32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Character starts as utf8proc alone gives them, one code point after the
// other: the break state starts afresh at each character, and a control
// character or a byte that is no UTF-8 stands alone.
std::vector<size_t> LibraryStarts(std::string_view text) {
  std::vector<size_t> starts;
  const auto decode = [&](size_t pos, int32_t& c) {
    utf8proc_int32_t code_point = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                                static_cast<utf8proc_ssize_t>(text.size() - pos), &code_point);
    c = n > 0 ? code_point : -1;
    return n > 0 ? static_cast<size_t>(n) : size_t{1};
  };
  for (size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    int32_t previous;
    pos += decode(pos, previous);
    if (previous < 0 || IsControl(previous)) continue;
    utf8proc_int32_t state = 0;
    while (pos < text.size()) {
      int32_t next;
      const size_t n = decode(pos, next);
      if (next < 0 || IsControl(next) || utf8proc_grapheme_break_stateful(previous, next, &state)) break;
      previous = next;
      pos += n;
    }
  }
  return starts;
}

std::vector<size_t> ScannerStarts(std::string_view text) {
  std::vector<size_t> starts;
  CharacterScanner scan(text);
  while (scan.Next()) starts.push_back(scan.Start());
  return starts;
}

// A few code points of every grapheme break class, and bytes that are no UTF-8.
std::vector<std::string> Pieces() {
  std::vector<std::string> pieces = {"a", " ", "\r", "\n", "\t", "\x7F", "\x80", "\xC3", "\xE4\xB8", "\xFF"};
  std::vector<int> taken(32, 0);
  for (int32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const int bound = utf8proc_get_property(c)->boundclass;
    // The first few of each class and then every 4096th, so wide ranges show up in several places.
    if (taken[static_cast<size_t>(bound)] < 4 || c % 4096 == 0) {
      ++taken[static_cast<size_t>(bound)];
      std::string utf8;
      AppendUtf8(utf8, static_cast<char32_t>(c));
      pieces.push_back(utf8);
    }
  }
  // Ones that matter for the rules: ZWJ, a Prepend, an emoji, a skin tone,
  // a flag's letters, Devanagari consonant and virama, Hangul L V T and LV.
  for (const char* s : {"\xE2\x80\x8D", "\xD8\x80", "\xF0\x9F\x91\x8D", "\xF0\x9F\x8F\xBD", "\xF0\x9F\x87\xA9",
                        "\xE0\xA4\x95", "\xE0\xA5\x8D", "\xE1\x84\x80", "\xE1\x85\xA1", "\xE1\x86\xA8", "\xEA\xB0\x80",
                        "\xCC\x81", "\xC2\xAD"}) {
    for (int i = 0; i < 8; ++i) pieces.emplace_back(s);
  }
  return pieces;
}

// The scanner's shortcuts (ASCII runs, class Other next to Other, ASCII
// after a code point that is no Prepend) give the library's own boundaries.
TEST(CharacterScanner, FindsTheBoundariesUtf8procFinds) {
  const std::vector<std::string> pieces = Pieces();
  std::mt19937 random(20261225);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 12);
  for (int round = 0; round < 30000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    ASSERT_EQ(ScannerStarts(text), LibraryStarts(text)) << "round " << round;
  }
}

TEST(CharacterScanner, KeepsTheFirstCodePointAndItsClasses) {
  CharacterScanner scan("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xE3\x80\x80x\xFF");
  ASSERT_TRUE(scan.Next());
  EXPECT_EQ(scan.First(), U'\U0001F44D');
  EXPECT_EQ(scan.Size(), 8u);
  ASSERT_TRUE(scan.Next());
  EXPECT_TRUE(scan.IsSpace());  // U+3000
  ASSERT_TRUE(scan.Next());
  EXPECT_TRUE(scan.IsLetter());
  ASSERT_TRUE(scan.Next());
  EXPECT_TRUE(scan.Invalid());
  EXPECT_EQ(scan.First(), U'\uFFFD');
  EXPECT_FALSE(scan.Next());
}

}  // namespace
}  // namespace text
