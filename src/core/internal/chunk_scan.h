#pragma once
// The one pass the tagline reader makes over each chunk it reads: where the
// line feeds are, and whether the chunk holds a NUL or a byte past 0x7F.
#include <cstddef>
#include <cstdint>

namespace chunk_scan {

struct ChunkBytes {
  bool hasNul;
  bool hasHigh;  // a byte 0x80..0xFF
};

// 64-byte blocks in a chunk of n bytes, the last one maybe short.
constexpr size_t MaskWords(size_t n) { return n / 64 + (n % 64 != 0); }

// The ways this build can make the pass. All give the same answers.
enum class Way { Bytewise, Sse2, Avx2, Best };

// Whether this build and processor can take the way.
bool Available(Way way);

// Writes MaskWords(n) masks, one per block (bit i: byte i of the block is a
// LF), and says what the chunk holds. Best is the fastest available way.
ChunkBytes ScanChunk(const char* p, size_t n, uint64_t* masks, Way way = Way::Best);

}  // namespace chunk_scan
