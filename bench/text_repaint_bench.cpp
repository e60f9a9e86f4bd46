// Repainting one entry field and one list row whose text is 100 B, 1 MiB
// or 32 MiB long, on the display PM_DRIVER names (headless when unset; x11
// needs DISPLAY). A repaint should cost the same whatever the length: only
// what fits the field or the row is drawn and measured. The field is
// painted with the cursor at the start (the whole text selected, as after
// an effect) and at the end (scrolled there).
//   text_repaint_bench [--benchmark_filter=...]   PM_CODEPAGE=850 for the other code page
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gui/gui_application.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

// Last: Xlib's macros would clash with names above.
#if QUIPSY_HAVE_X11
#include "internal/x11_driver.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

// Words of a tagline, the kind a WideScreen doubles; in UTF-8 with letters
// of a few scripts and a combining mark.
std::string LongText(size_t bytes) {
  const std::string piece = text::RunIsUtf8() ? "Grüße Ωμέγα Жук 世界 e\u0301 tagline " : "A tagline of words, ";
  std::string s;
  s.reserve(bytes + piece.size());
  while (s.size() + piece.size() <= bytes) s += piece;
  s.append(bytes - s.size(), 'x');
  return s;
}

struct World {
  std::unique_ptr<GuiApplication> app;
  HWND frame = 0, field = 0, list = 0;
#if QUIPSY_HAVE_X11
  Display* sync = nullptr;  // a connection of our own, to wait for the server
#endif

  World() {
    if (!std::getenv("PM_DRIVER")) setenv("PM_DRIVER", "headless", 1);
#if QUIPSY_HAVE_X11
    x11::RegisterX11DisplayDriver();
#endif
    const char* cp = std::getenv("PM_CODEPAGE");
    text::SetRunCodePage(cp && std::strcmp(cp, "850") == 0 ? text::CodePage::kCp850 : text::CodePage::kUtf8);
    app = std::make_unique<GuiApplication>();
    const bool cells = WinQuerySysValue(HWND_DESKTOP, SV_CELLUNITS) != 0;
    const LONG width = cells ? 76 : 640, row = cells ? 3 : 40, height = cells ? 12 : 300;
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
    frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Repaint", FS_DLGBORDER, 0, 0, width + 4, height, 0,
                            HWND_TOP, 1, &fcd, nullptr);
    field = WinCreateWindow(frame, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 2, height - 2 * row, width, row,
                            frame, HWND_TOP, 2, nullptr, nullptr);
    list = WinCreateWindow(frame, WC_LISTBOX, "", WS_VISIBLE, 2, 1, width, height - 3 * row, frame, HWND_TOP, 3,
                           nullptr, nullptr);
    WinShowWindow(frame, TRUE);
#if QUIPSY_HAVE_X11
    const char* driver = std::getenv("PM_DRIVER");
    if (driver && std::string(driver) == "x11") sync = XOpenDisplay(nullptr);
#endif
  }

  void Repaint(HWND hwnd) {
    WinInvalidateRect(hwnd, nullptr, FALSE);
    WinUpdateWindow(hwnd);
#if QUIPSY_HAVE_X11
    if (sync) {
      // A reply on another connection comes after the server has taken
      // what the driver flushed before it.
      XSync(sync, False);
      XImage* image = XGetImage(sync, DefaultRootWindow(sync), 0, 0, 1, 1, AllPlanes, ZPixmap);
      if (image) XDestroyImage(image);
    }
#endif
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_EntryFieldRepaint(benchmark::State& state) {
  World& world = TheWorld();
  const std::string text = LongText(static_cast<size_t>(state.range(0)));
  const bool atEnd = state.range(1) != 0;
  WinSetWindowText(world.field, text.c_str());
  WinSetFocus(HWND_DESKTOP, world.field);
  WinSendMsg(world.field, EM_SETSEL, MPFROM2SHORT(0xFFFF, atEnd ? 0xFFFF : 0), nullptr);
  for (auto _ : state) world.Repaint(world.field);
  state.SetLabel(atEnd ? "cursor at the end" : "all selected, cursor at the start");
}
BENCHMARK(BM_EntryFieldRepaint)
    ->ArgsProduct({{100, 1 << 20, 32 << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// End, then Home: the field scrolls to the end and back. In UTF-8 a text
// with no two ASCII bytes together (Cyrillic after WideScreen: "Ж у к")
// gives the text library no nearby boundary to step back from.
void BM_EntryFieldEndHome(benchmark::State& state) {
  World& world = TheWorld();
  const bool spaced = state.range(1) != 0;
  std::string text = LongText(static_cast<size_t>(state.range(0)));
  if (spaced && text::RunIsUtf8()) {
    text.clear();
    while (text.size() < static_cast<size_t>(state.range(0))) text += "\u0416 \u0443 \u043A ";
  }
  WinSetWindowText(world.field, text.c_str());
  WinSetFocus(HWND_DESKTOP, world.field);
  for (auto _ : state) {
    WinSendMsg(world.field, EM_SETSEL, MPFROM2SHORT(0xFFFF, 0xFFFF), nullptr);
    world.Repaint(world.field);
    WinSendMsg(world.field, EM_SETSEL, MPFROM2SHORT(0, 0), nullptr);
    world.Repaint(world.field);
  }
  state.SetLabel(spaced ? "no two ASCII bytes together" : "words");
}
BENCHMARK(BM_EntryFieldEndHome)->ArgsProduct({{100, 1 << 20, 32 << 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ListRowRepaint(benchmark::State& state) {
  World& world = TheWorld();
  const std::string text = LongText(static_cast<size_t>(state.range(0)));
  WinSendMsg(world.list, LM_DELETEALL, nullptr, nullptr);
  WinSendMsg(world.list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
  WinSendMsg(world.list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  for (auto _ : state) world.Repaint(world.list);
}
BENCHMARK(BM_ListRowRepaint)->Arg(100)->Arg(1 << 20)->Arg(32 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
