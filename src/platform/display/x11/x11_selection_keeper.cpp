#include "internal/x11_selection_keeper.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "internal/x11_driver.h"
#include "internal/x11_selection_server.h"

namespace x11 {
namespace {

// How long the program waits for the keeper to own both selections.
constexpr int kStartTimeoutMs = 5000;

class Keeper {
 public:
  Keeper(Display* connection, std::string text)
      : display(connection), utf8(std::move(text)), server(connection) {}

  // Creates the owner window and takes both selections; true when it owns them.
  bool Take();
  // Answers requests until both selections are lost or the connection ends.
  void Serve();

 private:
  enum Selection { kClipboard, kPrimary, kSelections };

  int IndexOf(Atom selection) const {
    if (selection == clipboard) return kClipboard;
    if (selection == XA_PRIMARY) return kPrimary;
    return -1;
  }
  void Answer(const XSelectionRequestEvent& request);

  Display* display;
  std::string utf8;
  SelectionServer server;
  Window window = 0;
  Time since = CurrentTime;
  bool owned[kSelections] = {false, false};
  Atom clipboard = 0, netWmPid = 0;
};

bool Keeper::Take() {
  const char* names[] = {"CLIPBOARD", "_NET_WM_PID"};
  Atom atoms[2];
  if (!XInternAtoms(display, const_cast<char**>(names), 2, False, atoms)) return false;
  clipboard = atoms[0];
  netWmPid = atoms[1];

  XSetWindowAttributes attrs{};
  attrs.event_mask = PropertyChangeMask;
  window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
                          InputOnly, CopyFromParent, CWEventMask, &attrs);
  // Named like the program's windows, so that tools can tell whose it is.
  char name[] = "quipsy";
  XClassHint hint{name, name};
  XSetClassHint(display, window, &hint);
  long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);

  // The ownership is stamped with the server's time, got from the
  // notification of an empty change, as the conventions ask.
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(display, window, PropertyChangeMask, &event);
  since = event.xproperty.time;

  for (Atom selection : {clipboard, static_cast<Atom>(XA_PRIMARY)}) {
    XSetSelectionOwner(display, selection, window, since);
    if (XGetSelectionOwner(display, selection) != window) return false;
    owned[IndexOf(selection)] = true;
  }
  return true;
}

void Keeper::Answer(const XSelectionRequestEvent& request) {
  const int index = IndexOf(request.selection);
  server.Answer(request, index >= 0 && owned[index] ? &utf8 : nullptr, since);
}

void Keeper::Serve() {
  while (owned[kClipboard] || owned[kPrimary]) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case SelectionRequest:
        Answer(event.xselectionrequest);
        break;
      case SelectionClear:
        if (int index = IndexOf(event.xselectionclear.selection); index >= 0) owned[index] = false;
        break;
      case PropertyNotify:
        server.Continue(event.xproperty);
        break;
      case DestroyNotify:
        server.Forget(event.xdestroywindow.window);
        break;
      default:
        break;
    }
  }
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }
// The server went away: nothing is left to serve.
int EndOnIoError(Display*) { _exit(0); }

// The keeper process: detached from the terminal, the session and every
// descriptor of the program, so that nothing waits for it (a $(...) reads
// to the end of standard output), then serving until it is no longer needed.
[[noreturn]] void RunKeeper(const std::string& display_name, std::string utf8, int ready_fd) {
  setsid();
  signal(SIGHUP, SIG_IGN);
  signal(SIGINT, SIG_IGN);
  if (chdir("/") != 0) {
    // Staying in the directory only keeps it busy.
  }
  const int null = open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  // The program's descriptors (its own X connection among them) go.
  if (ready_fd != 3) {
    dup2(ready_fd, 3);
    ready_fd = 3;
  }
  close_range(4, ~0u, 0);

  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(EndOnIoError);
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) _exit(1);
  Keeper keeper(display, std::move(utf8));
  if (!keeper.Take()) _exit(1);
  const char ok = '1';
  if (write(ready_fd, &ok, 1) != 1) _exit(1);
  close(ready_fd);
  keeper.Serve();
  _exit(0);
}

}  // namespace

bool KeepSelections(const std::string& display_name, std::string_view utf8) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  std::string text(utf8);
  const pid_t child = fork();
  if (child < 0) {
    close(ready[0]);
    close(ready[1]);
    return false;
  }
  if (child == 0) {
    close(ready[0]);
    // A second fork leaves the keeper to init, so it never waits as a
    // zombie of the program.
    const pid_t keeper = fork();
    if (keeper == 0) RunKeeper(display_name, std::move(text), ready[1]);
    _exit(keeper < 0 ? 1 : 0);
  }
  close(ready[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The keeper says '1' once it owns both; an end without it is a failure.
  char answer = 0;
  pollfd p{ready[0], POLLIN, 0};
  const bool owned = poll(&p, 1, kStartTimeoutMs) > 0 && read(ready[0], &answer, 1) == 1 &&
                     answer == '1';
  close(ready[0]);
  return owned;
}

bool X11Driver::KeepClipboardText(std::string_view utf8) {
  if (!display || ioFailed) return false;
  return KeepSelections(DisplayString(display), utf8);
}

}  // namespace x11
