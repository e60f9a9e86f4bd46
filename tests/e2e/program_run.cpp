/*
 * Runs the program under test in a temporary directory and collects what it left behind.
 * RunDirectory owns a root folder with a work folder inside it: test files go into work, while
 * captured output, the input script and the screen log stay in root, so WorkFiles does not list
 * them. RunQuipsy writes the script, prepares arguments and environment, forks, waits with a time
 * limit and reads the captured files back into a ProgramRun. The RunDirectory must outlive the
 * run, since its destructor removes the whole tree.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "faketime_library.h"

namespace {

constexpr int kRunTimeoutMs = 20000;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Waits for pid for at most timeout_ms; kills it when it overstays.
// Returns the wait status, or -1 after a kill.
int WaitWithTimeout(pid_t pid, int timeout_ms) {
  int status = 0;
  // A pidfd turns readable when the process ends, so one poll call covers both the exit and the
  // timeout. The raw syscall gives a negative value where the kernel lacks it, which selects the
  // loop below.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd entry{pidfd, POLLIN, 0};
    int ready;
    do {
      ready = poll(&entry, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    close(pidfd);
    if (ready == 0) {
      kill(pid, SIGKILL);
      // Reaps the killed child so that no zombie stays behind; its status is dropped because -1
      // already tells the caller about the kill.
      waitpid(pid, &status, 0);
      return -1;
    }
  } else {
    // Without pidfds: poll the child in short steps.
    for (int waited = 0; waited < timeout_ms; ++waited) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      // One million nanoseconds is 1 ms, so the loop counter stands for milliseconds: a limit of
      // 20000 gives 20000 steps, or slightly more than 20 s with the overhead of each step.
      timespec step{0, 1000000};
      nanosleep(&step, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  // Poll only reported the end of the child; this call reaps it and fetches the status, starting
  // again when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

// The search resumes behind the inserted text, so a replacement that contains from is not replaced
// again: "a" to "aa" turns "aba" into "aabaa". from must not be empty, or the loop would never
// end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Reads a time such as "1970-01-02 00:00:00" as UTC, which gives 86400. This matches the TZ=UTC
// that RunQuipsy hands to the program.
long long EpochSeconds(const std::string& clock) {
  std::tm parts{};
  std::istringstream in(clock);
  char dash1, dash2, colon1, colon2;
  in >> parts.tm_year >> dash1 >> parts.tm_mon >> dash2 >> parts.tm_mday >> parts.tm_hour >> colon1 >>
      parts.tm_min >> colon2 >> parts.tm_sec;
  // std::tm counts years from 1900 and months from 0, so 1994-03 becomes 94 and 2.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  return static_cast<long long>(timegm(&parts));
}

RunDirectory::RunDirectory() {
  // A fixed base, so the path (which the window title shows) has one length.
  char pattern[] = "/tmp/quipsy-e2e.XXXXXX";
  // mkdtemp writes the final name into pattern, which is why that is a local array and not a
  // pointer to a literal. On failure root stays empty, and the destructor then removes nothing.
  if (mkdtemp(pattern) == nullptr) return;
  root = pattern;
  work = root + "/work";
  if (mkdir(work.c_str(), 0755) != 0) {
    std::filesystem::remove_all(root);
    root.clear();
    work.clear();
  }
}

RunDirectory::~RunDirectory() {
  if (root.empty()) return;
  std::error_code ignored;
  // A test may have taken away write permission.
  chmod(work.c_str(), 0755);
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root, ignored);
}

void RunDirectory::WriteWorkFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = std::filesystem::path(work) / name;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  WriteFile(path.string(), bytes);
}

std::vector<std::pair<std::string, std::string>> RunDirectory::WorkFiles() const {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(work)) {
    if (!entry.is_regular_file()) continue;
    files.emplace_back(std::filesystem::relative(entry.path(), work).string(), ReadWholeFile(entry.path().string()));
  }
  // Directory iteration has no fixed order; sorting by relative path makes lists comparable
  // between runs.
  std::sort(files.begin(), files.end());
  return files;
}

// Puts the program, and on request its help file, into root/bin and returns the new path, or an
// empty string on failure. Files already there are kept, so repeated calls for one directory work.
// Driver modules are not placed.
std::string ProgramOutsideItsBuild(const RunDirectory& dir, bool with_help) {
  namespace fs = std::filesystem;
  const fs::path built(QUIPSY_BINARY);
  const fs::path bin = fs::path(dir.Root()) / "bin";
  std::error_code error;
  fs::create_directories(bin, error);
  // A hard link where the file system allows one: the program is large.
  auto place = [&](const fs::path& from) {
    const fs::path to = bin / from.filename();
    if (fs::exists(to)) return true;
    std::error_code failed;
    fs::create_hard_link(from, to, failed);
    if (failed) fs::copy_file(from, to, failed);
    return !failed;
  };
  if (!place(built)) return {};
  if (with_help && !place(built.parent_path() / "QUIPSY.HLP")) return {};
  return (bin / built.filename()).string();
}

ProgramRun RunQuipsy(const RunDirectory& dir, const RunRequest& request) {
  ProgramRun run;
  const std::string input = dir.Root() + "/input.txt";
  const std::string screen = dir.Root() + "/screen.txt";
  const std::string out_path = dir.Root() + "/stdout";
  const std::string err_path = dir.Root() + "/stderr";
  WriteFile(input, request.script);

  // Everything the child needs is built before fork: after it only
  // async-signal-safe calls are made.
  std::vector<std::string> argv_strings;
  std::vector<std::string> clock_env;
  if (!request.clock.empty()) {
    const std::string faketime = FaketimeLibrary();
    if (faketime.empty()) {
      run.failure = "faketime is not installed";
      return run;
    }
    // An absolute time without '@' stands still.
    clock_env = {"LD_PRELOAD=" + faketime, "FAKETIME=" + request.clock};
  }
  std::string program = QUIPSY_BINARY;
  if (request.outsideBuild) {
    program = ProgramOutsideItsBuild(dir, true);
    if (program.empty()) {
      run.failure = "the program could not be put outside its build folder";
      return run;
    }
  }
  argv_strings.push_back(program);
  argv_strings.insert(argv_strings.end(), request.args.begin(), request.args.end());
  std::vector<std::string> env_strings = {
      "PATH=/usr/bin:/bin",
      "TZ=UTC",
      "LANG=C.UTF-8",
      "PM_CODEPAGE=" + request.codePage,
      "HOME=" + dir.Work(),
      "PM_INPUT=" + input,
      "PM_SCREEN=" + screen,
      // libfaketime comes through LD_PRELOAD ahead of the ASan runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0",
  };
  if (!request.chooseDisplay) env_strings.push_back("PM_DRIVER=headless");
  env_strings.insert(env_strings.end(), clock_env.begin(), clock_env.end());
  env_strings.insert(env_strings.end(), request.env.begin(), request.env.end());
  const std::string stdout_target = request.stdoutPath.empty() ? out_path : request.stdoutPath;
  // These arrays point into argv_strings and env_strings, so neither vector may change from here
  // until the fork.
  std::vector<char*> argv;
  for (const auto& s : argv_strings) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& s : env_strings) envp.push_back(const_cast<char*>(s.c_str()));
  envp.push_back(nullptr);
  const char* work = dir.Work().c_str();
  int closed_pipe[2] = {-1, -1};
  if (request.closedStdout) {
    if (pipe(closed_pipe) != 0) {
      run.failure = "pipe failed";
      return run;
    }
    // With the read end closed before the fork, no process can read the pipe, so a write by the
    // child raises SIGPIPE, or fails with EPIPE if it ignores that signal.
    close(closed_pipe[0]);
  }

  const pid_t pid = fork();
  if (pid < 0) {
    run.failure = "fork failed";
    return run;
  }
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    // Opened before chdir, so a relative stdoutPath counts from the test's own folder, not from
    // work.
    const int out = open(stdout_target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(work) != 0) _exit(126);
    dup2(in, 0);
    dup2(request.closedStdout ? closed_pipe[1] : out, 1);
    dup2(err, 2);
    // The program must survive a closed output by itself.
    signal(SIGPIPE, SIG_DFL);
    if (request.fileSizeLimit > 0) {
      // A write past the limit then fails with EFBIG instead of killing.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(request.fileSizeLimit),
                         static_cast<rlim_t>(request.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The environment is exactly envp; nothing from the test process leaks in. Ignored signals and
    // resource limits do survive the exec, so the settings above reach the program.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (request.closedStdout) close(closed_pipe[1]);
  const int status = WaitWithTimeout(pid, kRunTimeoutMs);
  // Output went to files, not pipes, so a talkative child cannot block while the parent waits, and
  // a killed run still shows what it wrote. Output sent to a stdoutPath is not read here.
  run.out = ReadWholeFile(out_path);
  run.err = ReadWholeFile(err_path);
  run.screen = ReadWholeFile(screen);
  if (status == -1) {
    run.failure = "killed after " + std::to_string(kRunTimeoutMs) + " ms";
  } else if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
    // 127 is the child's own mark for a failed execve, so a program that exits with 127 is
    // reported the same way.
    if (run.exitCode == 127) run.failure = "exec failed";
  } else {
    run.failure = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}
