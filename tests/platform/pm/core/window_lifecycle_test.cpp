// Creation and destruction: the messages a window sees, their order and
// parameters, failure of creation, and what becomes of the handles.
#include <set>
#include <string>

#include "support/pm_fixture.h"

namespace {

// Each test creates windows on the fixture's queue, restricts the log with Watch, performs one
// lifecycle step and compares what the window procedures received. Procedures built on LoggingProc
// feed that log. RecordCreate also copies the creation data into file-level variables, which the
// test reads once WinCreateWindow has returned. Other tests look at handles alone: whether they
// are refused, die with their parent, owner or queue, or come back too soon. Watch must follow the
// set-up, or the messages of the set-up would be logged too.
CREATESTRUCT seenCreate;
PVOID seenCtlData;
HWND seenSelf;
LONG createdText;

// The structure is copied during the message because the test looks at it only after creation is
// over. The copy is shallow: pszText and pszClass are still the sender's pointers.
MRESULT RecordCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    seenSelf = hwnd;
    seenCtlData = mp1;
    seenCreate = *static_cast<PCREATESTRUCT>(mp2);
    createdText = WinQueryWindowTextLength(hwnd);
  }
  return LoggingProc(hwnd, msg, mp1, mp2);
}

// Returns before LoggingProc, so the refused WM_CREATE is itself missing from the log. That is why
// the test expects an empty sequence rather than a lone WM_CREATE.
MRESULT RefuseCreate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return MRFROMLONG(TRUE);
  return LoggingProc(hwnd, msg, mp1, mp2);
}

using LifecycleTest = PmTest;

TEST_F(LifecycleTest, CreateSendsCreateWithItsParametersThenSize) {
  ASSERT_TRUE(WinRegisterClass(hab, "Recorder", RecordCreate, 0, 0));
  HWND frame = Frame();
  // WM_MOVE and WM_SHOW are watched although none is expected, so that a stray one during creation
  // would appear in the log and fail the comparison.
  Watch({WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOW});
  int data = 42;
  HWND w = WinCreateWindow(frame, "Recorder", "hello", WS_VISIBLE | 0x5, 3, 4, 30, 6, frame,
                           HWND_TOP, 77, &data, nullptr);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(seenSelf, w);
  EXPECT_EQ(seenCtlData, &data);
  EXPECT_EQ(seenCreate.pCtlData, &data);
  EXPECT_EQ(seenCreate.id, 77u);
  EXPECT_EQ(seenCreate.hwndParent, frame);
  EXPECT_EQ(seenCreate.hwndOwner, frame);
  EXPECT_EQ(seenCreate.x, 3);
  EXPECT_EQ(seenCreate.y, 4);
  EXPECT_EQ(seenCreate.cx, 30);
  EXPECT_EQ(seenCreate.cy, 6);
  EXPECT_EQ(seenCreate.flStyle, WS_VISIBLE | 0x5);
  EXPECT_STREQ(seenCreate.pszText, "hello");
  EXPECT_STREQ(seenCreate.pszClass, "Recorder");
  EXPECT_EQ(createdText, 5);  // the text is there during WM_CREATE
  // WM_SIZE carries the old size in the first parameter, 0 for a new window, and the new one in
  // the second: width 30 in the low half, height 6 in the high half.
  const ExpectedMessage created[] = {
      {w, WM_CREATE, kIgnoreParams},  // the parameters are checked above
      {w, WM_SIZE, kExact, 0, MAKEULONG(30, 6)},
  };
  ExpectSequence(Log(), created, "create");
}

TEST_F(LifecycleTest, CreationFailsWhenCreateAnswersTrue) {
  ASSERT_TRUE(WinRegisterClass(hab, "Refuser", RefuseCreate, 0, 0));
  HWND frame = Frame();
  Watch({WM_CREATE, WM_DESTROY});
  HWND w = WinCreateWindow(frame, "Refuser", "", WS_VISIBLE, 0, 0, 5, 5, frame, HWND_TOP, 9,
                           nullptr, nullptr);
  EXPECT_EQ(w, 0u);
  // A refused window must also leave the tree: it is found neither by its id nor as the frame's
  // top child.
  EXPECT_EQ(WinWindowFromID(frame, 9), 0u);
  EXPECT_EQ(WinQueryWindow(frame, QW_TOP), 0u);
  ExpectSequence(Log(), {}, "after a refused create");  // the refusing procedure sees nothing more
}

