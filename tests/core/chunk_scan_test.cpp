#include "internal/chunk_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using chunk_scan::Way;

// Every way this machine has gives, for chunks of every length round the
// block size and at every alignment, the masks and flags that looking at
// each byte gives.
TEST(ChunkScanTest, EveryWayFindsWhatEachByteSays) {
  std::mt19937 rng(2024);
  const char bytes[] = {'a', 'b', '\n', '\n', ' ', '\r', '\0', '\x7f', '\x80', '\xff'};
  for (Way way : {Way::Bytewise, Way::Sse2, Way::Avx2, Way::Best}) {
    if (!chunk_scan::Available(way)) continue;
    SCOPED_TRACE(static_cast<int>(way));
    for (int round = 0; round < 3000; ++round) {
      const size_t n = round < 300 ? static_cast<size_t>(round) : rng() % 700;
      // Plain ASCII most of the time, as in files; now and then one NUL or
      // byte past 0x7F anywhere in it, or many.
      const size_t kinds = round % 3 == 0 ? std::size(bytes) : 6;
      std::string buffer(n + 31, 'x');
      const size_t offset = rng() % 32;
      for (size_t i = 0; i < n; ++i) buffer[offset + i] = bytes[rng() % kinds];
      if (round % 3 == 1 && n > 0) buffer[offset + rng() % n] = bytes[6 + rng() % 4];
      const char* chunk = buffer.data() + offset;
      std::vector<uint64_t> expected(chunk_scan::MaskWords(n), 0);
      bool nul = false, high = false;
      for (size_t i = 0; i < n; ++i) {
        if (chunk[i] == '\n') expected[i / 64] |= uint64_t{1} << (i % 64);
        nul |= chunk[i] == '\0';
        high |= static_cast<unsigned char>(chunk[i]) >= 0x80;
      }
      std::vector<uint64_t> masks(expected.size() + 1, 0x5555);
      const chunk_scan::ChunkBytes found = chunk_scan::ScanChunk(chunk, n, masks.data(), way);
      ASSERT_EQ(found.hasNul, nul) << "round " << round;
      ASSERT_EQ(found.hasHigh, high) << "round " << round;
      ASSERT_EQ(std::vector<uint64_t>(masks.begin(), masks.end() - 1), expected) << "round " << round;
      ASSERT_EQ(masks.back(), 0x5555u) << "no mask past the chunk's";
    }
  }
}

}  // namespace
