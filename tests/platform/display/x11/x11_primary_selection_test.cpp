// The PRIMARY selection of the x11 driver against a real X server: served
// to other clients in every form they ask for, apart from CLIPBOARD, and
// given up to a client that takes it. Skipped when Xvfb is not installed.
// GoogleTest goes first: Xlib's macros (None, Bool, Status) would break it.
#include <gtest/gtest.h>

#include "internal/x11_driver.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "xvfb_server.h"

namespace {

using x11::X11Driver;

struct Quiet : display::EventSink {
  void OnKey(display::SurfaceId, const display::KeyEvent&) override {}
  void OnPointer(const display::PointerEvent&) override {}
  void OnExpose(display::SurfaceId, const display::DisplayRect&) override {}
  void OnCloseRequest(display::SurfaceId) override {}
  void OnFocus(display::SurfaceId, bool) override {}
  void OnResize(display::SurfaceId, const display::DisplayRect&) override {}
};

// Runs a driver's event loop on a thread of its own while it lives, as a
// running program serves its selections while it waits for input.
class Serving {
 public:
  explicit Serving(X11Driver& served) : driver(served), thread([this] {
    Quiet quiet;
    while (!stop) driver.WaitEvents(20, quiet);
  }) {}
  ~Serving() {
    stop = true;
    driver.Wake();
    thread.join();
  }

 private:
  X11Driver& driver;
  std::atomic<bool> stop{false};
  std::thread thread;
};

// What a plain client gets when it asks for a selection in a target: the
// property's type and bytes; type None when the owner refused.
struct Converted {
  Atom type = None;
  std::string bytes;
};

Converted Convert(Display* d, Window w, Atom selection, Atom target) {
  Atom property = XInternAtom(d, "TEST_SELECTION", False);
  XConvertSelection(d, selection, target, property, w, CurrentTime);
  XFlush(d);
  Converted c;
  XEvent event;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!XCheckTypedWindowEvent(d, w, SelectionNotify, &event)) {
    if (std::chrono::steady_clock::now() > deadline) return c;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (event.xselection.property == None) return c;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 1 << 20, True, AnyPropertyType, &c.type, &format, &items,
                         &after, &value) == Success &&
      value) {
    size_t size = format == 32 ? items * sizeof(long) : items * static_cast<size_t>(format / 8);
    c.bytes.assign(reinterpret_cast<char*>(value), size);
    XFree(value);
  }
  return c;
}

std::vector<Atom> AtomsOf(const Converted& c) {
  std::vector<Atom> atoms;
  for (size_t i = 0; i + sizeof(long) <= c.bytes.size(); i += sizeof(long)) {
    long v = 0;
    std::copy_n(c.bytes.data() + i, sizeof v, reinterpret_cast<char*>(&v));
    atoms.push_back(static_cast<Atom>(v));
  }
  return atoms;
}

TEST(X11PrimarySelectionTest, ServedApartFromTheClipboardUntilAnotherClientTakesIt) {
  if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server;
  ASSERT_TRUE(server.Start());
  X11Driver driver, other;
  driver.SetDisplayName(server.Name());
  other.SetDisplayName(server.Name());
  ASSERT_TRUE(driver.Open());
  ASSERT_TRUE(other.Open());
  Display* client = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(client, nullptr);
  Window window = XCreateSimpleWindow(client, DefaultRootWindow(client), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(client, "CLIPBOARD", False);
  const Atom utf8_string = XInternAtom(client, "UTF8_STRING", False);
  const Atom targets = XInternAtom(client, "TARGETS", False);

  std::string text;
  EXPECT_FALSE(driver.GetPrimaryText(text)) << "nobody owns it yet";
  ASSERT_TRUE(driver.SetClipboardText("copied"));
  const std::string selected = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";
  ASSERT_TRUE(driver.SetPrimaryText(selected));
  EXPECT_TRUE(driver.GetPrimaryText(text));
  EXPECT_EQ(text, selected);
  EXPECT_EQ(XGetSelectionOwner(client, XA_PRIMARY), XGetSelectionOwner(client, clipboard));
  {
    Serving serving(driver);
    const Converted utf8 = Convert(client, window, XA_PRIMARY, utf8_string);
    EXPECT_EQ(utf8.type, utf8_string);
    EXPECT_EQ(utf8.bytes, selected);
    const Converted latin1 = Convert(client, window, XA_PRIMARY, XA_STRING);
    EXPECT_EQ(latin1.type, XA_STRING);
    EXPECT_EQ(latin1.bytes, "Gr\xFC\xDF" "e ?") << "Latin-1, '?' for what it lacks";
    const std::vector<Atom> offered = AtomsOf(Convert(client, window, XA_PRIMARY, targets));
    for (Atom target : {targets, utf8_string, static_cast<Atom>(XA_STRING)})
      EXPECT_NE(std::find(offered.begin(), offered.end(), target), offered.end()) << target;
    EXPECT_EQ(Convert(client, window, clipboard, utf8_string).bytes, "copied");
    EXPECT_TRUE(other.GetPrimaryText(text));
    EXPECT_EQ(text, selected);
  }

  // Past one request: sent in INCR pieces.
  std::string large(3 * 1024 * 1024 + 17, 'x');
  for (size_t i = 0; i < large.size(); i += 4096) large[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(driver.SetPrimaryText(large));
  {
    Serving serving(driver);
    text.clear();
    EXPECT_TRUE(other.GetPrimaryText(text));
    EXPECT_TRUE(text == large) << text.size() << " bytes of " << large.size();
    EXPECT_TRUE(other.GetClipboardText(text));
    EXPECT_EQ(text, "copied");
  }

  // Another client's selection ends ours; the clipboard stays ours.
  EXPECT_TRUE(other.SetPrimaryText("theirs"));
  {
    Quiet quiet;
    driver.WaitEvents(100, quiet);
    Serving serving(other);
    EXPECT_TRUE(driver.GetPrimaryText(text));
    EXPECT_EQ(text, "theirs");
    EXPECT_TRUE(driver.GetClipboardText(text));
    EXPECT_EQ(text, "copied");
  }
  EXPECT_NE(XGetSelectionOwner(client, XA_PRIMARY), XGetSelectionOwner(client, clipboard));
  // A new selection takes it back. It must be newer than theirs, as a
  // user's is: the events of the paste just read carry the server's time.
  {
    Quiet quiet;
    driver.WaitEvents(50, quiet);
  }
  EXPECT_TRUE(driver.SetPrimaryText("ours again"));
  EXPECT_EQ(XGetSelectionOwner(client, XA_PRIMARY), XGetSelectionOwner(client, clipboard));

  XDestroyWindow(client, window);
  XCloseDisplay(client);
  other.Close();
  driver.Close();
}

}  // namespace
