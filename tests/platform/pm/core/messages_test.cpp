// Sending, posting, the order the queue hands messages out in, WM_QUIT,
// timers, sending across threads, and subclass chains.
#include <atomic>
#include <thread>

#include "support/pm_fixture.h"

namespace {

using MessagesTest = PmTest;

// The post is made first, yet the log after the send holds WM_USER + 1 alone: a send runs the
// window procedure before it returns, while the posted message lies in the queue until Drain
// dispatches it. The second table repeats the sent message because the log is not cleared in
// between.
TEST_F(MessagesTest, SendIsSynchronousAndPostWaitsForTheLoop) {
  HWND w = Frame();
  Watch({WM_USER, WM_USER + 1});
  WinPostMsg(w, WM_USER, MPFROMLONG(1), nullptr);
  WinSendMsg(w, WM_USER + 1, MPFROMLONG(2), nullptr);
  const ExpectedMessage afterSend[] = {{w, WM_USER + 1, kSent, 2, 0}};
  ExpectSequence(Log(), afterSend, "after the send");
  Drain();
  const ExpectedMessage afterLoop[] = {{w, WM_USER + 1, kSent, 2, 0}, {w, WM_USER, kPosted, 1, 0}};
  ExpectSequence(Log(), afterLoop, "after the loop");
}

TEST_F(MessagesTest, PostedMessagesComeInOrderAndPaintOnlyWhenNothingElseWaits) {
  HWND w = Frame();
  Drain();  // the first paint
  // The area is invalidated before the two posts, so a WM_PAINT that comes third shows its low
  // priority and not the order of arrival.
  WinInvalidateRect(w, nullptr, FALSE);
  WinPostMsg(w, WM_USER, MPFROMLONG(1), nullptr);
  WinPostMsg(w, WM_USER, MPFROMLONG(2), nullptr);
  ULONG got[4] = {};
  ULONG mp1[4] = {};
  QMSG m;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
    got[i] = m.msg;
    mp1[i] = LONGFROMMP(m.mp1);
    // Each message is dispatched before the next peek. WM_PAINT is not a stored message: it comes
    // again as long as the update area is not empty, so without the dispatch the last peek would
    // find another one.
    WinDispatchMsg(hab, &m);
  }
  EXPECT_EQ(got[0], WM_USER);
  EXPECT_EQ(mp1[0], 1u);
  EXPECT_EQ(got[1], WM_USER);
  EXPECT_EQ(mp1[1], 2u);
  EXPECT_EQ(got[2], WM_PAINT);
  EXPECT_FALSE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));  // painted: nothing is left
}

