#pragma once
// Memory for the growable buffers of controls. Small blocks come from
// malloc. A block of kLargeBlockBytes or more is mapped on its own, aligned
// to and advised for the processor's large pages where the system offers
// them: a store of a few megabytes is then a few page faults, not one for
// every 4 KiB, which dominates loading a long tagline file. The kind of a
// block follows from its capacity, so callers keep only pointer and size.
#include <cstddef>

namespace pmcontrols {

inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// A block of `bytes` that holds the first `keep` bytes of `block` (of
// `capacity` bytes; null with 0) and replaces it; null without memory,
// `block` unchanged then. bytes >= keep.
void* GrowBlock(void* block, size_t capacity, size_t keep, size_t bytes);
// Frees a block of `capacity` bytes from GrowBlock (null: nothing).
void FreeBlock(void* block, size_t capacity);

}  // namespace pmcontrols
