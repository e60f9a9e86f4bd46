/*
 * Manages the chain of blocks behind the text store, newest first; texts go into the newest block.
 */
#include "platform/pm/controls/text_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// Large enough that blocks are rare, small enough for a short list.
constexpr size_t kBlockSize = 32 * 1024 - 64;
}  // namespace

// When a new block is needed, the space left in the current one is given up. A text larger than
// kBlockSize gets a block of its own size.
bool TextBlocks::Reserve(size_t bytes) {
  if (current_ && current_->size - current_->filled >= bytes) return true;
  const size_t size = std::max(kBlockSize, bytes);
  if (size > static_cast<size_t>(-1) - sizeof(Block)) return false;
  auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
  if (!block) return false;
  *block = Block{current_, size, 0};
  current_ = block;
  return true;
}

char* TextBlocks::KeepInNewBlock(const char* text, size_t n) {
  // The largest size_t is refused because n + 1 would wrap to 0.
  if (n == static_cast<size_t>(-1) || !Reserve(n + 1)) return nullptr;
  return Copy(text, n);
}

void TextBlocks::Clear() {
  while (current_) {
    Block* previous = current_->previous;
    std::free(current_);
    current_ = previous;
  }
  kept_ = unused_ = 0;
}

void TextBlocks::Swap(TextBlocks& other) {
  std::swap(current_, other.current_);
  std::swap(kept_, other.kept_);
  std::swap(unused_, other.unused_);
}