TEST_F(MessagesTest, PeekWithoutRemoveLeavesTheMessage) {
  HWND w = Frame();
  Drain();
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  QMSG m;
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.msg, WM_USER);
  EXPECT_EQ(m.hwnd, w);
  // The queue is empty now, so the two peeks above saw one message and not two copies of it.
  EXPECT_FALSE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, FiltersSelectByWindowAndRange) {
  HWND a = Frame(), b = Frame();
  Drain();
  WinPostMsg(a, WM_USER, nullptr, nullptr);
  WinPostMsg(b, WM_USER + 5, nullptr, nullptr);
  QMSG m;
  // The message for b is taken although the one for a was posted earlier. A first and last of 0
  // mean no filter by message number.
  ASSERT_TRUE(WinPeekMsg(hab, &m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  // The WM_USER + 5 that would fit this range is already gone, and the WM_USER left for a lies
  // just below it. Both ends of a range count, so WM_USER to WM_USER in the next peek selects
  // exactly that message.
  EXPECT_FALSE(WinPeekMsg(hab, &m, 0, WM_USER + 1, WM_USER + 9, PM_REMOVE));
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
}

TEST_F(MessagesTest, QuitEndsTheLoopAndCloseByDefaultPostsQuit) {
  // No Drain follows the creation, so the frame's first paint is still pending while the loop
  // runs.
  HWND w = Frame();
  Watch({WM_USER, WM_CLOSE});
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  WinPostMsg(w, WM_CLOSE, nullptr, nullptr);
  WinPostMsg(w, WM_USER + 1, nullptr, nullptr);  // before the quit WM_CLOSE posts
  QMSG m;
  int dispatched = 0;
  // WinGetMsg returns FALSE for WM_QUIT, which is why the quit is left in m after the loop and is
  // not counted in dispatched.
  while (WinGetMsg(hab, &m, 0, 0, 0)) {
    WinDispatchMsg(hab, &m);
    ++dispatched;
  }
  EXPECT_EQ(m.msg, WM_QUIT);
  EXPECT_EQ(dispatched, 3);  // WM_USER, WM_CLOSE, WM_USER + 1; the quit comes before any paint
  // Three messages were dispatched but two are logged, since WM_USER + 1 is not among the watched
  // kinds.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].msg, WM_CLOSE);
}

TEST_F(MessagesTest, SysCommandCloseBecomesClose) {
  HWND w = Frame();
  Watch({WM_CLOSE});
  WinSendMsg(w, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  // The test does not depend on whether WM_CLOSE is sent or posted: draining first brings a posted
  // one into the log as well.
  Drain();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].hwnd, w);
}

TEST_F(MessagesTest, TimersFireAfterPostedMessagesAndStop) {
  HWND w = Frame();
  Drain();
  Watch({WM_TIMER, WM_USER});
  // A timeout of 0 makes the timer due at once, so the test needs no waiting. The id 7 is the
  // result here and mp1 of WM_TIMER below.
  ASSERT_EQ(WinStartTimer(hab, w, 7, 0), 7u);
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  QMSG m;
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  WinDispatchMsg(hab, &m);
  ASSERT_TRUE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  WinDispatchMsg(hab, &m);
  const ExpectedMessage userThenTimer[] = {{w, WM_USER, kExact, 0, 0}, {w, WM_TIMER, kExact, 7, 0}};
  ExpectSequence(Log(), userThenTimer, "posted message, then timer");
  // Stopping also leaves no WM_TIMER behind for the next peek. The second stop returns FALSE
  // because the timer no longer exists.
  EXPECT_TRUE(WinStopTimer(hab, w, 7));
  EXPECT_FALSE(WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE));
  EXPECT_FALSE(WinStopTimer(hab, w, 7));
}

TEST_F(MessagesTest, SendToAWindowOfAnotherThreadRunsOnThatThread) {
  std::atomic<HWND> remote{0};
  std::atomic<bool> done{false};
  // Static, because the lambda below has to convert to a plain window procedure pointer and so
  // cannot capture anything.
  static std::atomic<ULONG> handlerThread{0};
  auto proc = [](HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
    if (msg == WM_USER) {
      ULONG tid = 0;
      WinQueryWindowProcess(h, nullptr, &tid);
      PTIB tib;
      DosGetInfoBlocks(&tib, nullptr);
      handlerThread = tib->tib_ordinal;
      return MRFROMLONG(LONGFROMMP(mp1) * 2);
    }
    return WinDefWindowProc(h, msg, mp1, mp2);
  };
  ASSERT_TRUE(WinRegisterClass(hab, "Remote", proc, 0, 0));
  // A window belongs to the thread that creates it, so the worker makes its own anchor block and
  // queue and must run a message loop to answer sends. Storing the handle in remote releases the
  // waiting test thread.
  std::thread worker([&] {
    HAB threadHab = WinInitialize(0);
    HMQ threadHmq = WinCreateMsgQueue(threadHab, 0);
    remote = WinCreateWindow(HWND_OBJECT, "Remote", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                             nullptr);
    QMSG m;
    while (WinGetMsg(threadHab, &m, 0, 0, 0)) WinDispatchMsg(threadHab, &m);
    WinDestroyMsgQueue(threadHmq);
    WinTerminate(threadHab);
    done = true;
  });
  while (!remote) std::this_thread::yield();
  // WinSendMsg waits for the other thread's answer: 21 goes over and 42 comes back. So
  // handlerThread is already written when it is read below.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(remote, WM_USER, MPFROMLONG(21), nullptr)), 42u);
  PTIB mine;
  DosGetInfoBlocks(&mine, nullptr);
  EXPECT_NE(handlerThread.load(), mine->tib_ordinal);
  ULONG tid = 0;
  WinQueryWindowProcess(remote, nullptr, &tid);
  EXPECT_EQ(handlerThread.load(), tid);
  // WM_QUIT ends the worker's loop, after which it takes down its queue. The join must come before
  // the end of the test, because the worker holds references to remote and done.
  WinPostMsg(remote, WM_QUIT, nullptr, nullptr);
  worker.join();
  EXPECT_TRUE(done);
}

