// The table lock: recursive for its holder, exclusive between threads, and
// a waiting thread is woken however the release and the wait interleave.
#include "internal/table_lock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(TableLockTest, HolderMayTakeItAgainAndOthersWaitUntilTheLastRelease) {
  pmcore::TableLock lock;
  lock.lock();
  lock.lock();
  bool taken = false;
  std::thread other([&] {
    std::lock_guard guard(lock);
    taken = true;
  });
  lock.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(taken) << "released once of twice";
  lock.unlock();
  other.join();
  EXPECT_TRUE(taken);
}

TEST(TableLockTest, ThreadsTakingItInTurnLoseNoUpdateAndNoWakeUp) {
  pmcore::TableLock lock;
  long counter = 0;
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::lock_guard outer(lock);
        std::lock_guard inner(lock);
        counter = counter + 1;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}

}  // namespace
