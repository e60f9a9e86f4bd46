#include "platform/base/mutex_semaphore.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>

#include "platform/base/info_blocks.h"

namespace {

constexpr ULONG kMaxRequestCount = 65535;

struct MutexSemaphore {
  std::mutex lock;
  std::condition_variable released;
  TID owner = 0;  // 0: nobody owns it
  ULONG count = 0;
  ULONG waiters = 0;
  bool closed = false;  // a request that found it just before it was closed
};

// Handles are never reused, so a stale handle fails instead of reaching
// somebody else's semaphore. A request holds its own reference, so the
// table lock is not held while a thread waits.
struct SemaphoreTable {
  std::shared_mutex lock;
  std::unordered_map<HMTX, std::shared_ptr<MutexSemaphore>> semaphores;
  HMTX last_handle = 0;
};

SemaphoreTable& Table() {
  static SemaphoreTable table;
  return table;
}

std::shared_ptr<MutexSemaphore> Find(HMTX hmtx) {
  SemaphoreTable& table = Table();
  std::shared_lock guard(table.lock);
  auto it = table.semaphores.find(hmtx);
  return it == table.semaphores.end() ? nullptr : it->second;
}

TID CallingThread() {
  PTIB tib = nullptr;
  DosGetInfoBlocks(&tib, nullptr);
  return tib->tib_ptib2->tib2_ultid;
}

}  // namespace

APIRET DosCreateMutexSem(PCSZ name, PHMTX phmtx, ULONG attr, BOOL32 state) {
  if (phmtx == nullptr || attr != 0) return ERROR_INVALID_PARAMETER;
  if (name != nullptr) return ERROR_INVALID_NAME;
  SemaphoreTable& table = Table();
  try {
    auto semaphore = std::make_shared<MutexSemaphore>();
    if (state) {
      semaphore->owner = CallingThread();
      semaphore->count = 1;
    }
    std::unique_lock guard(table.lock);
    HMTX handle = table.last_handle + 1;
    while (handle == NULLHANDLE || table.semaphores.count(handle) != 0) ++handle;
    table.semaphores.emplace(handle, std::move(semaphore));
    table.last_handle = handle;
    *phmtx = handle;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  return NO_ERROR;
}

APIRET DosRequestMutexSem(HMTX hmtx, ULONG timeout) {
  std::shared_ptr<MutexSemaphore> semaphore = Find(hmtx);
  if (!semaphore) return ERROR_INVALID_HANDLE;
  const TID self = CallingThread();
  std::unique_lock guard(semaphore->lock);
  if (semaphore->closed) return ERROR_INVALID_HANDLE;
  if (semaphore->owner == self) {
    if (semaphore->count >= kMaxRequestCount) return ERROR_TOO_MANY_SEM_REQUESTS;
    ++semaphore->count;
    return NO_ERROR;
  }
  auto is_free = [&] { return semaphore->owner == 0; };
  ++semaphore->waiters;
  bool acquired;
  if (timeout == SEM_INDEFINITE_WAIT) {
    semaphore->released.wait(guard, is_free);
    acquired = true;
  } else {
    acquired = semaphore->released.wait_for(guard, std::chrono::milliseconds(timeout), is_free);
  }
  --semaphore->waiters;
  if (!acquired) return ERROR_TIMEOUT;
  semaphore->owner = self;
  semaphore->count = 1;
  return NO_ERROR;
}

APIRET DosReleaseMutexSem(HMTX hmtx) {
  std::shared_ptr<MutexSemaphore> semaphore = Find(hmtx);
  if (!semaphore) return ERROR_INVALID_HANDLE;
  const TID self = CallingThread();
  std::unique_lock guard(semaphore->lock);
  if (semaphore->owner != self) return ERROR_NOT_OWNER;
  if (--semaphore->count == 0) {
    semaphore->owner = 0;
    guard.unlock();
    semaphore->released.notify_one();
  }
  return NO_ERROR;
}

APIRET DosCloseMutexSem(HMTX hmtx) {
  SemaphoreTable& table = Table();
  std::unique_lock guard(table.lock);
  auto it = table.semaphores.find(hmtx);
  if (it == table.semaphores.end()) return ERROR_INVALID_HANDLE;
  {
    std::lock_guard semaphore_guard(it->second->lock);
    if (it->second->owner != 0 || it->second->waiters != 0) return ERROR_SEM_BUSY;
    it->second->closed = true;
  }
  table.semaphores.erase(it);
  return NO_ERROR;
}
