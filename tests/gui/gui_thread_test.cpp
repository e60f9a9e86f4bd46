// Thread objects: the thread list across threads, and the message loops.
#include "gui/gui_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "gui/test_windows.h"

namespace {

using gui_test::FrameworkTest;

// The tests use the application object app that the fixture provides, which is also the message
// thread of the thread running the test. One group checks which thread object the lookups return
// on the main thread, on a second thread with an object of its own and on a thread without one.
// The other group posts messages first and then starts Yield or EventLoop, so what was queued, and
// in which order, is fixed before dispatching begins.
class ThreadTest : public FrameworkTest {};

TEST_F(ThreadTest, TwoThreadsEachFindTheirOwnMessageThread) {
  GuiApplication* main = app.get();
  EXPECT_EQ(GuiMessageThread::Current(), static_cast<GuiMessageThread*>(main));
  EXPECT_NE(main->QueueHandle(), 0u);

  std::promise<TID> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The thread object lives on this lambda's stack, so the lambda blocks on released until the
  // main thread has looked it up.
  std::thread other([&] {
    GuiMessageThread thread;
    bool ownCurrent = GuiMessageThread::Current() == &thread &&
                      GuiAnchorThread::Current() == &thread && GuiThread::Current() == &thread;
    bool ownHandles = thread.AnchorHandle() != 0 && thread.QueueHandle() != 0 &&
                      thread.AnchorHandle() != app->AnchorHandle();
    // A thread ID of 0 reports failure, which leaves the assertion to the main thread.
    started.set_value(ownCurrent && ownHandles ? thread.ID() : 0);
    released.wait();
  });
  TID otherID = started.get_future().get();
  ASSERT_NE(otherID, 0u) << "the other thread did not see its own object and handles";
  EXPECT_NE(otherID, main->ID());
  ASSERT_NE(GuiThread::Find(otherID), nullptr);
  EXPECT_EQ(GuiThread::Find(main->ID()), static_cast<GuiThread*>(main));
  EXPECT_EQ(GuiThread::Current(), static_cast<GuiThread*>(main));
  // This lets the lambda end and destroy its thread object. The join completes that before Find is
  // expected to return null.
  release.set_value();
  other.join();
  EXPECT_EQ(GuiThread::Find(otherID), nullptr) << "gone with its object";
  EXPECT_EQ(GuiThread::Current(), static_cast<GuiThread*>(main));
}

TEST_F(ThreadTest, CurrentKeepsAnExistingQueue) {
  HMQ queue = app->QueueHandle();
  EXPECT_EQ(GuiMessageThread::Current()->QueueHandle(), queue);
  EXPECT_EQ(app->QueueHandle(), queue);
}

TEST_F(ThreadTest, AThreadWithoutObjectHasNoCurrentAndGetsNothingCreated) {
  bool allNull = false;
  std::thread bare([&] {
    allNull = GuiThread::Current() == nullptr && GuiAnchorThread::Current() == nullptr &&
              GuiMessageThread::Current() == nullptr;
  });
  bare.join();
  EXPECT_TRUE(allNull);
}

TEST_F(ThreadTest, YieldDispatchesEverythingWaitingIncludingQuitAndReturns) {
  HWND h = TopWindow();
  for (ULONG i = 1; i <= 3; ++i) WinPostMsg(h, WM_USER, MPFROMLONG(i), nullptr);
  // The quit sits between messages 3 and 4, so a Yield that stopped at it would leave message 4
  // undelivered.
  WinPostQueueMsg(app->QueueHandle(), WM_QUIT, nullptr, nullptr);
  WinPostMsg(h, WM_USER, MPFROMLONG(4), nullptr);
  EXPECT_EQ(app->Yield(), 0u);
  std::vector<gui_test::Delivery> expected;
  for (ULONG i = 1; i <= 4; ++i) expected.push_back({h, WM_USER, i, 0});
  EXPECT_EQ(gui_test::UserMessages(), expected);
  QMSG left{};
  EXPECT_FALSE(WinPeekMsg(app->AnchorHandle(), &left, 0, 0, 0, PM_NOREMOVE))
      << "the quit was consumed like any other message";
}

TEST_F(ThreadTest, EventLoopRunsUntilQuitAfterEarlierMessages) {
  HWND h = TopWindow();
  WinPostMsg(h, WM_USER, MPFROMLONG(1), nullptr);
  WinPostMsg(h, WM_USER, MPFROMLONG(2), nullptr);
  // Posted last, so both user messages are ahead of the quit that ends the loop.
  WinPostQueueMsg(app->QueueHandle(), WM_QUIT, nullptr, nullptr);
  EXPECT_EQ(app->EventLoop(), 0u);
  EXPECT_EQ(gui_test::UserMessages(),
            (std::vector<gui_test::Delivery>{{h, WM_USER, 1, 0}, {h, WM_USER, 2, 0}}));
}

}  // namespace
