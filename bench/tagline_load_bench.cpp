// The whole load path of the main window: a file of 32,767 taglines of 43
// bytes read, split and appended to the combo list, as /AUTO does at
// start-up. Run under callgrind for instructions per tagline.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "gui/gui_application.h"
#include "internal/resource_registration.h"
#include "mainwin/frame1_window.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kTaglines = 32767;

const char* Fixture() {
  static const std::string name = [] {
    const std::string path = "/tmp/quipsy_bench_load_32767.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int i = 0; i < kTaglines; ++i) std::fprintf(f, "Tagline number %05d is here to be chosen.\n", i);
    std::fclose(f);
    return path;
  }();
  return name.c_str();
}

struct MainWindow {
  std::unique_ptr<GuiApplication> app;
  std::unique_ptr<Frame1_WINDOW> form;

  MainWindow() {
    setenv("PM_DRIVER", "headless", 1);
    unsetenv("PM_INPUT");
    quipsy::QuipsyResourcesRegistered();
    app = std::make_unique<GuiApplication>();
    form = std::make_unique<Frame1_WINDOW>(0, 79, "");
    form->Load(*app, quipsy::kMainWindowId, &app->Desktop(), nullptr);
  }
};

void BM_LoadTaglineFile(benchmark::State& state) {
  static MainWindow window;
  const char* file = Fixture();
  for (auto _ : state) {
    if (window.form->LoadTagsFromFile(file) != 1 || window.form->tagcombo.count() != kTaglines)
      state.SkipWithError("the file did not load whole");
  }
  state.SetItemsProcessed(state.iterations() * kTaglines);
}
BENCHMARK(BM_LoadTaglineFile)->Unit(benchmark::kMillisecond);

}  // namespace
