#pragma once
// The window manager's table lock: recursive for the thread that holds it,
// and one atomic operation to take or give back when nobody else wants it,
// since every API call takes it. Threads that must wait sleep on a
// condition variable. A waiter counts itself before it tries to take the
// lock, and unlock clears the owner before it reads the count, so either
// the waiter finds the lock free or unlock wakes it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace pmcore {

class TableLock {
 public:
  void lock() {
    const uintptr_t self = Self();
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    uintptr_t expected = 0;
    if (!owner_.compare_exchange_strong(expected, self, std::memory_order_acquire)) Wait(self);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(0);
    if (waiters_.load() != 0) Wake();
  }

 private:
  // Any address unique to the calling thread names it.
  static uintptr_t Self() {
    static thread_local char tag;
    return reinterpret_cast<uintptr_t>(&tag);
  }
  void Wait(uintptr_t self);
  void Wake();

  std::atomic<uintptr_t> owner_{0};
  unsigned depth_ = 0;  // only the owner touches it
  std::atomic<unsigned> waiters_{0};
  std::mutex sleep_;
  std::condition_variable woken_;
};

}  // namespace pmcore