TEST_F(LifecycleTest, CreationFailuresAreReported) {
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1,
                            nullptr, nullptr),
            0u);
  // ERRORIDERROR drops the severity from the error id and leaves the bare code to compare.
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_CLASS);
  EXPECT_EQ(WinCreateWindow(0x12345, "Logged", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, nullptr,
                            nullptr),
            0u);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

// Does nothing of its own; it only needs an address different from LoggingProc's, so that the
// class query shows which registration is in force.
MRESULT OtherProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(LifecycleTest, ANumberedClassAnswersToItsPointerAndToItsStringAlone) {
  // Numbers inside and beyond the ones the table keeps at hand.
  for (USHORT n : {40, 63, 64, 300}) {
    const std::string name = "#" + std::to_string(n);
    SCOPED_TRACE(name);
    CLASSINFO info{};
    // Registered by number and looked up by string, then the other way round. The second
    // registration replaces the first, which shows in the procedure and in the window bytes going
    // from 4 to 8.
    ASSERT_TRUE(WinRegisterClass(hab, PredefinedClassName(n), LoggingProc, 0, 4));
    ASSERT_TRUE(WinQueryClassInfo(hab, name.c_str(), &info));
    EXPECT_EQ(info.pfnWindowProc, LoggingProc);
    ASSERT_TRUE(WinRegisterClass(hab, name.c_str(), OtherProc, 0, 8));
    ASSERT_TRUE(WinQueryClassInfo(hab, PredefinedClassName(n), &info));
    EXPECT_EQ(info.pfnWindowProc, OtherProc);
    EXPECT_EQ(info.cbWindowData, 8u);
    HWND w = WinCreateWindow(Frame(), PredefinedClassName(n), "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1,
                             nullptr, nullptr);
    ASSERT_NE(w, 0u);
    char got[16];
    WinQueryClassName(w, sizeof got, got);
    EXPECT_EQ(got, name);
    // Near misses of the string form: for 40 these are "#040", "#40 ", "#40x" and "#". A lookup
    // that merely parsed the digits would wrongly accept some of them.
    for (const std::string& other : {"#0" + name.substr(1), name + " ", name + "x", std::string("#")}) {
      EXPECT_FALSE(WinQueryClassInfo(hab, other.c_str(), &info)) << other;
    }
  }
}

TEST_F(LifecycleTest, DestroyGoesToTheWindowThenDownTheTreeThenToOwnedWindows) {
  HWND frame = Frame();
  HWND a = Child(frame, 1);
  HWND b = Child(frame, 2);  // created later: above a
  HWND a1 = Child(a, 11);
  HWND owned = Frame(0, 0, 5, 5, frame);
  HWND unrelated = Frame();
  Watch({WM_DESTROY});
  ASSERT_TRUE(WinDestroyWindow(frame));
  // Expected order: a window before its children, siblings from the top down, and a child's own
  // subtree after the child. Owned windows come last, even though the owned frame is no child of
  // the destroyed one.
  const ExpectedMessage destroyed[] = {
      {frame, WM_DESTROY, kExact}, {b, WM_DESTROY, kExact},     {a, WM_DESTROY, kExact},
      {a1, WM_DESTROY, kExact},    {owned, WM_DESTROY, kExact},
  };
  ExpectSequence(Log(), destroyed, "destroy");
  for (HWND h : {frame, a, b, a1, owned}) EXPECT_FALSE(WinIsWindow(hab, h)) << h;
  EXPECT_TRUE(WinIsWindow(hab, unrelated));
  EXPECT_FALSE(WinDestroyWindow(frame));  // gone already
}

// Logs first and destroys the children afterwards, so the parent's WM_DESTROY stands in the log
// before theirs. The nested WinDestroyWindow calls run while the outer one is still working on the
// same tree.
MRESULT DestroyChildrenOnDestroy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MRESULT r = LoggingProc(hwnd, msg, mp1, mp2);
  if (msg == WM_DESTROY) {
    // A parent that tidies up its children itself must not upset the walk.
    HENUM e = WinBeginEnumWindows(hwnd);
    while (HWND c = WinGetNextWindow(e)) WinDestroyWindow(c);
    WinEndEnumWindows(e);
  }
  return r;
}

