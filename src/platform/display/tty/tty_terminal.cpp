#include "internal/tty_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal/tty_terminfo.h"

// The sanitizers' hook for the moment before they end the process; weak, so
// that a build without them links.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace tty {
namespace {

// Everything the signal handlers need, in plain memory: they may only make
// async-signal-safe calls (write, tcsetattr, dup2, ...).
struct TerminalState {
  volatile sig_atomic_t screenUp = 0;  // raw mode and the alternate screen are on
  int fd = -1;
  termios saved{};    // as the terminal was found
  termios program{};  // raw, as ncurses set it
  char leave[512] = {};
  size_t leaveLength = 0;
  char enter[512] = {};
  size_t enterLength = 0;
  int noteRead = -1;
  int noteWrite = -1;
  // Standard output and error held back while the screen is up: the real
  // descriptor (a duplicate) and the memory file that takes its place.
  int realFd[2] = {-1, -1};
  int heldFd[2] = {-1, -1};
};

TerminalState g_state;
SCREEN* g_screen = nullptr;
FILE* g_file = nullptr;
bool g_exit_hook_installed = false;

constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[NSIG];
bool g_installed[NSIG] = {};

// Xterm's mouse protocol: button presses and releases, motion while a button
// is held, and the SGR form of the reports (no limit on columns).
constexpr char kMouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void Append(char* buffer, size_t& length, size_t capacity, const char* text, size_t text_length) {
  if (length + text_length > capacity) return;
  std::memcpy(buffer + length, text, text_length);
  length += text_length;
}

void Append(char* buffer, size_t& length, size_t capacity, const std::string& text) {
  Append(buffer, length, capacity, text.data(), text.size());
}

// Async-signal-safe: gives the terminal back as it was found.
void LeaveScreen() {
  if (!g_state.screenUp) return;
  g_state.screenUp = 0;
  WriteAll(g_state.fd, g_state.leave, g_state.leaveLength);
  tcsetattr(g_state.fd, TCSADRAIN, &g_state.saved);
}

// Async-signal-safe: raw mode and the alternate screen again.
void EnterScreen() {
  if (g_state.screenUp) return;
  tcsetattr(g_state.fd, TCSADRAIN, &g_state.program);
  WriteAll(g_state.fd, g_state.enter, g_state.enterLength);
  g_state.screenUp = 1;
}

// Async-signal-safe: writes what was held back to the real descriptors and
// puts them back in place.
void ReleaseHeldOutput() {
  for (int i = 0; i < 2; ++i) {
    if (g_state.realFd[i] < 0) continue;
    int held = g_state.heldFd[i];
    if (lseek(held, 0, SEEK_SET) == 0) {
      char buffer[4096];
      for (;;) {
        ssize_t n = ::read(held, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        WriteAll(g_state.realFd[i], buffer, static_cast<size_t>(n));
      }
    }
    dup2(g_state.realFd[i], STDOUT_FILENO + i);
    close(g_state.realFd[i]);
    close(held);
    g_state.realFd[i] = -1;
    g_state.heldFd[i] = -1;
  }
}

void Note(TerminalNote note) {
  if (g_state.noteWrite < 0) return;
  int saved_errno = errno;
  char c = static_cast<char>(note);
  (void)!::write(g_state.noteWrite, &c, 1);  // a full pipe already holds a note
  errno = saved_errno;
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT and the fatal signals: the terminal is
// restored, then the signal does what it did before we came.
void OnEndingSignal(int sig) {
  int saved_errno = errno;
  LeaveScreen();
  ReleaseHeldOutput();
  sigaction(sig, &g_previous[sig], nullptr);
  g_installed[sig] = false;
  errno = saved_errno;
  // Delivered when this handler returns (the signal is blocked in here); a
  // fault repeats by itself.
  raise(sig);
}

void OnStop(int) {
  int saved_errno = errno;
  LeaveScreen();
  // Stop for real, with the default action, and come back here on SIGCONT.
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours{};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  EnterScreen();
  Note(TerminalNote::Continued);
  errno = saved_errno;
}

void OnContinue(int) { Note(TerminalNote::Continued); }
void OnResize(int) { Note(TerminalNote::Resized); }

void Install(int sig, void (*handler)(int)) {
  struct sigaction previous{};
  if (sigaction(sig, nullptr, &previous) != 0) return;
  // Signals the caller chose to ignore (nohup, a background job) stay ignored.
  if (previous.sa_handler == SIG_IGN && !(previous.sa_flags & SA_SIGINFO)) return;
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(sig, &action, &g_previous[sig]) == 0) g_installed[sig] = true;
}

void InstallHandlers() {
  for (int sig : kTerminatingSignals) Install(sig, OnEndingSignal);
  for (int sig : kFatalSignals) Install(sig, OnEndingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
}

void RemoveHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!g_installed[sig]) continue;
    sigaction(sig, &g_previous[sig], nullptr);
    g_installed[sig] = false;
  }
}

