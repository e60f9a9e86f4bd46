/*
 * Times WriteTaglineLines breaking 1 MiB of text at width 76, once with generated words and once
 * with a single unbroken word. Both texts are built before the timed loop, and the output goes to
 * a stream buffer that discards it. The reported throughput counts input bytes, not bytes written.
 */
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "core/line_breaker.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  // Returning eof here would set badbit on the stream, and later writes would be skipped.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Words of 1 to 12 letters, mostly single blanks, now and then a long run.
std::string Text(size_t size) {
  std::string s;
  // The fixed start value gives the same text on every run.
  unsigned x = 1;
  while (s.size() < size) {
    x = x * 1103515245u + 12345u;
    s.append(1 + (x >> 16) % 12, 'w');
    s.append((x >> 8) % 37 == 0 ? 9 : 1, ' ');
  }
  // The last word and its blanks can overshoot by up to 20 bytes.
  s.resize(size);
  return s;
}

void BM_Wrap1MBAtWidth76(benchmark::State& state) {
  const std::string text = Text(1u << 20);
  NullBuffer null;
  std::ostream out(&null);
  for (auto _ : state) WriteTaglineLines(out, text::CodePage::kCp850, text.data(), text.size(), 1, 76, "> ", LineEnd::kCrLf);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Wrap1MBAtWidth76)->Unit(benchmark::kMicrosecond);

// One word longer than the width: the search must not rescan it per line.
void BM_Wrap1MBSingleWord(benchmark::State& state) {
  const std::string text(1u << 20, 'w');
  NullBuffer null;
  std::ostream out(&null);
  for (auto _ : state) WriteTaglineLines(out, text::CodePage::kCp850, text.data(), text.size(), 1, 76, nullptr, LineEnd::kCrLf);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Wrap1MBSingleWord)->Unit(benchmark::kMicrosecond);

}  // namespace
