// Repainting the main window that shows one 10,000-character UTF-8 tagline
// of mixed scripts, on the display PM_DRIVER names (headless when unset;
// x11 needs DISPLAY). With x11 every repaint waits until the server has
// drawn it, so the figure includes the font work on both sides.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "gui/gui_application.h"
#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"
#include "internal/resource_registration.h"
#include "text/character.h"
#include "text/code_page.h"

// Last: Xlib's macros would clash with names above.
#if QUIPSY_HAVE_X11
#include "internal/x11_driver.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// Latin, Greek, Cyrillic, CJK, an emoji and a combining mark, repeated.
std::string MixedTagline(size_t characters) {
  const std::string piece = "Grüße Ωμέγα Жук 世界 😀 e\u0301 ";
  const size_t per_piece = text::CharacterCount(text::CodePage::kUtf8, piece);
  std::string line;
  while (text::CharacterCount(text::CodePage::kUtf8, line) + per_piece <= characters) line += piece;
  while (text::CharacterCount(text::CodePage::kUtf8, line) < characters) line += 'x';
  return line;
}

struct World {
  std::unique_ptr<GuiApplication> app;
  std::unique_ptr<Frame1_WINDOW> form;
#if QUIPSY_HAVE_X11
  Display* sync = nullptr;  // a connection of our own, to wait for the server
#endif

  World() {
    if (!std::getenv("PM_DRIVER")) setenv("PM_DRIVER", "headless", 1);
    // A static link keeps what registers itself only when it is named.
    if (!quipsy::QuipsyResourcesRegistered()) std::abort();
#if QUIPSY_HAVE_X11
    x11::RegisterX11DisplayDriver();
#endif
    text::SetRunCodePage(text::CodePage::kUtf8);
    app = std::make_unique<GuiApplication>();
    form = std::make_unique<Frame1_WINDOW>(0, 0, "");
    if (!form->Load(*app, quipsy::kMainWindowId, &app->Desktop(), nullptr)) std::abort();
    char name[] = "/tmp/quipsy-repaint-XXXXXX";
    int fd = mkstemp(name);
    std::string line = MixedTagline(10000) + "\n";
    if (fd < 0 || write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
    close(fd);
    form->LoadTagsFromFile(name);
    unlink(name);
    form->Command(quipsy::kCmdRandomTag, CMDSRC_PUSHBUTTON, 0);
    WinShowWindow(form->Frame().handle(), TRUE);
#if QUIPSY_HAVE_X11
    const char* driver = std::getenv("PM_DRIVER");
    if (driver && std::string(driver) == "x11") sync = XOpenDisplay(nullptr);
#endif
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void Repaint(benchmark::State& state, const std::string& tagline) {
  World& world = TheWorld();
  HWND frame = world.form->Frame().handle();
  WinSetWindowText(world.form->tagcombo.handle(), tagline.c_str());
  size_t shown = static_cast<size_t>(WinQueryWindowTextLength(world.form->tagcombo.handle()));
  for (auto _ : state) {
    WinInvalidateRect(frame, nullptr, TRUE);
    WinUpdateWindow(frame);
#if QUIPSY_HAVE_X11
    if (world.sync) {
      // A reply on another connection comes after the server has taken
      // what the driver flushed before it.
      XSync(world.sync, False);
      XImage* image = XGetImage(world.sync, DefaultRootWindow(world.sync), 0, 0, 1, 1, AllPlanes, ZPixmap);
      if (image) XDestroyImage(image);
    }
#endif
  }
  state.counters["shown_bytes"] = static_cast<double>(shown);
}

void BM_RepaintMainWindowMixedScripts(benchmark::State& state) { Repaint(state, MixedTagline(10000)); }
BENCHMARK(BM_RepaintMainWindowMixedScripts)->Unit(benchmark::kMillisecond);

// For scale: as many ASCII characters.
void BM_RepaintMainWindowAscii(benchmark::State& state) { Repaint(state, std::string(10000, 'x')); }
BENCHMARK(BM_RepaintMainWindowAscii)->Unit(benchmark::kMillisecond);

// A tagline after WideScreen presses: every character followed by a blank,
// 128 B to 32 MiB. The repaint should not grow with it.
void BM_RepaintMainWindowWideScreen(benchmark::State& state) {
  const std::string words = "A tagline of exactly sixty-four bytes, doubled by each press....";
  std::string wide;
  wide.reserve(static_cast<size_t>(state.range(0)));
  while (wide.size() < static_cast<size_t>(state.range(0))) {
    wide += words[(wide.size() / 2) % words.size()];
    wide += ' ';
  }
  Repaint(state, wide);
}
BENCHMARK(BM_RepaintMainWindowWideScreen)->Arg(128)->Arg(1 << 20)->Arg(32 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
