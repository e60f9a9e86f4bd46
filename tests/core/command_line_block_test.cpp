/*
 * Tests BuildCommandLineBlock mainly by round trip: arguments are packed into one block,
 * SplitCommandLine takes it apart, and the result must equal the input. The block's exact bytes
 * are checked only for a few plain cases, so the quoting style elsewhere is free as long as it
 * splits back the same.
 */
#include "core/command_line_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/command_line_split.h"

namespace {

using Args = std::vector<std::string>;

// Blocks `args` and splits the block back.
Args RoundTrip(const Args& args, std::string* block_text = nullptr) {
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  // Ends the array with a null pointer as main's argv does; argc below does not count it.
  argv.push_back(nullptr);
  CommandLineBlock block;
  EXPECT_TRUE(BuildCommandLineBlock(static_cast<int>(args.size()), argv.data(), block));
  // Copied by size, because the block holds a NUL after the program name and a C string copy would
  // stop there.
  if (block_text != nullptr) block_text->assign(block.Data(), block.Size());
  ArgumentVector split;
  EXPECT_TRUE(SplitCommandLine(block.Data(), split));
  Args result;
  for (int i = 0; i < split.Argc(); ++i) result.emplace_back(split.Argv()[i]);
  return result;
}

// Plain arguments stay as they are, as an OS/2 shell would have written them.
TEST(CommandLineBlockTest, PlainArgumentsAreNotQuoted) {
  std::string block;
  EXPECT_EQ(RoundTrip({"quipsy", "/auto", "tags.txt"}, &block),
            (Args{"quipsy", "/auto", "tags.txt"}));
  // The length is given so that the inner NULs count: 6 for the name, 1 NUL, 14 for the arguments
  // and 1 NUL make 22.
  EXPECT_EQ(block, std::string("quipsy\0/auto tags.txt\0", 22));

  EXPECT_EQ(RoundTrip({"quipsy"}, &block), (Args{"quipsy"}));
  EXPECT_EQ(block, std::string("quipsy\0\0", 8));
}

// Mostly backslashes next to quotes or at the end of an argument, where a closing quote added by
// the builder could be taken as escaped.
TEST(CommandLineBlockTest, HardCases) {
  const Args cases[] = {
      {"q", ""},
      {"q", "", ""},
      {"q", " "},
      {"q", "\t\r\n"},
      {"q", "\""},
      {"q", "\"\""},
      {"q", "\\"},
      {"q", "\\\""},
      {"q", "\\\\\""},
      {"q", "a b\\"},     // trailing backslash of a quoted argument
      {"q", "a b\\\\\\"},
      {"q", " \\"},
      {"q", "\\ "},
      {"q", "\" \\"},
      {"q", "a \"\\"},
      {"q", "\\", "\\"},
      {"q", "/prefix:> ", "tags file.txt"},
      {"prog name with \" and \\", "x"},
  };
  for (const Args& args : cases) EXPECT_EQ(RoundTrip(args), args);
}

// Every argument up to length 6 over the bytes that matter, alone and next
// to another argument.
TEST(CommandLineBlockTest, ExhaustiveShortArguments) {
  // One ordinary byte, two separators, the quote and the backslash.
  const char alphabet[] = {'a', ' ', '"', '\\', '\t'};
  std::vector<std::string> words = {""};
  for (size_t begin = 0, length = 1; length <= 6; ++length) {
    // Fixed before the loop appends, so each pass extends only the words of the previous length.
    // Six passes leave 1 + 5 + 25 + ... + 15625 = 19531 words.
    size_t end = words.size();
    for (size_t i = begin; i < end; ++i) {
      for (char c : alphabet) words.push_back(words[i] + c);
    }
    begin = end;
  }
  for (const std::string& w : words) {
    Args args = {"q", w, "\\"};
    ASSERT_EQ(RoundTrip(args), args) << "argument: [" << w << "]";
  }
}

TEST(CommandLineBlockTest, RandomArgumentVectorsRoundTrip) {
  // The fixed seed repeats the same vectors on every run, so a reported round can be reproduced.
  std::mt19937 rng(20240611);
  const char favoured[] = {' ', '\t', '\r', '\n', '"', '\\', 'a'};
  auto random_byte = [&]() -> char {
    if (rng() % 4 != 0) return favoured[rng() % sizeof favoured];
    // Gives 1 to 255; a NUL would cut the argument short, as arguments travel as C strings.
    return static_cast<char>(1 + rng() % 255);
  };
  for (int round = 0; round < 5000; ++round) {
    Args args;
    const int argc = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < argc; ++i) {
      std::string a;
      const int length = (rng() % 3 == 0) ? 0 : static_cast<int>(rng() % 12);
      for (int k = 0; k < length; ++k) a += random_byte();
      args.push_back(a);
    }
    ASSERT_EQ(RoundTrip(args), args) << "round " << round;
  }
}

TEST(CommandLineBlockTest, NoArgumentsGiveAnEmptyProgramName) {
  CommandLineBlock block;
  ASSERT_TRUE(BuildCommandLineBlock(0, nullptr, block));
  // One NUL ends the empty program name and the other the empty argument text.
  EXPECT_EQ(std::string(block.Data(), block.Size()), std::string("\0\0", 2));
}

}  // namespace
