#pragma once
// A growable array of plain values on malloc, for control data that grows
// with user input: growth is geometric and a failed allocation is a return
// value (false), never an exception, and leaves the contents unchanged.
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace pmcontrols {

template <class T>
class PodBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  PodBuffer() = default;
  PodBuffer(const PodBuffer&) = delete;
  PodBuffer& operator=(const PodBuffer&) = delete;
  PodBuffer(PodBuffer&& other) noexcept { Swap(other); }
  PodBuffer& operator=(PodBuffer&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~PodBuffer() { std::free(data); }

  T* Data() { return data; }
  const T* Data() const { return data; }
  size_t Size() const { return size; }
  bool Empty() const { return size == 0; }
  T& operator[](size_t i) { return data[i]; }
  const T& operator[](size_t i) const { return data[i]; }
  void Clear() { size = 0; }

  bool Reserve(size_t n) {
    if (n <= cap) return true;
    size_t grown = cap ? cap : 16;
    while (grown < n) {
      if (grown > (static_cast<size_t>(-1) / sizeof(T)) / 2) return false;
      grown *= 2;
    }
    void* p = std::realloc(data, grown * sizeof(T));
    if (!p) return false;
    data = static_cast<T*>(p);
    cap = grown;
    return true;
  }

  bool Resize(size_t n) {
    if (!Reserve(n)) return false;
    size = n;
    return true;
  }

  bool PushBack(const T& v) {
    if (!Reserve(size + 1)) return false;
    data[size++] = v;
    return true;
  }

  // Replaces `remove` elements at `pos` with `n` elements from `src`.
  bool Replace(size_t pos, size_t remove, const T* src, size_t n) {
    if (pos > size) pos = size;
    if (remove > size - pos) remove = size - pos;
    size_t new_size = size - remove + n;
    if (!Reserve(new_size)) return false;
    size_t tail = size - pos - remove;
    if (tail) std::memmove(data + pos + n, data + pos + remove, tail * sizeof(T));
    if (n && src) std::memcpy(data + pos, src, n * sizeof(T));
    size = new_size;
    return true;
  }

  bool Assign(const T* src, size_t n) { return Replace(0, size, src, n); }

  void Swap(PodBuffer& other) {
    std::swap(data, other.data);
    std::swap(size, other.size);
    std::swap(cap, other.cap);
  }

 private:
  T* data = nullptr;
  size_t size = 0;
  size_t cap = 0;
};

}  // namespace pmcontrols
