#include "internal/text_output.h"

#include <cstdlib>

#include "text/utf8.h"

TextOutput::~TextOutput() { std::free(data_); }

bool TextOutput::Grow(size_t need) {
  if (failed()) return false;
  if (need > max_) {
    too_long_ = true;
    return false;
  }
  size_t grown = capacity_ < 64 ? 64 : capacity_;
  while (grown < need) grown = grown > max_ / 2 ? max_ : grown * 2;
  if (grown > max_) grown = max_;
  void* bigger = std::realloc(data_, grown + 1);
  if (bigger == nullptr) {
    failed_ = true;
    return false;
  }
  data_ = static_cast<char*>(bigger);
  capacity_ = grown;
  return true;
}

bool TextOutput::Reserve(size_t n) {
  if (n <= capacity_ - size_) return true;
  if (n > max_ - size_ || size_ > max_) return false;
  return Grow(size_ + n);
}

void TextOutput::AppendSlow(const char* p, size_t n) {
  if (failed()) return;
  if (n > max_ || size_ > max_ - n) {
    too_long_ = true;
    return;
  }
  if (!Grow(size_ + n)) return;
  std::memcpy(data_ + size_, p, n);
  size_ += n;
}

void TextOutput::AppendCodePoint(char32_t c) {
  char bytes[4];
  Append(bytes, text::EncodeUtf8(c, bytes));
}

void TextOutput::AppendEachByte(std::string_view bytes, const ByteTable& table) {
  static_assert(sizeof(ByteEntry) == 16, "an entry is stored in one move");
  constexpr size_t kChunk = 4096;
  size_t done = 0;
  while (done < bytes.size() && Reserve(kChunk * sizeof(ByteEntry))) {
    const size_t end = bytes.size() - done < kChunk ? bytes.size() : done + kChunk;
    char* write = data_ + size_;
    for (; done < end; ++done) {
      const ByteEntry& entry = table[static_cast<unsigned char>(bytes[done])];
      std::memcpy(write, &entry, sizeof entry);
      write += entry.size;
    }
    size_ = static_cast<size_t>(write - data_);
  }
  // Near the bound, or out of memory: entry by entry, which says where it stops.
  for (; done < bytes.size() && !failed(); ++done) {
    const ByteEntry& entry = table[static_cast<unsigned char>(bytes[done])];
    Append(entry.bytes, entry.size);
  }
}

const char* TextOutput::Finish() {
  if (failed()) return nullptr;
  if (data_ == nullptr && !Grow(0)) return nullptr;
  data_[size_] = '\0';
  return data_;
}
