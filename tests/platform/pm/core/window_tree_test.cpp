// The window tree: relations, enumeration in z-order, z-order changes
// through WinSetWindowPos, positions and the messages a move or resize sends.
#include "support/pm_fixture.h"

namespace {

using TreeTest = PmTest;

// Tests here build small families of windows with Frame and Child, change them through the window
// calls, and check both the resulting tree and the messages logged on the way. A new child goes on
// top of its siblings, so children made as a, b, c enumerate as c, b, a; Children collects that
// order, top first, and the z-order tests compare against it. The message tests call Watch after
// the set-up and clear the log between steps, so each expected sequence covers one step only.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  HENUM e = WinBeginEnumWindows(parent);
  while (HWND h = WinGetNextWindow(e)) out.push_back(h);
  WinEndEnumWindows(e);
  return out;
}

TEST_F(TreeTest, RelationsOfAFamily) {
  HWND frame = Frame();
  HWND a = Child(frame, 1), b = Child(frame, 2), c = Child(frame, 3);
  EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinQueryWindow(a, QW_PARENT), frame);
  EXPECT_EQ(WinQueryWindow(a, QW_OWNER), frame);
  EXPECT_EQ(WinQueryWindow(frame, QW_OWNER), 0u);
  EXPECT_EQ(WinQueryWindow(frame, QW_TOP), c);  // the newest is on top
  EXPECT_EQ(WinQueryWindow(frame, QW_BOTTOM), a);
  // QW_NEXT goes down the z-order and QW_PREV goes up. From c, the top one, the next is b; a is at
  // the bottom and has no next.
  EXPECT_EQ(WinQueryWindow(c, QW_NEXT), b);
  EXPECT_EQ(WinQueryWindow(b, QW_PREV), c);
  EXPECT_EQ(WinQueryWindow(a, QW_NEXT), 0u);
  EXPECT_EQ(WinWindowFromID(frame, 2), b);
  EXPECT_EQ(WinWindowFromID(frame, 9), 0u);
  EXPECT_TRUE(WinIsChild(a, frame));
  EXPECT_FALSE(WinIsChild(frame, a));
}

// A child found by its id is found again after each change of the tree: the
// answer of the moment before (remembered or not) must never come back.
TEST_F(TreeTest, ChildByIdFollowsEveryChange) {
  HWND frame = Frame(), other = Frame();
  HWND a = Child(frame, 1);
  HWND b = Child(frame, 2);
  // One hit and one miss are asked for first, so that both kinds of answer could be remembered.
  // The new id 7 then has to overturn the miss.
  EXPECT_EQ(WinWindowFromID(frame, 1), a);
  EXPECT_EQ(WinWindowFromID(frame, 7), 0u);
  ASSERT_TRUE(WinSetWindowUShort(b, QWS_ID, 7));  // a new id
  EXPECT_EQ(WinWindowFromID(frame, 7), b);
  EXPECT_EQ(WinWindowFromID(frame, 2), 0u);
  HWND top = Child(frame, 1);  // the same id, above the first
  // When two siblings share an id, the upper one is found. Raising a, and later destroying it,
  // therefore changes the answer without any id being changed.
  EXPECT_EQ(WinWindowFromID(frame, 1), top);
  ASSERT_TRUE(WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
  EXPECT_EQ(WinWindowFromID(frame, 1), a);
  ASSERT_TRUE(WinDestroyWindow(a));
  EXPECT_EQ(WinWindowFromID(frame, 1), top);
  ASSERT_TRUE(WinSetParent(top, other, FALSE));
  EXPECT_EQ(WinWindowFromID(frame, 1), 0u);
  EXPECT_EQ(WinWindowFromID(other, 1), top);
  // Takes top along as a child of other. The lookup under the dead parent must then fail with an
  // error instead of answering with the old child.
  ASSERT_TRUE(WinDestroyWindow(other));
  EXPECT_EQ(WinWindowFromID(other, 1), 0u);
  EXPECT_EQ(WinGetLastError(hab) & 0xFFFF, PMERR_INVALID_HWND);
}

struct ZOrderCase {
  const char* name;
  int moved;        // index into {a, b, c}
  int behind;       // index, or -1 for HWND_TOP, -2 for HWND_BOTTOM
  // The same indexes as moved, so {0, 2, 1} reads a, c, b from the top down.
  std::vector<int> expected;  // top first
};

class ZOrderTest : public PmTest, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(ZOrderTest, EnumerationFollowsTheZOrder) {
  HWND frame = Frame();
  HWND w[3] = {Child(frame, 1), Child(frame, 2), Child(frame, 3)};  // c, b, a from the top
  const ZOrderCase& c = GetParam();
  // Negative values stand for the two special places, since the real handles do not exist yet when
  // the cases are written down.
  HWND behind = c.behind == -1 ? HWND_TOP : c.behind == -2 ? HWND_BOTTOM : w[c.behind];
  // Only SWP_ZORDER is set, so the zeros for position and size are ignored.
  ASSERT_TRUE(WinSetWindowPos(w[c.moved], behind, 0, 0, 0, 0, SWP_ZORDER));
  std::vector<HWND> expected;
  for (int i : c.expected) expected.push_back(w[i]);
  EXPECT_EQ(Children(frame), expected);
  // The position record names the window above as the one it is behind.
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(expected[1], &swp));
  EXPECT_EQ(swp.hwndInsertBehind, expected[0]);
  ASSERT_TRUE(WinQueryWindowPos(expected[0], &swp));
  EXPECT_EQ(swp.hwndInsertBehind, HWND_TOP);
}

