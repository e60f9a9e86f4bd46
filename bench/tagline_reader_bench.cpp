#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/tagline_reader.h"

namespace {

class CountingSink : public TaglineSink {
 public:
  ReadAnswer AppendTagline(const char*, size_t length) override {
    ++taglines;
    bytes += length;
    return ReadAnswer::GoOn;
  }
  ReadAnswer LineTooLong(uint64_t) override { return ReadAnswer::Stop; }
  size_t taglines = 0;
  size_t bytes = 0;
};

// Written once and kept in /tmp; rewritten only when its size is wrong.
const char* Fixture(const char* name, size_t lines, size_t line_bytes) {
  size_t size = lines * (line_bytes + 2);
  struct stat st;
  if (stat(name, &st) == 0 && static_cast<size_t>(st.st_size) == size) return name;
  std::string line(line_bytes, ' ');
  for (size_t i = 0; i < line_bytes; ++i)
    if (i % 7 != 6) line[i] = static_cast<char>('a' + i % 26);
  line += "\r\n";
  FILE* f = std::fopen(name, "wb");
  for (size_t i = 0; i < lines; ++i) std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
  return name;
}

void Read(benchmark::State& state, const char* name, size_t expected) {
  size_t bytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    TaglineReadResult r = ReadTaglineFile(name, sink, text::CodePage::kCp850);
    if (!r.opened || sink.taglines != expected) state.SkipWithError("unexpected result");
    bytes += sink.bytes;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// 100 MB of 10 KB lines: long lines, mostly passed straight from the chunk.
void BM_Read100MBOf10KBLines(benchmark::State& state) {
  Read(state, Fixture("/tmp/quipsy_bench_10k_lines.txt", 10240, 10238), 10240);
}
BENCHMARK(BM_Read100MBOf10KBLines)->Unit(benchmark::kMillisecond);

// As many 80-byte taglines as the combo box can address.
void BM_Read32767Taglines(benchmark::State& state) {
  Read(state, Fixture("/tmp/quipsy_bench_32767_lines.txt", 32767, 80), 32767);
}
BENCHMARK(BM_Read32767Taglines)->Unit(benchmark::kMicrosecond);

// One 100 MB line: the line buffer must grow in linear total time.
void BM_ReadOne100MBLine(benchmark::State& state) {
  const char* name = Fixture("/tmp/quipsy_bench_one_line.txt", 1, 100u << 20);
  size_t bytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    ReadTaglineFile(name, sink, text::CodePage::kCp850, {size_t{128} << 20, kDefaultReadChunkBytes});
    if (sink.taglines != 1) state.SkipWithError("unexpected result");
    bytes += sink.bytes;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadOne100MBLine)->Unit(benchmark::kMillisecond);

}  // namespace
