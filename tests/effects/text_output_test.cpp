/*
 * Compares TextOutput::AppendEachByte with a plain byte-by-byte expansion of the same input, at
 * bounds that leave room to spare, fit exactly, miss by one byte and miss by far.
 */
#include "internal/text_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 'a' becomes three bytes, 'b' fifteen, 'c' nothing; every other byte stays.
ByteTable TestTable() {
  ByteTable table{};
  for (int b = 0; b < 256; ++b) {
    table[static_cast<size_t>(b)].bytes[0] = static_cast<char>(b);
    table[static_cast<size_t>(b)].size = 1;
  }
  table['a'] = {{'x', 'y', 'z'}, 3};
  table['b'] = {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E'}, 15};
  table['c'].size = 0;
  return table;
}

std::string Expected(const std::string& input) {
  std::string out;
  for (char c : input) {
    if (c == 'a') {
      out += "xyz";
    } else if (c == 'b') {
      out += "0123456789ABCDE";
    } else if (c != 'c') {
      out += c;
    }
  }
  return out;
}

TEST(TextOutputTest, AppendEachByteMatchesTheTableAcrossChunksAndAtTheBound) {
  std::string input;
  for (int i = 0; i < 10000; ++i) input += "abc\xC3\xBC-"[i % 6];
  const std::string expected = Expected(input);
  // The input expands to 35005 bytes, 21 for each full run of six, and the '<' adds one. So
  // expected.size() + 1 is just enough, while expected.size() is one short and Finish must return
  // null.
  for (size_t bound : {expected.size() + 100000, expected.size() + 1, expected.size(), size_t{20}}) {
    TextOutput out(bound);
    out.Append("<");
    out.AppendEachByte(input, TestTable());
    const char* result = out.Finish();
    if (1 + expected.size() <= bound) {
      ASSERT_NE(result, nullptr) << bound;
      EXPECT_EQ(std::string(result), "<" + expected) << bound;
    } else {
      EXPECT_EQ(result, nullptr) << bound;
      EXPECT_TRUE(out.TooLong()) << bound;
    }
  }
}

}  // namespace
