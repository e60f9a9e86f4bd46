// The whole program in a real X window. A private Xvfb, real key presses
// and clicks from xdotool (XTEST), a frozen clock; what the program writes
// must be byte for byte what a headless run of the same input writes. The
// headless run is the oracle, so these tests check the X11 path (driver,
// pixel look, pointer hit-testing, focus, grabs) and not the effects again.
// gtest first: Xlib's None and Bool macros would break its headers.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faketime_library.h"
#include "program_exit.h"
#include "internal/x11_driver.h"
#include "platform/display/x11/xvfb_server.h"

extern char** environ;

namespace {

constexpr char kClock[] = "2024-01-02 03:04:05";
constexpr int kRunTimeoutMs = 15000;

using SteadyClock = std::chrono::steady_clock;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A directory of its own for each run, so jh?.rep files cannot meet.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/quipsy-x11-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& Path() const { return path; }
  std::string operator/(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};

// The test's own environment without what steers the program, plus `extra`;
// the text in code page 850, whose bytes the checks expect.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  if (std::none_of(extra.begin(), extra.end(), [](const std::string& e) { return e.starts_with("PM_CODEPAGE="); }))
    env.push_back("PM_CODEPAGE=850");
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    if (v.starts_with("DISPLAY=") || v.starts_with("PM_") || v.starts_with("ASAN_OPTIONS=") ||
        v.starts_with("FAKETIME") || v.starts_with("LD_PRELOAD="))
      continue;
    env.emplace_back(v);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Starts argv[0] (a full path) in its own process group, standard input
// from /dev/null, standard output and error to files; closed_fd, when it is
// one of 0, 1 and 2, is closed instead.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& cwd, const std::string& out, const std::string& err, int closed_fd = -1) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attrs;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (closed_fd >= 0) posix_spawn_file_actions_addclose(&actions, closed_fd);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_init(&attrs);
  posix_spawnattr_setflags(&attrs, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attrs, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, &attrs, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attrs);
  return pid;
}

