// Loading a tagline file: 32,767 appends to a drop-down combo box through
// GuiListBox, one message each, 256 to a message, and 512 with their lengths
// as the main window's loader sends them; then the list is emptied (outside
// the timing). Run
// under callgrind for instructions per append.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gui/controls/gui_combo_box.h"
#include "gui/gui_application.h"
#include "platform/pm/pm.h"

namespace {

constexpr int kItems = 32767;
constexpr const char* kTagline = "Tagline number 12345 is here to be chosen";

struct World {
  std::unique_ptr<GuiApplication> app;
  GuiComboBox combo;

  World() {
    setenv("PM_DRIVER", "headless", 1);
    app = std::make_unique<GuiApplication>();
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 300, 200, 0,
                                      HWND_TOP, 1, nullptr, nullptr);
    combo.GuiListBox::Attach(hwnd, 1);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_AppendTaglines(benchmark::State& state) {
  World& world = TheWorld();
  GuiListBox& list = world.combo;
  for (auto _ : state) {
    for (int i = 0; i < kItems; ++i) benchmark::DoNotOptimize(list.AppendItem(kTagline));
    state.PauseTiming();
    list.DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AppendTaglines)->Unit(benchmark::kMillisecond);

void BM_AppendTaglinesInBatches(benchmark::State& state) {
  World& world = TheWorld();
  GuiListBox& list = world.combo;
  constexpr ULONG kBatch = 256;
  PCSZ batch[kBatch];
  for (PCSZ& text : batch) text = kTagline;
  for (auto _ : state) {
    for (int i = 0; i < kItems; i += static_cast<int>(kBatch))
      benchmark::DoNotOptimize(list.AppendItems(batch, std::min<ULONG>(kBatch, static_cast<ULONG>(kItems - i))));
    state.PauseTiming();
    list.DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AppendTaglinesInBatches)->Unit(benchmark::kMillisecond);

// As the loader sends them: 512 to a message with their lengths, views into
// one buffer of lines.
void BM_AppendTaglinesInBatchesWithLengths(benchmark::State& state) {
  World& world = TheWorld();
  GuiListBox& list = world.combo;
  constexpr ULONG kBatch = 512;
  const ULONG length = static_cast<ULONG>(std::strlen(kTagline));
  std::string lines;
  for (ULONG k = 0; k < kBatch; ++k) lines.append(kTagline).push_back('\0');
  PCSZ batch[kBatch];
  ULONG lengths[kBatch];
  for (ULONG k = 0; k < kBatch; ++k) {
    batch[k] = lines.data() + k * (length + 1);
    lengths[k] = length;
  }
  for (auto _ : state) {
    for (int i = 0; i < kItems; i += static_cast<int>(kBatch))
      benchmark::DoNotOptimize(
          list.AppendItems(batch, lengths, std::min<ULONG>(kBatch, static_cast<ULONG>(kItems - i))));
    state.PauseTiming();
    list.DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AppendTaglinesInBatchesWithLengths)->Unit(benchmark::kMillisecond);

}  // namespace
