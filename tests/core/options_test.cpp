#include "core/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_line_split.h"

namespace {

using Args = std::vector<std::string>;

struct Expected {
  OptionError error = OptionError::kNone;
  bool helpRequested = false;
  bool autoWrite = false;
  bool jh3 = false;
  bool clip = false;
  int wordwrap = 0;
  uint32_t length = 76;
  const char* prefix = nullptr;
  const char* tagFile = nullptr;
};

std::string Show(const char* s) { return s == nullptr ? "(none)" : "[" + std::string(s) + "]"; }

void ExpectOptions(const Args& args, const Expected& e) {
  std::vector<const char*> argv = {"QUIPSY"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::string where = "args:";
  for (const std::string& a : args) where += " [" + a + "]";
  SCOPED_TRACE(where);

  CommandLineOptions o;
  o.length = 12345;  // the reader must not keep what was there
  ASSERT_EQ(ReadOptions(static_cast<int>(argv.size()) - 1, argv.data(), o), e.error);
  EXPECT_EQ(o.helpRequested, e.helpRequested);
  EXPECT_EQ(o.autoWrite, e.autoWrite);
  EXPECT_EQ(o.jh3, e.jh3);
  EXPECT_EQ(o.clip, e.clip);
  EXPECT_EQ(o.wordwrap, e.wordwrap);
  EXPECT_EQ(o.length, e.length);
  EXPECT_EQ(Show(o.prefix), Show(e.prefix));
  EXPECT_EQ(Show(o.tagFile), Show(e.tagFile));
}

constexpr OptionError kBad = OptionError::kBadOption;
constexpr OptionError kTooMany = OptionError::kTooManyArguments;

TEST(OptionsTest, Table) {
  struct Case {
    Args args;
    Expected expected;
  } cases[] = {
      {{}, {}},

      // Help request: only as argument 1, exactly.
      {{"/?"}, {.helpRequested = true}},
      {{"-?"}, {.helpRequested = true}},
      {{"/?", "tags.txt", "/bogus", "two"}, {.helpRequested = true}},
      {{"/auto", "/?"}, {.error = kBad}},
      {{"/?x"}, {.error = kBad}},
      {{"?"}, {.tagFile = "?"}},

      // Flags: sign sets, none toggles, case does not matter.
      {{"/auto"}, {.autoWrite = true}},
      {{"/AUTO", "/auto"}, {}},
      {{"/autoauto"}, {}},
      {{"/AuTo+", "/auto+"}, {.autoWrite = true}},
      {{"/auto-"}, {}},
      {{"/Jh3"}, {.jh3 = true}},
      {{"/jh3+", "/JH3-"}, {}},
      {{"/clip"}, {.clip = true}},
      {{"-CLIP", "-clip+"}, {.clip = true}},
      {{"/clip", "/Clip"}, {}},
      {{"/autoclip-/clip+jh3"}, {.autoWrite = true, .jh3 = true, .clip = true}},
      {{"/clipboard"}, {.error = kBad}},
      {{"/wordwrap", "/wordwrap"}, {}},
      {{"/wordwrap+", "/wordwrap+"}, {.wordwrap = 1}},
      {{"/wordwrap", "/WordWrap-"}, {}},
      {{"-wordwrap-auto"}, {.autoWrite = true}},
      {{"-wordwrap+-auto"}, {.autoWrite = true, .wordwrap = 1}},
      {{"/wordwrap-auto"}, {.autoWrite = true}},
      {{"/auto--"}, {.error = kBad}},  // the second - is no switch character here
      {{"-auto--"}, {}},
      {{"/auto=1"}, {.error = kBad}},
      {{"/jh"}, {.error = kBad}},
      {{"/wordwrapped"}, {.error = kBad}},

      // Options run together.
      {{"/auto/jh3"}, {.autoWrite = true, .jh3 = true}},
      {{"/autojh3"}, {.autoWrite = true, .jh3 = true}},
      {{"/auto//jh3"}, {.autoWrite = true, .jh3 = true}},
      {{"/auto+jh3"}, {.autoWrite = true, .jh3 = true}},
      {{"//auto"}, {.tagFile = "//auto"}},  // no keyword first, a further /: a path

      // LENGTH.
      {{"/length:0"}, {.length = 0}},
      {{"/length"}, {.length = 0}},
      {{"/length:"}, {.length = 0}},
      {{"/length:-1"}, {.length = 4294967295u}},
      {{"/LENGTH=80"}, {.length = 80}},
      {{"/LENGTH:80"}, {.length = 80}},
      {{"/LENGTH80"}, {.length = 80}},
      {{"/length:+80"}, {.length = 80}},
      {{"/length: \t80"}, {.length = 80}},
      {{"/length:0080"}, {.length = 80}},
      {{"/LENGTH", "80"}, {.length = 0, .tagFile = "80"}},
      {{"/length:x"}, {.error = kBad}},
      {{"/lengthy"}, {.error = kBad}},
      {{"/length:=80"}, {.error = kBad}},
      {{"/length: "}, {.error = kBad}},  // no digits: the blank stays and fails
      {{"/length:-"}, {.error = kBad}},
      {{"-length:-"}, {.length = 0}},  // the - that is no sign is a switch character
      {{"-length:-5"}, {.length = 4294967291u}},
      {{"/length:4294967295"}, {.length = 4294967295u}},
      {{"/length:4294967296"}, {.length = 4294967295u}},
      {{"/length:99999999999999999999999999"}, {.length = 4294967295u}},
      {{"/length:-4294967295"}, {.length = 1}},
      {{"/length:-4294967296"}, {.length = 4294967295u}},
      {{"/length:80auto"}, {.autoWrite = true, .length = 80}},
      {{"/length:80/jh3"}, {.jh3 = true, .length = 80}},
      {{"/length:10", "/length:20"}, {.length = 20}},

      // PREFIX takes the rest of the argument.
      {{"/prefix:x/auto"}, {.prefix = "x/auto"}},
      {{"/PREFIX:> "}, {.prefix = "> "}},
      {{"/prefix"}, {.prefix = ""}},
      {{"/prefix="}, {.prefix = ""}},
      {{"/prefix::"}, {.prefix = ":"}},
      {{"/prefixauto"}, {.prefix = "auto"}},
      {{"/prefix:a", "/prefix:b"}, {.prefix = "b"}},
      {{"/auto/prefix=/jh3"}, {.autoWrite = true, .prefix = "/jh3"}},

      // Switch character: fixed by the first argument with / or -.
      {{"-auto", "/jh3"}, {.autoWrite = true, .tagFile = "/jh3"}},
      {{"/auto", "-jh3"}, {.autoWrite = true, .tagFile = "-jh3"}},
      {{"-auto", "-x.txt"}, {.error = kBad}},
      {{"tags", "/auto"}, {.autoWrite = true, .tagFile = "tags"}},
      {{"/"}, {}},
      {{"-", "/"}, {.tagFile = "/"}},
      {{"/", "/", "-auto"}, {.tagFile = "-auto"}},

      // File names.
      {{"tags.txt"}, {.tagFile = "tags.txt"}},
      {{""}, {.tagFile = ""}},
      {{"a.txt", "b.txt"}, {.error = kTooMany}},
      {{"", "a.txt"}, {.error = kTooMany}},
      {{"--", "-x.txt"}, {.tagFile = "-x.txt"}},
      {{"//", "/auto"}, {.tagFile = "/auto"}},
      {{"//", "//"}, {.tagFile = "//"}},
      {{"//", "a", "b"}, {.error = kTooMany}},
      {{"/auto", "--"}, {.autoWrite = true, .tagFile = "--"}},

      // An argument that starts with no keyword and holds a further / is a
      // path; one that starts with a keyword stays an option.
      {{"/home/me/tagz.txt"}, {.tagFile = "/home/me/tagz.txt"}},
      {{"/auto", "/no/such/dir/"}, {.autoWrite = true, .tagFile = "/no/such/dir/"}},
      {{"/AUTO/LENGHT:60"}, {.error = kBad}},
      {{"/lengthy/x"}, {.error = kBad}},
      {{"/autox/y"}, {.error = kBad}},
      {{"/PREFIX:a/b"}, {.prefix = "a/b"}},
      {{"/home/a", "/home/b"}, {.error = kTooMany}},
      {{"/tagz.txt"}, {.error = kBad}},

      // The first faulty argument decides; nothing after it is read.
      {{"/bogus", "a", "b"}, {.error = kBad}},
      {{"a", "b", "/bogus"}, {.error = kTooMany}},
      {{"/auto", "/jh3", "/x"}, {.error = kBad}},
  };
  for (const Case& c : cases) ExpectOptions(c.args, c.expected);
}

TEST(OptionsTest, AbsolutePathThatIsNoOptionIsTheTagFile) {
  char dir[] = "/tmp/quipsy-options-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/tags.txt";
  FILE* out = fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  fclose(out);
  const std::string missing = std::string(dir) + "/missing.txt";
  ExpectOptions({file}, {.tagFile = file.c_str()});
  ExpectOptions({"/auto", file, "/jh3"}, {.autoWrite = true, .jh3 = true, .tagFile = file.c_str()});
  ExpectOptions({file, file}, {.error = kTooMany});
  // A path that does not start with a keyword and goes into a directory is
  // a file name, whether it exists or not; its error is the file's.
  ExpectOptions({missing}, {.tagFile = missing.c_str()});
  // With - as the switch character a path was always a file name.
  ExpectOptions({"-auto", missing}, {.autoWrite = true, .tagFile = missing.c_str()});
  // Options keep their meaning even when a file of that name exists.
  ExpectOptions({"/auto"}, {.autoWrite = true});
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(OptionsTest, PrefixAndTagFilePointIntoTheArguments) {
  char prefix_arg[] = "/auto/prefix:> ";
  char file_arg[] = "tags.txt";
  char* argv[] = {const_cast<char*>("QUIPSY"), prefix_arg, file_arg, nullptr};
  CommandLineOptions o;
  ASSERT_EQ(ReadOptions(3, argv, o), OptionError::kNone);
  EXPECT_EQ(o.prefix, prefix_arg + 13);
  EXPECT_EQ(o.tagFile, file_arg);
}

// From the command line as the system hands it over to the options.
TEST(OptionsTest, FromTheSplitCommandLine) {
  struct Case {
    const char* text;
    Expected expected;
  } cases[] = {
      {"\"/prefix:| \" /wordwrap+ /length:40 \"my tags.txt\"",
       {.wordwrap = 1, .length = 40, .prefix = "| ", .tagFile = "my tags.txt"}},
      {"/prefix:\"a b\"c", {.prefix = "a bc"}},
      {"\"\" tags.txt", {.error = kTooMany}},
      {"/AUTO /JH3 tags.txt", {.autoWrite = true, .jh3 = true, .tagFile = "tags.txt"}},
      {"/prefix:\\\"", {.prefix = "\""}},
  };
  for (const Case& c : cases) {
    std::string block = std::string("QUIPSY") + '\0' + c.text + '\0';
    ArgumentVector arguments;
    ASSERT_TRUE(SplitCommandLine(block.c_str(), arguments));
    Args args(arguments.Argv() + 1, arguments.Argv() + arguments.Argc());
    ExpectOptions(args, c.expected);
  }
}

TEST(OptionsTest, ErrorTitles) {
  EXPECT_STREQ(OptionErrorTitle(OptionError::kBadOption), "Bad option");
  EXPECT_STREQ(OptionErrorTitle(OptionError::kTooManyArguments), "Too many arguments");
  EXPECT_EQ(OptionErrorTitle(OptionError::kNone), nullptr);
  EXPECT_STREQ(kUsageText,
               "Usage: QUIPSY [/?] [/AUTO] [/JH3] [/CLIP] [/WORDWRAP[-|+]] [/LENGTH:n] [/PREFIX:str] "
               "[Tagfile]");
}

}  // namespace

namespace {

// AUTO anywhere in a keyword run, with either switch character, also where
// the run or the command line fails later.
TEST(OptionsTest, NamesAutoOption) {
  struct Case {
    Args args;
    bool named;
  } cases[] = {
      {{"/AUTO", "tags.txt"}, true},
      {{"/bogus", "/auto"}, true},
      {{"/auto/bogus"}, true},
      {{"-jh3-Auto+"}, true},
      {{"/?x", "-AUTO", "tags.txt"}, true},
      {{"/AUTO", "/AUTO"}, true},  // named twice: toggled off, but asked for
      {{"/bogus/auto"}, false},    // the run fails before it
      {{"auto.txt", "/jh3"}, false},
      {{"/prefix:/auto"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"quipsy"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    EXPECT_EQ(NamesAutoOption(static_cast<int>(argv.size() - 1), argv.data()), c.named)
        << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

}  // namespace