TEST_F(LifecycleTest, DestroyingChildrenDuringDestroyIsSafe) {
  ASSERT_TRUE(WinRegisterClass(hab, "Tidy", DestroyChildrenOnDestroy, 0, 0));
  HWND top = WinCreateWindow(HWND_DESKTOP, "Tidy", "", 0, 0, 0, 10, 10, 0, HWND_TOP, 1,
                             nullptr, nullptr);
  HWND c1 = Child(top, 1), c2 = Child(top, 2);
  Watch({WM_DESTROY});
  ASSERT_TRUE(WinDestroyWindow(top));
  // ASSERT, because the lines below index the log. A count of 3 rules out a second WM_DESTROY for
  // a child that both the procedure and the outer walk come across.
  ASSERT_EQ(Log().size(), 3u);  // the window, then each child exactly once
  EXPECT_EQ(Log()[0].hwnd, top);
  // A set, since the test leaves the order of the two children open.
  std::set<HWND> seen{Log()[1].hwnd, Log()[2].hwnd};
  EXPECT_EQ(seen, (std::set<HWND>{c1, c2}));
  EXPECT_FALSE(WinIsWindow(hab, top));
}

TEST_F(LifecycleTest, HandlesAreNeverSpecialAndNotReusedSoon) {
  std::set<HWND> seen;
  for (int i = 0; i < 300; ++i) {
    HWND h = Frame();
    ASSERT_NE(h, 0u);
    EXPECT_NE(h, HWND_DESKTOP);
    EXPECT_NE(h, HWND_TOP);
    // Each window is destroyed before the next is created, so its place is free for reuse at once.
    // insert().second turns false as soon as a handle value repeats.
    EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " came back";
    WinDestroyWindow(h);
  }
}

// The top four bits of the other kinds of handle say their kind; a window's
// are 0 however often its slot has been used, so no window handle ever
// names a presentation space or an accelerator table.
TEST_F(LifecycleTest, WindowHandlesKeepTheKindBitsClearAsGenerationsGoRound) {
  // 19500 rounds of create and destroy, far more than the reuse test above, so that the part of
  // the handle that changes with reuse runs through its range. ASSERT stops at the first bad
  // handle instead of reporting thousands.
  for (int i = 0; i < 65 * 300; ++i) {
    HWND h = Frame();
    ASSERT_NE(h, 0u);
    ASSERT_EQ(h >> 28, 0u) << "window handle " << std::hex << h << " after " << std::dec << i;
    WinDestroyWindow(h);
  }
}

TEST_F(LifecycleTest, MessagesPostedToADeadWindowAreDropped) {
  HWND w = Frame();
  HWND other = Frame();
  Watch({WM_USER});
  WinPostMsg(w, WM_USER, MPFROMLONG(1), nullptr);
  WinPostMsg(other, WM_USER, MPFROMLONG(2), nullptr);
  // Both posts are still waiting when w dies. Only then is the queue drained, so the post with 1
  // must vanish while the one with 2 arrives.
  WinDestroyWindow(w);
  Drain();
  const ExpectedMessage survivor[] = {{other, WM_USER, kPosted, 2, 0}};
  ExpectSequence(Log(), survivor, "posts after a destroy");
}

TEST_F(LifecycleTest, DestroyingTheQueueDestroysTheThreadsWindows) {
  HWND w = Frame();
  Watch({WM_DESTROY});
  ASSERT_TRUE(WinDestroyMsgQueue(hmq));
  EXPECT_FALSE(WinIsWindow(hab, w));
  EXPECT_EQ(Log().size(), 1u);
  // Puts a live queue back into the fixture's hmq, which named the destroyed one until here.
  hmq = WinCreateMsgQueue(hab, 0);
  EXPECT_NE(hmq, 0u);
}

TEST_F(LifecycleTest, WindowProcessNamesThisProcess) {
  HWND w = Frame();
  ULONG pid = 0, tid = 0;
  ASSERT_TRUE(WinQueryWindowProcess(w, &pid, &tid));
  EXPECT_EQ(pid, static_cast<ULONG>(getpid()));
  EXPECT_EQ(tid, 1u);  // the main thread
}

}  // namespace
