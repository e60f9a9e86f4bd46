/*
 * Marks the line feeds of a chunk in 64-bit masks and gathers on the way whether a NUL or a byte
 * past 0x7F occurs. ScanChunk picks a way and lets a vector routine take the whole 64-byte blocks;
 * the routine returns how far it got and what it found. The byte loop goes on from there, or does
 * the whole chunk when no vector routine ran.
 */
#include "internal/chunk_scan.h"

#include "text/cpu_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The target attribute lets these functions use AVX2 even when the rest of the build does not,
// which is why the processor is asked at run time.
#define QUIPSY_SCAN_AVX2 1
#endif

namespace chunk_scan {
namespace {

// What the whole 64-byte blocks at the start of a chunk hold: bytes
// scanned (a multiple of 64), their masks written.
struct BlockScan {
  size_t scanned;
  bool hasNul;
  bool hasHigh;
};

#if defined(__SSE2__)
BlockScan ScanBlocksSse2(const char* p, size_t n, uint64_t* masks) {
  const __m128i lf = _mm_set1_epi8('\n');
  // Running unsigned minimum per lane: it ends at 0 exactly where a NUL went by. The OR beside it
  // keeps the top bit of any byte past 0x7F.
  __m128i low = _mm_set1_epi8(static_cast<char>(0xFF));
  __m128i ors = _mm_setzero_si128();
  auto line_feeds = [lf](__m128i bytes) {
    // Widened to 64 bits before the caller shifts by up to 48. A LF at byte 18 of the block is bit
    // 2 of the second register and lands on bit 18.
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))));
  };
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 48));
    ors = _mm_or_si128(ors, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    low = _mm_min_epu8(low, _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d)));
    *masks++ = line_feeds(a) | line_feeds(b) << 16 | line_feeds(c) << 32 | line_feeds(d) << 48;
  }
  return {i, _mm_movemask_epi8(_mm_cmpeq_epi8(low, _mm_setzero_si128())) != 0, _mm_movemask_epi8(ors) != 0};
}
#endif

#if defined(QUIPSY_SCAN_AVX2)
// The same 32 bytes a step, where the processor has AVX2, two blocks to a
// loop. NUL and bytes past 0x7F are watched for as one, bytes that are not
// above 0 as signed; only where there is such a byte does a second pass
// tell which.
__attribute__((target("avx2"), always_inline)) inline uint64_t LineFeedsAvx2(__m256i a, __m256i b) {
  const __m256i lf = _mm256_set1_epi8('\n');
  // Unsigned, since a set bit 31 would otherwise be sign-extended over the upper half of the mask.
  const auto lf_a = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lf)));
  const auto lf_b = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lf)));
  return lf_a | static_cast<uint64_t>(lf_b) << 32;
}

__attribute__((target("avx2"))) BlockScan ScanBlocksAvx2(const char* p, size_t n, uint64_t* masks) {
  // The minimum is signed here and starts at 1, so bytes 1 to 0x7F leave it alone, while a NUL
  // pulls it to 0 and a byte such as 0xE9 (-23) below.
  __m256i low = _mm256_set1_epi8(1);
  size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 64));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 96));
    low = _mm256_min_epi8(low, _mm256_min_epi8(_mm256_min_epi8(a, b), _mm256_min_epi8(c, d)));
    masks[0] = LineFeedsAvx2(a, b);
    masks[1] = LineFeedsAvx2(c, d);
    masks += 2;
  }
  // At most one whole block is left after the loop. With n = 200 the loop takes 128 bytes, this
  // step 64, and the last 8 are the caller's.
  if (i + 64 <= n) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    low = _mm256_min_epi8(low, _mm256_min_epi8(a, b));
    *masks = LineFeedsAvx2(a, b);
    i += 64;
  }
  // Any byte <= 0 as signed: 1 > it.
  if (_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(1), low)) == 0) return {i, false, false};
  __m256i least = _mm256_set1_epi8(static_cast<char>(0xFF));
  __m256i ors = _mm256_setzero_si256();
  // i is a multiple of 64, so steps of 32 cover exactly the bytes already scanned.
  for (size_t k = 0; k < i; k += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
    least = _mm256_min_epu8(least, a);
    ors = _mm256_or_si256(ors, a);
  }
  return {i, _mm256_movemask_epi8(_mm256_cmpeq_epi8(least, _mm256_setzero_si256())) != 0,
          _mm256_movemask_epi8(ors) != 0};
}
#endif

}  // namespace

bool Available(Way way) {
  switch (way) {
    case Way::Bytewise:
    case Way::Best:
      return true;
    case Way::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case Way::Avx2:
#if defined(QUIPSY_SCAN_AVX2)
      return text::CpuHasAvx2();
#else
      return false;
#endif
  }
  return false;
}

ChunkBytes ScanChunk(const char* p, size_t n, uint64_t* masks, Way way) {
  if (way == Way::Best) {
    // Worked out on the first call that asks for Best, then kept for the run.
    static const Way best = Available(Way::Avx2) ? Way::Avx2 : Available(Way::Sse2) ? Way::Sse2 : Way::Bytewise;
    way = best;
  }
  // Stays at zero when the way is Bytewise or not compiled in, and the byte loop then does
  // everything. An explicit Avx2 is not checked against the processor here, so the caller asks
  // Available first.
  BlockScan blocks{0, false, false};
#if defined(QUIPSY_SCAN_AVX2)
  if (way == Way::Avx2) blocks = ScanBlocksAvx2(p, n, masks);
#endif
#if defined(__SSE2__)
  if (way == Way::Sse2) blocks = ScanBlocksSse2(p, n, masks);
#endif
  // The rest byte by byte: the short last block, or all without vectors.
  size_t i = blocks.scanned;
  // One mask is already written for each block scanned.
  masks += i / 64;
  bool has_nul = blocks.hasNul;
  uint8_t any = blocks.hasHigh ? 0x80 : 0;
  uint64_t mask = 0;
  for (unsigned bit = 0; i < n; ++i) {
    any |= static_cast<uint8_t>(p[i]);
    has_nul |= p[i] == '\0';
    mask |= static_cast<uint64_t>(p[i] == '\n') << bit;
    // A mask goes out when its block is full or the chunk ends: for n = 70 the last one uses bits
    // 0 to 5 and the rest stay 0. An empty chunk writes none.
    if (++bit == 64 || i + 1 == n) {
      *masks++ = mask;
      mask = 0;
      bit = 0;
    }
  }
  return {has_nul, (any & 0x80) != 0};
}

}  // namespace chunk_scan
