// One sent message, the way every control message travels: a WinSendMsg
// round trip to a window of this thread whose procedure is its class's,
// and the same through a GuiWindow attached to it (the framework's router,
// the registry look-up and default processing). Run under callgrind for
// instructions per message.
#include <benchmark/benchmark.h>

#include "gui/gui_window.h"
#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/pm.h"

namespace {

MRESULT Echo(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return mp1;
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Session {
  display::DisplayDriver driver;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND frame = 0;
  HWND child = 0;
  Session() {
    pmcore::InstallDisplayDriver(&driver);
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 32);
    WinRegisterClass(hab, "Echo", Echo, 0, 8);
    frame = WinCreateWindow(HWND_DESKTOP, "Echo", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1, nullptr, nullptr);
    child = WinCreateWindow(frame, "Echo", "", 0, 0, 0, 1, 1, frame, HWND_TOP, 2, nullptr, nullptr);
  }
  ~Session() {
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }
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
