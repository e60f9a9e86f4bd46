// The help library costs nothing until help is shown: a command does not
// open it, and a window's start checks only that it opens and that its
// first line reads. And a library of any content
// is shown in time linear in its size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "shell_run.h"

namespace {

std::string ProgramLibrary() { return ReadWholeFile(QUIPSY_SOURCE_DIR "/src/resources/help/QUIPSY.HLP"); }

// The bytes read from files whose path ends in name, from an strace -y log.
long BytesReadFrom(const std::string& log, const std::string& name) {
  long total = 0;
  const std::string tag = name + ">,";
  for (size_t at = log.find("read("); at != std::string::npos; at = log.find("read(", at + 1)) {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    const size_t result = line.rfind("= ");
    if (line.find(tag) != std::string::npos && result != std::string::npos) total += std::atol(line.c_str() + result + 2);
  }
  return total;
}

// /AUTO shows no help and so opens no library; a window's start checks the
// first line only.
TEST(HelpLibraryRuns, StartReadsNoMoreThanTheFirstLine) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  // A first line, then a megabyte the check must not read.
  const std::string library = ProgramLibrary() + "#" + std::string(1 << 20, 'x') + "\n";
  mkdir((dir.Work() + "/help").c_str(), 0755);
  dir.WriteWorkFile("help/QUIPSY.HLP", library);
  dir.WriteWorkFile("t.txt", "one\n");
  dir.WriteWorkFile("script", "key Return\n");
  struct Case {
    const char* name;
    const char* arguments;
    long most;  // bytes of the library read at most
  } cases[] = {
      {"/AUTO", "/AUTO t.txt", 0},
      {"window", "t.txt", static_cast<long>(library.find('\n') + 1 + 256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // LeakSanitizer cannot run under ptrace.
    const ShellRun run = RunShell(dir, std::string("ASAN_OPTIONS=detect_leaks=0 HELP=\"$PWD/help\" PM_INPUT=script "
                                                   "strace -f -y -e trace=openat,read -o trace \"$QUIPSY\" ") +
                                           c.arguments);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.out, "one\n");
    EXPECT_EQ(run.err, "") << "help stays available";
    const std::string trace = ReadWholeFile(dir.Work() + "/trace");
    const long read = BytesReadFrom(trace, "/help/QUIPSY.HLP");
    EXPECT_LE(read, c.most) << "more than the chunk with the first line";
    if (c.most == 0) {
      EXPECT_EQ(trace.find("QUIPSY.HLP"), std::string::npos) << "the library was opened";
    } else {
      EXPECT_GT(read, 0);
    }
  }
}

// Without a library the window says so before it runs, and runs on.
TEST(HelpLibraryRuns, AMissingLibraryIsReportedByTheWindow) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("t.txt", "one\n");
  dir.WriteWorkFile("script", "screen\nkey Return\nkey Return\n");
  // Linked (or copied) out of the build folder, where no help library is.
  const ShellRun run = RunShell(dir, "unset HELP; { ln \"$QUIPSY\" quipsy || cp \"$QUIPSY\" quipsy; } 2>/dev/null && "
                                     "PM_INPUT=script exec ./quipsy t.txt");
  ASSERT_EQ(run.failure, "");
  EXPECT_NE(run.screen.find("On-line help is not available."), std::string::npos) << run.screen;
  EXPECT_NE(run.screen.find("Configuration error"), std::string::npos);
  EXPECT_EQ(run.out, "one\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// F1 on the tagline box shows its panel: a paragraph with a 20 MB word and
// a ".see" line of 500,000 numbers.
TEST(HelpLibraryRuns, F1OnAHugePanel) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  std::string library = "# huge\n.panel 1101 The tagline box\nshort words " + std::string(20000000, 'w') + " end\n.see";
  for (int i = 0; i < 500000; ++i) library += i % 2 ? " 1102" : " 1103";
  library += "\n.panel 1102 Random Tag\nx\n.panel 1103 Random Effect\ny\n";
  mkdir((dir.Work() + "/help").c_str(), 0755);
  dir.WriteWorkFile("help/QUIPSY.HLP", library);
  dir.WriteWorkFile("t.txt", "one\n");
  dir.WriteWorkFile("script", "key F1\nscreen\nkey Escape\nkey Return\n");
  const ShellRun run = RunShell(dir, "HELP=\"$PWD/help\" PM_INPUT=script exec \"$QUIPSY\" t.txt");
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "one\n");
  EXPECT_NE(run.screen.find("short words"), std::string::npos);
  EXPECT_NE(run.screen.find("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"), std::string::npos);
  EXPECT_LT(run.cpuMs, 6000) << "the library is read, parsed and its page laid out once";
  RecordProperty("cpu_ms", static_cast<int>(run.cpuMs));
}

}  // namespace
