#pragma once
// Many short texts kept in large blocks that never move: keeping one
// allocates only when a block is full, and a kept text stays where it is
// until the whole store is emptied. Dropping a text only counts its bytes
// as unused; the owner copies what is left into a new store when that
// count grows large.
#include <cstddef>
#include <cstring>

class TextBlocks {
 public:
  TextBlocks() = default;
  TextBlocks(const TextBlocks&) = delete;
  TextBlocks& operator=(const TextBlocks&) = delete;
  ~TextBlocks() { Clear(); }

  // A copy of the n bytes at text followed by a NUL; null without memory.
  char* Keep(const char* text, size_t n) {
    if (!current_ || current_->size - current_->filled <= n) return KeepInNewBlock(text, n);
    return Copy(text, n);
  }
  // Room for texts of `bytes` bytes in all, NULs included, so that keeping
  // them cannot fail; false without memory.
  bool Reserve(size_t bytes);
  // Counts the n bytes and NUL of a kept text as unused.
  void Drop(size_t n) { unused_ += n + 1; }
  size_t used() const { return kept_ - unused_; }
  size_t unused() const { return unused_; }
  void Clear();
  void Swap(TextBlocks& other);

 private:
  struct Block {
    Block* previous;
    size_t size;  // bytes after the header
    size_t filled;
    char* data() { return reinterpret_cast<char*>(this + 1); }
  };
  char* KeepInNewBlock(const char* text, size_t n);
  char* Copy(const char* text, size_t n) {
    char* copy = current_->data() + current_->filled;
    std::memcpy(copy, text, n);
    copy[n] = '\0';
    current_->filled += n + 1;
    kept_ += n + 1;
    return copy;
  }

  Block* current_ = nullptr;  // the block being filled; the others are behind it
  size_t kept_ = 0;           // bytes kept, NULs included
  size_t unused_ = 0;
};