// Each case starts from {2, 1, 0}, that is c, b, a. TopBehindMiddle takes c out and puts it back
// directly under b, which gives {1, 2, 0}; BehindItself must change nothing. The name becomes part
// of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZOrderTest,
    ::testing::Values(ZOrderCase{"BottomToTop", 0, -1, {0, 2, 1}},
                      ZOrderCase{"TopToBottom", 2, -2, {1, 0, 2}},
                      ZOrderCase{"TopBehindMiddle", 2, 1, {1, 2, 0}},
                      ZOrderCase{"BottomBehindTop", 0, 2, {2, 0, 1}},
                      ZOrderCase{"BehindItself", 1, 1, {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeTest, EnumerationSkipsWindowsDestroyedMeanwhile) {
  HWND frame = Frame();
  HWND a = Child(frame, 1), b = Child(frame, 2);
  // The set of windows is fixed here: the later child is not delivered, and a, destroyed before
  // its turn, is passed over, so the enumeration ends after b.
  HENUM e = WinBeginEnumWindows(frame);
  EXPECT_EQ(WinGetNextWindow(e), b);
  HWND late = Child(frame, 3);  // not part of this enumeration
  WinDestroyWindow(a);
  EXPECT_EQ(WinGetNextWindow(e), 0u);
  EXPECT_TRUE(WinEndEnumWindows(e));
  // The first end released the enumeration, so its handle is no longer valid.
  EXPECT_FALSE(WinEndEnumWindows(e));
  EXPECT_EQ(Children(frame), (std::vector<HWND>{late, b}));
}

TEST_F(TreeTest, ReparentingAndOwnership) {
  HWND f1 = Frame(), f2 = Frame();
  HWND a = Child(f1, 1);
  ASSERT_TRUE(WinSetParent(a, f2, TRUE));
  EXPECT_EQ(WinQueryWindow(a, QW_PARENT), f2);
  EXPECT_EQ(WinWindowFromID(f1, 1), 0u);
  EXPECT_EQ(WinWindowFromID(f2, 1), a);
  // f2 is a's parent by now; accepting this would close the tree into a loop.
  EXPECT_FALSE(WinSetParent(f2, a, TRUE));  // never under one's own child
  ASSERT_TRUE(WinSetOwner(a, f1));
  EXPECT_EQ(WinQueryWindow(a, QW_OWNER), f1);
  // HWND_DESKTOP as the owner means no owner, and the query answers 0.
  ASSERT_TRUE(WinSetOwner(a, HWND_DESKTOP));
  EXPECT_EQ(WinQueryWindow(a, QW_OWNER), 0u);
}

TEST_F(TreeTest, SetWindowPosAdjustsThenSizesAndMoves) {
  HWND frame = Frame();
  HWND w = Child(frame, 1, 1, 1, 10, 2);
  Watch({WM_ADJUSTWINDOWPOS, WM_SIZE, WM_MOVE, WM_SHOW});
  // SWP_NOADJUST, as the framework's MoveTo and Resize pass it.
  ASSERT_TRUE(WinSetWindowPos(w, 0, 5, 6, 20, 4, SWP_SIZE | SWP_MOVE | SWP_NOADJUST));
  // Old size first, new size second. Nothing else is expected: SWP_NOADJUST keeps
  // WM_ADJUSTWINDOWPOS away, and the move goes unannounced.
  const ExpectedMessage sized[] = {{w, WM_SIZE, kExact, MAKEULONG(10, 2), MAKEULONG(20, 4)}};
  ExpectSequence(Log(), sized, "move and size without adjusting");
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(w, &swp));
  EXPECT_EQ(swp.x, 5);
  EXPECT_EQ(swp.y, 6);
  EXPECT_EQ(swp.cx, 20);
  EXPECT_EQ(swp.cy, 4);
  EXPECT_EQ(swp.hwnd, w);
  Log().clear();
  // Without SWP_SIZE the two zeros do not shrink the window, so no WM_SIZE may follow.
  ASSERT_TRUE(WinSetWindowPos(w, 0, 7, 6, 0, 0, SWP_MOVE));
  // No WM_MOVE: the class has no CS_MOVENOTIFY.
  const ExpectedMessage moved[] = {{0, WM_ADJUSTWINDOWPOS, kIgnoreParams}};
  ExpectSequence(Log(), moved, "move");
  Log().clear();
  ASSERT_TRUE(WinShowWindow(w, FALSE));
  EXPECT_FALSE(WinIsWindowVisible(w));
  ASSERT_TRUE(WinShowWindow(w, TRUE));
  const ExpectedMessage shows[] = {{w, WM_SHOW, kExact, FALSE, 0}, {w, WM_SHOW, kExact, TRUE, 0}};
  ExpectSequence(Log(), shows, "hide, then show");
}

// mp1 points to the proposed position, and the width is cut in place, so the caller goes on with
// the changed value. Only widths above 8 are touched.
MRESULT ClampWidth(HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ADJUSTWINDOWPOS) {
    auto* swp = static_cast<PSWP>(mp1);
    if (swp->cx > 8) swp->cx = 8;
  }
  return LoggingProc(h, msg, mp1, mp2);
}

