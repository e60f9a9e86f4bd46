// Effects by character: every effect on ASCII in UTF-8 against the same in
// code page 850, and on mixed-script UTF-8 against one bare pass of grapheme
// segmentation over the same text; each at 1 MB and 4 MB, to show that the
// time grows linearly.
#include <benchmark/benchmark.h>
#include <utf8proc.h>

#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"
#include "text/character.h"
#include "text/character_scanner.h"
#include "text/utf8.h"

namespace {

std::string Repeated(const std::string& sample, size_t bytes) {
  std::string text;
  text.reserve(bytes + sample.size());
  while (text.size() < bytes) text += sample;
  // End on a whole character: the sample's characters end on its own boundaries.
  while (text.size() > bytes + sample.size() - 1) text.resize(text.size() - sample.size());
  return text;
}

const std::string& AsciiText(size_t bytes) {
  static std::string one = Repeated("The Quick brown fox, 42 jumps over\tthe lazy dog!  ", size_t{1} << 20);
  static std::string four = Repeated("The Quick brown fox, 42 jumps over\tthe lazy dog!  ", size_t{4} << 20);
  return bytes == (size_t{1} << 20) ? one : four;
}

const std::string& MixedText(size_t bytes) {
  static const std::string sample =
      "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln! \xCE\xA4\xCE\xB1 \xCF\x80\xCE\xAC\xCE\xBD\xCF\x84\xCE\xB1 "
      "\xD0\x9A\xD0\xBE\xD0\xB4 \xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD "
      "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA Cafe\xCC\x81 ok.\t";
  static std::string one = Repeated(sample, size_t{1} << 20);
  static std::string four = Repeated(sample, size_t{4} << 20);
  return bytes == (size_t{1} << 20) ? one : four;
}

// The jumbles swap r mod n times (r the first draw after the seed, n the
// characters or words): their time grows with n plus those swaps, which the
// benchmark shows per item so that 1 MB and 4 MB can be compared.
void CountSwaps(benchmark::State& state, uint32_t id, const std::string& text, text::CodePage code_page) {
  if (id != 1106 && id != 1107 && id != 1109) return;
  size_t items = 0;
  if (code_page != text::CodePage::kUtf8 || text::IsAscii(text)) {
    bool in_word = false;
    for (char c : text) {
      const bool space = c == ' ' || (c >= 0x09 && c <= 0x0D);
      if (id != 1109) {
        ++items;
      } else if (!space && !in_word) {
        ++items;
      }
      in_word = !space;
    }
  } else {
    text::CharacterScanner c(text);
    bool in_word = false;
    while (c.Next()) {
      if (id != 1109 || (!c.IsSpace() && !in_word)) ++items;
      in_word = !c.IsSpace();
    }
  }
  SeedRandom(1);
  const size_t swaps = items == 0 ? 0 : NextRandom() % items;
  state.counters["swaps_per_item"] = items == 0 ? 0.0 : static_cast<double>(swaps) / static_cast<double>(items);
}

void RunEffect(benchmark::State& state, const std::string& original, text::CodePage code_page) {
  const auto id = static_cast<uint32_t>(state.range(0));
  CountSwaps(state, id, original, code_page);
  StringTextHolder holder;
  for (auto _ : state) {
    state.PauseTiming();
    holder.text = original;
    SeedRandom(1);  // the same draws each time: jumbles swap as often
    state.ResumeTiming();
    ApplyEffect(holder, id, 76, code_page);
    benchmark::DoNotOptimize(holder.text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(original.size()));
}

void BM_AsciiIn850(benchmark::State& state) {
  RunEffect(state, AsciiText(static_cast<size_t>(state.range(1)) << 20), text::CodePage::kCp850);
}
void BM_AsciiInUtf8(benchmark::State& state) {
  RunEffect(state, AsciiText(static_cast<size_t>(state.range(1)) << 20), text::CodePage::kUtf8);
}
void BM_MixedUtf8(benchmark::State& state) {
  RunEffect(state, MixedText(static_cast<size_t>(state.range(1)) << 20), text::CodePage::kUtf8);
}

void EffectArgs(benchmark::internal::Benchmark* b) {
  for (int64_t mb : {1, 4}) {
    for (int64_t id = 1100; id <= 1130; ++id) b->Args({id, mb});
  }
  b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}
BENCHMARK(BM_AsciiIn850)->Apply(EffectArgs);
BENCHMARK(BM_AsciiInUtf8)->Apply(EffectArgs);
BENCHMARK(BM_MixedUtf8)->Apply(EffectArgs);

// The yardstick: grapheme clusters found with utf8proc alone, one code
// point at a time, nothing else done.
void BM_BareSegmentation(benchmark::State& state) {
  const std::string& text = MixedText(static_cast<size_t>(state.range(0)) << 20);
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (auto _ : state) {
    size_t clusters = 0;
    utf8proc_int32_t previous = -1;
    utf8proc_int32_t grapheme_state = 0;
    for (size_t pos = 0; pos < text.size();) {
      utf8proc_int32_t c;
      const utf8proc_ssize_t n =
          utf8proc_iterate(bytes + pos, static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
      if (previous < 0 || utf8proc_grapheme_break_stateful(previous, c, &grapheme_state)) ++clusters;
      previous = c;
      pos += static_cast<size_t>(n > 0 ? n : 1);
    }
    benchmark::DoNotOptimize(clusters);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BareSegmentation)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The same through the text library's characters, ASCII fast path included.
void BM_CharacterCount(benchmark::State& state) {
  const std::string& text = MixedText(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(text::CharacterCount(text::CodePage::kUtf8, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CharacterCount)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
