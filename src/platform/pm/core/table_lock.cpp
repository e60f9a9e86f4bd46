/*
 * Blocks a thread until it swaps owner from 0 to its own value, retrying when Wake signals.
 */
#include "internal/table_lock.h"

namespace pmcore {

void TableLock::Wait(uintptr_t self) {
  std::unique_lock guard(sleep);
  ++waiters;
  woken.wait(guard, [&] {
    uintptr_t expected = 0;
    return owner.compare_exchange_strong(expected, self);
  });
  --waiters;
}

void TableLock::Wake() {
  std::lock_guard guard(sleep);
  woken.notify_one();
}

}  // namespace pmcore
