// The x11 driver against a real X server (Xvfb), driven by xdotool. Skipped
// when Xvfb is not installed.
// GoogleTest goes first: Xlib's macros (None, Bool, Status) would break it.
#include <gtest/gtest.h>

#include "internal/x11_driver.h"
#include "internal/x11_icon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pm/pm_keys.h"
#include "text/code_page.h"
#include "xvfb_server.h"

namespace {

using display::DisplayRect;
using display::SurfaceId;
using display::SurfaceKind;
using display::SurfaceRequest;
using x11::X11Driver;

// Keeps the callbacks it overrides in one vector per kind, in arrival order and with their
// arguments unchanged. Nothing here empties the vectors, so a test that wants just the result of
// its next action clears the vector before that action. The order between two kinds, say a key and
// a focus change, is not kept.
struct Recorder : display::EventSink {
  std::vector<display::KeyEvent> keys;
  std::vector<display::PointerEvent> pointers;
  std::vector<std::pair<SurfaceId, DisplayRect>> exposes;
  std::vector<SurfaceId> closes;
  std::vector<std::pair<SurfaceId, bool>> focus;
  std::vector<std::pair<SurfaceId, DisplayRect>> resizes;

  void OnKey(SurfaceId, const display::KeyEvent& key) override { keys.push_back(key); }
  void OnPointer(const display::PointerEvent& p) override { pointers.push_back(p); }
  void OnExpose(SurfaceId s, const DisplayRect& r) override { exposes.emplace_back(s, r); }
  void OnCloseRequest(SurfaceId s) override { closes.push_back(s); }
  void OnFocus(SurfaceId s, bool gained) override { focus.emplace_back(s, gained); }
  void OnResize(SurfaceId s, const DisplayRect& r) override { resizes.emplace_back(s, r); }
};

// Feeds events to the recorder until done() holds or the time is up.
bool Pump(X11Driver& driver, Recorder& recorder, const std::function<bool()>& done,
          int ms = 3000) {
  // The condition is tested before the first wait, so events recorded before the call can satisfy
  // it at once. Waiting goes in slices of at most 50 ms so that both the condition and the
  // deadline are looked at again; a false return can therefore come a little after ms has passed.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    driver.WaitEvents(50, recorder);
  }
  return true;
}

// GoogleTest builds a new fixture for each test, so each one starts with an unopened driver and an
// empty recorder. The X server behind them is shared, so what a test leaves on it, such as a
// clipboard owner, could be seen by the next.
class X11DriverTest : public XvfbSuite<testing::Test> {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can rely
    // on an open driver.
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(sharedServer, nullptr) << "Xvfb did not start";
    driver.SetDisplayName(sharedServer->Name());
    ASSERT_TRUE(driver.Open());
  }

  // A shown frame of the given size at (100, 100), exposed once.
  SurfaceId ShownFrame(int width = 200, int height = 150, SurfaceKind kind = SurfaceKind::Frame) {
    SurfaceRequest request;
    request.kind = kind;
    // The order is left, bottom, right, top, with right and top exclusive: the default size gives
    // {100, 100, 300, 250}, which is 200 by 150 pixels.
    request.rect = {100, 100, 100 + width, 100 + height};
    request.title = "Test";
    SurfaceId id = driver.CreateSurface(request);
    EXPECT_NE(id, 0u);
    driver.ShowSurface(id, true);
    // A window has to be on screen before its pixels can be read back or the focus set to it, and
    // the expose event tells that it is. An expose of any surface ends this wait, so it proves
    // something just for the first frame shown in a test.
    EXPECT_TRUE(Pump(driver, events, [&] { return !events.exposes.empty(); }));
    return id;
  }

  // The colour on screen at a surface point (origin bottom-left).
  display::Rgb PixelAt(SurfaceId id, int x, int y) {
    Display* d = driver.XDisplay();
    XWindowAttributes attrs;
    XGetWindowAttributes(d, driver.WindowOf(id), &attrs);
    // X counts rows from the top and the driver from the bottom, so y is flipped: in a window 150
    // pixels high, y = 10 is row 150 - 1 - 10 = 139. The read goes to the window on the server,
    // not to the driver's canvas.
    XImage* image = XGetImage(d, driver.WindowOf(id), x, attrs.height - 1 - y, 1, 1, AllPlanes,
                              ZPixmap);
    // The value returned on failure equals none of the colours defined for these tests, so a
    // comparison that expects one of them fails instead of passing by chance.
    if (!image) return 0xDEAD;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<display::Rgb>(pixel & 0xFFFFFF);
  }

  // Returns the exit status of the command, 0 for success. The callback lets the driver take in
  // events while xdotool runs, so its keys and clicks may already be recorded on return. Callers
  // therefore clear the vectors before this call; clearing afterwards could lose the events they
  // wait for.
  int Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return sharedServer->Run(args, [&] { driver.WaitEvents(5, events); });
  }

  // Sets the focus directly, so the tests need no window manager to hand it out. The window must
  // be visible already, or X answers with an error. The ASSERT leaves just this helper when it
  // fails, and the calling test goes on.
  void FocusOn(SurfaceId id) {
    XSetInputFocus(driver.XDisplay(), driver.WindowOf(id), RevertToParent, CurrentTime);
    ASSERT_TRUE(Pump(driver, events, [&] {
      for (auto& [s, gained] : events.focus)
        if (s == id && gained) return true;
      return false;
    }));
  }

  X11Driver driver;
  Recorder events;
};


