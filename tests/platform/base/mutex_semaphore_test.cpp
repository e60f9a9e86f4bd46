/*
 * Checks the mutex semaphore calls: recursive ownership by thread, timed waits, mutual exclusion,
 * and the life of handles. The fixture creates one unowned semaphore per test and closes it
 * afterwards. Because the owning thread may always request again up to a limit, a test cannot
 * probe from its own thread whether the semaphore is free; RequestElsewhere asks from a second
 * thread instead. Each successful request needs its own release before another thread can get in.
 */
#include "platform/base/mutex_semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/handle_table.h"

namespace {

class MutexSemaphoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DosCreateMutexSem(nullptr, &hmtx, 0, FALSE), NO_ERROR); }
  // The result is not checked, because a test may have closed the semaphore already; the call then
  // returns ERROR_INVALID_HANDLE.
  void TearDown() override { DosCloseMutexSem(hmtx); }

  // The result of a request made on another thread, which releases what it got.
  static APIRET RequestElsewhere(HMTX hmtx, ULONG timeout) {
    // The join comes before rc is read, so the reference captured by the thread stays valid and
    // the result is complete.
    APIRET rc = 0;
    std::thread t([&] {
      rc = DosRequestMutexSem(hmtx, timeout);
      if (rc == NO_ERROR) DosReleaseMutexSem(hmtx);
    });
    t.join();
    return rc;
  }

  HMTX hmtx = 0;
};

TEST_F(MutexSemaphoreTest, OwnerMayRequestAgainAndReleasesAsOften) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  // Three requests need three releases: after the first two, two and then one request remain, and
  // other threads still time out.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
    EXPECT_EQ(RequestElsewhere(hmtx, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT) << "still owned after release " << i + 1;
  }
  ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
  EXPECT_EQ(RequestElsewhere(hmtx, SEM_IMMEDIATE_RETURN), NO_ERROR);
  // The probe released what it got, so nobody owns the semaphore at this point.
  EXPECT_EQ(DosReleaseMutexSem(hmtx), ERROR_NOT_OWNER) << "one release too many";
}

TEST_F(MutexSemaphoreTest, OnlyTheOwnerMayRelease) {
  ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  APIRET rc = 0;
  std::thread([&] { rc = DosReleaseMutexSem(hmtx); }).join();
  EXPECT_EQ(rc, ERROR_NOT_OWNER);
  EXPECT_EQ(RequestElsewhere(hmtx, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT) << "the foreign release changed nothing";
  EXPECT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
}

TEST_F(MutexSemaphoreTest, FiniteWaitTimesOutThenSucceedsWhenReleased) {
  ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  // Taken before the thread starts, so the measured time covers the whole 50 ms wait.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RequestElsewhere(hmtx, 50), ERROR_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

  // Set before the release, so a waiter that gets the semaphore must see true. Setting it after
  // the release could fail the check although the semaphore worked.
  std::atomic<bool> released{false};
  APIRET rc = 0;
  std::thread waiter([&] {
    rc = DosRequestMutexSem(hmtx, 5000);
    EXPECT_TRUE(released.load()) << "got the semaphore while the owner held it";
    if (rc == NO_ERROR) DosReleaseMutexSem(hmtx);
  });
  // Gives the waiter time to block first. A waiter that starts late finds the semaphore free, and
  // the checks still hold.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  released = true;
  ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
  waiter.join();
  EXPECT_EQ(rc, NO_ERROR);
}

TEST_F(MutexSemaphoreTest, ExcludesOtherThreadsWhileHeldRecursively) {
  constexpr int kRounds = 20000;
  long counter = 0;  // deliberately not atomic: the semaphore must protect it
  auto work = [&] {
    for (int i = 0; i < kRounds; ++i) {
      ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
      // The second request makes the first release below insufficient; the counter is still
      // protected until the last one.
      ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
      // Reading and writing in separate steps lets a gap in the exclusion show up as a lost
      // increment.
      long seen = counter;
      counter = seen + 1;
      ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
      ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  // Two threads of 20000 rounds must reach exactly 40000.
  EXPECT_EQ(counter, 2L * kRounds);
}

TEST_F(MutexSemaphoreTest, CreatedOwnedBelongsToTheCreator) {
  HMTX owned = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &owned, 0, TRUE), NO_ERROR);
  // The last argument, TRUE, makes the creating thread the owner without a request, so one release
  // is enough to free it.
  EXPECT_EQ(RequestElsewhere(owned, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
  EXPECT_EQ(DosReleaseMutexSem(owned), NO_ERROR);
  EXPECT_EQ(RequestElsewhere(owned, SEM_IMMEDIATE_RETURN), NO_ERROR);
  EXPECT_EQ(DosCloseMutexSem(owned), NO_ERROR);
}

TEST_F(MutexSemaphoreTest, CloseRefusesWhileOwnedAndHandleDiesAfterwards) {
  ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  // The refused close leaves the handle usable, as the successful release and second close show.
  EXPECT_EQ(DosCloseMutexSem(hmtx), ERROR_SEM_BUSY);
  ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
  ASSERT_EQ(DosCloseMutexSem(hmtx), NO_ERROR);
  EXPECT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosReleaseMutexSem(hmtx), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosCloseMutexSem(hmtx), ERROR_INVALID_HANDLE);

  HMTX next = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &next, 0, FALSE), NO_ERROR);
  EXPECT_NE(next, hmtx) << "a closed handle is not handed out again";
  EXPECT_NE(next, NULLHANDLE);
  // Hands the new semaphore to TearDown, which would otherwise close the dead handle and leave
  // this one open.
  hmtx = next;
}

