// Each effect through ApplyEffect on a 1 MB text, and Centre/Right filling
// up to a width of 10,000,000 on a short text.
#include <benchmark/benchmark.h>

#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"

namespace {

std::string MegabyteOfTaglines() {
  static const std::string sample =
      "The Quick brown fox, 42 \x8E\x99 jumps over\tthe lazy dog!  ";
  std::string text;
  text.reserve(1 << 20);
  while (text.size() + sample.size() <= (1u << 20)) text += sample;
  // The loop stops before a copy that would not fit: 19,784 copies of 53 bytes make 1,048,552, so
  // 24 x's fill the text to exactly 1,048,576.
  text.resize(1 << 20, 'x');
  return text;
}

void BM_Effect(benchmark::State& state) {
  const auto id = static_cast<uint32_t>(state.range(0));
  const std::string original = MegabyteOfTaglines();
  StringTextHolder holder;
  // Seeded once per run, not per pass: later passes carry on the same random sequence.
  SeedRandom(1);
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass needs the original again, or it would time an already changed text; the 1 MB copy
    // stays outside the timing.
    holder.text = original;
    state.ResumeTiming();
    ApplyEffect(holder, id, 76, text::CodePage::kCp850);
    benchmark::DoNotOptimize(holder.text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(original.size()));
}
BENCHMARK(BM_Effect)->DenseRange(1100, 1130)->Unit(benchmark::kMillisecond);

void BM_FillToWidth(benchmark::State& state) {
  const auto id = static_cast<uint32_t>(state.range(0));
  StringTextHolder holder;
  for (auto _ : state) {
    // Reset to 18 bytes each pass, so the filling starts from a short text every time.
    holder.text = "  a short tagline ";
    ApplyEffect(holder, id, 10000000u, text::CodePage::kCp850);
    benchmark::DoNotOptimize(holder.text.data());
  }
}
BENCHMARK(BM_FillToWidth)->Arg(1118)->Arg(1119)->Unit(benchmark::kMillisecond);

}  // namespace