// Runs at exit() and when a sanitizer ends the process: the screen may still be up.
void RestoreAtExit() {
  if (!g_state.screenUp && g_state.realFd[0] < 0 && g_state.realFd[1] < 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  LeaveScreen();
  ReleaseHeldOutput();
}

// /dev/tty is a device of its own; a descriptor is on the same terminal when
// that terminal is the controlling terminal of our session.
bool SameTerminal(int fd) {
  if (!isatty(fd)) return false;
  pid_t session = tcgetsid(fd);
  return session != -1 && session == getsid(0);
}

// Standard output or error that goes to our terminal is written into a memory
// file until the terminal is given back.
void HoldOutput(int which) {
  int fd = STDOUT_FILENO + which;
  if (!SameTerminal(fd)) return;
  int held = memfd_create("quipsy-held-output", MFD_CLOEXEC);
  if (held < 0) return;
  int real = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (real < 0) {
    close(held);
    return;
  }
  std::fflush(which == 0 ? stdout : stderr);
  if (dup2(held, fd) < 0) {
    close(held);
    close(real);
    return;
  }
  g_state.realFd[which] = real;
  g_state.heldFd[which] = held;
}

}  // namespace

bool TtyTerminal::Open() {
  if (open || g_screen != nullptr) return false;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return false;
  int tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_fd < 0) return false;
  if (tty_fd <= STDERR_FILENO) {
    // On a standard descriptor the held-back output would take its place;
    // the closed standard descriptor stays closed.
    const int moved = fcntl(tty_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(tty_fd);
    if (moved < 0) return false;
    tty_fd = moved;
  }
  termios saved{};
  if (tcgetattr(tty_fd, &saved) != 0 || !TerminalTypeUsable(term, tty_fd)) {
    close(tty_fd);
    return false;
  }
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    close(tty_fd);
    return false;
  }
  FILE* file = fdopen(tty_fd, "r+");
  if (file == nullptr) {
    close(tty_fd);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return false;
  }

  // Only the character type: the rest of the program keeps the C locale's
  // number formats and character classes.
  const char* ctype = setlocale(LC_CTYPE, nullptr);
  previousCtype = ctype != nullptr ? ctype : "C";
  setlocale(LC_CTYPE, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  g_state.fd = tty_fd;
  g_state.saved = saved;
  g_state.noteRead = pipe_fds[0];
  g_state.noteWrite = pipe_fds[1];
  // Ours before ncurses starts, so that it leaves these signals to us.
  InstallHandlers();

  SCREEN* screen = newterm(term, file, file);
  if (screen == nullptr) {
    RemoveHandlers();
    fclose(file);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    g_state = TerminalState{};
    setlocale(LC_CTYPE, previousCtype.c_str());
    return false;
  }
  g_screen = screen;
  g_file = file;
  fd = tty_fd;
  set_term(screen);
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, FALSE);  // keys are decoded from the bytes themselves
  curs_set(0);
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    colours = COLORS;
    colourPairs = COLOR_PAIRS;
  }
  metaBit = !utf8 && TerminalFlag("km");
  mouse = !TerminalString("kmous").empty();
  tcgetattr(tty_fd, &g_state.program);

  // What gives the screen back, also from a signal handler: CAN ends any
  // sequence a signal may have cut in two.
  g_state.leaveLength = 0;
  Append(g_state.leave, g_state.leaveLength, sizeof g_state.leave, "\030", 1);
  if (mouse) Append(g_state.leave, g_state.leaveLength, sizeof g_state.leave, kMouseOff, sizeof kMouseOff - 1);
  Append(g_state.leave, g_state.leaveLength, sizeof g_state.leave, TerminalString("sgr0"));
  Append(g_state.leave, g_state.leaveLength, sizeof g_state.leave, TerminalString("cnorm"));
  Append(g_state.leave, g_state.leaveLength, sizeof g_state.leave, TerminalString("rmcup"));
  g_state.enterLength = 0;
  Append(g_state.enter, g_state.enterLength, sizeof g_state.enter, TerminalString("smcup"));
  Append(g_state.enter, g_state.enterLength, sizeof g_state.enter, TerminalString("civis"));
  if (mouse) Append(g_state.enter, g_state.enterLength, sizeof g_state.enter, kMouseOn, sizeof kMouseOn - 1);

  HoldOutput(0);
  HoldOutput(1);
  if (!g_exit_hook_installed) {
    g_exit_hook_installed = true;
    std::atexit(RestoreAtExit);
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(RestoreAtExit);
  }

  erase();
  refresh();  // ncurses enters the alternate screen here
  if (mouse) WriteRaw(kMouseOn, sizeof kMouseOn - 1);
  g_state.screenUp = 1;
  open = true;
  int columns = 0, rows = 0;
  QuerySize(columns, rows);
  ApplySize(columns, rows);
  return true;
}

