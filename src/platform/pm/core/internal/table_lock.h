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
    if (owner.load(std::memory_order_relaxed) == self) {
      ++depth;
      return;
    }
    uintptr_t expected = 0;
    if (!owner.compare_exchange_strong(expected, self, std::memory_order_acquire)) Wait(self);
    depth = 1;
  }

  void unlock() {
    if (--depth != 0) return;
    owner.store(0);
    if (waiters.load() != 0) Wake();
  }

 private:
  // Any address unique to the calling thread names it.
  static uintptr_t Self() {
    static thread_local char tag;
    return reinterpret_cast<uintptr_t>(&tag);
  }
  void Wait(uintptr_t self);
  void Wake();

  std::atomic<uintptr_t> owner{0};
  unsigned depth = 0;  // only the owner touches it
  std::atomic<unsigned> waiters{0};
  std::mutex sleep;
  std::condition_variable woken;
};

}  // namespace pmcore
