// The driver on a real terminal: this test program runs itself inside a
// private tmux server, draws, reads keys typed through tmux, and is ended in
// the ways a user ends it. The terminal modes (stty -a) must be the same
// before and after every one of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "internal/tty_driver.h"

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void AppendLine(const std::string& path, const std::string& line) {
  std::ofstream out(path, std::ios::app);
  out << line << "\n";
}

// ---- The program that runs inside tmux ----

class RecordingSink : public display::EventSink {
 public:
  explicit RecordingSink(std::string logPath) : path(std::move(logPath)) {}
  void OnKey(display::SurfaceId, const display::KeyEvent& key) override {
    if (key.flags & KC_KEYUP) return;
    char line[64];
    std::snprintf(line, sizeof line, "key %04x %02x %02x", key.flags, key.vk,
                  static_cast<unsigned>(key.ch));
    AppendLine(path, line);
    if ((key.flags & KC_CHAR) && key.ch == 'q' && !(key.flags & (KC_CTRL | KC_ALT))) quit = true;
  }
  void OnScreenResize(display::DisplaySize size) override {
    AppendLine(path, "screen " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }
  void OnResize(display::SurfaceId surface, const display::DisplayRect& r) override {
    AppendLine(path, "placed " + std::to_string(surface) + " " + std::to_string(r.xLeft) + "," +
                          std::to_string(r.yBottom));
  }
  bool quit = false;

 private:
  std::string path;
};

void DrawBox(display::Canvas& canvas, int width, int height, const char* title) {
  canvas.FillRect({0, 0, width, height}, 0xCCCCCC);
  std::string top = "\xDA" + std::string(width - 2, '\xC4') + "\xBF";
  std::string bottom = "\xC0" + std::string(width - 2, '\xC4') + "\xD9";
  display::DisplayFont font;
  canvas.TextRun(0, height - 1, top.data(), top.size(), font, 0x000000);
  canvas.TextRun(0, 0, bottom.data(), bottom.size(), font, 0x000000);
  for (int y = 1; y < height - 1; ++y) {
    canvas.TextRun(0, y, "\xB3", 1, font, 0x000000);
    canvas.TextRun(width - 1, y, "\xB3", 1, font, 0x000000);
  }
  canvas.TextRun(2, height - 1, title, std::strlen(title), font, 0x000080);
}

// A clock that stands still, as under a test's fake time.
class FrozenClockDriver : public tty::TtyDisplayDriver {
 public:
  uint64_t NowMs() override { return 1000; }
};

int RunChild(const std::string& dir) {
  AppendLine(dir + "/pid", std::to_string(getpid()));
  FrozenClockDriver frozen;
  tty::TtyDisplayDriver plain;
  tty::TtyDisplayDriver& driver = std::getenv("QUIPSY_TTY_FROZEN_CLOCK") ? frozen : plain;
  if (!driver.Open()) {
    AppendLine(dir + "/events", "open failed");
    return 2;
  }
  auto frame = driver.CreateSurface({display::SurfaceKind::Frame, 0, {2, 2, 42, 10}, "Quipsy"});
  display::Canvas& canvas = driver.SurfaceCanvas(frame);
  DrawBox(canvas, 40, 8, "Quipsy");
  const char text[] = "Caf\x82 costs \x9C" "5";
  canvas.TextRun(2, 5, text, sizeof text - 1, {}, 0x000000);
  canvas.FillRect({2, 3, 20, 4}, 0xFFFFFF);
  canvas.TextRun(2, 3, "entry", 5, {}, 0x000000);
  canvas.SetCursor({7, 3});
  driver.ShowSurface(frame, true);
  driver.SetActiveSurface(frame);
  driver.Present(frame, nullptr, 0);

  auto box = driver.CreateSurface({display::SurfaceKind::MessageBox, frame, {0, 0, 16, 3}, "M"});
  DrawBox(driver.SurfaceCanvas(box), 16, 3, "Note");
  driver.SurfaceCanvas(box).TextRun(2, 1, "Hello", 5, {}, 0x000000);
  driver.ShowSurface(box, true);
  driver.Present(box, nullptr, 0);

  RecordingSink sink(dir + "/events");
  // A timed wait ends, whatever the clock says.
  if (&driver == &frozen) {
    display::WaitResult r = display::WaitResult::Events;
    for (int i = 0; i < 10 && r == display::WaitResult::Events; ++i) r = driver.WaitEvents(30, sink);
    if (r == display::WaitResult::Timeout) AppendLine(dir + "/events", "timed out");
  }
  AppendLine(dir + "/ready", "ready");
  while (!sink.quit) {
    display::WaitResult r = driver.WaitEvents(display::kWaitForever, sink);
    if (r == display::WaitResult::Error || r == display::WaitResult::NoMoreInput) return 3;
  }
  // Standard output is this terminal: it must appear after the screen is given back.
  std::printf("TAGLINE written while the screen was up\n");
  driver.Close();
  return 0;
}

TEST(TtyTmuxChild, Run) {
  const char* dir = std::getenv("QUIPSY_TTY_CHILD");
  if (dir == nullptr) GTEST_SKIP() << "runs only inside tmux, started by the other tests";
  std::fflush(stdout);
  std::_Exit(RunChild(dir));
}

// ---- The tests that drive it ----

class TtyTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    char pattern[] = "/tmp/quipsy-tty-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (dir.empty()) return;
    Tmux("kill-server >/dev/null 2>&1");
    std::system(("rm -rf " + dir).c_str());
  }

  int Tmux(const std::string& args) { return std::system(("tmux -L " + socket + " " + args).c_str()); }

  std::string TmuxOutput(const std::string& args) { return Output("tmux -L " + socket + " " + args); }

  static std::string Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
  }

  // Starts the child in a fresh tmux session; the shell around it records
  // the terminal modes before and after, and the child's exit status.
  void Start(bool job_control = false, bool frozen_clock = false) {
    // A server of its own each time: one being killed may still hold the old name.
    socket = "quipsy-tty-test-" + std::to_string(getpid()) + "-" + std::to_string(++starts);
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    // With job control, as in an interactive shell, the child is a job of its
    // own, so that a stop stops it ("stopped" tells the test, "resume" brings
    // it back to the foreground); without, the process group is orphaned and
    // the kernel discards stops.
    std::string d = dir;
    std::string script = std::string(job_control ? "set -m; " : "") + "stty -a > " + d + "/before; " + (frozen_clock ? "QUIPSY_TTY_FROZEN_CLOCK=1 " : "") + "QUIPSY_TTY_CHILD=" + d + " " + self +
                         " --gtest_filter=TtyTmuxChild.Run; s=\\$?; while [ \\$s -eq 148 ]; do touch " + d +
                         "/stopped; while [ ! -e " + d + "/resume ]; do sleep 0.02; done; fg >/dev/null; s=\\$?; done; echo \\$s > " +
                         d + "/status.tmp; stty -a > " + d + "/after; mv " + d + "/status.tmp " + d +
                         "/status; sleep 60";
    std::string command = "new-session -d -x 80 -y 24 -s t \"env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 bash -c '" +
                          script + "'\"";
    ASSERT_EQ(Tmux(command), 0);
    ASSERT_TRUE(WaitForFile("ready")) << ReadFile(dir + "/events");
    pid = std::atoi(ReadFile(dir + "/pid").c_str());
    ASSERT_GT(pid, 0);
  }

  bool WaitForFile(const std::string& name, std::chrono::milliseconds limit = 8000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    struct stat st;
    while (std::chrono::steady_clock::now() < end) {
      if (stat((dir + "/" + name).c_str(), &st) == 0) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The pane's text once it shows what we wait for.
  std::string WaitForScreen(const std::string& wanted) {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = TmuxOutput("capture-pane -p -t t");
      if (screen.find(wanted) != std::string::npos) break;
      std::this_thread::sleep_for(20ms);
    }
    return screen;
  }

  // stty -a without its first line, which has the window size.
  static std::string Modes(const std::string& stty) {
    size_t eol = stty.find('\n');
    return eol == std::string::npos ? stty : stty.substr(eol + 1);
  }

  void ExpectModesRestored() {
    ASSERT_TRUE(WaitForFile("status"));
    EXPECT_FALSE(ReadFile(dir + "/before").empty());
    EXPECT_EQ(Modes(ReadFile(dir + "/before")), Modes(ReadFile(dir + "/after")));
  }

  std::string dir;
  std::string socket;
  int pid = 0;
  int starts = 0;
};

