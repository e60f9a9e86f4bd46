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
  ~PodBuffer() { std::free(data_); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  void clear() { size_ = 0; }

  bool Reserve(size_t n) {
    if (n <= cap_) return true;
    size_t cap = cap_ ? cap_ : 16;
    while (cap < n) {
      if (cap > (static_cast<size_t>(-1) / sizeof(T)) / 2) return false;
      cap *= 2;
    }
    void* p = std::realloc(data_, cap * sizeof(T));
    if (!p) return false;
    data_ = static_cast<T*>(p);
    cap_ = cap;
    return true;
  }

  bool Resize(size_t n) {
    if (!Reserve(n)) return false;
    size_ = n;
    return true;
  }

  bool PushBack(const T& v) {
    if (!Reserve(size_ + 1)) return false;
    data_[size_++] = v;
    return true;
  }

  // Replaces `remove` elements at `pos` with `n` elements from `src`.
  bool Replace(size_t pos, size_t remove, const T* src, size_t n) {
    if (pos > size_) pos = size_;
    if (remove > size_ - pos) remove = size_ - pos;
    size_t new_size = size_ - remove + n;
    if (!Reserve(new_size)) return false;
    size_t tail = size_ - pos - remove;
    if (tail) std::memmove(data_ + pos + n, data_ + pos + remove, tail * sizeof(T));
    if (n && src) std::memcpy(data_ + pos, src, n * sizeof(T));
    size_ = new_size;
    return true;
  }

  bool Assign(const T* src, size_t n) { return Replace(0, size_, src, n); }

  void Swap(PodBuffer& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(cap_, other.cap_);
  }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
  size_t cap_ = 0;
};

}  // namespace pmcontrols
