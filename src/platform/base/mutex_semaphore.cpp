#include "platform/base/mutex_semaphore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/info_blocks.h"

namespace {

constexpr ULONG kMaxRequestCount = 65535;

// The owner takes and gives back an unowned semaphore with one atomic
// operation each; the inner lock and condition are for waiting only.
// A waiter counts itself in `waiters` before it tries to take the
// semaphore, and a releaser clears `owner` before it reads `waiters`, so
// either the waiter sees the semaphore free or the releaser wakes it.
struct MutexSemaphore {
  std::atomic<TID> owner{0};  // 0: nobody owns it
  ULONG count = 0;            // the owner's requests; only the owner touches it
  std::atomic<ULONG> waiters{0};
  std::atomic<bool> closed{false};
  std::mutex lock;
  std::condition_variable released;

  bool TryTake(TID self) {
    TID expected = 0;
    return owner.compare_exchange_strong(expected, self);
  }
  void GiveBack() {
    owner.store(0);
    if (waiters.load() != 0) WakeOne();
  }
  [[gnu::noinline]] void WakeOne() {
    std::lock_guard guard(lock);
    released.notify_one();
  }
};

// A closed semaphore's memory is kept (only tests close any), so a thread
// may remember the one it used last without a reference count. The table
// outlives every static object that locks.
struct SemaphoreTable {
  std::shared_mutex lock;
  HandleTable<MutexSemaphore> semaphores{HandleKind::kMutexSemaphore};
  std::vector<std::shared_ptr<MutexSemaphore>> closed;
};

SemaphoreTable& Table() {
  static SemaphoreTable* table = new SemaphoreTable;
  return *table;
}

TID CallingThread() {
  PTIB tib = nullptr;
  DosGetInfoBlocks(&tib, nullptr);
  return tib->tib_ptib2->tib2_ultid;
}

// The calling thread's id and the semaphore it used last: a lock taken on
// every message then costs no table look-up. A live semaphore is the only
// one with its handle; once closed, the handle may name a newer one.
struct ThreadCache {
  TID self;
  HMTX handle;
  MutexSemaphore* semaphore;
};
thread_local ThreadCache thread_cache{0, NULLHANDLE, nullptr};

inline TID Self() {
  ThreadCache& cache = thread_cache;
  if (cache.self == 0) cache.self = CallingThread();
  return cache.self;
}

[[gnu::noinline]] MutexSemaphore* FindInTable(HMTX hmtx) {
  ThreadCache& cache = thread_cache;
  SemaphoreTable& table = Table();
  std::shared_lock guard(table.lock);
  MutexSemaphore* semaphore = table.semaphores.Find(hmtx);
  if (semaphore == nullptr) return nullptr;
  cache.handle = hmtx;
  cache.semaphore = semaphore;
  return semaphore;
}

inline MutexSemaphore* Find(HMTX hmtx) {
  const ThreadCache& cache = thread_cache;
  if (hmtx != NULLHANDLE && cache.handle == hmtx &&
      !cache.semaphore->closed.load(std::memory_order_relaxed))
    return cache.semaphore;
  return FindInTable(hmtx);
}

[[gnu::noinline]] bool WaitToTake(MutexSemaphore& semaphore, TID self, ULONG timeout) {
  std::unique_lock guard(semaphore.lock);
  ++semaphore.waiters;
  auto taken = [&] { return semaphore.TryTake(self); };
  bool acquired = true;
  if (timeout == SEM_INDEFINITE_WAIT) {
    semaphore.released.wait(guard, taken);
  } else {
    acquired = semaphore.released.wait_for(guard, std::chrono::milliseconds(timeout), taken);
  }
  --semaphore.waiters;
  return acquired;
}

}  // namespace

APIRET DosCreateMutexSem(PCSZ name, PHMTX phmtx, ULONG attr, BOOL32 state) {
  if (phmtx == nullptr || attr != 0) return ERROR_INVALID_PARAMETER;
  if (name != nullptr) return ERROR_INVALID_NAME;
  SemaphoreTable& table = Table();
  std::shared_ptr<MutexSemaphore> semaphore;
  try {
    semaphore = std::make_shared<MutexSemaphore>();
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  if (state) {
    semaphore->owner = CallingThread();
    semaphore->count = 1;
  }
  std::unique_lock guard(table.lock);
  const HMTX handle = table.semaphores.Add(std::move(semaphore));
  if (handle == NULLHANDLE) return ERROR_NOT_ENOUGH_MEMORY;
  *phmtx = handle;
  return NO_ERROR;
}

APIRET DosRequestMutexSem(HMTX hmtx, ULONG timeout) {
  MutexSemaphore* semaphore = Find(hmtx);
  if (semaphore == nullptr || semaphore->closed.load()) return ERROR_INVALID_HANDLE;
  const TID self = Self();
  if (semaphore->owner.load(std::memory_order_relaxed) == self) {
    if (semaphore->count >= kMaxRequestCount) return ERROR_TOO_MANY_SEM_REQUESTS;
    ++semaphore->count;
    return NO_ERROR;
  }
  bool acquired = semaphore->TryTake(self);
  if (!acquired && timeout != SEM_IMMEDIATE_RETURN) acquired = WaitToTake(*semaphore, self, timeout);
  if (!acquired) return ERROR_TIMEOUT;
  // A close that raced with the take wins: it saw the semaphore unowned.
  if (semaphore->closed.load()) {
    semaphore->GiveBack();
    return ERROR_INVALID_HANDLE;
  }
  semaphore->count = 1;
  return NO_ERROR;
}

APIRET DosReleaseMutexSem(HMTX hmtx) {
  MutexSemaphore* semaphore = Find(hmtx);
  if (semaphore == nullptr) return ERROR_INVALID_HANDLE;
  // A closed semaphore has no owner.
  if (semaphore->owner.load(std::memory_order_relaxed) != Self())
    return semaphore->closed.load() ? ERROR_INVALID_HANDLE : ERROR_NOT_OWNER;
  if (--semaphore->count == 0) semaphore->GiveBack();
  return NO_ERROR;
}

APIRET DosCloseMutexSem(HMTX hmtx) {
  SemaphoreTable& table = Table();
  std::unique_lock guard(table.lock);
  MutexSemaphore* found = table.semaphores.Find(hmtx);
  if (found == nullptr) return ERROR_INVALID_HANDLE;
  MutexSemaphore& semaphore = *found;
  try {
    table.closed.reserve(table.closed.size() + 1);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  {
    // Waiters count themselves under this lock; a thread taking it
    // unowned meanwhile either sees `closed` or is seen here.
    std::lock_guard semaphore_guard(semaphore.lock);
    if (semaphore.owner.load() != 0 || semaphore.waiters.load() != 0) return ERROR_SEM_BUSY;
    semaphore.closed.store(true);
    if (semaphore.owner.load() != 0) {
      semaphore.closed.store(false);
      return ERROR_SEM_BUSY;
    }
  }
  table.closed.push_back(table.semaphores.Take(hmtx));
  return NO_ERROR;
}
