// One routed message with 10,000 registered windows: EventRouter finds the
// object through the registry, walks its (empty) handler list and runs
// Event, which hands WM_COMMAND to a Command override.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "gui/gui_application.h"
#include "gui/gui_window.h"
#include "platform/pm/pm.h"

namespace {

constexpr int kWindows = 10000;

class CommandSink : public GuiWindow {
 public:
  ULONG commands = 0;
  MRESULT Command(ULONG cmd, USHORT, USHORT) override {
    commands += cmd;
    return nullptr;
  }
};

MRESULT PlainWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct World {
  std::unique_ptr<GuiApplication> app;
  std::vector<std::unique_ptr<CommandSink>> objects;
  HWND parent = 0;
  HWND target = 0;

  World() {
    setenv("PM_DRIVER", "headless", 1);
    app = std::make_unique<GuiApplication>();
    WinRegisterClass(app->AnchorHandle(), "GuiBenchWindow", PlainWindowProc, 0, 0);
    parent = WinCreateWindow(HWND_DESKTOP, "GuiBenchWindow", "", 0, 0, 0, 100, 100, 0, HWND_TOP, 1,
                             nullptr, nullptr);
    for (int i = 0; i < kWindows; ++i) {
      auto object = std::make_unique<CommandSink>();
      object->Attach(WinCreateWindow(parent, "GuiBenchWindow", "", 0, 0, 0, 1, 1, parent,
                                     HWND_TOP, static_cast<ULONG>(i + 1), nullptr, nullptr),
                     1);
      objects.push_back(std::move(object));
    }
    // The one in the middle of the creation order: an average chain position.
    target = objects[kWindows / 2]->handle();
  }
  ~World() {
    objects.clear();
    WinDestroyWindow(parent);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_RoutedMessage(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        GuiWindow::EventRouter(world.target, WM_COMMAND, MPFROMLONG(1), MPFROM2SHORT(1, 0)));
  }
  state.counters["registered"] = static_cast<double>(world.objects.size());
}
BENCHMARK(BM_RoutedMessage);

void BM_FindOnly(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(GuiWindow::Find(world.target));
}
BENCHMARK(BM_FindOnly);

void BM_SentMessage(benchmark::State& state) {
  // The same message through the window system's send, for scale.
  World& world = TheWorld();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WinSendMsg(world.target, WM_COMMAND, MPFROMLONG(1), MPFROM2SHORT(1, 0)));
  }
}
BENCHMARK(BM_SentMessage);

}  // namespace