// Colours are 0xRRGGBB, the same layout that PixelAt returns after masking, so the two compare
// directly.
constexpr display::Rgb kWhite = 0xFFFFFF;
constexpr display::Rgb kRed = 0xFF0000;
constexpr display::Rgb kBlue = 0x0000FF;
constexpr display::Rgb kGreen = 0x00FF00;

// Checks the flip between bottom-left and top-left coordinates twice: for the window's place on
// the screen and for drawing inside the window.
TEST_F(X11DriverTest, DrawsWherePmCoordinatesSay) {
  EXPECT_FALSE(driver.IsCellUnit());
  EXPECT_EQ(driver.ScreenSize().cx, 1024);
  EXPECT_EQ(driver.ScreenSize().cy, 768);
  SurfaceId id = ShownFrame();

  // The rectangle is in screen coordinates with the origin at the bottom left.
  XWindowAttributes attrs;
  XGetWindowAttributes(driver.XDisplay(), driver.WindowOf(id), &attrs);
  EXPECT_EQ(attrs.x, 100);
  // X gives the top edge measured from the top of the screen. The frame's top is at 100 + 150 =
  // 250 from the bottom, so the row is 768 - 250 = 518.
  EXPECT_EQ(attrs.y, 768 - 250);
  EXPECT_EQ(attrs.width, 200);
  EXPECT_EQ(attrs.height, 150);

  display::Canvas& canvas = driver.SurfaceCanvas(id);
  EXPECT_EQ(canvas.Size().cx, 200);
  EXPECT_EQ(canvas.Size().cy, 150);
  canvas.FillRect({0, 0, 200, 150}, kWhite);
  canvas.FillRect({10, 10, 50, 30}, kRed);
  canvas.Line({0, 100}, {199, 100}, kBlue);
  // The fill that follows is wider than this clip on both sides, x 90 to 129 against 100 to 119,
  // so green at 99 or 120 would show that the clip was ignored.
  canvas.SetClip({100, 10, 120, 30});
  canvas.FillRect({90, 10, 130, 30}, kGreen);
  canvas.ResetClip();
  // Nothing shows before Present: the drawing goes to the back buffer.
  EXPECT_NE(PixelAt(id, 10, 10), kRed);
  // No list of rectangles is given, and the checks below expect the whole surface to reach the
  // window.
  driver.Present(id, nullptr, 0);

  struct Expect {
    int x, y;
    display::Rgb colour;
  };
  // The points sit on both sides of each edge. The red rectangle {10, 10, 50, 30} covers x 10 to
  // 49 and y 10 to 29, so (49, 29) is red while (50, 29) and (49, 30) are white. A line, unlike a
  // rectangle, includes both of its end points: (0, 100) and (199, 100) are blue, and the rows 99
  // and 101 stay white.
  const Expect kPixels[] = {
      {10, 10, kRed},    {49, 29, kRed},     {50, 29, kWhite},  {49, 30, kWhite},
      {9, 10, kWhite},   {10, 9, kWhite},    {0, 100, kBlue},   {199, 100, kBlue},
      {5, 101, kWhite},  {5, 99, kWhite},    {100, 10, kGreen}, {119, 29, kGreen},
      {99, 10, kWhite},  {120, 10, kWhite},  {100, 30, kWhite}, {0, 0, kWhite},
  };
  for (const Expect& e : kPixels) {
    SCOPED_TRACE(testing::Message() << "at " << e.x << "," << e.y);
    EXPECT_EQ(PixelAt(id, e.x, e.y), e.colour);
  }
}

TEST_F(X11DriverTest, AttentionIsTheUrgencyHint) {
  SurfaceId id = ShownFrame();
  // Reads the hints back from the server on each call. The request travels on the driver's own
  // connection, and X handles one connection's requests in order, so a change made just before is
  // already visible and no waiting is needed. A window without hints counts as not urgent.
  auto urgent = [&] {
    XWMHints* hints = XGetWMHints(driver.XDisplay(), driver.WindowOf(id));
    const bool on = hints && (hints->flags & XUrgencyHint);
    if (hints) XFree(hints);
    return on;
  };
  EXPECT_FALSE(urgent());
  driver.SetSurfaceAttention(id, true);
  EXPECT_TRUE(urgent());
  driver.SetSurfaceAttention(id, false);
  EXPECT_FALSE(urgent());
}