TEST_F(TtyTmux, DrawsReadsKeysAndGivesTheTerminalBack) {
  Start();
  std::string screen = WaitForScreen("Hello");
  EXPECT_NE(screen.find("┌─Quipsy"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Café costs £5"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│ Hello"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Note"), std::string::npos) << screen;
  // The frame sits at its place (column 2, bottom at row 2 from the bottom).
  std::istringstream rows(screen);
  std::string row;
  int index = 0, frame_top = -1;
  while (std::getline(rows, row)) {
    if (row.find("Quipsy") != std::string::npos) frame_top = index;
    ++index;
  }
  EXPECT_EQ(frame_top, 24 - 10);
  EXPECT_EQ(TmuxOutput("display -p -t t '#{cursor_x},#{cursor_y},#{cursor_flag}'"), "9,18,1\n");

  // Ctrl+G, Ctrl+C (a key, not a signal), Tab, Shift+Tab, Alt+x, F3, Esc, Enter, Backspace, Up, then q.
  for (const char* keys : {"C-g", "C-c", "Tab", "BTab", "M-x", "F3", "Escape", "Enter", "BSpace", "Up", "é"}) {
    Tmux(std::string("send-keys -t t '") + keys + "'");
    std::this_thread::sleep_for(keys == std::string("Escape") ? 120ms : 10ms);
  }
  Tmux("resize-window -t t -x 100 -y 30");
  std::this_thread::sleep_for(200ms);
  Tmux("send-keys -t t q");
  ExpectModesRestored();
  EXPECT_EQ(ReadFile(dir + "/status"), "0\n");
  std::string events = ReadFile(dir + "/events");
  const char* expected[] = {
      "key 0011 00 67",  // Ctrl+G: character 'g' with KC_CTRL|KC_CHAR
      "key 0011 00 63",  // Ctrl+C
      "key 0003 06 09",  // Tab
      "key 000a 07 00",  // Shift+Tab
      "key 0021 00 78",  // Alt+x
      "key 0002 22 00",  // F3
      "key 0003 0f 1b",  // Esc after the timeout
      "key 0003 08 0d",  // Enter
      "key 0003 05 08",  // Backspace
      "key 0002 16 00",  // Up
      "key 0001 00 e9",  // é typed as UTF-8 arrives as its code point
      "screen 100x30",
  };
  size_t at = 0;
  for (const char* line : expected) {
    size_t found = events.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " in\n" << events;
    if (found != std::string::npos) at = found;
  }
  // Back on the normal screen, the held-back standard output shows.
  std::string after = WaitForScreen("TAGLINE");
  EXPECT_NE(after.find("TAGLINE written while the screen was up"), std::string::npos) << after;
  EXPECT_EQ(after.find("Hello"), std::string::npos) << after;
}

TEST_F(TtyTmux, TerminalIsRestoredWhenTerminatedFromOutside) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    Start();
    WaitForScreen("Hello");
    kill(pid, sig);
    ExpectModesRestored();
    EXPECT_EQ(ReadFile(dir + "/status"), std::to_string(128 + sig) + "\n");
    std::string screen = TmuxOutput("capture-pane -p -t t");
    EXPECT_EQ(screen.find("Hello"), std::string::npos) << screen;
    Tmux("kill-server >/dev/null 2>&1");
    std::system(("rm -f " + dir + "/*").c_str());
  }
}

