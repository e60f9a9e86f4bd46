// Runs on input no user would mean to give: endless lines, /dev/zero as a
// tagline file or as the input script, effects that would grow without
// bound. Each run must end in bounded time and memory with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_exit.h"
#include "shell_run.h"

namespace {

constexpr long kProgramMemoryLimitKb = 200 * 1024;

// The bound on a run's peak memory. AddressSanitizer adds its runtime (the
// peak of a run that does next to nothing) and a shadow byte for every eight
// of the program's; what is left is the program's own.
long MemoryLimitKb() {
#if QUIPSY_SANITIZED
  static const long limit = [] {
    RunDirectory dir;
    dir.WriteWorkFile("t.txt", "one\n");
    return kProgramMemoryLimitKb * 9 / 8 + RunShell(dir, "exec \"$QUIPSY\" /AUTO t.txt").maxRssKb;
  }();
  return limit;
#else
  return kProgramMemoryLimitKb;
#endif
}

// The seed is not fixed: each file below holds at most one tagline.
struct Case {
  const char* name;
  std::string command;
  std::string out;
  std::string err;
  int exitCode;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Text past the line bound, so the line buffer grows as far as it may, then
// NUL bytes (which count as well, and come fast) for ever.
std::string EndlessLine(const std::string& before) {
  return "{ printf '" + before + "'; head -c 70000000 /dev/zero | tr '\\0' x; cat /dev/zero; } | "
         "\"$QUIPSY\" /AUTO /dev/stdin";
}

std::vector<Case> Cases() {
  return {
      // A NUL starts the line; every byte after it counts, so "Too long"
      // comes at the line bound and the skipped line has no end past 1 GiB.
      {"ZeroDeviceAsTaglineFile", "exec \"$QUIPSY\" /AUTO /dev/zero", "\n",
       "Too long: Line 1 in \"/dev/zero\" is too long.  Continue?\n"
       "File error: Line 1 in \"/dev/zero\" has no end.\n"
       "quipsy: /dev/zero holds no tagline\n",
       program_exit::kError},
      // What was read before the endless line stays.
      {"EndlessLineFromAPipe", EndlessLine("first\\n\\n\\n"), "first\n",
       "Too long: Line 4 in \"/dev/stdin\" is too long.  Continue?\n"
       "File error: Line 4 in \"/dev/stdin\" has no end.\n",
       program_exit::kWritten},
      // The input script ends the run at its first line past 1 MiB.
      {"ZeroDeviceAsInputScript", "printf 'one\\n' > tags.txt; PM_INPUT=/dev/zero exec \"$QUIPSY\" tags.txt", "",
       "headless: /dev/zero: input line 1 is longer than 1048576 bytes\n", program_exit::kError},
      {"LongScriptLine",
       "printf 'one\\n' > tags.txt; { printf 'key ctrl+g\\n# fine\\ntype '; head -c 1048577 /dev/zero | tr '\\\\0' x; "
       "printf '\\nkey Return\\n'; } > script; PM_INPUT=script exec \"$QUIPSY\" tags.txt",
       "", "headless: script: input line 3 is longer than 1048576 bytes\n", program_exit::kError},
  };
}

class HostileInputTest : public testing::TestWithParam<Case> {};

TEST_P(HostileInputTest, EndsInBoundedTimeAndMemoryWithItsMessage) {
  const Case& c = GetParam();
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  const ShellRun run = RunShell(dir, c.command);
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_LT(run.maxRssKb, MemoryLimitKb());
  RecordProperty("elapsed_ms", static_cast<int>(run.elapsedMs));
  RecordProperty("max_rss_kb", static_cast<int>(run.maxRssKb));
}

INSTANTIATE_TEST_SUITE_P(Runs, HostileInputTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Effects that would pass the tagline bound are refused with a beep and the
// text stays; the run still writes what was shown.
TEST(HostileInputEffects, GrowthPastTheBoundIsRefusedWithABeep) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("t.txt", "abc\n");
  const std::string command =
      "printf 'key ctrl+r\\nkey ctrl+c\\nkey ctrl+g\\nkey Return\\n' > script; "
      "PM_INPUT=script exec \"$QUIPSY\" /LENGTH:1000000000 t.txt";
  const ShellRun run = RunShell(dir, command);
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "\x61\xE1\x6B\n");  // Greek still applies
  EXPECT_EQ(run.screen, "beep 880 100\nbeep 880 100\n");
  EXPECT_EQ(run.exitCode, program_exit::kWritten);
  EXPECT_LT(run.maxRssKb, MemoryLimitKb());
}

}  // namespace