// Draws a letter that stands on the baseline and one that hangs below it, then finds the bounds of
// all pixels that are not background and compares them with the font metrics.
TEST_F(X11DriverTest, TextSitsOnItsBaseline) {
  SurfaceId id = ShownFrame();
  display::DisplayFont font{"System Monospaced", 20};
  display::FontMetrics m = driver.QueryFontMetrics(font);
  ASSERT_GT(m.ascent, 10);
  ASSERT_GT(m.descent, 2);
  display::Canvas& canvas = driver.SurfaceCanvas(id);
  canvas.FillRect({0, 0, 200, 150}, kWhite);
  const int x = 20, baseline = 60;
  canvas.TextRun(x, baseline, "Hg", 2, font, 0x000000);
  driver.Present(id, nullptr, 0);
  int width = driver.TextWidth(font, "Hg", 2);
  // The 3 pixels of slack allow for rounding between the average character width and the measured
  // run: with an average of 12, two characters have to measure more than 21.
  EXPECT_GT(width, 2 * m.averageCharWidth - 3);

  Display* d = driver.XDisplay();
  XImage* image = XGetImage(d, driver.WindowOf(id), 0, 0, 200, 150, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  // Takes y from the bottom, as the canvas does; in this 150 pixel image the row is 149 - py.
  // Anything but pure white counts as ink, so the faint edge pixels of smoothed glyphs do too.
  auto ink = [&](int px, int py) { return (XGetPixel(image, px, 149 - py) & 0xFFFFFF) != kWhite; };
  // The starting values lie outside the image, so an empty picture fails: lowest would stay 1000,
  // which is not below the baseline at 60.
  int lowest = 1000, highest = -1, leftmost = 1000;
  for (int py = 0; py < 150; ++py)
    for (int px = 0; px < 200; ++px)
      if (ink(px, py)) {
        lowest = std::min(lowest, py);
        highest = std::max(highest, py);
        leftmost = std::min(leftmost, px);
      }
  XDestroyImage(image);
  // The H stands on the baseline row, the g hangs below it, and nothing
  // leaves the box of ascent and descent.
  EXPECT_LT(lowest, baseline);
  // Row 60 is the first row above the baseline. With a descent of 5, for example, the lowest ink
  // has to lie in rows 55 to 59: below 60 because of the g, but not under 55.
  EXPECT_GE(lowest, baseline - m.descent);
  EXPECT_LT(highest, baseline + m.ascent);
  EXPECT_GT(highest, baseline + m.ascent / 2);
  EXPECT_GE(leftmost, x);
  EXPECT_LT(leftmost, x + m.averageCharWidth);
}

TEST_F(X11DriverTest, FontsScaleWithTheScreenDpi) {
  display::FontMetrics mono10 = driver.QueryFontMetrics({"System Monospaced", 10});
  display::FontMetrics mono20 = driver.QueryFontMetrics({"System Monospaced", 20});
  EXPECT_NEAR(driver.Dpi(), 96.0, 1.0);
  // Ten points at 96 dpi are 10 * 96 / 72, about 13.3 pixels. The range leaves room for whichever
  // font the system supplies under this name.
  EXPECT_GE(mono10.height, 12);
  EXPECT_LE(mono10.height, 20);
  EXPECT_GE(mono10.averageCharWidth, 6);
  EXPECT_LE(mono10.averageCharWidth, 10);
  EXPECT_NEAR(mono20.height, 2 * mono10.height, 3);
  // Equal widths for the narrowest and widest letters prove that a fixed-pitch font was found; the
  // Helv check below demands the opposite of a proportional one.
  EXPECT_EQ(driver.TextWidth({"System Monospaced", 10}, "iii", 3),
            driver.TextWidth({"System Monospaced", 10}, "WWW", 3));
  EXPECT_LT(driver.TextWidth({"Helv", 10}, "iii", 3), driver.TextWidth({"Helv", 10}, "WWW", 3));
  // Code page 850's box-drawing and accented bytes have glyphs too.
  EXPECT_GT(driver.TextWidth({"System Proportional", 10}, "\xC9\xCD\x82", 3), 6);

  // A second server at twice the resolution, where the same point size must come out about twice
  // as many pixels. It is declared before the driver that connects to it, so the driver is
  // destroyed first.
  XvfbServer hidpi;
  ASSERT_TRUE(hidpi.Start(192));
  X11Driver sharp;
  sharp.SetDisplayName(hidpi.Name());
  ASSERT_TRUE(sharp.Open());
  EXPECT_NEAR(sharp.Dpi(), 192.0, 1.0);
  display::FontMetrics sharp10 = sharp.QueryFontMetrics({"System Monospaced", 10});
  EXPECT_NEAR(sharp10.height, 2 * mono10.height, 3);
  EXPECT_NEAR(sharp10.averageCharWidth, 2 * mono10.averageCharWidth, 2);
}

// Sets the run's code page for one test and puts 850 back.
struct RunCodePage {
  explicit RunCodePage(text::CodePage code_page) { text::SetRunCodePage(code_page); }
  // Runs on every way out of the test, including the return made by a failed ASSERT, so the
  // setting does not leak into later tests of this process. It sets 850 whatever was in force
  // before, so two of these cannot be nested.
  ~RunCodePage() { text::SetRunCodePage(text::CodePage::kCp850); }
};

TEST_F(X11DriverTest, Utf8TextDrawsEveryScriptWithItsOwnGlyphs) {
  display::DisplayFont font{"System Proportional", 20};
  // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
  // and the e would become part of it.
  const std::string cp850 = "Gr\x81\xE1" "e \xC9\xCD\xBB";
  // Has to be measured before the code page changes below, since the same bytes would then be read
  // as UTF-8.
  int32_t width_850 = driver.TextWidth(font, cp850.data(), cp850.size());
  RunCodePage utf8(text::CodePage::kUtf8);
  // The same characters measure the same in either code page.
  const std::string same = "Grüße ╔═╗";
  EXPECT_EQ(driver.TextWidth(font, same.data(), same.size()), width_850);
  // A joiner no font draws takes no room; a character no font has shows
  // as the missing-glyph box, not as nothing.
  EXPECT_EQ(driver.TextWidth(font, "a\u2060b", 5), driver.TextWidth(font, "ab", 2));
  EXPECT_GT(driver.TextWidth(font, "\U0010FFFD", 4), 0);

  // The order matters: the first four are text and the last two emoji, which the colour check
  // below tells apart by index.
  const char* const kCharacters[] = {"α", "Ж", "世", "界", "😀", "👍"};
  constexpr int kCell = 40;
  const int count = static_cast<int>(std::size(kCharacters));
  SurfaceId id = ShownFrame(kCell * count, 60);
  display::Canvas& canvas = driver.SurfaceCanvas(id);
  canvas.FillRect({0, 0, kCell * count, 60}, kWhite);
  // Each character gets its own 40 pixel cell and starts at the same offset in it, so the pictures
  // of two cells can be compared pixel by pixel.
  for (int i = 0; i < count; ++i)
    canvas.TextRun(i * kCell + 5, 20, kCharacters[i], std::strlen(kCharacters[i]), font, 0);
  driver.Present(id, nullptr, 0);
  XImage* image = XGetImage(driver.XDisplay(), driver.WindowOf(id), 0, 0,
                            static_cast<unsigned>(kCell * count), 60, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  std::vector<std::vector<bool>> inks;
  std::vector<bool> coloured;
  for (int i = 0; i < count; ++i) {
    // One flag per pixel of the cell, row by row: 60 * 40 = 2400 for each character, so equal
    // vectors mean equal shapes.
    std::vector<bool> ink;
    bool colour = false;
    for (int y = 0; y < 60; ++y)
      for (int x = i * kCell; x < (i + 1) * kCell; ++x) {
        unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
        ink.push_back(p != kWhite);
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Black text smoothed in greys has three nearly equal channels, a spread close to 0, while
        // a yellow such as (255, 200, 0) has a spread of 255. One pixel above 64 marks the cell as
        // coloured.
        colour |= std::max({r, g, b}) - std::min({r, g, b}) > 64;
      }
    inks.push_back(ink);
    coloured.push_back(colour);
  }
  XDestroyImage(image);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(kCharacters[i]);
    EXPECT_NE(std::count(inks[i].begin(), inks[i].end(), true), 0);
    // A font without the character would draw the same missing-glyph box
    // for each.
    for (int j = 0; j < i; ++j) EXPECT_NE(inks[i], inks[j]) << "same as " << kCharacters[j];
    // Emoji come from a colour font, text in the text's colour.
    EXPECT_EQ(coloured[i], i >= 4);
  }
  // Ideographs are full width.
  EXPECT_GE(driver.TextWidth(font, "世", 3), driver.QueryFontMetrics(font).height * 3 / 4);
}

TEST_F(X11DriverTest, KeysFromTheKeyboardArriveAsWmCharKeys) {
  if (XvfbServer::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  SurfaceId id = ShownFrame();
  FocusOn(id);

  struct KeyCase {
    std::vector<std::string> args;
    uint16_t flags;  // besides KC_SCANCODE
    uint16_t vk;
    char32_t ch;
  };
  const KeyCase kCases[] = {
      {{"key", "ctrl+g"}, KC_CHAR | KC_CTRL, 0, 'g'},
      {{"key", "ctrl+shift+c"}, KC_CHAR | KC_CTRL | KC_SHIFT, 0, 'C'},
      {{"key", "alt+e"}, KC_CHAR | KC_ALT, 0, 'e'},
      {{"key", "F3"}, KC_VIRTUALKEY, VK_F3, 0},
      {{"key", "Return"}, KC_VIRTUALKEY | KC_CHAR, VK_NEWLINE, 0x0D},
      {{"key", "shift+Tab"}, KC_VIRTUALKEY | KC_CHAR | KC_SHIFT, VK_BACKTAB, 0x09},
      // é is on no key: xdotool maps one for it while it types, and the
      // delay keeps the mapping until the press has been looked up.
      {{"type", "--delay", "300", "\xC3\xA9"}, KC_CHAR, 0, U'é'},
  };
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(c.args.back());
    events.keys.clear();
    ASSERT_EQ(Xdotool(c.args), 0);
    // Picks the event of the key under test out of those of the modifiers, which are pressed and
    // released as keys too. A plain character has vk 0 and must not carry KC_VIRTUALKEY. The flags
    // for Ctrl, Alt and Shift are left out here so that a wrong one fails the final comparison
    // with a clear value instead of running into the timeout.
    auto is_ours = [&](const display::KeyEvent& k) {
      return (k.flags & (KC_VIRTUALKEY | KC_CHAR)) != 0 && k.vk == c.vk && k.ch == c.ch &&
             !(c.vk == 0 && (k.flags & KC_VIRTUALKEY));
    };
    // Waits for the release rather than the press: by then the press is recorded, and the key's
    // own release cannot spill into the next case.
    ASSERT_TRUE(Pump(driver, events, [&] {
      for (const display::KeyEvent& k : events.keys)
        if (is_ours(k) && (k.flags & KC_KEYUP)) return true;
      return false;
    })) << events.keys.size() << " keys";
    // Points into events.keys, so no events may be pumped while it is in use; a growing vector
    // would move its elements.
    const display::KeyEvent* press = nullptr;
    for (const display::KeyEvent& k : events.keys)
      if (is_ours(k) && !(k.flags & KC_KEYUP)) press = &k;
    ASSERT_NE(press, nullptr);
    // Apart from the scan code flag the flags must match exactly, so an extra modifier or a wrong
    // KC_VIRTUALKEY fails as well as a missing one.
    EXPECT_EQ(press->flags & ~KC_SCANCODE, c.flags);
  }
}

// Alt pressed and let go with nothing else in between is a lone key, which
// enters the action bar; Alt as part of a chord is not.
TEST_F(X11DriverTest, AModifierAloneIsALoneKey) {
  if (XvfbServer::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  SurfaceId id = ShownFrame();
  FocusOn(id);
  struct Case {
    std::vector<std::string> args;
    bool lone;
  };
  // The third case spreads a chord over separate commands, so that Alt is held while Down is
  // pressed and released; its release is then not that of a lone key.
  const Case kCases[] = {
      {{"key", "alt"}, true},
      {{"key", "alt+e"}, false},
      {{"keydown", "alt", "key", "Down", "keyup", "alt"}, false},
      {{"key", "ctrl"}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[1]);
    events.keys.clear();
    ASSERT_EQ(Xdotool(c.args), 0);
    const uint16_t vk = c.args[1] == "ctrl" ? VK_CTRL : VK_ALT;
    // Looked up anew on each call instead of kept, because the vector may move its elements while
    // events arrive. The release carries the verdict, since just then is it known whether another
    // key came in between.
    auto release = [&]() -> const display::KeyEvent* {
      for (const display::KeyEvent& k : events.keys)
        if ((k.flags & KC_VIRTUALKEY) && k.vk == vk && (k.flags & KC_KEYUP)) return &k;
      return nullptr;
    };
    ASSERT_TRUE(Pump(driver, events, [&] { return release() != nullptr; })) << events.keys.size() << " keys";
    EXPECT_EQ((release()->flags & KC_LONEKEY) != 0, c.lone);
  }
}

TEST_F(X11DriverTest, PointerButtonsDoubleClicksAndWheel) {
  if (XvfbServer::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  SurfaceId id = ShownFrame();
  std::string window = std::to_string(driver.WindowOf(id));
  // With --window, xdotool counts from the window's top-left corner, so the y of 40 arrives
  // flipped as 150 - 1 - 40 = 109.
  ASSERT_EQ(Xdotool({"mousemove", "--window", window, "30", "40", "click", "1"}), 0);
  ASSERT_TRUE(Pump(driver, events, [&] {
    for (auto& p : events.pointers)
      if (p.action == display::PointerEvent::Action::Up) return true;
    return false;
  }));
  const display::PointerEvent* down = nullptr;
  for (auto& p : events.pointers)
    if (p.action == display::PointerEvent::Action::Down) down = &p;
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->surface, id);
  EXPECT_EQ(down->button, 1);
  EXPECT_EQ(down->position.x, 30);
  EXPECT_EQ(down->position.y, 150 - 1 - 40);  // flipped
  EXPECT_EQ(down->clicks, 1);

  // Wait out the double-click time, then click twice quickly.
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  events.pointers.clear();
  ASSERT_EQ(Xdotool({"click", "--repeat", "2", "--delay", "40", "1"}), 0);
  // Waiting for both releases makes sure that both presses are in the list before they are
  // counted.
  ASSERT_TRUE(Pump(driver, events, [&] {
    int ups = 0;
    for (auto& p : events.pointers) ups += p.action == display::PointerEvent::Action::Up;
    return ups == 2;
  }));
  std::vector<int> clicks;
  for (auto& p : events.pointers)
    if (p.action == display::PointerEvent::Action::Down) clicks.push_back(p.clicks);
  // The first press counts as 1, which shows that the click before the pause was not joined to it;
  // the second, 40 ms later, makes the double click.
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));

  events.pointers.clear();
  // X reports the right button as 3 and the wheel as buttons 5 (down) and 4 (up). The wheel steps
  // are sent last, so once two of them have arrived the right press is recorded too.
  ASSERT_EQ(Xdotool({"click", "3", "click", "5", "click", "4"}), 0);
  ASSERT_TRUE(Pump(driver, events, [&] {
    int wheels = 0;
    for (auto& p : events.pointers) wheels += p.action == display::PointerEvent::Action::Wheel;
    return wheels == 2;
  }));
  std::vector<int> seen;  // right button as PM's button 2, then the wheel down and up
  for (auto& p : events.pointers) {
    // Adding 100 keeps presses apart from wheel steps in one list, so the order is checked as
    // well: PM button 2 gives 102, followed by -1 and 1.
    if (p.action == display::PointerEvent::Action::Down) seen.push_back(100 + p.button);
    if (p.action == display::PointerEvent::Action::Wheel) seen.push_back(p.wheel);
  }
  EXPECT_EQ(seen, (std::vector<int>{102, -1, 1}));
}

