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
  explicit TextOutput(size_t max_bytes) : max_(max_bytes) {}
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  void Append(char c) {
    if (size_ < capacity_) {
      data_[size_++] = c;
    } else {
      Append(&c, 1);
    }
  }
  void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
  void Append(const char* p, size_t n) {
    if (n == 0) return;
    if (n <= capacity_ - size_) {
      std::memcpy(data_ + size_, p, n);
      size_ += n;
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

  size_t size() const { return size_; }
  char* data() { return data_; }
  bool too_long() const { return too_long_; }
  bool failed() const { return failed_ || too_long_; }
  // The bytes, NUL-terminated; null once anything failed.
  const char* Finish();

 private:
  void AppendSlow(const char* p, size_t n);
  bool Grow(size_t need);

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;  // bytes usable for text, one more is kept for the NUL
  size_t max_;           // text bytes allowed
  bool too_long_ = false;
  bool failed_ = false;
};