TEST_F(TtyTmux, SuspendGivesTheTerminalBackAndResumeRedraws) {
  Start(true);
  WaitForScreen("Hello");
  std::string pane_tty = TmuxOutput("display -p -t t '#{pane_tty}'");
  pane_tty.erase(pane_tty.find_last_not_of('\n') + 1);
  kill(pid, SIGTSTP);
  ASSERT_TRUE(WaitForFile("stopped"));
  std::string screen = TmuxOutput("capture-pane -p -t t");
  EXPECT_EQ(screen.find("Hello"), std::string::npos) << "still on the alternate screen:\n" << screen;
  EXPECT_EQ(Modes(Output("stty -a < " + pane_tty)), Modes(ReadFile(dir + "/before")));
  AppendLine(dir + "/resume", "");
  screen = WaitForScreen("Hello");
  EXPECT_NE(screen.find("Café costs £5"), std::string::npos) << screen;
  Tmux("send-keys -t t q");
  ExpectModesRestored();
  EXPECT_EQ(ReadFile(dir + "/status"), "0\n");
}

// A timed wait times out, and a lone Esc is the Esc key once the wait for
// the rest of a sequence is over, even when the clock does not move (a
// frozen fake time freezes the monotonic clock too).
TEST_F(TtyTmux, TimeoutsEndWhenTheClockStandsStill) {
  Start(false, true);
  WaitForScreen("Hello");
  EXPECT_NE(ReadFile(dir + "/events").find("timed out"), std::string::npos) << ReadFile(dir + "/events");
  Tmux("send-keys -t t Escape");
  for (int i = 0; i < 100 && ReadFile(dir + "/events").find("key 0003 0f 1b") == std::string::npos; ++i)
    std::this_thread::sleep_for(20ms);
  EXPECT_NE(ReadFile(dir + "/events").find("key 0003 0f 1b"), std::string::npos) << ReadFile(dir + "/events");
  Tmux("send-keys -t t q");
  ExpectModesRestored();
}

}  // namespace