TEST_F(X11DriverTest, WindowManagerHintsPerKind) {
  SurfaceRequest frame_request;
  frame_request.rect = {50, 50, 450, 250};
  frame_request.title = "Quipsy - tags \x82t\x82";  // code page 850 é
  SurfaceId frame = driver.CreateSurface(frame_request);
  SurfaceRequest box_request;
  box_request.kind = SurfaceKind::MessageBox;
  box_request.owner = frame;
  box_request.rect = {100, 100, 300, 180};
  SurfaceId box = driver.CreateSurface(box_request);
  Display* d = driver.XDisplay();
  Window fw = driver.WindowOf(frame), bw = driver.WindowOf(box);

  // Returns the property's raw bytes, or an empty string if it is missing or has another type. The
  // length asked for is counted in 32-bit units, so up to 256 KiB are read.
  auto property = [&](Window w, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, type, &actual,
                           &format, &items, &after, &data) == Success && data) {
      // Xlib returns 32-bit items as an array of long, which takes 8 bytes per item on a 64-bit
      // system. Counting 4 would cut the data in half.
      size_t unit = format == 32 ? sizeof(long) : format / 8;
      out.assign(reinterpret_cast<char*>(data), items * unit);
      XFree(data);
    }
    return out;
  };
  auto atom_list = [&](Window w, const char* name) {
    std::string raw = property(w, name, XA_ATOM);
    std::vector<std::string> names;
    for (size_t i = 0; i + sizeof(long) <= raw.size(); i += sizeof(long)) {
      long a;
      memcpy(&a, raw.data() + i, sizeof a);
      char* n = XGetAtomName(d, static_cast<Atom>(a));
      names.emplace_back(n ? n : "");
      if (n) XFree(n);
    }
    return names;
  };

  // The title went in as code page 850, where é is the single byte 82, and has to reach the window
  // manager as UTF-8, where it is C3 A9.
  EXPECT_EQ(property(fw, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False)),
            "Quipsy - tags \xC3\xA9t\xC3\xA9");
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(d, fw, &hint));
  EXPECT_STREQ(hint.res_name, "quipsy");
  EXPECT_STREQ(hint.res_class, "quipsy");
  XFree(hint.res_name);
  XFree(hint.res_class);
  std::string pid = property(fw, "_NET_WM_PID", XA_CARDINAL);
  ASSERT_EQ(pid.size(), sizeof(long));
  long pid_value;
  memcpy(&pid_value, pid.data(), sizeof pid_value);
  EXPECT_EQ(pid_value, getpid());
  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_TRUE(XGetWMProtocols(d, fw, &protocols, &count));
  bool has_delete = false;
  for (int i = 0; i < count; ++i) has_delete |= protocols[i] == XInternAtom(d, "WM_DELETE_WINDOW", False);
  XFree(protocols);
  EXPECT_TRUE(has_delete);

  EXPECT_EQ(atom_list(fw, "_NET_WM_WINDOW_TYPE"),
            (std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"}));
  EXPECT_EQ(atom_list(bw, "_NET_WM_WINDOW_TYPE"),
            (std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"}));
  EXPECT_EQ(atom_list(bw, "_NET_WM_STATE"), (std::vector<std::string>{"_NET_WM_STATE_MODAL"}));
  Window transient_for = 0;
  ASSERT_TRUE(XGetTransientForHint(d, bw, &transient_for));
  EXPECT_EQ(transient_for, fw);

  // The frame has a sizing border; the message box keeps its size.
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(d, bw, &hints, &supplied));
  EXPECT_TRUE(hints.flags & PMaxSize);
  // The message box was asked for as {100, 100, 300, 180}, so its fixed size is 200 by 80.
  EXPECT_EQ(hints.max_width, 200);
  EXPECT_EQ(hints.min_height, 80);
  ASSERT_TRUE(XGetWMNormalHints(d, fw, &hints, &supplied));
  EXPECT_FALSE(hints.flags & PMaxSize);

  // Managed windows carry the program's icon from the start; an icon set
  // later shows as the program's too, and none removes it. (Xlib hands
  // 32-bit items back as longs, sign-extended.)
  auto icon_of = [&](Window w) {
    const std::string bytes = property(w, "_NET_WM_ICON", XA_CARDINAL);
    std::vector<unsigned long> items(bytes.size() / sizeof(long));
    if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * sizeof(long));
    for (unsigned long& item : items) item &= 0xFFFFFFFFul;
    return items;
  };
  const std::vector<unsigned long>& program_icon = x11::ProgramIcon();
  EXPECT_TRUE(icon_of(fw) == program_icon);
  EXPECT_TRUE(icon_of(bw) == program_icon);
  driver.SetSurfaceIcon(frame, 0);
  EXPECT_TRUE(icon_of(fw).empty());
  driver.SetSurfaceIcon(frame, 42);
  EXPECT_TRUE(icon_of(fw) == program_icon);
}

TEST_F(X11DriverTest, CloseRequestFromTheWindowManager) {
  SurfaceId id = ShownFrame();
  Display* d = driver.XDisplay();
  XEvent ev{};
  // This is the message a window manager sends when the user closes a window: the WM_DELETE_WINDOW
  // atom in the first data item and a time in the second. The test sends it over the driver's own
  // connection.
  ev.xclient.type = ClientMessage;
  ev.xclient.window = driver.WindowOf(id);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask X delivers the event to the client that created the window, here the
  // driver itself.
  XSendEvent(d, driver.WindowOf(id), False, NoEventMask, &ev);
  XFlush(d);
  ASSERT_TRUE(Pump(driver, events, [&] { return !events.closes.empty(); }));
  EXPECT_EQ(events.closes, (std::vector<SurfaceId>{id}));
}

TEST_F(X11DriverTest, PopupsHoldTheGrabsWhileShown) {
  SurfaceId frame = ShownFrame();
  SurfaceRequest request;
  request.kind = SurfaceKind::Popup;
  request.owner = frame;
  request.rect = {120, 120, 220, 200};
  SurfaceId popup = driver.CreateSurface(request);
  XSetWindowAttributes attrs;
  XWindowAttributes got;
  XGetWindowAttributes(driver.XDisplay(), driver.WindowOf(popup), &got);
  // Override-redirect tells a window manager to leave the window alone, so it neither decorates
  // nor moves the pop-up.
  EXPECT_TRUE(got.override_redirect);
  (void)attrs;

  // A separate connection is needed because a grab shuts out other clients; the client that holds
  // it could grab again and succeed.
  Display* other = XOpenDisplay(sharedServer->Name().c_str());
  ASSERT_NE(other, nullptr);
  Window root = DefaultRootWindow(other);
  // A grab that succeeds is given back at once, and the sync makes sure the server has done so
  // before the driver asks for its own on another connection.
  auto try_grab = [&] {
    int result = XGrabPointer(other, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                              None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(other, CurrentTime);
    XSync(other, False);
    return result;
  };
  // Creating the pop-up takes no grab yet; showing it does.
  EXPECT_EQ(try_grab(), GrabSuccess);
  driver.ShowSurface(popup, true);
  EXPECT_EQ(try_grab(), AlreadyGrabbed);

  // A click outside every window of ours comes to the pop-up, outside its rectangle.
  if (!XvfbServer::FindProgram("xdotool").empty()) {
    events.pointers.clear();
    ASSERT_EQ(Xdotool({"mousemove", "700", "100", "click", "1"}), 0);
    ASSERT_TRUE(Pump(driver, events, [&] {
      for (auto& p : events.pointers)
        if (p.action == display::PointerEvent::Action::Down) return true;
      return false;
    }));
    const display::PointerEvent& p = events.pointers.front().action ==
                                             display::PointerEvent::Action::Down
                                         ? events.pointers.front()
                                         : events.pointers.back();
    // The click is at screen x 700 and the pop-up's left edge at 120, so the position reported is
    // about 580, far outside its width of 100.
    EXPECT_EQ(p.surface, popup);
    EXPECT_GT(p.position.x, 100);  // right of the pop-up's 100 pixels
  }

  driver.ShowSurface(popup, false);
  EXPECT_EQ(try_grab(), GrabSuccess);
  // Shown again so that the pop-up is destroyed while it holds the grab; destroying has to release
  // it just as hiding does.
  driver.ShowSurface(popup, true);
  driver.DestroySurface(popup);
  EXPECT_EQ(try_grab(), GrabSuccess);
  XCloseDisplay(other);
}

TEST_F(X11DriverTest, ClipboardIsServedToOtherClients) {
  const std::string small = "Gr\xC3\xBC\xC3\x9F" "e, world";
  std::string large(3 * 1024 * 1024 + 17, 'x');  // past one request: sent in INCR pieces
  // Puts a changing letter at every 4096th byte, so that a piece lost, repeated or swapped in
  // transfer shows up: offset 4096 gives 'o' and offset 8192 gives 'c'.
  for (size_t i = 0; i < large.size(); i += 4096) large[i] = static_cast<char>('a' + i % 26);

  X11Driver reader;
  reader.SetDisplayName(sharedServer->Name());
  ASSERT_TRUE(reader.Open());
  std::string text;
  EXPECT_FALSE(reader.GetClipboardText(text));  // nobody owns it yet

  ASSERT_TRUE(driver.SetClipboardText(small));
  std::string own;
  // No other thread is serving at this point, so the owner has to be able to read its own text
  // without waiting for an answer from itself.
  EXPECT_TRUE(driver.GetClipboardText(own));
  EXPECT_EQ(own, small);

  // The owner serves while it waits for events, as a running program does.
  std::atomic<bool> stop{false};
  // The main thread blocks in the reader's call until the owner answers, so the owner has to run
  // on another thread. Until the join, the main thread touches the driver just through Wake.
  std::thread owner([&] {
    Recorder ignored;
    while (!stop) driver.WaitEvents(20, ignored);
  });
  EXPECT_TRUE(reader.GetClipboardText(text));
  EXPECT_EQ(text, small);
  stop = true;
  // Ends a wait in progress, so the thread sees stop without sitting out its 20 ms.
  driver.Wake();
  owner.join();

  ASSERT_TRUE(driver.SetClipboardText(large));
  stop = false;
  std::thread owner2([&] {
    Recorder ignored;
    while (!stop) driver.WaitEvents(20, ignored);
  });
  text.clear();
  EXPECT_TRUE(reader.GetClipboardText(text));
  EXPECT_EQ(text.size(), large.size());
  // Compared inside EXPECT_TRUE so that a mismatch does not print three megabytes of text twice.
  EXPECT_TRUE(text == large);
  stop = true;
  driver.Wake();
  owner2.join();

  // Taking the clipboard elsewhere ends our ownership.
  ASSERT_TRUE(reader.SetClipboardText("other"));
  Recorder ignored;
  // Lets the driver take in the server's notice that it lost the clipboard, before it is asked for
  // the text and might answer with its own.
  driver.WaitEvents(100, ignored);
  stop = false;
  // The roles are swapped now: the reader owns the clipboard and serves it while the driver asks.
  std::thread owner3([&] {
    Recorder quiet;
    while (!stop) reader.WaitEvents(20, quiet);
  });
  EXPECT_TRUE(driver.GetClipboardText(text));
  EXPECT_EQ(text, "other");
  stop = true;
  reader.Wake();
  owner3.join();
}

// CPU time used by all threads of the process, in milliseconds. Time spent asleep does not count,
// so the difference over a wait shows whether the wait was spinning.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

TEST_F(X11DriverTest, WaitsWithoutSpinningAndWakes) {
  Recorder r;
  auto t0 = std::chrono::steady_clock::now();
  double cpu0 = CpuMs();
  EXPECT_EQ(driver.WaitEvents(200, r), display::WaitResult::Timeout);
  double cpu = CpuMs() - cpu0;
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - t0).count();
  // Ten milliseconds of slack below the 200 asked for allow for rounding in the timeout.
  EXPECT_GE(waited, 190);
  EXPECT_LT(cpu, 40.0);  // a busy wait would burn the whole 200 ms

  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    driver.Wake();
  });
  // The wait has no time limit, so just the other thread's Wake is meant to end it.
  EXPECT_EQ(driver.WaitEvents(display::kWaitForever, r), display::WaitResult::Woken);
  poster.join();
  // One Wake ends one wait: with the wake used up, a wait of 0 reports a timeout and not a second
  // Woken.
  EXPECT_EQ(driver.WaitEvents(0, r), display::WaitResult::Timeout);
}

