// The checker of message sequences, and the whole sequences of sent
// messages around creating, showing and moving a window (focus changes:
// focus_test.cpp).
#include <gtest/gtest-spi.h>

#include "support/pm_fixture.h"

namespace {

// The checker itself: what matches, and what a mismatch report says.
TEST(ExpectSequenceTest, MatchesStepByStep) {
  const HWND w = 0x10001, v = 0x10002;
  const std::vector<RecordedMessage> got = {
      {w, WM_CREATE, 7, 8},
      {w, WM_SIZE, 0, MAKEULONG(3, 4)},
      {v, WM_USER, 1, 2, true},
  };
  const ExpectedMessage exact[] = {
      {w, WM_CREATE, kExact, 7, 8}, {w, WM_SIZE, kExact, 0, MAKEULONG(3, 4)}, {v, WM_USER, kPosted, 1, 2}};
  EXPECT_TRUE(ExpectSequence(got, exact, "exact"));
  const ExpectedMessage loose[] = {
      {w, WM_CREATE, kIgnoreParams}, {w, WM_SHOW, kOptional}, {0, WM_SIZE, kIgnoreMp2},
      {v, WM_USER, kIgnoreMp1, 0, 2}, {v, WM_DESTROY, kOptional}};
  EXPECT_TRUE(ExpectSequence(got, loose, "loose"));
}

struct MismatchCase {
  const char* name;
  std::vector<ExpectedMessage> table;
  const char* report;  // a piece of the failure message
};

class ExpectSequenceMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(ExpectSequenceMismatchTest, NamesTheTableAndTheFirstMismatch) {
  const HWND w = 0x10001;
  static const std::vector<RecordedMessage> got = {{w, WM_CREATE, 0, 0}, {w, WM_SIZE, 0, 5}};
  const MismatchCase& c = GetParam();
  EXPECT_NONFATAL_FAILURE(ExpectSequence(got, GetParam().table, "the table"), c.report);
  EXPECT_NONFATAL_FAILURE(ExpectSequence(got, GetParam().table, "the table"), "sequence \"the table\"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectSequenceMismatchTest,
    ::testing::Values(
        MismatchCase{"OtherParameter", {{0x10001, WM_CREATE, kExact}, {0x10001, WM_SIZE, kExact, 0, 6}},
                     "step 1 (message 1)\n  expected 0x10001 WM_SIZE(0x0, 0x6)\n  got      0x10001 WM_SIZE(0x0, 0x5)"},
        MismatchCase{"OtherWindow", {{0x10002, WM_CREATE, kIgnoreParams}}, "step 0 (message 0)"},
        MismatchCase{"MissingStep",
                     {{0, WM_CREATE, kExact}, {0, WM_SIZE, kIgnoreParams}, {0, WM_SHOW, kExact}},
                     "expected any window WM_SHOW(0x0, 0x0)\n  got      nothing more"},
        MismatchCase{"LeftOver", {{0, WM_CREATE, kExact}}, "message 1 is more than the table has"},
        MismatchCase{"SentIsNotPosted", {{0, WM_CREATE, kPosted}, {0, WM_SIZE, kIgnoreParams}},
                     "WM_CREATE(0x0, 0x0) posted"},
        MismatchCase{"UnknownMessageByNumber", {{0, WM_USER + 3, kExact}}, "WM_USER+3(0x0, 0x0)"}),
    [](const auto& info) { return std::string(info.param.name); });

using SequenceTest = PmTest;

// A window created visible hears of its creation and its size, nothing
// of adjusting or showing: it was never hidden.
TEST_F(SequenceTest, CreateThenShowThenMoveHidden) {
  HWND frame = Frame();
  recorder.All();
  HWND shown = Child(frame, 5, 1, 2, 10, 3);
  const ExpectedMessage createVisible[] = {
      {shown, WM_CREATE, kIgnoreMp2, 0},  // mp2 the creation structure
      {shown, WM_SIZE, kExact, 0, MAKEULONG(10, 3)},
  };
  ExpectSequence(Log(), createVisible, "create visible");

  Log().clear();
  HWND hidden = Child(frame, 6, 1, 2, 10, 3, 0);
  const ExpectedMessage createHidden[] = {
      {hidden, WM_CREATE, kIgnoreMp2, 0},
      {hidden, WM_SIZE, kExact, 0, MAKEULONG(10, 3)},
  };
  ExpectSequence(Log(), createHidden, "create hidden");

  Log().clear();
  WinShowWindow(hidden, TRUE);
  const ExpectedMessage show[] = {{hidden, WM_SHOW, kExact, TRUE, 0}};
  ExpectSequence(Log(), show, "show");

  Log().clear();
  WinSetWindowPos(hidden, HWND_TOP, 3, 4, 12, 5, SWP_MOVE | SWP_SIZE | SWP_HIDE);
  const ExpectedMessage moveHide[] = {
      {hidden, WM_ADJUSTWINDOWPOS, kIgnoreParams},  // mp1 the SWP it may change
      {hidden, WM_SIZE, kExact, MAKEULONG(10, 3), MAKEULONG(12, 5)},
      {hidden, WM_SHOW, kExact, FALSE, 0},  // no WM_MOVE: the class has no CS_MOVENOTIFY
  };
  ExpectSequence(Log(), moveHide, "move, size and hide");
}

}  // namespace