// A subclass chain: each procedure tags the message and hands it on to the
// procedure it replaced.
PFNWP previousOf[3];
std::vector<int> order;
// Each N gives a function with its own address and its own slot in previousOf, as a plain
// procedure pointer has no room for state. The slot must hold a procedure before the first message
// arrives, since every message is passed through it.
template <int N>
MRESULT Tagger(HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) order.push_back(N);
  return previousOf[N](h, msg, mp1, mp2);
}

TEST_F(MessagesTest, SubclassChainsRunNewestFirstAndReturnThePrevious) {
  HWND w = Frame();
  PFNWP original = reinterpret_cast<PFNWP>(WinQueryWindowPtr(w, QWP_PFNWP));
  EXPECT_EQ(original, LoggingProc);
  previousOf[0] = WinSubclassWindow(w, Tagger<0>);
  previousOf[1] = WinSubclassWindow(w, Tagger<1>);
  previousOf[2] = WinSubclassWindow(w, Tagger<2>);
  EXPECT_EQ(previousOf[0], LoggingProc);
  EXPECT_EQ(previousOf[1], Tagger<0>);
  EXPECT_EQ(previousOf[2], Tagger<1>);
  Watch({WM_USER});
  order.clear();
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  // The newest procedure, 2, runs first and calls 1, which calls 0, which calls LoggingProc.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Log().size(), 1u);  // the class procedure last
  // Putting the previous procedure back unhooks the newest.
  EXPECT_EQ(WinSubclassWindow(w, previousOf[2]), Tagger<2>);
  order.clear();
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  // A null procedure and a handle that names no window both give a null result.
  EXPECT_EQ(WinSubclassWindow(w, nullptr), nullptr);
  EXPECT_EQ(WinSubclassWindow(0x777, Tagger<0>), nullptr);
}

// Sends to one window in a row reach whichever procedure is in force at
// each send, however it was put in, and nothing once the window is gone.
TEST_F(MessagesTest, EachSendReachesTheProcedureInForceThen) {
  HWND w = Frame();
  // Both slots point straight at LoggingProc, so Tagger<1> does not go on to Tagger<0> and each
  // send adds at most one number. The first and fourth sends meet LoggingProc alone and add none,
  // which leaves 0 and 1.
  previousOf[0] = LoggingProc;
  previousOf[1] = LoggingProc;
  order.clear();
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  WinSubclassWindow(w, Tagger<0>);
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  WinSetWindowPtr(w, QWP_PFNWP, reinterpret_cast<PVOID>(Tagger<1>));
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  WinSubclassWindow(w, LoggingProc);
  WinSendMsg(w, WM_USER, nullptr, nullptr);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  ASSERT_TRUE(WinDestroyWindow(w));
  order.clear();
  // A send to the destroyed window returns null and sets an error. ERRORIDERROR takes the error
  // code out of the value, leaving the severity aside.
  EXPECT_EQ(WinSendMsg(w, WM_USER, nullptr, nullptr), nullptr);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

TEST_F(MessagesTest, DestroyIsTheLastMessageAWindowSees) {
  HWND w = Frame();
  Watch({WM_DESTROY, WM_USER});
  // This message is still queued when its window is destroyed. Neither it nor the later send may
  // reach the log.
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  WinDestroyWindow(w);
  EXPECT_EQ(WinSendMsg(w, WM_USER, nullptr, nullptr), nullptr);
  Drain();
  const ExpectedMessage destroyOnly[] = {{w, WM_DESTROY, kSent, 0, 0}};
  ExpectSequence(Log(), destroyOnly, "destroy, then nothing");
}

}  // namespace