TEST_F(X11DriverTest, LeavesNoWindowBehind) {
  // A connection of its own, so that the windows can still be counted after the driver has closed
  // its connection.
  Display* observer = XOpenDisplay(sharedServer->Name().c_str());
  ASSERT_NE(observer, nullptr);
  X11Driver x11Driver;
  // Counts the direct children of the root window, hidden ones included. The driver's connection
  // is synced first so that requests still in its buffer take effect before the count; before Open
  // there is no display, hence the check.
  auto top_level_count = [&] {
    if (x11Driver.XDisplay()) XSync(x11Driver.XDisplay(), False);
    XSync(observer, False);
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    XQueryTree(observer, DefaultRootWindow(observer), &root_return, &parent, &children, &n);
    if (children) XFree(children);
    return static_cast<int>(n);
  };
  // The fixture's driver is closed before the first count, so its own windows cannot disappear
  // midway and upset the comparison.
  driver.Close();
  int before = top_level_count();

  x11Driver.SetDisplayName(sharedServer->Name());
  ASSERT_TRUE(x11Driver.Open());
  SurfaceRequest request;
  request.rect = {10, 10, 110, 110};
  SurfaceId a = x11Driver.CreateSurface(request);
  request.kind = SurfaceKind::Dialog;
  request.owner = a;
  // This dialog is not shown, yet it counts, because a window exists on the server from its
  // creation on.
  SurfaceId b = x11Driver.CreateSurface(request);
  request.kind = SurfaceKind::Popup;
  SurfaceId c = x11Driver.CreateSurface(request);
  x11Driver.ShowSurface(a, true);
  x11Driver.ShowSurface(c, true);
  x11Driver.SurfaceCanvas(a).TextRun(5, 5, "x", 1, {"Helv", 10}, 0);
  ASSERT_TRUE(x11Driver.SetClipboardText("kept until close"));
  int during = top_level_count();
  EXPECT_EQ(during, before + 4);  // three surfaces and the clipboard's window
  x11Driver.DestroySurface(b);
  EXPECT_EQ(top_level_count(), during - 1);
  // Surfaces that were never destroyed go with the driver.
  x11Driver.Close();
  EXPECT_EQ(top_level_count(), before);
  XCloseDisplay(observer);
}

