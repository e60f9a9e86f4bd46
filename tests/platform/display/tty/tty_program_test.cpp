// The whole program on a real terminal: quipsy runs in a shell inside a
// private tmux server under a frozen clock, keys are typed with send-keys and
// the pane is read with capture-pane. What it writes must be, byte for byte,
// what the headless driver writes for the same input script (the oracle),
// and the terminal must be given back as it was found, however it ends.
//
// Data reaches the shell only through environment variables: the command
// line typed into it is a constant.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faketime_library.h"
#include "text/character.h"
#include "program_exit.h"

#ifndef QUIPSY_BINARY
#error "QUIPSY_BINARY must name the built program"
#endif

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr char kClock[] = "2024-01-02 03:04:05";
constexpr char kPrompt[] = "quipsy-test$";
// Typed into the shell; everything variable comes from the environment.
// Q_CLOSE adds redirections that close standard descriptors (2>&-, say).
constexpr char kCommandLine[] =
    "stty -a > \"$Q_DIR/before\"; cd \"$Q_DIR/cwd\" && eval 'LD_PRELOAD=\"$Q_FAKETIME\" FAKETIME=\"$Q_CLOCK\" "
    "\"$Q_BIN\" \"$Q_TAGS\" > \"$Q_DIR/out\"' \"$Q_CLOSE\"; echo $? > \"$Q_DIR/status.tmp\"; "
    "stty -a > \"$Q_DIR/after\"; mv \"$Q_DIR/status.tmp\" \"$Q_DIR/status\"";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string FindInPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The environment of this process with some variables set (NAME=value each).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra) replaced |= x.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

struct SpawnResult {
  int status = -1;  // exit code, 128 + signal, -1 when it could not run
  std::string out;
};