TEST_F(TreeTest, AdjustWindowPosCanChangeTheOutcome) {
  ASSERT_TRUE(WinRegisterClass(hab, "Clamp", ClampWidth, CS_MOVENOTIFY, 0));
  HWND frame = Frame();
  HWND w = WinCreateWindow(frame, "Clamp", "", WS_VISIBLE, 0, 0, 4, 1, frame, HWND_TOP, 1,
                           nullptr, nullptr);
  Watch({WM_SIZE, WM_MOVE});
  // Asks for a width of 30. The procedure cuts it to 8, and WM_SIZE must report 8 as the new
  // width, not the 30 asked for.
  ASSERT_TRUE(WinSetWindowPos(w, 0, 2, 0, 30, 1, SWP_SIZE | SWP_MOVE));
  RECTL r;
  WinQueryWindowRect(w, &r);
  // The rectangle is in the window's own coordinates and starts at 0, so its right edge equals the
  // width.
  EXPECT_EQ(r.xRight, 8);
  const ExpectedMessage clamped[] = {{w, WM_SIZE, kExact, MAKEULONG(4, 1), MAKEULONG(8, 1)},
                                     {w, WM_MOVE, kExact}};
  ExpectSequence(Log(), clamped, "size as adjusted, then move");
}

TEST_F(TreeTest, VisibilityFollowsTheAncestorsAndEnableSendsEnable) {
  HWND frame = Frame();
  HWND w = Child(frame, 1);
  WinShowWindow(frame, FALSE);
  EXPECT_FALSE(WinIsWindowVisible(w));
  // Hiding the parent leaves the child's own WS_VISIBLE bit set. Visibility is worked out from the
  // window and its ancestors together.
  EXPECT_TRUE(WinQueryWindowULong(w, QWL_STYLE) & WS_VISIBLE);
  WinShowWindow(frame, TRUE);
  Watch({WM_ENABLE});
  WinEnableWindow(w, FALSE);
  WinEnableWindow(w, FALSE);  // no change, no message
  EXPECT_FALSE(WinIsWindowEnabled(w));
  WinEnableWindow(w, TRUE);
  const ExpectedMessage enables[] = {{w, WM_ENABLE, kExact, FALSE, 0}, {w, WM_ENABLE, kExact, TRUE, 0}};
  ExpectSequence(Log(), enables, "disable, then enable");
  // Updates off hides the window until they are on again.
  WinEnableWindowUpdate(w, FALSE);
  EXPECT_FALSE(WinIsWindowVisible(w));
  WinEnableWindowUpdate(w, TRUE);
  EXPECT_TRUE(WinIsWindowVisible(w));
}

TEST_F(TreeTest, PointsMapBetweenWindowsAndWindowsAreFoundByPoint) {
  HWND frame = Frame(10, 5, 40, 20);
  HWND a = Child(frame, 1, 2, 3, 10, 4);
  HWND a1 = Child(a, 2, 1, 1, 2, 2);
  POINTL p{0, 0};
  WinMapWindowPoints(a1, HWND_DESKTOP, &p, 1);
  // The offsets add up along the parents: 10 + 2 + 1 = 13 across and 5 + 3 + 1 = 9 up. Mapping
  // back into a takes off 12 and 8, which leaves (1, 1).
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 9);
  WinMapWindowPoints(HWND_DESKTOP, a, &p, 1);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 1);
  // In the frame's coordinates. The point lies at (2, 2) in a and at (1, 1) in a1, so it hits
  // both; the last argument decides whether the search goes below the direct children.
  POINTL q{4, 5};
  EXPECT_EQ(WinWindowFromPoint(frame, &q, TRUE), a1);
  EXPECT_EQ(WinWindowFromPoint(frame, &q, FALSE), a);
  // Inside the 40 by 20 frame but beyond a, which ends at 12 across and 7 up, so the frame itself
  // is the answer.
  POINTL outside{30, 15};
  EXPECT_EQ(WinWindowFromPoint(frame, &outside, TRUE), frame);
}

}  // namespace