TEST_F(X11DriverTest, ResizeKeepsTheBottomLeftAndTheCanvasFollows) {
  SurfaceId id = ShownFrame();
  display::Canvas& canvas = driver.SurfaceCanvas(id);
  canvas.FillRect({0, 0, 200, 150}, kWhite);
  canvas.FillRect({0, 0, 10, 10}, kRed);
  driver.Present(id, nullptr, 0);

  // The bottom-left corner stays at (100, 100) while the top rises from 250 to 300, so in X terms
  // the window moves up 50 rows to y = 468.
  driver.SetSurfaceRect(id, {100, 100, 300, 300});  // 50 pixels taller
  XWindowAttributes attrs;
  XGetWindowAttributes(driver.XDisplay(), driver.WindowOf(id), &attrs);
  EXPECT_EQ(attrs.height, 200);
  EXPECT_EQ(attrs.y, 768 - 300);
  // The canvas is asked for again after the resize, and the reference taken before it is not used
  // any more.
  display::Canvas& resized = driver.SurfaceCanvas(id);
  EXPECT_EQ(resized.Size().cy, 200);
  driver.Present(id, nullptr, 0);
  // The old picture stays at the bottom left until it is painted again.
  EXPECT_EQ(PixelAt(id, 0, 0), kRed);
  EXPECT_EQ(PixelAt(id, 9, 9), kRed);
  EXPECT_EQ(PixelAt(id, 0, 10), kWhite);
}

