#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// What each byte becomes when appended through a table: up to 15 bytes.
struct ByteEntry {
  char bytes[15];
  uint8_t size;
};
using ByteTable = std::array<ByteEntry, 256>;

// The result of an effect on UTF-8 text, where characters change their
// byte length: appended to, grown geometrically, never past a bound. When the
// result would pass the bound or memory runs out, appending stops and the
// output says why; the effect may go on, its result is not used.
class TextOutput {
 public:
  explicit TextOutput(size_t max_bytes) : max(max_bytes) {}
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  void Append(char c) {
    if (size < capacity) {
      data[size++] = c;
    } else {
      Append(&c, 1);
    }
  }
  void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
  void Append(const char* p, size_t n) {
    if (n == 0) return;
    if (n <= capacity - size) {
      std::memcpy(data + size, p, n);
      size += n;
    } else {
      AppendSlow(p, n);
    }
  }
  void AppendCodePoint(char32_t c);
  // Appends what table says each byte of bytes becomes; where the output
  // has room, each entry is stored whole and what passes its size is
  // overwritten by the next.
  void AppendEachByte(std::string_view bytes, const ByteTable& table);

  // Room for n more bytes without growing (a hint; false when out of room).
  bool Reserve(size_t n);

  size_t Size() const { return size; }
  char* Data() { return data; }
  bool TooLong() const { return tooLong; }
  bool Failed() const { return failed || tooLong; }
  // The bytes, NUL-terminated; null once anything failed.
  const char* Finish();

 private:
  void AppendSlow(const char* p, size_t n);
  bool Grow(size_t need);

  char* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;  // bytes usable for text, one more is kept for the NUL
  size_t max;           // text bytes allowed
  bool tooLong = false;
  bool failed = false;
};
