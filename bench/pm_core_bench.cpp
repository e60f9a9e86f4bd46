// The window-system core: the cost of creating and destroying windows, on
// the null driver (one sent message: message_path_bench.cpp).
#include <benchmark/benchmark.h>

#include <vector>

#include "window_system_session.h"

namespace {

struct Session {
  display::DisplayDriver driver;
  WindowSystemSession system{driver};
};

// 10,000 children of one frame, created and then destroyed one by one.
void BM_CreateDestroy10000(benchmark::State& state) {
  Session session;
  HWND frame = WinCreateWindow(HWND_DESKTOP, "Echo", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1,
                               nullptr, nullptr);
  std::vector<HWND> windows(10000);
  for (auto _ : state) {
    for (size_t i = 0; i < windows.size(); ++i) {
      windows[i] = WinCreateWindow(frame, "Echo", "item", WS_VISIBLE, 0, 0, 1, 1, frame,
                                   HWND_TOP, static_cast<ULONG>(i), nullptr, nullptr);
    }
    for (HWND h : windows) WinDestroyWindow(h);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(windows.size()));
}
BENCHMARK(BM_CreateDestroy10000)->Unit(benchmark::kMillisecond);

// The same 10,000 windows as top-level windows, each with a driver surface.
void BM_CreateDestroy10000TopLevel(benchmark::State& state) {
  Session session;
  std::vector<HWND> windows(10000);
  for (auto _ : state) {
    for (size_t i = 0; i < windows.size(); ++i) {
      windows[i] = WinCreateWindow(HWND_DESKTOP, "Echo", "item", 0, 0, 0, 1, 1, 0, HWND_TOP,
                                   static_cast<ULONG>(i), nullptr, nullptr);
    }
    for (HWND h : windows) WinDestroyWindow(h);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(windows.size()));
}
BENCHMARK(BM_CreateDestroy10000TopLevel)->Unit(benchmark::kMillisecond);

}  // namespace
