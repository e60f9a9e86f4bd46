#include "shell_run.h"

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
#include <thread>
#include <vector>

namespace {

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

}  // namespace

ShellRun RunShell(const RunDirectory& dir, const std::string& command, int time_limit_ms) {
  ShellRun run;
  const std::string out_path = dir.Root() + "/stdout", err_path = dir.Root() + "/stderr",
                    screen_path = dir.Root() + "/screen.txt";
  const std::vector<std::string> env_strings = {
      "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "HOME=" + dir.Work(), "QUIPSY=" QUIPSY_BINARY,
      "PM_DRIVER=headless", "PM_SCREEN=" + screen_path,
      // The expected bytes are code page 850's.
      "PM_CODEPAGE=850",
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
  posix_spawn_file_actions_addchdir_np(&actions, dir.Work().c_str());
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
    run.elapsedMs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    if (done == pid) break;
    run.maxRssKb = std::max(run.maxRssKb, PeakMemoryOfGroupKb(pid));
    if (run.elapsedMs > time_limit_ms) {
      kill(-pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      run.failure = "killed after " + std::to_string(time_limit_ms) + " ms";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-pid, SIGKILL);  // what is left of a pipeline
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
  if (run.failure.empty() && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadWholeFile(out_path);
  run.err = ReadWholeFile(err_path);
  run.screen = ReadWholeFile(screen_path);
  return run;
}

