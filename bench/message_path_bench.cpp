// One sent message, the way every control message travels: a WinSendMsg
// round trip to a window of this thread whose procedure is its class's,
// and the same through a GuiWindow attached to it (the framework's router,
// the registry look-up and default processing). Run under callgrind for
// instructions per message.
#include <benchmark/benchmark.h>

#include "gui/gui_window.h"
#include "window_system_session.h"

namespace {

// Two windows of the Echo class on the null driver: a frame and a child.
struct Session {
  display::DisplayDriver driver;
  WindowSystemSession system{driver};
  HWND frame = WinCreateWindow(HWND_DESKTOP, "Echo", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
  HWND child = WinCreateWindow(frame, "Echo", "", 0, 0, 0, 1, 1, frame, HWND_TOP, 2, nullptr, nullptr);
  ~Session() { WinDestroyWindow(frame); }
};

void BM_SendMsgRoundTrip(benchmark::State& state) {
  Session session;
  ULONG i = 0;
  for (auto _ : state) {
    MRESULT r = WinSendMsg(session.child, WM_USER, MPFROMLONG(++i), nullptr);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SendMsgRoundTrip);

void BM_SendMsgThroughGuiWindow(benchmark::State& state) {
  Session session;
  GuiWindow window;
  window.Attach(session.child, 0);
  ULONG i = 0;
  for (auto _ : state) {
    MRESULT r = window.SendMsg(WM_USER, MPFROMLONG(++i), nullptr);
    benchmark::DoNotOptimize(r);
  }
  window.Detach();
}
BENCHMARK(BM_SendMsgThroughGuiWindow);

}  // namespace