void TtyTerminal::Close() {
  if (!open) return;
  open = false;
  if (mouse) WriteRaw(kMouseOff, sizeof kMouseOff - 1);
  curs_set(1);
  endwin();
  g_state.screenUp = 0;
  // endwin restores ncurses' copy of the modes; ours is the one found at Open.
  tcsetattr(fd, TCSADRAIN, &g_state.saved);
  RemoveHandlers();
  std::fflush(stdout);
  std::fflush(stderr);
  ReleaseHeldOutput();
  delscreen(g_screen);
  g_screen = nullptr;
  fclose(g_file);  // closes fd_
  g_file = nullptr;
  fd = -1;
  close(g_state.noteRead);
  close(g_state.noteWrite);
  g_state = TerminalState{};
  setlocale(LC_CTYPE, previousCtype.c_str());
}

int TtyTerminal::NoteFd() const { return g_state.noteRead; }

bool TtyTerminal::ReadNote(TerminalNote& note) {
  char c;
  for (;;) {
    ssize_t n = ::read(g_state.noteRead, &c, 1);
    if (n == 1) {
      note = static_cast<TerminalNote>(c);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

void TtyTerminal::PostNote(TerminalNote note) { Note(note); }

void TtyTerminal::QuerySize(int& columns, int& rows) const {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    columns = ws.ws_col;
    rows = ws.ws_row;
    return;
  }
  columns = COLS > 0 ? COLS : 80;
  rows = LINES > 0 ? LINES : 24;
}

void TtyTerminal::ApplySize(int columns, int rows) {
  if (columns != COLS || rows != LINES) resizeterm(rows, columns);
}

void TtyTerminal::Reenter() {
  if (!open) return;
  EnterScreen();  // after SIGSTOP the stop handler did not run
  tcsetattr(fd, TCSADRAIN, &g_state.program);
  clearok(curscr, TRUE);
}

void TtyTerminal::WriteRaw(const char* bytes, size_t length) {
  if (fd < 0) return;
  std::fflush(g_file);
  WriteAll(fd, bytes, length);
}

}  // namespace tty