// A window asked to stand past an edge of the screen (1024x768 here) is
// moved back onto it, and the window system hears where it went; pop-ups
// are placed as asked (the menu code keeps them on the screen itself).
TEST_F(X11DriverTest, WindowsPastTheScreenEdgeComeBackOnIt) {
  SurfaceId id = ShownFrame();
  // The window is moved but keeps its size. In the first case the right edge at 1100 is 76 past
  // 1024, so both x values drop by 76 and the left edge goes from 900 to 824.
  struct Case {
    DisplayRect asked;
    DisplayRect placed;
  } cases[] = {
      {{900, 100, 1100, 250}, {824, 100, 1024, 250}},   // past the right edge
      {{100, -50, 300, 100}, {100, 0, 300, 150}},        // below the bottom
      {{-30, 700, 170, 850}, {0, 618, 200, 768}},        // left of it and above the top
      {{100, 100, 1200, 250}, {0, 100, 1100, 250}},      // wider than the screen: left edge at 0
  };
  for (const Case& c : cases) {
    // Cleared before the request, so that the place read below cannot come from an earlier case.
    events.resizes.clear();
    driver.SetSurfaceRect(id, c.asked);
    ASSERT_TRUE(Pump(driver, events, [&] { return !events.resizes.empty(); }));
    // Takes the last report, which is where the window ended up if several arrived.
    const DisplayRect& r = events.resizes.back().second;
    EXPECT_EQ(r.xLeft, c.placed.xLeft);
    EXPECT_EQ(r.yBottom, c.placed.yBottom);
    EXPECT_EQ(r.xRight, c.placed.xRight);
    EXPECT_EQ(r.yTop, c.placed.yTop);
  }

  SurfaceRequest request;
  request.kind = SurfaceKind::Popup;
  request.rect = {1000, 100, 1100, 200};
  SurfaceId popup = driver.CreateSurface(request);
  driver.ShowSurface(popup, true);
  XWindowAttributes attrs;
  XGetWindowAttributes(driver.XDisplay(), driver.WindowOf(popup), &attrs);
  // The pop-up reaches from 1000 to 1100, past the edge at 1024; a frame would have been moved to
  // 924, but this one stays at 1000.
  EXPECT_EQ(attrs.x, 1000);
}

}  // namespace