// The exit code; -1 when it did not exit by itself in time (its whole
// process group is killed then) or ended by a signal.
int WaitExit(pid_t pid, int timeout_ms) {
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (SteadyClock::now() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    SleepMs(5);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::vector<std::string> ProgramArgv(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {QUIPSY_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// The program under a frozen clock (an absolute time without '@' stands
// still), so it seeds the same random numbers in every run; libfaketime
// comes by LD_PRELOAD, ahead of ASan's runtime. The monotonic clock keeps
// running, so timers and timeouts work. File times stay real: fontconfig
// keeps the directory times in its caches, and faked ones would make every
// other program on the machine rebuild them.
const std::vector<std::string> kCommonEnv = {"ASAN_OPTIONS=verify_asan_link_order=0",
                                             "LD_PRELOAD=" + FaketimeLibrary(),
                                             std::string("FAKETIME=") + kClock,
                                             "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1", "TZ=UTC"};

Outcome RunHeadless(const ScratchDir& dir, const std::vector<std::string>& args,
                    const std::string& script, const std::vector<std::string>& extra_env = {}) {
  WriteFile(dir / "input.txt", script);
  std::vector<std::string> env = kCommonEnv;
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  env.push_back("PM_DRIVER=headless");
  env.push_back("PM_INPUT=" + (dir / "input.txt"));
  env.push_back("PM_SCREEN=" + (dir / "screen.txt"));
  pid_t pid = Spawn(ProgramArgv(args), ChildEnvironment(env), dir.Path(), dir / "stdout",
                    dir / "stderr");
  Outcome o;
  if (pid < 0) return o;
  o.exitCode = WaitExit(pid, kRunTimeoutMs);
  o.out = ReadFile(dir / "stdout");
  o.err = ReadFile(dir / "stderr");
  return o;
}

// Dialog units of the main window's font, as the dialog manager converts
// them: a quarter of the average character width, an eighth of the height.
struct DialogUnits {
  int charWidth = 1;
  int charHeight = 1;
  static int Scale(int v, int mul, int div) {
    long long n = static_cast<long long>(v) * mul * 2 + div;
    long long d = static_cast<long long>(div) * 2;
    long long q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0)) --q;
    return static_cast<int>(q);
  }
  int X(int du) const { return Scale(du, charWidth, 4); }
  int Y(int du) const { return Scale(du, charHeight, 8); }
};

// The program is another client: a window listed a moment ago may be gone
// when it is asked about. The call then fails, which the callers handle;
// Xlib's default handler would end the test process instead and leave the
// server and the program running.
XErrorHandler x_default_handler = nullptr;
int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return x_default_handler(display, error);
}

// One shared Xvfb for the suite, and a connection of the test's own.
class X11ProgramTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    if (!Available().empty()) return;
    XErrorHandler previous = XSetErrorHandler(IgnoreVanishedWindows);
    if (previous != IgnoreVanishedWindows) x_default_handler = previous;
    sharedServer = new XvfbServer;
    if (!sharedServer->Start(96, "1280x800x24")) {
      delete sharedServer;
      sharedServer = nullptr;
      return;
    }
    sharedDisplay = XOpenDisplay(sharedServer->Name().c_str());
  }
  static void TearDownTestSuite() {
    if (sharedDisplay) XCloseDisplay(sharedDisplay);
    sharedDisplay = nullptr;
    delete sharedServer;
    sharedServer = nullptr;
  }

  // What is missing to run these tests, empty when nothing is.
  static std::string Available() {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (XvfbServer::FindProgram(tool).empty()) return std::string(tool) + " is not installed";
    if (FaketimeLibrary().empty()) return "libfaketime is not installed";
    return {};
  }

  void SetUp() override {
    std::string missing = Available();
    if (!missing.empty()) GTEST_SKIP() << missing;
    ASSERT_NE(sharedServer, nullptr) << "Xvfb did not start";
    ASSERT_NE(sharedDisplay, nullptr);
  }

  void TearDown() override {
    if (programPid > 0) {
      kill(-programPid, SIGKILL);
      waitpid(programPid, nullptr, 0);
      programPid = -1;
    }
  }

  // Starts the program on the X server in dir and waits for its main
  // window to be mapped and focused.
  void StartX11(const ScratchDir& dir, const std::vector<std::string>& args, int closed_fd = -1,
                const std::vector<std::string>& extra_env = {}) {
    std::vector<std::string> env = kCommonEnv;
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    env.push_back("DISPLAY=" + sharedServer->Name());
    env.push_back("PM_DRIVER=x11");
    programDir = &dir;
    programPid = Spawn(ProgramArgv(args), ChildEnvironment(env), dir.Path(), dir / "stdout",
                 dir / "stderr", closed_fd);
    ASSERT_GT(programPid, 0);
    frame = WaitForWindow([&](Window) { return true; });
    ASSERT_NE(frame, 0u) << "no window mapped; stderr: " << ReadFile(dir / "stderr");
    ASSERT_EQ(Xdotool({"windowfocus", "--sync", std::to_string(frame)}), 0);
  }

  Outcome FinishX11() {
    Outcome o;
    o.exitCode = WaitExit(programPid, kRunTimeoutMs);
    programPid = -1;
    o.out = ReadFile(*programDir / "stdout");
    o.err = ReadFile(*programDir / "stderr");
    return o;
  }

  static int Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), XvfbServer::FindProgram("xdotool"));
    std::vector<std::string> env = ChildEnvironment({"DISPLAY=" + sharedServer->Name()});
    pid_t pid = Spawn(args, env, "", "/dev/null", "/dev/null");
    return pid < 0 ? -1 : WaitExit(pid, 5000);
  }

  static void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"key", "--delay", "15"};
    args.insert(args.end(), keys.begin(), keys.end());
    ASSERT_EQ(Xdotool(args), 0);
  }

  // Binds each keysym that no key has to a free keycode, for good. Typing
  // such a character with "xdotool type" remaps a key for the moment of the
  // press, and a program that reads the mapping after xdotool put it back
  // sees no character.
  void BindKeysyms(const std::vector<KeySym>& keysyms) {
    int min = 0, max = 0;
    XDisplayKeycodes(sharedDisplay, &min, &max);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(sharedDisplay, static_cast<KeyCode>(min), max - min + 1, &per);
    ASSERT_NE(map, nullptr);
    int code = max;
    for (KeySym keysym : keysyms) {
      if (XKeysymToKeycode(sharedDisplay, keysym)) continue;
      auto taken = [&](int c) {
        const KeySym* row = map + static_cast<size_t>(c - min) * per;
        return std::any_of(row, row + per, [](KeySym k) { return k != NoSymbol; });
      };
      while (code >= min && taken(code)) --code;
      ASSERT_GE(code, min) << "no free keycode";
      KeySym bound[2] = {keysym, keysym};
      XChangeKeyboardMapping(sharedDisplay, code--, 2, bound, 1);
      XSync(sharedDisplay, False);
    }
    XFree(map);
  }

  static void Type(const std::string& text) {
    ASSERT_EQ(Xdotool({"type", "--delay", "15", text}), 0);
  }

  static void ClickAt(int x, int y) {
    ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}),
              0);
  }

  // The top-most viewable window of ours that the predicate accepts: managed
  // windows carry WM_CLASS "quipsy"; pop-ups are override-redirect.
  Window FindWindow(bool popup, const std::function<bool(Window)>& accept) {
    Window root = DefaultRootWindow(sharedDisplay), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(sharedDisplay, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = count; i-- > 0 && !found;) {
      XWindowAttributes attrs;
      if (!XGetWindowAttributes(sharedDisplay, children[i], &attrs) || attrs.map_state != IsViewable)
        continue;
      if (popup) {
        if (attrs.override_redirect && accept(children[i])) found = children[i];
        continue;
      }
      XClassHint hint{};
      if (attrs.override_redirect || !XGetClassHint(sharedDisplay, children[i], &hint)) continue;
      bool ours = hint.res_class && std::string(hint.res_class) == "quipsy";
      XFree(hint.res_name);
      XFree(hint.res_class);
      if (ours && accept(children[i])) found = children[i];
    }
    if (children) XFree(children);
    return found;
  }

  Window WaitFor(bool popup, const std::function<bool(Window)>& accept, int timeout_ms = 8000) {
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
    while (SteadyClock::now() < deadline) {
      if (Window w = FindWindow(popup, accept)) return w;
      if (programPid > 0 && waitpid(programPid, nullptr, WNOHANG) == programPid) {
        programPid = -1;
        return 0;
      }
      SleepMs(10);
    }
    return 0;
  }
  Window WaitForWindow(const std::function<bool(Window)>& accept) { return WaitFor(false, accept); }
  Window WaitForPopup() {
    return WaitFor(true, [](Window) { return true; });
  }

  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // X's: top-left origin, root coordinates
  };
  Geometry GeometryOf(Window w) {
    XWindowAttributes attrs{};
    XGetWindowAttributes(sharedDisplay, w, &attrs);
    Window child = 0;
    Geometry g;
    XTranslateCoordinates(sharedDisplay, w, DefaultRootWindow(sharedDisplay), 0, 0, &g.x, &g.y, &child);
    g.width = attrs.width;
    g.height = attrs.height;
    return g;
  }

  // The main window's dialog units, from the driver's own font metrics.
  static DialogUnits UnitsOn(const std::string& display_name) {
    x11::X11Driver driver;
    driver.SetDisplayName(display_name);
    DialogUnits u;
    if (!driver.Open()) return u;
    display::FontMetrics m = driver.QueryFontMetrics({"System Proportional", 10, false});
    u.charWidth = m.averageCharWidth;
    u.charHeight = m.height;
    driver.Close();
    return u;
  }

  // Clicks the middle of a control of the main window's client, given by
  // its template rectangle in dialog units (origin: the client's bottom left,
  // which is the frame's: the window manager draws the decorations).
  void ClickControl(int x, int y, int cx, int cy) {
    DialogUnits u = UnitsOn(sharedServer->Name());
    Geometry g = GeometryOf(frame);
    ClickAt(g.x + u.X(x + cx / 2), g.y + g.height - u.Y(y + cy / 2));
  }

  // The rows of the list in a shown pop-up: bands of pixel rows that differ
  // from the list's background (text, or the selection's fill). Returns the
  // screen y of the middle of each.
  std::vector<int> ListRows(Window popup) {
    Geometry g = GeometryOf(popup);
    std::vector<int> rows;
    XImage* image = XGetImage(sharedDisplay, popup, 0, 0, static_cast<unsigned>(g.width),
                              static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (!image) return rows;
    int left = 4, right = g.width - 4;  // inside the border
    std::map<unsigned long, int> counts;
    for (int y = 0; y < g.height; ++y) ++counts[XGetPixel(image, g.width / 2, y)];
    unsigned long background =
        std::max_element(counts.begin(), counts.end(),
                         [](auto& a, auto& b) { return a.second < b.second; })->first;
    int start = -1;
    for (int y = 0; y <= g.height; ++y) {
      bool marked = false;
      for (int x = left; y < g.height && x < right && !marked; ++x)
        marked = XGetPixel(image, x, y) != background;
      if (marked && start < 0) start = y;
      if (!marked && start >= 0) {
        if (y - start >= 4) rows.push_back(g.y + (start + y) / 2);  // lines are not rows
        start = -1;
      }
    }
    XDestroyImage(image);
    return rows;
  }

  // The WM_DELETE_WINDOW message a window manager sends for its close button.
  void SendCloseRequest(Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(sharedDisplay, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(sharedDisplay, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(sharedDisplay, w, False, NoEventMask, &ev);
    XFlush(sharedDisplay);
  }

  // The program's own process id (faketime runs it as a child).
  long ProgramPid(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(sharedDisplay, w, XInternAtom(sharedDisplay, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data && items == 1)
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  static XvfbServer* sharedServer;
  static Display* sharedDisplay;
  pid_t programPid = -1;
  const ScratchDir* programDir = nullptr;
  Window frame = 0;
};

XvfbServer* X11ProgramTest::sharedServer = nullptr;
Display* X11ProgramTest::sharedDisplay = nullptr;

constexpr char kFourFish[] = "one fish\ntwo fish\nred fish\nblue fish\n";

struct Scenario {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;  // written to the working directory first
  std::function<void(X11ProgramTest&)> drive;
  std::string script;  // the same input for the headless driver
  int exitCode;
};

}  // namespace

void RunScenario(X11ProgramTest& t, const Scenario& s) {
  SCOPED_TRACE(s.name);
  ScratchDir x11_dir, headless_dir;
  for (auto& [name, bytes] : s.files) {
    WriteFile(x11_dir / name, bytes);
    WriteFile(headless_dir / name, bytes);
  }
  Outcome oracle = RunHeadless(headless_dir, s.args, s.script);
  ASSERT_EQ(oracle.exitCode, s.exitCode) << oracle.err;

  t.StartX11(x11_dir, s.args);
  if (::testing::Test::HasFatalFailure()) return;
  s.drive(t);
  if (::testing::Test::HasFatalFailure()) return;
  Outcome run = t.FinishX11();
  EXPECT_EQ(run.exitCode, oracle.exitCode) << run.err;
  EXPECT_EQ(run.out, oracle.out);
  if (s.exitCode == program_exit::kWritten) {
    EXPECT_FALSE(run.out.empty());
  }
}

TEST_F(X11ProgramTest, KeysAndClicksWriteWhatTheHeadlessRunWrites) {
  const Scenario scenarios[] = {
      {"Ctrl+G, then Enter clicks the default button",
       {"taglines.txt"},
       {{"taglines.txt", "Mind the gap.\nThe quick brown fox.\nTagline? What tagline?\n"}},
       [](X11ProgramTest&) { X11ProgramTest::Keys({"ctrl+g", "Return"}); },
       "key ctrl+g\nkey Return\n",
       program_exit::kWritten},
      {"Alt+E and mnemonics: Effects, Case, Upper",
       {"taglines.txt"},
       {{"taglines.txt", "Mind the gap.\nThe quick brown fox.\nTagline? What tagline?\n"}},
       [](X11ProgramTest&) { X11ProgramTest::Keys({"alt+e", "c", "u", "Return"}); },
       "key alt+e\nkey c\nkey u\nkey Return\n",
       program_exit::kWritten},
      {"a click on Random Effect takes the focus; Tab and Enter write",
       {"taglines.txt"},
       {{"taglines.txt", "Mind the gap.\nThe quick brown fox.\nTagline? What tagline?\n"}},
       [](X11ProgramTest& t) {
         t.ClickControl(90, 12, 71, 14);
         X11ProgramTest::Keys({"Tab", "Return"});
       },
       "key Tab\nkey Tab\nkey space\nkey Tab\nkey Return\n",
       program_exit::kWritten},
      {"Alt+Down opens the list, a click picks the second item",
       {"fish.txt"},
       {{"fish.txt", kFourFish}},
       [](X11ProgramTest& t) {
         auto& s = t;
         X11ProgramTest::Keys({"alt+Down"});
         Window popup = s.WaitForPopup();
         ASSERT_NE(popup, 0u) << "the drop-down list did not open";
         // Mapped is not yet painted.
         std::vector<int> rows;
         for (int tries = 0; tries < 300 && rows.size() < 4; ++tries, SleepMs(10))
           rows = s.ListRows(popup);
         ASSERT_EQ(rows.size(), 4u) << "rows of the list as drawn";
         int x = 0, y = 0;
         Window child = 0;
         XTranslateCoordinates(s.sharedDisplay, popup, DefaultRootWindow(s.sharedDisplay), 40, 0, &x, &y,
                               &child);
         X11ProgramTest::ClickAt(x, rows[1]);
         X11ProgramTest::Keys({"Return"});
       },
       "key alt+Down\nkey Up\nkey Up\nkey Up\nkey Up\nkey Down\nkey Return\nkey Return\n",
       program_exit::kWritten},
      {"Ctrl+O, a typed name and Enter open another file",
       {"fish.txt"},
       {{"fish.txt", kFourFish}, {"other.txt", "Only this line.\n"}},
       [](X11ProgramTest& t) {
         auto& s = t;
         X11ProgramTest::Keys({"ctrl+o"});
         ASSERT_NE(s.WaitForWindow([&](Window w) { return w != s.frame; }), 0u)
             << "no file dialog";
         X11ProgramTest::Keys({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                                "BackSpace"});
         X11ProgramTest::Type("other.txt");
         X11ProgramTest::Keys({"Return", "Return"});
       },
       "key ctrl+o\nkey End\nkey BackSpace\nkey BackSpace\nkey BackSpace\nkey BackSpace\n"
       "key BackSpace\ntype other.txt\nkey Return\nkey Return\n",
       program_exit::kWritten},
      {"Alt pressed and let go alone opens the action bar",
       {"taglines.txt"},
       {{"taglines.txt", "Mind the gap.\nThe quick brown fox.\nTagline? What tagline?\n"}},
       [](X11ProgramTest&) { X11ProgramTest::Keys({"alt", "e", "w", "Return"}); },
       "key alt\nkey e\nkey w\nkey Return\n",
       program_exit::kWritten},
      {"F1 on a menu item opens the help window on its panel",
       {"fish.txt"},
       {{"fish.txt", kFourFish}},
       [](X11ProgramTest& t) {
         auto& s = t;
         X11ProgramTest::Keys({"alt+f", "F1"});
         Window help = s.WaitForWindow([&](Window w) { return w != s.frame; });
         ASSERT_NE(help, 0u) << "no help window";
         s.SendCloseRequest(help);
         ASSERT_NE(s.WaitForWindow([&](Window w) {
           return w == s.frame && !s.FindWindow(false, [&](Window o) { return o == help; });
         }),
                   0u);
         s.SendCloseRequest(s.frame);
       },
       "key alt+f\nkey F1\n",
       program_exit::kClosed},
      {"F3 closes the main window",
       {"fish.txt"},
       {{"fish.txt", kFourFish}},
       [](X11ProgramTest&) { X11ProgramTest::Keys({"F3"}); },
       "key F3\n",
       program_exit::kClosed},
      {"the window manager's close request",
       {"fish.txt"},
       {{"fish.txt", kFourFish}},
       [](X11ProgramTest& t) {
         auto& s = t;
         s.SendCloseRequest(s.frame);
       },
       // Out of input, the headless driver asks to close as a window manager would.
       "",
       program_exit::kClosed},
      {"/JH3 with every jh?.rep taken: Enter shows the error box, Enter cancels it",
       {"/JH3", "fish.txt"},
       {{"fish.txt", kFourFish}, {"jh0.rep", "x"}, {"jh1.rep", "x"}, {"jh2.rep", "x"},
        {"jh3.rep", "x"}, {"jh4.rep", "x"}, {"jh5.rep", "x"}, {"jh6.rep", "x"},
        {"jh7.rep", "x"}, {"jh8.rep", "x"}, {"jh9.rep", "x"}},
       [](X11ProgramTest& t) {
         auto& s = t;
         X11ProgramTest::Keys({"Return"});
         Window box = s.WaitForWindow([&](Window w) { return w != s.frame; });
         ASSERT_NE(box, 0u) << "no message box";
         // Sized by the dialog font, not by one-pixel characters.
         DialogUnits u = X11ProgramTest::UnitsOn(X11ProgramTest::sharedServer->Name());
         X11ProgramTest::Geometry g = t.GeometryOf(box);
         EXPECT_GE(g.width, 20 * u.charWidth);
         EXPECT_GE(g.height, 3 * u.charHeight);
         X11ProgramTest::Keys({"Return"});
         // The box is gone and the main window takes input again.
         ASSERT_NE(s.WaitForWindow([&](Window w) {
           return w == s.frame && !s.FindWindow(false, [&](Window o) { return o == box; });
         }),
                   0u);
         s.SendCloseRequest(s.frame);
       },
       "key Return\nkey Return\n",
       program_exit::kClosed},
  };
  for (const Scenario& s : scenarios) {
    RunScenario(*this, s);
    TearDown();
  }
}

// Typed characters in either code page: UTF-8 writes them as UTF-8; code
// page 850 writes the byte of one it has and refuses one it lacks with the
// bell. The headless run of the same text writes the same bytes.
TEST_F(X11ProgramTest, TypedCharactersAreWrittenInTheRunsCodePage) {
  struct Case {
    const char* codePage;
    std::string file;
    std::string out;
    bool bell;
  };
  const Case cases[] = {
      {"1208", "Grüße\n", "Grüßeü€\n", false},
      {"850", "Gr\x81\xE1" "e\n", "Gr\x81\xE1" "e\x81\n", true},
  };
  int xkb_event = 0, xkb_error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  ASSERT_TRUE(XkbQueryExtension(sharedDisplay, nullptr, &xkb_event, &xkb_error, &major, &minor));
  XkbSelectEvents(sharedDisplay, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  BindKeysyms({XK_udiaeresis, XK_EuroSign});
  if (HasFatalFailure()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const std::vector<std::string> env = {std::string("PM_CODEPAGE=") + c.codePage};
    ScratchDir x11_dir, headless_dir;
    WriteFile(x11_dir / "tags.txt", c.file);
    WriteFile(headless_dir / "tags.txt", c.file);
    Outcome oracle = RunHeadless(headless_dir, {"tags.txt"}, "key End\ntype ü€\nkey Return\n", env);
    EXPECT_EQ(oracle.out, c.out);
    StartX11(x11_dir, {"tags.txt"}, -1, env);
    if (HasFatalFailure()) return;
    XSync(sharedDisplay, True);  // bells before the typing do not count
    Keys({"End", "udiaeresis", "EuroSign", "Return"});
    Outcome run = FinishX11();
    EXPECT_EQ(run.exitCode, program_exit::kWritten) << run.err;
    EXPECT_EQ(run.out, c.out);
    bool bell = false;
    while (XPending(sharedDisplay)) {
      XEvent event;
      XNextEvent(sharedDisplay, &event);
      bell |= event.type == xkb_event && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify;
    }
    EXPECT_EQ(bell, c.bell);
  }
}

// The input method opens after the first picture, or at the first key if
// that comes sooner; either way dead keys compose from the first key typed
// once the window is up.
TEST_F(X11ProgramTest, DeadKeysComposeFromTheFirstKeyOn) {
  BindKeysyms({XK_dead_acute, XK_dead_diaeresis});
  if (HasFatalFailure()) return;
  ScratchDir dir;
  WriteFile(dir / "tags.txt", "Tag\n");
  StartX11(dir, {"tags.txt"}, -1, {"PM_CODEPAGE=1208"});
  if (HasFatalFailure()) return;
  Keys({"End", "dead_acute", "e", "dead_diaeresis", "u", "Return"});
  Outcome run = FinishX11();
  EXPECT_EQ(run.exitCode, program_exit::kWritten) << run.err;
  EXPECT_EQ(run.out, "Tag\xC3\xA9\xC3\xBC\n");
}

// Where the template puts the main window (17, 94 dialog units from the
// screen's bottom left, 400 wide), flipped into X's top-left coordinates,
// whole on the screen, at the usual and at twice the usual resolution.
TEST_F(X11ProgramTest, MainWindowStandsWhereTheTemplateSaysAndIsWholeOnScreen) {
  struct Screen {
    int dpi;
    const char* geometry;
  };
  for (Screen screen : {Screen{96, "1280x800x24"}, Screen{192, "2560x1600x24"}}) {
    SCOPED_TRACE(screen.dpi);
    XvfbServer server;
    ASSERT_TRUE(server.Start(screen.dpi, screen.geometry));
    Display* d = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(d, nullptr);
    std::swap(d, sharedDisplay);
    XvfbServer* shared = sharedServer;
    sharedServer = &server;
    ScratchDir dir;
    WriteFile(dir / "fish.txt", kFourFish);
    StartX11(dir, {"fish.txt"});
    if (!HasFatalFailure()) {
      DialogUnits u = UnitsOn(server.Name());
      Geometry g = GeometryOf(frame);
      int screen_w = DisplayWidth(sharedDisplay, DefaultScreen(sharedDisplay));
      int screen_h = DisplayHeight(sharedDisplay, DefaultScreen(sharedDisplay));
      EXPECT_EQ(g.x, u.X(17));
      EXPECT_EQ(g.width, u.X(400));
      // The frame grows around its client for the action bar, keeping either
      // edge of the template.
      EXPECT_TRUE(g.y + g.height == screen_h - u.Y(94) || g.y == screen_h - u.Y(94 + 62))
          << "top " << g.y << " height " << g.height << " screen " << screen_h;
      EXPECT_GT(g.height, u.Y(62));
      EXPECT_GE(g.x, 0);
      EXPECT_GE(g.y, 0);
      EXPECT_LE(g.x + g.width, screen_w);
      EXPECT_LE(g.y + g.height, screen_h);
    }
    TearDown();
    std::swap(d, sharedDisplay);
    XCloseDisplay(d);
    sharedServer = shared;
  }
}

// A closed standard descriptor is held by /dev/null: the X connection never
// takes its place, so no tagline or message goes into the protocol stream,
// and the run ends as it would with the descriptor open.
TEST_F(X11ProgramTest, ClosedStandardDescriptorsStayOutOfTheConnection) {
  for (int closed : {2, 1, 0}) {
    SCOPED_TRACE("closed descriptor " + std::to_string(closed));
    ScratchDir dir;
    WriteFile(dir / "fish.txt", kFourFish);
    const Outcome oracle = RunHeadless(dir, {"fish.txt"}, "key Return\n");
    StartX11(dir, {"fish.txt"}, closed);
    if (HasFatalFailure()) return;
    char link[PATH_MAX] = {};
    EXPECT_GT(readlink(("/proc/" + std::to_string(programPid) + "/fd/" + std::to_string(closed)).c_str(), link,
                       sizeof link - 1),
              0);
    EXPECT_STREQ(link, "/dev/null");
    Keys({"Return"});
    if (closed == 1) {
      // The write fails: its box, and the window stays until it is closed.
      Window box = WaitForWindow([&](Window w) { return w != frame; });
      ASSERT_NE(box, 0u) << "no File error box";
      Keys({"Return"});
      ASSERT_NE(WaitForWindow([&](Window w) {
        return w == frame && !FindWindow(false, [&](Window o) { return o == box; });
      }),
                0u);
      SendCloseRequest(frame);
    }
    const Outcome run = FinishX11();
    EXPECT_NE(run.exitCode, -1) << "hung or died";
    if (closed == 1) {
      EXPECT_EQ(run.exitCode, program_exit::kClosed);
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_EQ(run.exitCode, oracle.exitCode);
      EXPECT_EQ(run.out, oracle.out);
    }
  }
}

// Waiting for input costs nothing: no polling loop, no busy timer.
TEST_F(X11ProgramTest, IdleProgramUsesNoCpu) {
  ScratchDir dir;
  WriteFile(dir / "fish.txt", kFourFish);
  StartX11(dir, {"fish.txt"});
  if (HasFatalFailure()) return;
  long pid = ProgramPid(frame);
  ASSERT_GT(pid, 0);
  auto cpu_ticks = [&] {
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // utime and stime are fields 14 and 15; the name (field 2) has no spaces here.
    long long ticks = 0;
    for (int i = 1; i <= 15 && in >> field; ++i)
      if (i >= 14) ticks += std::atoll(field.c_str());
    return ticks;
  };
  SleepMs(300);  // start-up and the first paint are over
  long long before = cpu_ticks();
  SleepMs(1000);
  long long used = cpu_ticks() - before;
  EXPECT_LE(used, 2) << "clock ticks of CPU in one idle second";
}

// /CLIP: Write and exit puts what standard output would get on CLIPBOARD and
// PRIMARY; after the window has closed, a process of its own keeps serving
// both until other clients own both.
TEST_F(X11ProgramTest, ClipKeepsTheTaglineOnTheClipboardAfterTheWindowCloses) {
  const std::string xclip = XvfbServer::FindProgram("xclip");
  if (xclip.empty()) GTEST_SKIP() << "xclip is not installed";
  ScratchDir x11_dir, headless_dir;
  WriteFile(x11_dir / "fish.txt", kFourFish);
  WriteFile(headless_dir / "fish.txt", kFourFish);
  Outcome oracle = RunHeadless(headless_dir, {"fish.txt"}, "key Return\n");
  ASSERT_FALSE(oracle.out.empty()) << oracle.err;
  Outcome headless = RunHeadless(headless_dir, {"/CLIP", "fish.txt"}, "key Return\n");
  EXPECT_EQ(headless.out, oracle.out) << "a display without a clipboard writes to standard output";

  StartX11(x11_dir, {"/CLIP", "fish.txt"});
  if (HasFatalFailure()) return;
  Keys({"Return"});
  Outcome run = FinishX11();
  EXPECT_EQ(run.exitCode, oracle.exitCode) << run.err;
  EXPECT_EQ(run.out, "") << "the tagline goes to the clipboard, not to standard output";

  auto paste = [&](const char* selection) {
    const std::string out = x11_dir / "paste";
    pid_t pid = Spawn({xclip, "-o", "-selection", selection},
                      ChildEnvironment({"DISPLAY=" + sharedServer->Name()}), "", out, "/dev/null");
    EXPECT_EQ(pid < 0 ? -1 : WaitExit(pid, 5000), 0) << "xclip -o -selection " << selection;
    return ReadFile(out);
  };
  EXPECT_EQ(paste("clipboard"), oracle.out);
  EXPECT_EQ(paste("primary"), oracle.out);

  Atom clipboard = XInternAtom(sharedDisplay, "CLIPBOARD", False);
  const Window owner = XGetSelectionOwner(sharedDisplay, clipboard);
  ASSERT_NE(owner, 0u);
  const long keeper = ProgramPid(owner);
  ASSERT_GT(keeper, 0);
  auto alive = [&] {
    // A zombie has ended, whoever reaps it.
    std::string stat = ReadFile("/proc/" + std::to_string(keeper) + "/stat");
    size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
  };
  ASSERT_TRUE(alive());

  Window taker = XCreateSimpleWindow(sharedDisplay, DefaultRootWindow(sharedDisplay), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(sharedDisplay, clipboard, taker, CurrentTime);
  XSync(sharedDisplay, False);
  SleepMs(200);
  EXPECT_TRUE(alive()) << "PRIMARY is still the keeper's";
  XSetSelectionOwner(sharedDisplay, XA_PRIMARY, taker, CurrentTime);
  XSync(sharedDisplay, False);
  auto deadline = SteadyClock::now() + std::chrono::seconds(3);
  while (alive() && SteadyClock::now() < deadline) SleepMs(20);
  EXPECT_FALSE(alive()) << "the keeper ends once both selections are taken";
  XDestroyWindow(sharedDisplay, taker);
  XSync(sharedDisplay, False);
}

// The window manager may place the main window (a program-specified
// position) and size it, never below the template. Made larger, the window
// keeps its controls at their distance from the top edge and widens the
// tagline box: the drop button and Write and exit are clicked where that
// layout puts them, and the program writes what a headless Enter writes.
TEST_F(X11ProgramTest, WindowManagerMayPlaceAndSizeTheMainWindow) {
  ScratchDir dir, oracle_dir;
  WriteFile(dir / "fish.txt", kFourFish);
  WriteFile(oracle_dir / "fish.txt", kFourFish);
  Outcome oracle = RunHeadless(oracle_dir, {"fish.txt"}, "key Return\n");
  StartX11(dir, {"fish.txt"});
  if (HasFatalFailure()) return;
  DialogUnits u = UnitsOn(sharedServer->Name());
  Geometry before = GeometryOf(frame);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(sharedDisplay, frame, &hints, &supplied));
  EXPECT_TRUE(hints.flags & PPosition);
  EXPECT_FALSE(hints.flags & USPosition);
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, before.width);
  EXPECT_EQ(hints.min_height, before.height);
  EXPECT_EQ(hints.min_width, u.X(400));

  const int grow_x = 240, grow_y = 120;
  ASSERT_EQ(Xdotool({"windowsize", "--sync", std::to_string(frame),
                     std::to_string(before.width + grow_x), std::to_string(before.height + grow_y)}),
            0);
  Geometry after = GeometryOf(frame);
  ASSERT_EQ(after.width, before.width + grow_x);
  ASSERT_EQ(after.height, before.height + grow_y);
  SleepMs(200);  // the program lays the window out and paints it

  // Template rows are counted from the client's bottom, which was the
  // window's bottom before; now they keep their place under the top edge.
  auto top_anchored_y = [&](int y, int cy) { return after.y + before.height - u.Y(y + cy / 2); };
  // The drop button sits at the right end of the entry row (y 30..45 of the
  // combo), whose right edge keeps its distance (400 - 392) to the window's.
  ClickAt(after.x + after.width - u.X(8) - 4, top_anchored_y(30, 15));
  ASSERT_NE(WaitForPopup(), 0u) << "the drop button is not where the widened box has it";
  Keys({"Escape"});
  ClickAt(after.x + u.X(170 + 69 / 2), top_anchored_y(12, 14));
  Outcome run = FinishX11();
  EXPECT_EQ(run.exitCode, oracle.exitCode) << run.err;
  EXPECT_EQ(run.out, oracle.out);
  EXPECT_FALSE(run.out.empty());
}

// F1 opens the help window as the transient of the main window, titled by
// the panel, wholly on the screen (its window manager's title bar too) and
// clear of the main window's title and tagline box: beside the window, or,
// with no room on either side, below the tagline box over its right part.
TEST_F(X11ProgramTest, HelpWindowIsTransientBesideTheMainWindow) {
  ScratchDir dir;
  WriteFile(dir / "fish.txt", kFourFish);
  StartX11(dir, {"fish.txt"});
  if (HasFatalFailure()) return;
  DialogUnits u = UnitsOn(sharedServer->Name());
  Geometry main = GeometryOf(frame);
  Keys({"F1"});
  Window help = WaitForWindow([&](Window w) { return w != frame; });
  ASSERT_NE(help, 0u) << "no help window";
  Window transient_for = 0;
  ASSERT_TRUE(XGetTransientForHint(sharedDisplay, help, &transient_for));
  EXPECT_EQ(transient_for, frame);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(sharedDisplay, help, XInternAtom(sharedDisplay, "_NET_WM_NAME", False), 0, 256, False,
                         XInternAtom(sharedDisplay, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success && data)
    title.assign(reinterpret_cast<char*>(data), items);
  if (data) XFree(data);
  EXPECT_EQ(title, "Quipsy - The tagline box");

  Geometry g = GeometryOf(help);
  const int screen_w = DisplayWidth(sharedDisplay, DefaultScreen(sharedDisplay));
  const int screen_h = DisplayHeight(sharedDisplay, DefaultScreen(sharedDisplay));
  const int title_bar = 22;  // room left above a window for its window manager's title
  EXPECT_GE(g.x, 0);
  EXPECT_GE(g.y, title_bar);
  EXPECT_LE(g.x + g.width, screen_w);
  EXPECT_LE(g.y + g.height, screen_h);
  const bool beside = g.x >= main.x + main.width || g.x + g.width <= main.x;
  // The tagline box's row starts 45 dialog units above the client's bottom
  // and is at least a line of text high.
  const int box_bottom = main.y + main.height - u.Y(45) + u.charHeight;
  EXPECT_TRUE(beside || g.y - title_bar >= box_bottom)
      << "help at " << g.x << "," << g.y << " covers the main window at " << main.x << "," << main.y;
}

// /AUTO is a command: with any DISPLAY it opens no X connection, so a stopped
// server cannot hold it up, a bad option is one line on standard error, and
// a missing help library is not looked for; no window is ever created.
TEST_F(X11ProgramTest, AutoNeverTouchesTheDisplay) {
  ScratchDir dir;
  WriteFile(dir / "fish.txt", kFourFish);
  // Linked (or copied) out of the build folder, where no help library is.
  const std::string lone = dir / "quipsy";
  if (link(QUIPSY_BINARY, lone.c_str()) != 0) {
    std::error_code error;
    std::filesystem::copy_file(QUIPSY_BINARY, lone, error);
    ASSERT_FALSE(error) << error.message();
  }
  const Outcome oracle = RunHeadless(dir, {"/AUTO", "fish.txt"}, "");
  ASSERT_EQ(oracle.exitCode, program_exit::kWritten) << oracle.err;

  XvfbServer stopped;
  ASSERT_TRUE(stopped.Start());
  ASSERT_EQ(kill(stopped.Pid(), SIGSTOP), 0);

  Window root = DefaultRootWindow(sharedDisplay);
  XSelectInput(sharedDisplay, root, SubstructureNotifyMask);
  XSync(sharedDisplay, True);
  struct Run {
    const char* name;
    std::string program;
    std::string display;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int exitCode;
  } runs[] = {
      {"stopped X server", QUIPSY_BINARY, stopped.Name(), {"/AUTO", "fish.txt"}, oracle.out, "",
       program_exit::kWritten},
      {"bad option", QUIPSY_BINARY, sharedServer->Name(), {"/AUTO", "/bogus", "fish.txt"}, "",
       "Bad option: Usage: QUIPSY [/?] [/AUTO] [/JH3] [/CLIP] [/WORDWRAP[-|+]] [/LENGTH:n] [/PREFIX:str] "
       "[Tagfile]\n",
       program_exit::kError},
      {"no help library", lone, sharedServer->Name(), {"/AUTO", "fish.txt"}, oracle.out, "", program_exit::kWritten},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> env = kCommonEnv;
    env.push_back("DISPLAY=" + r.display);
    std::vector<std::string> child;
    for (const std::string& e : ChildEnvironment(env))
      if (!e.starts_with("HELP=") && !e.starts_with("QUIPSY_TAGFILE=")) child.push_back(e);
    std::vector<std::string> argv = {r.program};
    argv.insert(argv.end(), r.args.begin(), r.args.end());
    const auto started = SteadyClock::now();
    const pid_t pid = Spawn(argv, child, dir.Path(), dir / "stdout", dir / "stderr");
    ASSERT_GT(pid, 0);
    const int exit_code = WaitExit(pid, kRunTimeoutMs);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
    EXPECT_EQ(exit_code, r.exitCode);
    EXPECT_EQ(ReadFile(dir / "stdout"), r.out);
    EXPECT_EQ(ReadFile(dir / "stderr"), r.err);
    EXPECT_LT(elapsed.count(), 1000) << "ms";
  }
  kill(stopped.Pid(), SIGCONT);

  XSync(sharedDisplay, False);
  int created = 0;
  while (XPending(sharedDisplay)) {
    XEvent event;
    XNextEvent(sharedDisplay, &event);
    if (event.type == CreateNotify || event.type == MapNotify) ++created;
  }
  XSelectInput(sharedDisplay, root, NoEventMask);
  EXPECT_EQ(created, 0) << "windows created or mapped on the display";
}

// Under X11 the text the user selects in the tagline box is PRIMARY, while
// Copy's text stays on CLIPBOARD; the middle button pastes PRIMARY where it
// is clicked, whoever owns it (the program itself, then xclip), and does
// nothing on a button. The program writes what a headless run that types
// the pasted texts there writes.
TEST_F(X11ProgramTest, SelectedTextIsPrimaryAndTheMiddleButtonPastesIt) {
  const std::string xclip = XvfbServer::FindProgram("xclip");
  if (xclip.empty()) GTEST_SKIP() << "xclip is not installed";
  const std::string tagline = "alpha beta gamma\n";
  ScratchDir dir, oracle_dir;
  WriteFile(dir / "tags.txt", tagline);
  WriteFile(oracle_dir / "tags.txt", tagline);
  const Outcome oracle = RunHeadless(oracle_dir, {"tags.txt"},
                                     "key End\ntype alpha\nkey Home\ntype XYZ\nkey Return\n");
  ASSERT_EQ(oracle.out, "XYZalpha beta gammaalpha\n") << oracle.err;

  auto read = [&](const char* selection) {
    const std::string out = dir / "paste";
    pid_t pid = Spawn({xclip, "-o", "-selection", selection},
                      ChildEnvironment({"DISPLAY=" + sharedServer->Name()}), "", out, "/dev/null");
    WaitExit(pid, 5000);
    return ReadFile(out);
  };
  // The program answers a paste at once, while keys sent before it may
  // still wait in its queue: ask until the answer is the one expected.
  auto eventually = [&](const char* selection, const std::string& expected) {
    std::string got;
    for (auto end = SteadyClock::now() + std::chrono::seconds(5); SteadyClock::now() < end; SleepMs(20))
      if ((got = read(selection)) == expected) break;
    return got;
  };
  auto shot = [&] {
    Geometry g = GeometryOf(frame);
    XImage* image = XGetImage(sharedDisplay, frame, 0, 0, static_cast<unsigned>(g.width),
                              static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    std::string pixels;
    if (image) {
      pixels.assign(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
      XDestroyImage(image);
    }
    return pixels;
  };
  DialogUnits u;
  Geometry g;
  // The tagline box's entry row is y 30..45 of the client, x 12..392 with
  // the drop button at its right end.
  auto middleClickInBox = [&](bool start) {
    const int x = start ? g.x + u.X(12) + 3 : g.x + u.X(392) - 40;
    const int y = g.y + g.height - u.Y(30 + 15 / 2);
    const std::string before = shot();
    ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "2"}), 0);
    // Done once the box shows the pasted text.
    auto end = SteadyClock::now() + std::chrono::seconds(5);
    while (shot() == before && SteadyClock::now() < end) SleepMs(20);
  };

  StartX11(dir, {"tags.txt"});
  if (HasFatalFailure()) return;
  u = UnitsOn(sharedServer->Name());
  g = GeometryOf(frame);
  const Atom clipboard = XInternAtom(sharedDisplay, "CLIPBOARD", False);

  Keys({"End", "ctrl+shift+Left"});
  EXPECT_EQ(eventually("primary", "gamma"), "gamma") << "Shift+Ctrl+Left selects the last word";
  Keys({"ctrl+Insert"});
  EXPECT_EQ(eventually("clipboard", "gamma"), "gamma");
  Keys({"Home", "shift+Right", "shift+Right", "shift+Right", "shift+Right", "shift+Right"});
  EXPECT_EQ(eventually("primary", "alpha"), "alpha");
  EXPECT_EQ(read("clipboard"), "gamma") << "Copy's text stays on CLIPBOARD after another selection";
  EXPECT_EQ(XGetSelectionOwner(sharedDisplay, XA_PRIMARY), XGetSelectionOwner(sharedDisplay, clipboard));

  // On Write and exit the middle button does nothing (the run would end).
  ASSERT_EQ(Xdotool({"mousemove", "--sync", std::to_string(g.x + u.X(170 + 69 / 2)),
                     std::to_string(g.y + g.height - u.Y(12 + 14 / 2)), "click", "2"}),
            0);
  // Our own selection, pasted after the end of the text.
  middleClickInBox(false);

  // Another client's: xclip owns PRIMARY until it is killed.
  WriteFile(dir / "xyz", "XYZ");
  const Window ours = XGetSelectionOwner(sharedDisplay, XA_PRIMARY);
  pid_t owner = Spawn({xclip, "-quiet", "-selection", "primary", "-i", dir / "xyz"},
                      ChildEnvironment({"DISPLAY=" + sharedServer->Name()}), "", "/dev/null", "/dev/null");
  ASSERT_GT(owner, 0);
  for (auto end = SteadyClock::now() + std::chrono::seconds(5);
       XGetSelectionOwner(sharedDisplay, XA_PRIMARY) == ours && SteadyClock::now() < end;)
    SleepMs(10);
  EXPECT_NE(XGetSelectionOwner(sharedDisplay, XA_PRIMARY), ours);
  middleClickInBox(true);
  EXPECT_EQ(read("clipboard"), "gamma") << "CLIPBOARD is still the program's";
  EXPECT_EQ(XGetSelectionOwner(sharedDisplay, clipboard), ours);
  Keys({"Return"});
  const Outcome run = FinishX11();
  kill(-owner, SIGKILL);
  waitpid(owner, nullptr, 0);
  EXPECT_EQ(run.exitCode, oracle.exitCode) << run.err;
  EXPECT_EQ(run.out, oracle.out);
}
