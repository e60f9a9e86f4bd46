/*
 * Checks the thread and process blocks that DosGetInfoBlocks hands out. Process data is compared
 * with getpid and getppid, and thread ids are gathered from several threads at once. The process
 * block is shared, while thread blocks and ids differ per thread.
 */
#include "platform/base/info_blocks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/base/resource_module.h"

namespace {

TID ThreadId() {
  PTIB tib = nullptr;
  EXPECT_EQ(DosGetInfoBlocks(&tib, nullptr), NO_ERROR);
  EXPECT_EQ(tib->tib_ordinal, tib->tib_ptib2->tib2_ultid);
  return tib->tib_ptib2->tib2_ultid;
}

TEST(InfoBlocks, ProcessBlockNamesThisProcessAndTheExecutable) {
  PTIB tib = nullptr;
  PPIB pib = nullptr;
  ASSERT_EQ(DosGetInfoBlocks(&tib, &pib), NO_ERROR);
  ASSERT_NE(pib, nullptr);
  EXPECT_EQ(pib->pib_ulpid, static_cast<PID>(getpid()));
  EXPECT_EQ(pib->pib_ulppid, static_cast<PID>(getppid()));
  EXPECT_EQ(pib->pib_hmte, kExecutableModule);

  // Either output pointer may be null when the caller wants just the other block.
  PPIB other_thread_pib = nullptr;
  std::thread([&] { DosGetInfoBlocks(nullptr, &other_thread_pib); }).join();
  EXPECT_EQ(other_thread_pib, pib) << "one process block for all threads";
}

TEST(InfoBlocks, MainThreadIsOneAndEveryThreadHasItsOwnStableId) {
  EXPECT_EQ(ThreadId(), 1u);
  PTIB main_tib = nullptr;
  DosGetInfoBlocks(&main_tib, nullptr);

  constexpr int kThreads = 4;
  std::vector<TID> ids(kThreads);
  std::vector<PTIB> tibs(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // i is captured by value because the loop moves on while the thread runs. Each thread writes
    // its own elements, and the vectors are read after the joins.
    threads.emplace_back([&, i] {
      ids[i] = ThreadId();
      EXPECT_EQ(ThreadId(), ids[i]) << "the id stays the same";
      DosGetInfoBlocks(&tibs[i], nullptr);
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<TID> distinct(ids.begin(), ids.end());
  // Adding the main thread's id makes five distinct values for four workers, so no worker can
  // share an id with another or have 1.
  distinct.insert(1);
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads + 1));
  // The workers have ended by now, so their blocks are compared by address and not read.
  for (PTIB tib : tibs) EXPECT_NE(tib, main_tib);
  EXPECT_EQ(ThreadId(), 1u);
}

}  // namespace