// Runs argv without a shell: standard input from /dev/null, standard output
// to outPath (or captured when empty), standard error to errPath, in cwd
// when given.
SpawnResult Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& outPath = "", const std::string& cwd = "",
                  const std::string& errPath = "/dev/null") {
  SpawnResult result;
  int pipe_fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (outPath.empty()) {
    if (pipe(pipe_fds) != 0) return result;
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_fds[1] >= 0) close(pipe_fds[1]);
  if (rc != 0) {
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    return result;
  }
  if (pipe_fds[0] >= 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// stty -a without its first line, which has the window size.
std::string Modes(const std::string& stty) {
  size_t eol = stty.find('\n');
  return eol == std::string::npos ? stty : stty.substr(eol + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// Display columns of a UTF-8 line (every character here is one column).
size_t Columns(const std::string& line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// One cell of the pane as capture-pane -e shows it: its character and the
// attributes in force (colours as palette indexes, -1 for the default).
struct StyledCell {
  std::string ch;
  int fg = -1, bg = -1;
  bool bold = false, underline = false, reverse = false;
  // A blank shows only its background (and reverse, which shows the
  // foreground colour in its place); bold and underline mark a mnemonic.
  bool SameLook(const StyledCell& o) const {
    const bool blank = ch == " " || o.ch == " ";
    return (blank && !reverse ? true : fg == o.fg) && bg == o.bg && reverse == o.reverse;
  }
};

// The rows of a capture-pane -e; attributes carry over from row to row.
std::vector<std::vector<StyledCell>> StyledRows(const std::string& capture) {
  std::vector<std::vector<StyledCell>> rows(1);
  StyledCell pen;
  for (size_t i = 0; i < capture.size();) {
    unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = capture.find_first_of("ABCDEFGHJKSTfmhlnsu", i + 2);
      if (end == std::string::npos) break;
      if (capture[end] == 'm') {
        std::vector<int> codes;
        std::stringstream list(capture.substr(i + 2, end - i - 2));
        std::string code;
        while (std::getline(list, code, ';')) codes.push_back(code.empty() ? 0 : std::atoi(code.c_str()));
        if (codes.empty()) codes.push_back(0);
        for (size_t k = 0; k < codes.size(); ++k) {
          int v = codes[k];
          if (v == 0) pen = StyledCell{};
          else if (v == 1) pen.bold = true;
          else if (v == 4) pen.underline = true;
          else if (v == 7) pen.reverse = true;
          else if (v == 22) pen.bold = false;
          else if (v == 24) pen.underline = false;
          else if (v == 27) pen.reverse = false;
          else if (v >= 30 && v <= 37) pen.fg = v - 30;
          else if (v == 39) pen.fg = -1;
          else if (v >= 40 && v <= 47) pen.bg = v - 40;
          else if (v == 49) pen.bg = -1;
          else if (v >= 90 && v <= 97) pen.fg = v - 90 + 8;
          else if (v >= 100 && v <= 107) pen.bg = v - 100 + 8;
          else if ((v == 38 || v == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
            (v == 38 ? pen.fg : pen.bg) = codes[k + 2];
            k += 2;
          }
        }
      }
      i = end + 1;
    } else {
      size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      StyledCell cell = pen;
      cell.ch = capture.substr(i, n);
      rows.back().push_back(cell);
      i += n;
    }
  }
  return rows;
}

std::string RowText(const std::vector<StyledCell>& row) {
  std::string text;
  for (const StyledCell& c : row) text += c.ch;
  return text;
}

// The cell index of the column where text starts in a row, or -1.
int CellOf(const std::vector<StyledCell>& row, const std::string& text) {
  const std::string line = RowText(row);
  const size_t at = line.find(text);
  return at == std::string::npos ? -1 : static_cast<int>(Columns(line.substr(0, at)));
}

// xterm's default palette, computed here on its own as the reference.
uint32_t XtermColour(int index) {
  static const uint32_t basic[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                     0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  if (index < 16) return basic[index];
  if (index >= 232) {
    uint32_t v = 8 + 10 * static_cast<uint32_t>(index - 232);
    return v << 16 | v << 8 | v;
  }
  const int level[6] = {0, 95, 135, 175, 215, 255};
  int i = index - 16;
  return static_cast<uint32_t>(level[i / 36] << 16 | level[(i / 6) % 6] << 8 | level[i % 6]);
}

double Contrast(uint32_t a, uint32_t b) {
  auto luminance = [](uint32_t c) {
    auto linear = [](uint32_t v) {
      double x = v / 255.0;
      return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c >> 16 & 0xFF) + 0.7152 * linear(c >> 8 & 0xFF) + 0.0722 * linear(c & 0xFF);
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class TtyProgram : public testing::Test {
 protected:
  void SetUp() override {
    tmux = FindInPath("tmux");
    faketime = FaketimeLibrary();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    if (faketime.empty()) GTEST_SKIP() << "faketime is not installed";
    char pattern[] = "/tmp/quipsy-tty-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(mkdir((dir + "/cwd").c_str(), 0755), 0);
    char tagPath[PATH_MAX];
    // A fixed collection in code page 850: the taglines these tests look for.
    ASSERT_NE(realpath(QUIPSY_SOURCE_DIR "/tests/e2e/taglines-cp850.txt", tagPath), nullptr);
    tags = tagPath;
    // A UTF-8 terminal; the program's text pinned to code page 850, whose bytes the checks expect.
    env = EnvironmentWith({"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PM_CODEPAGE=850",
                            "ASAN_OPTIONS=verify_asan_link_order=0"});
  }

  void TearDown() override {
    if (!socket.empty()) Tmux({"kill-server"});
    if (!dir.empty()) {
      for (const char* sub : {"/cwd", "/oracle"}) RemoveFilesIn(dir + sub);
      RemoveFilesIn(dir);
      rmdir((dir + "/cwd").c_str());
      rmdir((dir + "/oracle").c_str());
      rmdir(dir.c_str());
    }
  }

  static void RemoveFilesIn(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d))
      if (e->d_type == DT_REG) unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }

  SpawnResult Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {tmux, "-L", socket, "-f", "/dev/null"});
    return Spawn(args, env);
  }

  // A shell in a fresh tmux server of cols x rows, with quipsy started in it
  // (with the redirections of close after its own).
  void Start(int cols, int rows, const std::string& close = "", const std::string& term = "") {
    StartShell(cols, rows, close, term);
    Tmux({"send-keys", "-t", "t", "-l", "--", kCommandLine});
    Tmux({"send-keys", "-t", "t", "Enter"});
    std::string screen = WaitForScreen("Write and exit");
    ASSERT_NE(screen.find("Write and exit"), std::string::npos) << screen;
  }

  // A shell at its prompt in a fresh tmux server of cols x rows.
  void StartShell(int cols, int rows, const std::string& close = "", const std::string& term = "") {
    if (!socket.empty()) Tmux({"kill-server"});
    for (const char* file : {"/status", "/before", "/after", "/out"}) unlink((dir + file).c_str());
    static int starts = 0;
    socket = "quipsy-tty-program-" + std::to_string(getpid()) + "-" + std::to_string(++starts);
    SpawnResult r = Tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y", std::to_string(rows),
                          "-e", "Q_DIR=" + dir, "-e", "Q_BIN=" QUIPSY_BINARY, "-e", "Q_TAGS=" + tags,
                          "-e", std::string("Q_CLOCK=") + kClock, "-e", "Q_FAKETIME=" + faketime,
                          "-e", std::string("PS1=") + kPrompt + " ", "-e", "Q_CLOSE=" + close,
                          "-e", "ASAN_OPTIONS=verify_asan_link_order=0",
                          "--", "env", "TERM=" + (term.empty() ? std::string("screen") : term), "/bin/bash",
                          "--norc", "--noprofile"});
    ASSERT_EQ(r.status, 0);
    ASSERT_NE(WaitForScreen(kPrompt).find(kPrompt), std::string::npos);
  }

  void Keys(std::initializer_list<const char*> keys) {
    for (const char* k : keys) Tmux({"send-keys", "-t", "t", k});
  }

  std::string Screen() { return Tmux({"capture-pane", "-p", "-t", "t"}).out; }

  // The pane once it shows (or, with gone, no longer shows) the text.
  std::string WaitForScreen(const std::string& text, bool gone = false,
                            std::chrono::milliseconds limit = 8000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    std::string screen;
    do {
      screen = Screen();
      if ((screen.find(text) != std::string::npos) != gone) break;
      std::this_thread::sleep_for(15ms);
    } while (std::chrono::steady_clock::now() < end);
    return screen;
  }

  // The pane once it shows all of the texts (tmux may show a screen that is
  // still being drawn).
  std::string WaitForAll(const std::vector<std::string>& texts) {
    auto end = std::chrono::steady_clock::now() + 8000ms;
    std::string screen;
    do {
      screen = Screen();
      bool all = true;
      for (const std::string& t : texts) all = all && screen.find(t) != std::string::npos;
      if (all) break;
      std::this_thread::sleep_for(15ms);
    } while (std::chrono::steady_clock::now() < end);
    return screen;
  }

  // Quipsy's exit status, once the shell has recorded it.
  int WaitForExit() {
    auto end = std::chrono::steady_clock::now() + 8000ms;
    while (!Exists(dir + "/status") && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(15ms);
    std::string s = ReadFile(dir + "/status");
    return s.empty() ? -1 : std::atoi(s.c_str());
  }

  // Back at the prompt, the modes as they were before quipsy started.
  void ExpectTerminalGivenBack() {
    std::string screen = WaitForScreen("Write and exit", true);
    std::vector<std::string> lines;
    // The shell prints its prompt a moment after it has recorded the status.
    for (auto end = std::chrono::steady_clock::now() + 5000ms;;) {
      lines = Lines(screen);
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      if ((!lines.empty() && lines.back() == kPrompt) || std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(15ms);
      screen = Screen();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), kPrompt) << screen;
    EXPECT_EQ(screen.find("Write and exit"), std::string::npos) << "still on the alternate screen:\n" << screen;
    std::string before = ReadFile(dir + "/before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(Modes(before), Modes(ReadFile(dir + "/after")));
  }

  // What the headless driver writes for the same input, in a directory made
  // like the tmux run's.
  SpawnResult Oracle(const std::string& script) {
    std::string oracle = dir + "/oracle";
    mkdir(oracle.c_str(), 0755);
    RemoveFilesIn(oracle);
    DIR* d = opendir((dir + "/cwd").c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
      if (e->d_type == DT_REG && std::strncmp(e->d_name, "jh", 2) == 0 && ReadFile(dir + "/cwd/" + e->d_name).empty())
        WriteFile(oracle + "/" + e->d_name, "");
    if (d) closedir(d);
    WriteFile(dir + "/script", script);
    std::vector<std::string> childEnv = env;
    childEnv.push_back("PM_DRIVER=headless");
    childEnv.push_back("PM_INPUT=" + dir + "/script");
    childEnv.push_back("PM_SCREEN=" + dir + "/oracle-screen");
    childEnv.push_back("LD_PRELOAD=" + faketime);
    childEnv.push_back(std::string("FAKETIME=") + kClock);
    return Spawn({QUIPSY_BINARY, tags}, childEnv, dir + "/oracle-out", oracle,
                 dir + "/oracle-err");
  }

  void ExpectSameAsHeadless(const std::string& script, int status) {
    SpawnResult oracle = Oracle(script);
    EXPECT_EQ(oracle.status, status);
    std::string expected = ReadFile(dir + "/oracle-out");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ReadFile(dir + "/out"), expected);
  }

  // The pid of the quipsy that runs for this test (its environment has our Q_DIR).
  pid_t QuipsyPid() {
    std::string marker = "Q_DIR=" + dir;
    DIR* proc = opendir("/proc");
    pid_t found = 0;
    while (dirent* e = proc ? readdir(proc) : nullptr) {
      pid_t pid = std::atoi(e->d_name);
      if (pid <= 0) continue;
      char exe[PATH_MAX];
      ssize_t n = readlink(("/proc/" + std::string(e->d_name) + "/exe").c_str(), exe, sizeof exe - 1);
      if (n <= 0) continue;
      exe[n] = '\0';
      char want[PATH_MAX];
      if (!realpath(QUIPSY_BINARY, want) || std::strcmp(exe, want) != 0) continue;
      std::string environ_bytes = ReadFile("/proc/" + std::string(e->d_name) + "/environ");
      for (size_t at = 0; at < environ_bytes.size();) {
        size_t end = environ_bytes.find('\0', at);
        if (end == std::string::npos) end = environ_bytes.size();
        if (environ_bytes.compare(at, end - at, marker) == 0) found = pid;
        at = end + 1;
      }
    }
    if (proc) closedir(proc);
    return found;
  }

  std::string tmux, faketime, dir, tags, socket;
  std::vector<std::string> env;
};

// What is wrong with the main window on a screen of cols columns: a frame
// corner off the screen, a control's text missing or a push button's text
// cut; empty when it is whole.
std::string WholeWindowFaults(const std::string& screen, int cols) {
  std::string faults;
  bool top = false, bottom = false;
  for (const std::string& line : Lines(screen)) {
    if (Columns(line) > static_cast<size_t>(cols)) faults += "line past the screen: " + line + "\n";
    size_t left = line.find_first_not_of(' ');
    if (left == std::string::npos) continue;
    if (line.compare(left, std::strlen("╔[■]"), "╔[■]") == 0)
      top = line.size() >= 3 && line.compare(line.size() - 3, 3, "╗") == 0;
    if (line.compare(left, std::strlen("╚"), "╚") == 0) bottom = line.compare(line.size() - 3, 3, "╝") == 0;
  }
  if (!top || !bottom) faults += "a frame corner is missing\n";
  for (const char* text : {"File   Effects   Help", "( ) To JH?.REP", "(*) To stdout", "Quipsy - "})
    if (screen.find(text) == std::string::npos) faults += std::string("missing: ") + text + "\n";
  // Each push button shows its whole text between its brackets.
  std::string row;
  for (const std::string& line : Lines(screen))
    if (line.find("Write and exit") != std::string::npos) row = line;
  size_t from = 0;
  for (const char* text : {"Random Tag", "Random Effect", "Write and exit", "Help"}) {
    size_t at = row.find(text, from);
    if (at == std::string::npos) {
      faults += std::string("button text cut: ") + text + "\n";
      continue;
    }
    size_t before = row.find_last_not_of(' ', at - 1);
    size_t after = row.find_first_not_of(' ', at + std::strlen(text));
    if (before == std::string::npos || (row[before] != '[' && row[before] != '<') || after == std::string::npos ||
        (row[after] != ']' && row[after] != '>'))
      faults += std::string("no brackets around ") + text + ": " + row + "\n";
    from = at + std::strlen(text);
  }
  return faults;
}

// The main window whole on the common terminal sizes: both frame corners on
// the screen and every control's text shown.
TEST_F(TtyProgram, MainWindowFitsTheTerminal) {
  for (auto [cols, rows] : {std::pair{80, 24}, std::pair{100, 30}, std::pair{60, 20}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    Start(cols, rows);
    std::string screen = WaitForAll({"To JH?.REP", "╝"});
    EXPECT_EQ(WholeWindowFaults(screen, cols), "") << screen;
    Keys({"Enter"});
    EXPECT_EQ(WaitForExit(), program_exit::kWritten);
    ExpectTerminalGivenBack();
    Tmux({"kill-server"});
    std::remove((dir + "/status").c_str());
  }
}

// Narrower than the least layout that holds every text: the window is shown
// clipped at the right edge, its controls whole and apart, and the bottom row
// says how large a terminal it needs.
TEST_F(TtyProgram, TooNarrowATerminalShowsTheWindowClippedWithANotice) {
  Start(50, 15);
  std::string screen = WaitForAll({"To JH?.REP", "Terminal too small"});
  std::vector<std::string> lines = Lines(screen);
  ASSERT_FALSE(lines.empty());
  while (lines.back().empty()) lines.pop_back();
  EXPECT_EQ(lines.back().find(" Terminal too small: the window needs "), 0u) << screen;
  std::string buttons;
  for (const std::string& line : lines)
    if (line.find("Random Tag") != std::string::npos) buttons = line;
  EXPECT_NE(buttons.find("[Random Tag] [Random Effect] <Write and exit>"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(*) To stdout"), std::string::npos) << screen;
  EXPECT_NE(screen.find("( ) To JH?.REP"), std::string::npos) << screen;
  Keys({"Enter"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
}

// A terminal made narrower and wide again: the window is laid out anew for
// each width, whole each time.
TEST_F(TtyProgram, MainWindowIsFittedAgainWhenTheTerminalIsResized) {
  Start(100, 30);
  for (int cols : {80, 100, 132, 100}) {
    SCOPED_TRACE(std::to_string(cols) + " columns");
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(cols)});
    auto end = std::chrono::steady_clock::now() + 8000ms;
    std::string screen = Screen();
    while (!WholeWindowFaults(screen, cols).empty() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(15ms);
      screen = Screen();
    }
    EXPECT_EQ(WholeWindowFaults(screen, cols), "") << screen;
  }
  Keys({"Enter"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
}

// Display columns of a UTF-8 line as a terminal counts them.
size_t DisplayColumns(const std::string& line) { return text::TextColumns(text::CodePage::kUtf8, line); }

// The environment without the pinned code page, in the given locale.
std::vector<std::string> LocaleEnvironment(const std::vector<std::string>& env, const std::string& locale) {
  std::vector<std::string> out;
  for (const std::string& e : env)
    if (e.rfind("PM_CODEPAGE=", 0) != 0 && e.rfind("LANG=", 0) != 0 && e.rfind("LC_ALL=", 0) != 0) out.push_back(e);
  out.push_back("LANG=" + locale);
  out.push_back("LC_ALL=" + locale);
  return out;
}

// In a UTF-8 locale the program runs in UTF-8: the file's scripts show, a
// wide character takes two cells and the frame's right edge stays in its
// column beside it, and typed UTF-8 is written as typed.
TEST_F(TtyProgram, Utf8LocaleShowsTheFileAndWritesTypedUtf8) {
  env = LocaleEnvironment(env, "C.UTF-8");
  const std::string tagline = "Grüße, Ωμέγα, Жук, 世界 😀";
  tags = dir + "/utf8.txt";
  WriteFile(tags, tagline + "\n");
  Start(80, 24);
  std::string screen = WaitForScreen(tagline);
  EXPECT_NE(screen.find(tagline), std::string::npos) << screen;
  // Every row of the frame ends in the column of its top right corner.
  size_t right = 0, rows = 0;
  bool inside = false;
  for (const std::string& line : Lines(screen)) {
    if (line.find("╔") != std::string::npos) {
      inside = true;
      right = DisplayColumns(line);
      continue;
    }
    if (!inside) continue;
    if (line.find("╚") != std::string::npos) break;
    EXPECT_EQ(DisplayColumns(line), right) << line << "\n" << screen;
    ++rows;
  }
  EXPECT_GT(rows, 3u) << screen;
  Keys({"End"});
  Tmux({"send-keys", "-t", "t", "-l", "ü€→✓😀"});
  WaitForScreen("✓😀");
  Keys({"M-w"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  EXPECT_EQ(ReadFile(dir + "/out"), tagline + "ü€→✓😀\n");
  ExpectSameAsHeadless("key End\ntype ü€→✓😀\nkey alt+w\n", program_exit::kWritten);
}

// LC_ALL=C is the code page 850 program: the file's bytes are written as
// they are, and what the terminal's character set lacks shows as '?'.
TEST_F(TtyProgram, CLocaleRunsInCodePage850) {
  env = LocaleEnvironment(env, "C");
  tags = dir + "/cp850.txt";
  WriteFile(tags, "Caf\x82 cr\x8Ame\n");
  Start(80, 24);
  std::string screen = WaitForScreen("Caf? cr?me");
  EXPECT_NE(screen.find("Caf? cr?me"), std::string::npos) << screen;
  Keys({"M-w"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  EXPECT_EQ(ReadFile(dir + "/out"), "Caf\x82 cr\x8Ame\n");
  env.push_back("PM_CODEPAGE=850");
  ExpectSameAsHeadless("key alt+w\n", program_exit::kWritten);
}

// Accelerator, menu mnemonics, a button mnemonic and the drop-down list, then
// Write and exit through its mnemonic.
TEST_F(TtyProgram, KeysWriteWhatTheHeadlessDriverWrites) {
  Start(80, 24);
  Keys({"C-g", "M-e"});
  const std::vector<std::string> menu = {"Reverse", "Jumble", "Translate", "No Vowels", "WideScreen   Ctrl-W",
                                         "Line Noise   Ctrl-N"};
  std::string screen = WaitForAll(menu);
  for (const std::string& item : menu) EXPECT_NE(screen.find(item), std::string::npos) << item << " in\n" << screen;
  Keys({"c"});
  EXPECT_NE(WaitForScreen("Capitalise").find("BiFF"), std::string::npos);
  Keys({"u"});
  WaitForScreen("No Vowels", true);
  // The list drops from the entry field, which still has the focus.
  Keys({"M-Down"});
  const std::vector<std::string> list = {"My code is self-documenting.", "Blue screens are for other people's computers.",
                                         "Ping me when the coffee is ready."};
  screen = WaitForAll(list);
  for (const std::string& line : list) EXPECT_NE(screen.find(line), std::string::npos) << line << " in\n" << screen;
  Keys({"Escape"});
  WaitForScreen("Blue screens", true);
  Keys({"M-r", "M-w"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  ExpectSameAsHeadless(
      "key ctrl+g\nkey alt+e\nkey c\nkey u\nkey alt+Down\nkey Escape\nkey alt+r\nkey alt+w\n", program_exit::kWritten);
}

// The terminal's own cursor stands in the entry field, after what was typed,
// and is hidden while a menu has the focus.
TEST_F(TtyProgram, TerminalCursorFollowsTheEntryField) {
  Start(80, 24);
  Keys({"End"});
  Tmux({"send-keys", "-t", "t", "-l", "QZX"});
  std::string screen = WaitForScreen("QZX");
  std::vector<std::string> lines = Lines(screen);
  std::string expected;
  for (size_t row = 0; row < lines.size(); ++row) {
    size_t at = lines[row].find("QZX");
    if (at != std::string::npos)
      expected = std::to_string(Columns(lines[row].substr(0, at)) + 3) + "," + std::to_string(row) + ",1\n";
  }
  ASSERT_FALSE(expected.empty()) << screen;
  const std::vector<std::string> cursor = {"display", "-p", "-t", "t", "#{cursor_x},#{cursor_y},#{cursor_flag}"};
  EXPECT_EQ(Tmux(cursor).out, expected) << screen;
  Keys({"M-e"});
  WaitForScreen("Reverse");
  std::string underMenu = Tmux(cursor).out;
  EXPECT_EQ(underMenu.substr(underMenu.rfind(',')), ",0\n") << "hidden while the menu has the focus";
  // One Escape closes the menu, the next leaves the action bar (apart: two
  // at once would read as one Alt+Escape).
  Keys({"Escape"});
  WaitForScreen("Reverse", true);
  Keys({"Escape"});
  auto end = std::chrono::steady_clock::now() + 4000ms;
  while (Tmux(cursor).out != expected && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(15ms);
  EXPECT_EQ(Tmux(cursor).out, expected) << "back in the field with the focus";
  Keys({"M-w"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
}

// A message box over the window, answered with Enter; then Enter writes and
// the shell's prompt comes back.
TEST_F(TtyProgram, MessageBoxThenEnterGivesThePromptBack) {
  for (int i = 0; i < 10; ++i) WriteFile(dir + "/cwd/jh" + std::to_string(i) + ".rep", "");
  Start(80, 24);
  Keys({"M-j", "Enter"});
  std::string screen = WaitForAll({"Too many JH?.REP files", "File error", "< Cancel >"});
  EXPECT_NE(screen.find("(X)  Too many JH?.REP files"), std::string::npos) << screen;
  EXPECT_NE(screen.find("< Cancel >  [ Help ]"), std::string::npos) << screen;
  Keys({"Enter"});
  WaitForScreen("Too many", true);
  Keys({"M-s", "Enter"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  ExpectSameAsHeadless("key alt+j\nkey Return\nkey Return\nkey alt+s\nkey Return\n", program_exit::kWritten);
}

// F1 on a menu item opens the help window on its panel.
TEST_F(TtyProgram, F1OnAMenuItemShowsItsHelp) {
  Start(100, 30);
  Keys({"M-f"});
  WaitForScreen("Ctrl-O");
  Keys({"F1"});
  std::string screen = WaitForScreen("loads another tagline file");
  EXPECT_NE(screen.find("loads another tagline file"), std::string::npos) << screen;
  Keys({"Escape"});
  WaitForScreen("loads another tagline file", true);
  Keys({"M-w"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
}

// Keys that arrive with the Enter, as a paste does, are not written.
TEST_F(TtyProgram, KeysAfterEnterInOneBurstAreNotWritten) {
  Start(80, 24);
  Keys({"End"});
  Tmux({"send-keys", "-t", "t", "-l", "abc\rxyz"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  ExpectSameAsHeadless("key End\ntype abc\nkey Return\n", program_exit::kWritten);
}

// Ctrl+Z suspends, as in any terminal program: the shell gets the terminal
// back as it was (and goes on with its command line), and fg brings the
// window back, still working.
TEST_F(TtyProgram, CtrlZSuspendsAndFgResumes) {
  Start(80, 24);
  Keys({"C-z"});
  EXPECT_EQ(WaitForExit(), 128 + SIGTSTP);
  ExpectTerminalGivenBack();
  Tmux({"send-keys", "-t", "t", "-l", "fg"});
  Keys({"Enter"});
  std::string screen = WaitForScreen("Write and exit");
  ASSERT_NE(screen.find("Write and exit"), std::string::npos) << screen;
  Keys({"M-w"});
  auto end = std::chrono::steady_clock::now() + 8000ms;
  while (ReadFile(dir + "/out").empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(15ms);
  EXPECT_FALSE(ReadFile(dir + "/out").empty()) << "written after fg";
}

// Ctrl+C is the Centre accelerator, not an interrupt.
TEST_F(TtyProgram, CtrlCCentresTheTagline) {
  Start(100, 30);
  Keys({"C-c", "Enter"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten);
  ExpectTerminalGivenBack();
  ExpectSameAsHeadless("key ctrl+c\nkey Return\n", program_exit::kWritten);
  EXPECT_EQ(ReadFile(dir + "/out").rfind("    ", 0), 0u) << "not centred: " << ReadFile(dir + "/out");
}

TEST_F(TtyProgram, SigtermLeavesTheTerminalAsItWas) {
  Start(80, 24);
  pid_t pid = QuipsyPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // The shell reports the death by a signal as a failure.
  EXPECT_NE(WaitForExit(), 0);
  EXPECT_NE(kill(pid, 0), 0) << "still running";
  ExpectTerminalGivenBack();
  EXPECT_EQ(ReadFile(dir + "/out"), "");
}

// A closed standard descriptor is no free slot for the terminal: the window
// shows, Enter writes, and the terminal is given back as it was.
TEST_F(TtyProgram, ClosedStandardDescriptorsLeaveTheTerminalAlone) {
  for (const char* close : {"2>&-", ">&-", "<&-"}) {
    SCOPED_TRACE(close);
    Start(100, 30, close);
    // The closed descriptor is held by /dev/null, so nothing the program
    // opens (the terminal, a pipe) can take its place.
    const int fd = close[0] == '2' ? 2 : close[0] == '>' ? 1 : 0;
    char link[PATH_MAX] = {};
    const pid_t pid = QuipsyPid();
    ASSERT_GT(pid, 0);
    EXPECT_GT(readlink(("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1), 0);
    EXPECT_STREQ(link, "/dev/null");
    Keys({"Enter"});
    const bool no_output = std::string(close) == ">&-";
    if (no_output) {
      // The write fails: its box, and the window stays until it is closed.
      EXPECT_NE(WaitForScreen("File error").find("File error"), std::string::npos) << Screen();
      Keys({"Enter"});
      WaitForScreen("File error", true);
      Keys({"F3"});
    }
    const int status = WaitForExit();
    ExpectTerminalGivenBack();
    if (no_output) {
      EXPECT_EQ(status, program_exit::kClosed);
      EXPECT_EQ(ReadFile(dir + "/out"), "");
    } else {
      EXPECT_EQ(status, program_exit::kWritten);
      ExpectSameAsHeadless("key Return\n", program_exit::kWritten);
    }
  }
}

// /AUTO as a background job of an interactive shell: it never touches the
// terminal, so it is not stopped for terminal output and the modes stay.
TEST_F(TtyProgram, AutoInTheBackgroundFinishesAndLeavesTheTerminalAlone) {
  StartShell(80, 24);
  if (HasFatalFailure()) return;
  Tmux({"send-keys", "-t", "t", "-l", "--",
        "stty -a > \"$Q_DIR/before\"; \"$Q_BIN\" /AUTO \"$Q_TAGS\" > \"$Q_DIR/out\" 2> \"$Q_DIR/err\" & wait $!; "
        "echo $? > \"$Q_DIR/status.tmp\"; stty -a > \"$Q_DIR/after\"; mv \"$Q_DIR/status.tmp\" \"$Q_DIR/status\""});
  Tmux({"send-keys", "-t", "t", "Enter"});
  EXPECT_EQ(WaitForExit(), program_exit::kWritten) << Screen();
  EXPECT_EQ(ReadFile(dir + "/err"), "");
  const std::string out = ReadFile(dir + "/out");
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_FALSE(ReadFile(dir + "/before").empty());
  EXPECT_EQ(Modes(ReadFile(dir + "/before")), Modes(ReadFile(dir + "/after")));
}

// What a highlighted row and a mnemonic look like on the terminals users
// have: a highlight is one look across the whole row (colour pair, or reverse
// where there are no colours), mnemonics are underlined where the terminal
// underlines (bold where it drops underline on colours), and text is readable
// (4.5:1 in xterm's default palette) wherever colours are set.
TEST_F(TtyProgram, HighlightsMnemonicsAndContrastOnEachTerminal) {
  struct Case {
    const char* term;
    bool colours;
    bool underline;  // else bold
  } cases[] = {
      {"xterm-256color", true, true},
      {"xterm", true, true},
      {"vt100", false, true},
      {"linux", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Start(80, 24, "", c.term);
    auto expectReadable = [&](const std::vector<StyledCell>& row, int from, int to, const char* what) {
      for (int i = from; i < to; ++i) {
        const StyledCell& cell = row[static_cast<size_t>(i)];
        if (cell.ch == " " || cell.fg < 0 || cell.bg < 0) continue;
        EXPECT_GE(Contrast(XtermColour(cell.fg), XtermColour(cell.bg)), 4.5)
            << what << ": '" << cell.ch << "' " << cell.fg << " on " << cell.bg;
      }
    };
    auto expectOneLook = [&](const std::vector<StyledCell>& row, int from, int to, const char* what) {
      ASSERT_LT(from, to);
      const StyledCell& first = row[static_cast<size_t>(from)];
      EXPECT_TRUE(c.colours ? (first.bg >= 0 && !first.reverse) : first.reverse) << what;
      for (int i = from; i < to; ++i)
        EXPECT_TRUE(row[static_cast<size_t>(i)].SameLook(first)) << what << " at cell " << i << ": '"
                                                                 << RowText(row) << "'";
    };
    // The tagline box's text.
    std::string screen = WaitForAll({"To JH?.REP", "╝"});
    std::vector<std::vector<StyledCell>> rows = StyledRows(Tmux({"capture-pane", "-p", "-e", "-t", "t"}).out);
    for (const auto& row : rows)
      if (RowText(row).find("File   Effects") == std::string::npos && CellOf(row, "║  ") == 0 &&
          RowText(row).find(" v ") != std::string::npos)
        expectReadable(row, 3, CellOf(row, " v "), "tagline box");

    // The File menu: its highlighted row, the mnemonics of the row and of the bar.
    Keys({"M-f"});
    WaitForScreen("Open...");
    rows = StyledRows(Tmux({"capture-pane", "-p", "-e", "-t", "t"}).out);
    bool seen = false;
    for (const auto& row : rows) {
      int open = CellOf(row, "Open...");
      if (open < 0) continue;
      seen = true;
      const int left = CellOf(row, "│") + 1, right = CellOf(row, "Ctrl-O  │") + 8;
      expectOneLook(row, left, right, "menu row");
      expectReadable(row, left, right, "menu row");
      const StyledCell& o = row[static_cast<size_t>(open)];
      EXPECT_EQ(o.underline, c.underline) << "mnemonic O";
      EXPECT_EQ(o.bold, !c.underline) << "mnemonic O";
    }
    EXPECT_TRUE(seen) << screen;
    for (const auto& row : rows) {
      int effects = CellOf(row, "Effects");
      if (effects < 0) continue;
      EXPECT_TRUE(c.underline ? row[static_cast<size_t>(effects)].underline : row[static_cast<size_t>(effects)].bold)
          << "mnemonic E of the action bar";
      EXPECT_FALSE(c.underline ? row[static_cast<size_t>(effects) + 1].underline : false);
    }
    Keys({"Escape"});
    WaitForScreen("Open...", true);
    Keys({"Escape"});
    std::this_thread::sleep_for(300ms);  // a lone Escape, not Alt with the next key

    // The drop-down list: its selected row between the border and the scroll bar.
    Keys({"M-Down"});
    WaitForScreen("┌─");
    rows = StyledRows(Tmux({"capture-pane", "-p", "-e", "-t", "t"}).out);
    // The list's rows run from its border to its scroll bar; the selected
    // one looks unlike the others.
    struct ListRow {
      const std::vector<StyledCell>* cells;
      int left, right;
    };
    std::vector<ListRow> list;
    for (const auto& row : rows) {
      const std::string text = RowText(row);
      const int left = CellOf(row, "│");
      int right = -1;
      for (const char* bar : {"░", "█"})
        if (int at = CellOf(row, bar); at > left + 1) right = at;
      if (left >= 0 && right > left + 1) list.push_back({&row, left + 1, right});
    }
    ASSERT_GE(list.size(), 3u) << Screen();
    std::vector<const ListRow*> odd;
    for (const ListRow& r : list) {
      int same = 0;
      for (const ListRow& o : list) same += (*r.cells)[static_cast<size_t>(r.left)].SameLook((*o.cells)[static_cast<size_t>(o.left)]);
      if (same == 1) odd.push_back(&r);
    }
    ASSERT_EQ(odd.size(), 1u) << "one highlighted row:\n" << Screen();
    seen = true;
    expectOneLook(*odd[0]->cells, odd[0]->left, odd[0]->right, "list row");
    expectReadable(*odd[0]->cells, odd[0]->left, odd[0]->right, "list row");
    EXPECT_TRUE(seen) << "no highlighted list row:\n" << Screen();
    Keys({"Escape"});
    WaitForScreen("┌─", true);
    Keys({"F3"});
    WaitForExit();
    ExpectTerminalGivenBack();
  }
}

}  // namespace
