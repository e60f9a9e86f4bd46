/*
 * Hands out pointers to process and thread information that is filled in on first request. Each
 * thread has its own blocks and a number from a shared counter, while the process block is common
 * to all threads.
 */
#include "platform/base/info_blocks.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "platform/base/resource_module.h"

namespace {

std::atomic<TID> last_thread_id{0};

struct ThreadBlocks {
  TIB tib{};
  TIB2 tib2{};
};

thread_local ThreadBlocks thread_blocks;

PIB process_block{};

void FillProcessBlock() {
  process_block.pib_ulpid = static_cast<PID>(getpid());
  process_block.pib_ulppid = static_cast<PID>(getppid());
  process_block.pib_hmte = kExecutableModule;
}

PIB& ProcessBlock() {
  // A forked child is another process with its own id.
  static const bool filled = [] {
    FillProcessBlock();
    // The handler runs in the child after each fork, so the block there shows the child's own id
    // and its parent's.
    pthread_atfork(nullptr, nullptr, FillProcessBlock);
    return true;
  }();
  (void)filled;
  return process_block;
}

TIB& ThreadBlock() {
  ThreadBlocks& blocks = thread_blocks;
  // Id 0 marks blocks not yet filled. fetch_add returns the old count, so the first caller gets 0
  // + 1 = 1.
  if (blocks.tib2.tib2_ultid == 0) {
    blocks.tib2.tib2_ultid = last_thread_id.fetch_add(1) + 1;
    blocks.tib.tib_ordinal = blocks.tib2.tib2_ultid;
    blocks.tib.tib_ptib2 = &blocks.tib2;
  }
  return blocks.tib;
}

// Static initialisation runs on the main thread, so it takes id 1.
[[maybe_unused]] const bool main_thread_numbered = (ThreadBlock(), ProcessBlock(), true);

}  // namespace

APIRET DosGetInfoBlocks(PTIB* pptib, PPIB* pppib) {
  if (pptib != nullptr) *pptib = &ThreadBlock();
  if (pppib != nullptr) *pppib = &ProcessBlock();
  return NO_ERROR;
}
