#include "core/command_line_split.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A block as the system hands it over: name, NUL, argument text, NUL.
std::string Block(const std::string& name, const std::string& text) {
  return name + '\0' + text + '\0';
}

std::vector<std::string> Split(const std::string& block) {
  ArgumentVector arguments;
  EXPECT_TRUE(SplitCommandLine(block.c_str(), arguments));
  std::vector<std::string> result;
  for (int i = 0; i < arguments.Argc(); ++i) result.emplace_back(arguments.Argv()[i]);
  EXPECT_EQ(arguments.Argv()[arguments.Argc()], nullptr);
  return result;
}

TEST(CommandLineSplitTest, Cases) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* text;
    Args expected;  // after argument 0
  } cases[] = {
      {"", {}},
      {"   \t\r\n ", {}},
      {"a", {"a"}},
      {"  a  b\tc\rd\ne  ", {"a", "b", "c", "d", "e"}},
      {"/auto tags.txt", {"/auto", "tags.txt"}},
      // Quoted and unquoted pieces join into one argument.
      {"a\"b c\"d", {"ab cd"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\t\r\n\"", {"\t\r\n"}},
      // Empty quoted sections count as arguments.
      {"\"\"", {""}},
      {"\"\" x", {"", "x"}},
      {"x \"\"", {"x", ""}},
      {"\"\"\"\"", {""}},
      {"a\"\"b", {"ab"}},
      // A section left open ends with the text.
      {"\"a b", {"a b"}},
      {"x \"", {"x", ""}},
      // Backslash + quote is a literal quote, inside and outside sections.
      {"\\\"", {"\""}},
      {"a\\\"b", {"a\"b"}},
      {"\"a\\\" b\" c", {"a\" b", "c"}},
      {"\"a\\\"", {"a\""}},
      // Two backslashes and a quote: one backslash, one quote, no section.
      {"\\\\\" x", {"\\\"", "x"}},
      // Other backslashes are copied.
      {"a\\b \\ c\\\\", {"a\\b", "\\", "c\\\\"}},
      {"\"a\\\\\" b", {"a\\\" b"}},  // the quote after \\ is escaped, so the section stays open
      {"\\", {"\\"}},
      // Separators come only from sections; other control bytes are ordinary.
      {"\v\f\x01\xff", {"\v\f\x01\xff"}},
  };
  for (const Case& c : cases) {
    Args expected = {"QUIPSY.EXE"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Split(Block("QUIPSY.EXE", c.text)), expected) << "text: " << c.text;
  }
}

TEST(CommandLineSplitTest, ProgramNameIsCopiedAsItStands) {
  EXPECT_EQ(Split(Block("C:\\My Tools\\\"Q\".EXE", "x")),
            (std::vector<std::string>{"C:\\My Tools\\\"Q\".EXE", "x"}));
  EXPECT_EQ(Split(Block("", "")), (std::vector<std::string>{""}));
}

TEST(CommandLineSplitTest, MissingBlockGivesOnlyArgumentZero) {
  ArgumentVector arguments;
  ASSERT_TRUE(SplitCommandLine(nullptr, arguments));
  ASSERT_EQ(arguments.Argc(), 1);
  EXPECT_STREQ(arguments.Argv()[0], "");
  EXPECT_EQ(arguments.Argv()[1], nullptr);
}

TEST(CommandLineSplitTest, StringsLiveWithTheObject) {
  ArgumentVector kept;
  {
    std::string block = Block("q", "\"/prefix:> \" tags");
    ArgumentVector arguments;
    ASSERT_TRUE(SplitCommandLine(block.c_str(), arguments));
    kept = std::move(arguments);
    EXPECT_EQ(arguments.Argc(), 0);
    EXPECT_EQ(arguments.Argv(), nullptr);
    block.assign(block.size(), 'x');  // the vector must not point into the block
  }
  ASSERT_EQ(kept.Argc(), 3);
  EXPECT_STREQ(kept.Argv()[1], "/prefix:> ");
  EXPECT_STREQ(kept.Argv()[2], "tags");

  // Splitting again replaces the old contents.
  std::string other = Block("r", "");
  ASSERT_TRUE(SplitCommandLine(other.c_str(), kept));
  ASSERT_EQ(kept.Argc(), 1);
  EXPECT_STREQ(kept.Argv()[0], "r");
}

TEST(CommandLineSplitTest, ManyArguments) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "\"\" x ";
  ArgumentVector arguments;
  std::string block = Block("q", text);
  ASSERT_TRUE(SplitCommandLine(block.c_str(), arguments));
  ASSERT_EQ(arguments.Argc(), 20001);
  EXPECT_STREQ(arguments.Argv()[19999], "");
  EXPECT_STREQ(arguments.Argv()[20000], "x");
  EXPECT_EQ(arguments.Argv()[20001], nullptr);
}

}  // namespace
