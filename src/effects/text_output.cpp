/*
 * Collects bytes in a heap buffer that doubles as needed up to a bound. Passing the bound or
 * running out of memory sets a flag, after which Finish returns null, so callers can append freely
 * and check once.
 */
#include "internal/text_output.h"

#include <cstdlib>

#include "text/utf8.h"

TextOutput::~TextOutput() { std::free(data); }

bool TextOutput::Grow(size_t need) {
  if (Failed()) return false;
  if (need > max) {
    tooLong = true;
    return false;
  }
  size_t grown = capacity < 64 ? 64 : capacity;
  while (grown < need) grown = grown > max / 2 ? max : grown * 2;
  if (grown > max) grown = max;
  // The extra byte is room for the NUL that Finish writes at data[size], even when size equals
  // capacity.
  void* bigger = std::realloc(data, grown + 1);
  if (bigger == nullptr) {
    failed = true;
    return false;
  }
  data = static_cast<char*>(bigger);
  capacity = grown;
  return true;
}

bool TextOutput::Reserve(size_t n) {
  if (n <= capacity - size) return true;
  // A reservation past the bound is refused without setting tooLong, since the bytes actually
  // appended may still fit.
  if (n > max - size || size > max) return false;
  return Grow(size + n);
}

void TextOutput::AppendSlow(const char* p, size_t n) {
  if (Failed()) return;
  if (n > max || size > max - n) {
    tooLong = true;
    return;
  }
  if (!Grow(size + n)) return;
  std::memcpy(data + size, p, n);
  size += n;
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
    char* write = data + size;
    for (; done < end; ++done) {
      const ByteEntry& entry = table[static_cast<unsigned char>(bytes[done])];
      // Stores all 16 bytes but advances by entry.size, so the next store overwrites the excess;
      // the chunk's reservation covers 16 bytes per input byte.
      std::memcpy(write, &entry, sizeof entry);
      write += entry.size;
    }
    size = static_cast<size_t>(write - data);
  }
  // Near the bound, or out of memory: entry by entry, which says where it stops.
  for (; done < bytes.size() && !Failed(); ++done) {
    const ByteEntry& entry = table[static_cast<unsigned char>(bytes[done])];
    Append(entry.bytes, entry.size);
  }
}

const char* TextOutput::Finish() {
  if (Failed()) return nullptr;
  // With nothing appended there is no buffer yet, so one is allocated to return an empty string.
  if (data == nullptr && !Grow(0)) return nullptr;
  data[size] = '\0';
  return data;
}
