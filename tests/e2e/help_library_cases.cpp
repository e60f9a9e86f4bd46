// The help library costs nothing until help is shown: start-up checks only
// that it opens and that its first line reads. And a library of any content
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

TEST(HelpLibraryRuns, AutoReadsNoMoreThanTheFirstLine) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  // A first line, then a megabyte the check must not read.
  const std::string library = ProgramLibrary() + "#" + std::string(1 << 20, 'x') + "\n";
  mkdir((dir.Work() + "/help").c_str(), 0755);
  dir.WriteWorkFile("help/QUIPSY.HLP", library);
  dir.WriteWorkFile("t.txt", "one\n");
  // LeakSanitizer cannot run under ptrace.
  const ShellRun run = RunShell(
      dir, "ASAN_OPTIONS=detect_leaks=0 HELP=\"$PWD/help\" strace -f -y -e trace=read -o trace \"$QUIPSY\" /AUTO t.txt");
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "one\n");
  EXPECT_EQ(run.err, "") << "help stays available";
  const long read = BytesReadFrom(ReadWholeFile(dir.Work() + "/trace"), "/help/QUIPSY.HLP");
  EXPECT_GT(read, 0);
  EXPECT_LE(read, static_cast<long>(library.find('\n') + 1 + 256)) << "more than the chunk with the first line";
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
