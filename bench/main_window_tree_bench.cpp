// The main window's whole window tree made and taken down again, as /AUTO
// does at every start: the frame from its dialog template with the form's
// controls, the action bar and its submenus from the menu template, the
// system menu, then the teardown, on the device-free display. Run under
// callgrind for the instructions of one tree.
#include <benchmark/benchmark.h>

#include <memory>

#include "gui/gui_application.h"
#include "internal/resource_registration.h"
#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"

namespace {

void BM_MainWindowTree(benchmark::State& state) {
  quipsy::QuipsyResourcesRegistered();
  WinUseNoDisplay();
  auto app = std::make_unique<GuiApplication>();
  if (app->AnchorHandle() == NULLHANDLE) {
    state.SkipWithError("no anchor block");
    return;
  }
  for (auto _ : state) {
    auto form = std::make_unique<Frame1_WINDOW>(0, 79, "");
    if (!form->Load(*app, quipsy::kMainWindowId, &app->Desktop(), nullptr)) {
      state.SkipWithError("the main window did not load");
      break;
    }
    form->Unload();
  }
}
BENCHMARK(BM_MainWindowTree)->Unit(benchmark::kMicrosecond);

}  // namespace
