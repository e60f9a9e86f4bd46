// Pasting from owners of the clipboard that do not play fair: the paste ends
// in bounded time and size, and the driver goes on working. Under Xvfb;
// skipped when it is not installed.
// GoogleTest goes first: Xlib's macros (None, Bool, Status) would break it.
#include <gtest/gtest.h>

#include "internal/x11_driver.h"
#include "internal/x11_selection_bounds.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "xvfb_server.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

struct Quiet : display::EventSink {};

// Owns CLIPBOARD on a connection of its own and answers every request for
// text with INCR, then sends a piece each time the requestor takes the last
// one, without end. So that a reader with no bounds still ends (and its test
// fails rather than hangs), it gives up after kGiveUpBytes or kGiveUpMs and
// sends the empty piece that ends a transfer.
class EndlessIncrOwner {
 public:
  struct Pace {
    const char* name;
    size_t piece;     // bytes in each piece
    int pauseMs;     // between pieces
    long announced;   // the size INCR announces
  };
  static constexpr size_t kGiveUpBytes = 2 * x11::kMaxSelectionBytes + (size_t{1} << 20);
  static constexpr int kGiveUpMs = 3 * x11::kSelectionTransferMs;

  EndlessIncrOwner(const std::string& display_name, const Pace& wanted) : pace(wanted) {
    display = XOpenDisplay(display_name.c_str());
  }
  ~EndlessIncrOwner() {
    Stop();
    if (display) XCloseDisplay(display);
  }

  // True once it owns the clipboard and serves it from its own thread.
  bool Start() {
    if (!display) return false;
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    incr = XInternAtom(display, "INCR", False);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) return false;
    thread = std::thread([this] { Serve(); });
    return true;
  }

  void Stop() {
    stop = true;
    if (thread.joinable()) thread.join();
  }

  size_t Sent() const { return sent; }

 private:
  void Serve() {
    const std::string piece(pace.piece, 'q');
    Window requestor = 0;
    Atom property = 0;
    auto begin = Clock::now();
    bool ended = false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (!stop) {
      if (!XPending(display)) {
        poll(&fd, 1, 20);
        continue;
      }
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        requestor = request.requestor;
        property = request.property;
        XSelectInput(display, requestor, PropertyChangeMask);
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pace.announced), 1);
        XSendEvent(display, requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
        begin = Clock::now();
        ended = false;
      } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                 event.xproperty.atom == property && event.xproperty.state == PropertyDelete &&
                 !ended) {
        if (pace.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pace.pauseMs));
        ended = sent >= kGiveUpBytes || MsSince(begin) > kGiveUpMs;
        const int n = ended ? 0 : static_cast<int>(piece.size());
        XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()), n);
        XFlush(display);
        sent += static_cast<size_t>(n);
      }
    }
  }

  Pace pace;
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, utf8 = 0, incr = 0;
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<size_t> sent{0};
};

void PrintTo(const EndlessIncrOwner::Pace& pace, std::ostream* out) { *out << pace.name; }

class X11SelectionReadTest : public XvfbSuite<testing::Test> {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(sharedServer, nullptr) << "Xvfb did not start";
    driver.SetDisplayName(sharedServer->Name());
    ASSERT_TRUE(driver.Open());
  }

  x11::X11Driver driver;
};


// Serves a driver's selection from a thread while it lives.
class Serving {
 public:
  explicit Serving(x11::X11Driver& served) : owner(served), thread([this] {
    Quiet quiet;
    while (!stop) owner.WaitEvents(20, quiet);
  }) {}
  ~Serving() {
    stop = true;
    owner.Wake();
    thread.join();
  }

 private:
  x11::X11Driver& owner;
  std::atomic<bool> stop{false};
  std::thread thread;
};

TEST_F(X11SelectionReadTest, TextOfTheBoundComesWhole) {
  x11::X11Driver fair;
  fair.SetDisplayName(sharedServer->Name());
  ASSERT_TRUE(fair.Open());
  std::string largest(x11::kMaxSelectionBytes, 'b');
  largest.back() = '!';
  ASSERT_TRUE(fair.SetClipboardText(largest));
  std::string text;
  const auto start = Clock::now();
  {
    Serving serving(fair);
    EXPECT_TRUE(driver.GetClipboardText(text));
  }
  RecordProperty("ms", static_cast<int>(MsSince(start)));
  EXPECT_EQ(text.size(), largest.size());
  EXPECT_TRUE(text == largest);
}

class EndlessIncrOwnerTest : public X11SelectionReadTest,
                             public testing::WithParamInterface<EndlessIncrOwner::Pace> {};

TEST_P(EndlessIncrOwnerTest, EndlessIncrOwnerIsAbandonedInBoundedTimeAndSize) {
  const EndlessIncrOwner::Pace& pace = GetParam();
  size_t sent = 0;
  {
    EndlessIncrOwner owner(sharedServer->Name(), pace);
    ASSERT_TRUE(owner.Start());
    std::string text = "before";
    const auto start = Clock::now();
    EXPECT_FALSE(driver.GetClipboardText(text));
    const int64_t took = MsSince(start);
    sent = owner.Sent();
    owner.Stop();
    EXPECT_TRUE(text == "before") << "the paste gave " << text.size() << " bytes";
    EXPECT_LE(took, x11::kSelectionTransferMs + 1500);
    // What was read before the paste was abandoned, and one more piece the
    // owner sent when we deleted the last.
    EXPECT_LE(sent, x11::kMaxSelectionBytes + 2 * pace.piece);
    RecordProperty("ms", static_cast<int>(took));
    RecordProperty("bytes_sent", std::to_string(sent));
  }

  // Still working: a fair owner's large text (INCR too) comes whole, with
  // nothing of the abandoned transfer in it.
  x11::X11Driver fair;
  fair.SetDisplayName(sharedServer->Name());
  ASSERT_TRUE(fair.Open());
  std::string large(3 * 1024 * 1024 + 5, 'f');
  large.back() = '!';
  ASSERT_TRUE(fair.SetClipboardText(large));
  std::string text;
  {
    Serving serving(fair);
    EXPECT_TRUE(driver.GetClipboardText(text));
  }
  EXPECT_EQ(text.size(), large.size());
  EXPECT_TRUE(text == large);
  Quiet quiet;
  EXPECT_NE(driver.WaitEvents(0, quiet), display::WaitResult::NoMoreInput);
  EXPECT_TRUE(driver.SetClipboardText("mine"));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, EndlessIncrOwnerTest,
    testing::Values(
        // Small pieces, each well within the time for one: only the overall
        // deadline ends it.
        EndlessIncrOwner::Pace{"SlowForEver", 1024, 10, 1},
        // Large pieces as fast as they go: the size bound ends it.
        EndlessIncrOwner::Pace{"FastPastTheBound", 1 << 20, 0, 1},
        // An announced size past the bound: given up at once.
        EndlessIncrOwner::Pace{"AnnouncesTooMuch", 1024, 10,
                               static_cast<long>(x11::kMaxSelectionBytes) + 1}),
    [](const testing::TestParamInfo<EndlessIncrOwner::Pace>& info) { return info.param.name; });

}  // namespace
