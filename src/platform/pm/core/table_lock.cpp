#include "internal/table_lock.h"

namespace pmcore {

void TableLock::Wait(uintptr_t self) {
  std::unique_lock guard(sleep_);
  ++waiters_;
  woken_.wait(guard, [&] {
    uintptr_t expected = 0;
    return owner_.compare_exchange_strong(expected, self);
  });
  --waiters_;
}

void TableLock::Wake() {
  std::lock_guard guard(sleep_);
  woken_.notify_one();
}

}  // namespace pmcore