TEST_F(MutexSemaphoreTest, RequestCountIsBounded) {
  // The cap of 70000 ends the loop if no limit is enforced. With the limit, request 65536 is
  // refused and granted stays at 65535.
  ULONG granted = 0;
  APIRET rc = NO_ERROR;
  while ((rc = DosRequestMutexSem(hmtx, SEM_IMMEDIATE_RETURN)) == NO_ERROR && granted < 70000) ++granted;
  EXPECT_EQ(rc, ERROR_TOO_MANY_SEM_REQUESTS);
  EXPECT_EQ(granted, 65535u);
  while (granted-- > 0) ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);
  // The refused request added nothing, so 65535 releases bring the count back to zero.
  EXPECT_EQ(DosReleaseMutexSem(hmtx), ERROR_NOT_OWNER);
}

TEST_F(MutexSemaphoreTest, HandlesOfOtherKindsAndClosedOnesAreRefused) {
  ASSERT_EQ(DosRequestMutexSem(hmtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  ASSERT_EQ(DosReleaseMutexSem(hmtx), NO_ERROR);  // the thread now remembers hmtx_
  const HMTX kindMask = 0xFu << kHandleKindShift;
  // Keeps the slot and generation of a live semaphore and swaps the kind bits, so the kind alone
  // makes it invalid.
  const HMTX foreign = (hmtx & ~kindMask) | static_cast<HMTX>(HandleKind::kPresentationSpace) << kHandleKindShift;
  // The others are two small numbers, the neighbouring slot, and the live handle with one
  // generation bit flipped.
  for (HMTX h : {foreign, HMTX{1}, HMTX{3}, hmtx + 1, hmtx ^ (1u << kHandleGenerationShift)}) {
    EXPECT_EQ(DosRequestMutexSem(h, SEM_IMMEDIATE_RETURN), ERROR_INVALID_HANDLE) << std::hex << h;
    EXPECT_EQ(DosReleaseMutexSem(h), ERROR_INVALID_HANDLE) << std::hex << h;
    EXPECT_EQ(DosCloseMutexSem(h), ERROR_INVALID_HANDLE) << std::hex << h;
  }
  HMTX other = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &other, 0, FALSE), NO_ERROR);
  // Both semaphores are open here, so closing one must not affect requests on the other.
  EXPECT_NE(other, hmtx);
  ASSERT_EQ(DosCloseMutexSem(hmtx), NO_ERROR);
  EXPECT_EQ(DosRequestMutexSem(hmtx, SEM_IMMEDIATE_RETURN), ERROR_INVALID_HANDLE) << "remembered, yet closed";
  EXPECT_EQ(DosRequestMutexSem(other, SEM_IMMEDIATE_RETURN), NO_ERROR);
  EXPECT_EQ(DosReleaseMutexSem(other), NO_ERROR);
  EXPECT_EQ(DosCloseMutexSem(other), NO_ERROR);
}

// Names, the shared attribute and a null output pointer are each refused with an error code, and
// so is a request on the null handle.
TEST(MutexSemaphoreCreate, RejectsWhatIsNotOffered) {
  HMTX hmtx = 0;
  EXPECT_EQ(DosCreateMutexSem("\\SEM32\\NAMED", &hmtx, 0, FALSE), ERROR_INVALID_NAME);
  EXPECT_EQ(DosCreateMutexSem(nullptr, &hmtx, DC_SEM_SHARED, FALSE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosCreateMutexSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosRequestMutexSem(NULLHANDLE, SEM_IMMEDIATE_RETURN), ERROR_INVALID_HANDLE);
}

}  // namespace
