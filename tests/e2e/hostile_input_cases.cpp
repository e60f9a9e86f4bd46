// Runs on input no user would mean to give: endless lines, /dev/zero as a
// tagline file or as the input script, effects that would grow without
// bound. Each run must end in bounded time and memory with its message.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"

namespace {

constexpr int kTimeLimitMs = 30000;
constexpr long kMemoryLimitKb = 200 * 1024;

struct ShellRun {
  std::string out, err, screen;
  int exit_code = -1;
  long elapsed_ms = 0;
  long max_rss_kb = 0;  // the largest peak of the processes it ran, sampled
  std::string failure;
};

// The largest peak resident size (VmHWM) among the live processes of the
// process group. Sampled, because the peak a parent learns from wait4 would
// count the pages a spawned child shares with this test at first.
long PeakMemoryOfGroupKb(pid_t group) {
  long peak = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const std::string base = std::string("/proc/") + entry->d_name;
    const std::string stat = ReadWholeFile(base + "/stat");
    const size_t paren = stat.rfind(')');
    if (paren == std::string::npos) continue;
    char state;
    int parent, process_group;
    if (std::sscanf(stat.c_str() + paren + 1, " %c %d %d", &state, &parent, &process_group) != 3 ||
        process_group != group) {
      continue;
    }
    const std::string status = ReadWholeFile(base + "/status");
    const size_t at = status.find("VmHWM:");
    if (at != std::string::npos) peak = std::max(peak, std::atol(status.c_str() + at + 6));
  }
  closedir(proc);
  return peak;
}

// Runs `command` with /bin/sh in dir.work(), the program's path in $QUIPSY,
// the headless display and no script unless the command sets PM_INPUT.
ShellRun RunShell(const RunDirectory& dir, const std::string& command) {
  ShellRun run;
  const std::string out_path = dir.root() + "/stdout", err_path = dir.root() + "/stderr",
                    screen_path = dir.root() + "/screen.txt";
  const std::vector<std::string> env_strings = {
      "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "HOME=" + dir.work(), "QUIPSY=" QUIPSY_BINARY,
      "PM_DRIVER=headless", "PM_SCREEN=" + screen_path,
      // Under AddressSanitizer freed blocks are held back for a while; they
      // are the tool's memory, not the program's.
      "ASAN_OPTIONS=quarantine_size_mb=0",
  };
  std::vector<char*> envp;
  for (const auto& s : env_strings) envp.push_back(const_cast<char*>(s.c_str()));
  envp.push_back(nullptr);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  // Spawned, not forked: a forked child's peak memory would count the pages
  // it shares with this process.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.work().c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, const_cast<char**>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.failure = "spawn failed";
    return run;
  }
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    run.elapsed_ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    if (done == pid) break;
    run.max_rss_kb = std::max(run.max_rss_kb, PeakMemoryOfGroupKb(pid));
    if (run.elapsed_ms > kTimeLimitMs) {
      kill(-pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      run.failure = "killed after " + std::to_string(kTimeLimitMs) + " ms";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-pid, SIGKILL);  // what is left of a pipeline
  if (run.failure.empty() && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  run.out = ReadWholeFile(out_path);
  run.err = ReadWholeFile(err_path);
  run.screen = ReadWholeFile(screen_path);
  return run;
}

// The seed is not fixed: each file below holds at most one tagline.
struct Case {
  const char* name;
  std::string command;
  std::string out;
  std::string err;
  int exit_code;
};

std::string EndlessLine(const std::string& before) {
  return "{ printf '" + before + "'; yes xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx | tr -d '\\n'; } | \"$QUIPSY\" /AUTO /dev/stdin";
}

std::vector<Case> Cases() {
  return {
      // A NUL starts the line; every byte after it counts, so "Too long"
      // comes at the line bound and the skipped line has no end past 1 GiB.
      {"ZeroDeviceAsTaglineFile", "exec \"$QUIPSY\" /AUTO /dev/zero", "\r\n",
       "Too long: Line 1 in \"/dev/zero\" is too long.  Continue?\n"
       "File error: Line 1 in \"/dev/zero\" has no end.\n",
       1},
      // What was read before the endless line stays.
      {"EndlessLineFromAPipe", EndlessLine("first\\n\\n\\n"), "first\r\n",
       "Too long: Line 4 in \"/dev/stdin\" is too long.  Continue?\n"
       "File error: Line 4 in \"/dev/stdin\" has no end.\n",
       1},
      // The input script ends the run at its first line past 1 MiB.
      {"ZeroDeviceAsInputScript", "printf 'one\\n' > tags.txt; PM_INPUT=/dev/zero exec \"$QUIPSY\" tags.txt", "",
       "headless: /dev/zero: input line 1 is longer than 1048576 bytes\n", 2},
      {"LongScriptLine",
       "printf 'one\\n' > tags.txt; { printf 'key ctrl+g\\n# fine\\ntype '; head -c 1048577 /dev/zero | tr '\\\\0' x; "
       "printf '\\nkey Return\\n'; } > script; PM_INPUT=script exec \"$QUIPSY\" tags.txt",
       "", "headless: script: input line 3 is longer than 1048576 bytes\n", 2},
  };
}

class HostileInputTest : public testing::TestWithParam<Case> {};

TEST_P(HostileInputTest, EndsInBoundedTimeAndMemoryWithItsMessage) {
  const Case& c = GetParam();
  RunDirectory dir;
  ASSERT_TRUE(dir.ok());
  const ShellRun run = RunShell(dir, c.command);
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_LT(run.max_rss_kb, kMemoryLimitKb);
  RecordProperty("elapsed_ms", static_cast<int>(run.elapsed_ms));
  RecordProperty("max_rss_kb", static_cast<int>(run.max_rss_kb));
}

INSTANTIATE_TEST_SUITE_P(Runs, HostileInputTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Effects that would pass the tagline bound are refused with a beep and the
// text stays; the run still writes what was shown.
TEST(HostileInputEffects, GrowthPastTheBoundIsRefusedWithABeep) {
  RunDirectory dir;
  ASSERT_TRUE(dir.ok());
  dir.WriteWorkFile("t.txt", "abc\n");
  const std::string command =
      "printf 'key ctrl+r\\nkey ctrl+c\\nkey ctrl+g\\nkey Return\\n' > script; "
      "PM_INPUT=script exec \"$QUIPSY\" /LENGTH:1000000000 t.txt";
  const ShellRun run = RunShell(dir, command);
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "\x61\xE1\x6B\r\n");  // Greek still applies
  EXPECT_EQ(run.screen, "beep 880 100\nbeep 880 100\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_LT(run.max_rss_kb, kMemoryLimitKb);
}

}  // namespace
