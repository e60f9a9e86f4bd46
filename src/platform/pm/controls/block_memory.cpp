/*
 * Grows and frees buffers that come from malloc below kLargeBlockBytes and from mmap at or above
 * it, copying the contents when a block has to move. No size is stored with a block, so the
 * capacity passed in must be the byte count last asked for; a wrong one would release it the wrong
 * way.
 */
#include "platform/pm/controls/block_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pmcontrols {
namespace {

// Rounds up to a multiple of 2 MiB, so 3 MiB becomes 4 MiB; the mask needs a power of two.
size_t MappedLength(size_t bytes) { return (bytes + kLargeBlockBytes - 1) & ~(kLargeBlockBytes - 1); }

// length bytes (a multiple of kLargeBlockBytes) aligned to kLargeBlockBytes,
// or unaligned when the address space has no room for the alignment.
void* MapLarge(size_t length) {
  if (length > SIZE_MAX - kLargeBlockBytes) return nullptr;
  void* raw = mmap(nullptr, length + kLargeBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return raw == MAP_FAILED ? nullptr : raw;
  }
  const auto start = reinterpret_cast<uintptr_t>(raw);
  // With raw at 5 MiB the block starts at 6 MiB: 1 MiB is unmapped before it and 1 MiB after it.
  const uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~uintptr_t{kLargeBlockBytes - 1};
  if (aligned > start) munmap(raw, aligned - start);
  const size_t tail = kLargeBlockBytes - (aligned - start);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
  // Only advice: where large pages are off or none is free, small ones.
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace

void* GrowBlock(void* block, size_t capacity, size_t keep, size_t bytes) {
  const bool was_large = capacity >= kLargeBlockBytes, large = bytes >= kLargeBlockBytes;
  if (!was_large && !large) return std::realloc(block, bytes == 0 ? 1 : bytes);
  // 2.5 and 3.5 MiB both map 4 MiB, so the block already has the room.
  if (was_large && large && MappedLength(capacity) == MappedLength(bytes)) return block;
  void* grown = large ? MapLarge(MappedLength(bytes)) : std::malloc(bytes == 0 ? 1 : bytes);
  if (grown == nullptr) return nullptr;
  if (keep > 0) std::memcpy(grown, block, keep);
  FreeBlock(block, capacity);
  return grown;
}

void FreeBlock(void* block, size_t capacity) {
  if (block == nullptr) return;
  if (capacity >= kLargeBlockBytes) {
    munmap(block, MappedLength(capacity));
  } else {
    std::free(block);
  }
}

}  // namespace pmcontrols
