// Input: keys become WM_CHAR for the focus window, accelerator tables turn
// them into commands before the program sees them (in any loop), F1 asks
// for help, and the pointer reaches the window under it.
#include "platform/pm/core/help_hook.h"
#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"
#include "text/code_page.h"

namespace {

// Injects keys, pointer actions and a close request below the API, and checks which window gets
// which message. The frame at (10, 5) holds a client, and that holds a field with the focus and a
// button. Tests inject first and then call Loop, which returns what the queue handed out. What
// windows pass on among themselves is read from the fixture's log instead, so a message climbing
// from owner to owner shows there and not in Loop's result.
class InputTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    frame = Frame(10, 5, 40, 20);
    client = Child(frame, FID_CLIENT, 0, 0, 40, 20);
    // The tests count on these places: the field starts at (2, 2) and the button at (2, 5) of the
    // frame, since the client sits at its origin.
    field = Child(client, 1, 2, 2, 10, 1);
    button = Child(client, 2, 2, 5, 10, 1);
    WinSetFocus(HWND_DESKTOP, field);
    Drain();
  }
  // Takes what the queue hands out, as a message loop would see it.
  std::vector<LoggedMessage> Loop() {
    std::vector<LoggedMessage> seen;
    QMSG m;
    // Peeking does not wait, so the loop ends once the queue is empty. Messages posted while an
    // earlier one is dispatched are still picked up.
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) {
      // Painting is left out of the result but still dispatched below: a window that has not
      // painted would go on yielding WM_PAINT and the loop would not end.
      if (m.msg != WM_PAINT) {
        seen.push_back({m.hwnd, m.msg, LONGFROMMP(m.mp1), LONGFROMMP(m.mp2)});
      }
      recorder.Dispatch(hab, m);
    }
    return seen;
  }
  HWND frame = 0, client = 0, field = 0, button = 0;
};

// The fields from flags to scan go in, mp1 and mp2 are what must come out. In mp1 the low word
// holds the flags, the next byte the repeat count and the top byte the scan code; mp2 has the
// character in its low word and the virtual key in its high word.
struct KeyCase {
  const char* name;
  USHORT flags;
  USHORT vk;
  UCHAR ch;
  UCHAR repeat;
  UCHAR scan;
  ULONG mp1;
  ULONG mp2;
};

class KeyTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, KeysBecomeCharMessagesForTheFocusWindow) {
  const KeyCase& k = GetParam();
  // The KC_CHAR, KC_VIRTUALKEY and KC_SCANCODE flags are not passed in but follow from which
  // values are nonzero. Enter goes in with flags 0 and comes out with all three, since it has
  // '\r', VK_NEWLINE and scan code 0x1C.
  pmcore::InjectKey(k.flags, k.vk, k.ch, k.repeat, k.scan);
  std::vector<LoggedMessage> expected = {{field, WM_CHAR, k.mp1, k.mp2}};
  EXPECT_EQ(Loop(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTest,
    ::testing::Values(
        KeyCase{"Letter", 0, 0, 'a', 1, 0, KC_CHAR | (1u << 16), 'a'},
        KeyCase{"ShiftedLetter", KC_SHIFT, 0, 'A', 1, 0, KC_CHAR | KC_SHIFT | (1u << 16), 'A'},
        KeyCase{"VirtualKey", 0, VK_TAB, 0, 1, 0, KC_VIRTUALKEY | (1u << 16), VK_TAB << 16},
        KeyCase{"Enter", 0, VK_NEWLINE, '\r', 1, 0x1C,
                KC_CHAR | KC_VIRTUALKEY | KC_SCANCODE | (1u << 16) | (0x1Cu << 24),
                (VK_NEWLINE << 16) | '\r'},
        KeyCase{"Release", KC_KEYUP | KC_PREVDOWN, VK_DOWN, 0, 1, 0,
                KC_KEYUP | KC_PREVDOWN | KC_VIRTUALKEY | (1u << 16), VK_DOWN << 16},
        KeyCase{"Repeated", 0, VK_RIGHT, 0, 3, 0, KC_VIRTUALKEY | (3u << 16), VK_RIGHT << 16}),
    [](const auto& info) { return std::string(info.param.name); });

class BellCountingDriver : public display::DisplayDriver {
 public:
  void Bell(uint32_t, uint32_t) override { ++bells; }
  int bells = 0;
};

// A typed character reaches WM_CHAR in the run's code page, or is refused
// with a beep when the code page cannot hold it.
class CodePageKeyTest : public InputTest {
 protected:
  display::DisplayDriver* driver() override { return &bellDriver; }
  void TearDown() override {
    // The code page outlives the test, so it is put back for whatever runs next.
    text::SetRunCodePage(text::CodePage::kCp850);
    InputTest::TearDown();
  }
  BellCountingDriver bellDriver;
};

TEST_F(CodePageKeyTest, TypedCharactersArriveInTheRunsCodePage) {
  // A row with delivered false expects no WM_CHAR at all, and its last fields but bells are not
  // looked at.
  struct Case {
    text::CodePage codePage;
    USHORT flags;
    USHORT vk;
    char32_t typed;
    bool delivered;
    ULONG character;  // CHARFROMMP
    USHORT low16;     // what a 16-bit reader sees
    int bells;
  };
  using text::CodePage;
  // The same é arrives as 0x82 under code page 850 but as its code point 0xE9 in a UTF-8 run, not
  // as UTF-8 bytes. A code point above 0xFFFF shows as 0xFFFD to a reader of the low word, while
  // CHARFROMMP gives it whole. 0xD800 is half a surrogate pair and no character, so even UTF-8
  // refuses it.
  const Case cases[] = {
      {CodePage::kCp850, 0, 0, U'a', true, 'a', 'a', 0},
      {CodePage::kCp850, 0, 0, U'é', true, 0x82, 0x82, 0},
      {CodePage::kCp850, 0, 0, U'€', false, 0, 0, 1},
      {CodePage::kCp850, KC_KEYUP | KC_PREVDOWN, 0, U'€', false, 0, 0, 0},  // its release: quiet
      {CodePage::kCp850, 0, VK_SPACE, U'\u2003', true, 0, 0, 1},           // the key goes on
      {CodePage::kUtf8, 0, 0, U'a', true, 'a', 'a', 0},
      {CodePage::kUtf8, 0, 0, U'é', true, 0xE9, 0xE9, 0},
      {CodePage::kUtf8, 0, 0, U'€', true, 0x20AC, 0x20AC, 0},
      {CodePage::kUtf8, 0, 0, U'\U0001F600', true, 0x1F600, 0xFFFD, 0},
      {CodePage::kUtf8, 0, 0, static_cast<char32_t>(0xD800), false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.typed));
    text::SetRunCodePage(c.codePage);
    bellDriver.bells = 0;
    pmcore::InjectKey(c.flags, c.vk, c.typed);
    QMSG m;
    std::vector<QMSG> chars;
    // The messages are taken but not dispatched, so no window procedure acts on them.
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) {
      if (m.msg == WM_CHAR) chars.push_back(m);
    }
    EXPECT_EQ(bellDriver.bells, c.bells);
    // Stops the test on a wrong count, as the lines below index the first element.
    ASSERT_EQ(chars.size(), c.delivered ? 1u : 0u);
    if (!c.delivered) continue;
    // A key whose character was refused but which has a virtual key still arrives, without KC_CHAR
    // and with character 0, as the VK_SPACE row shows.
    EXPECT_EQ((SHORT1FROMMP(chars[0].mp1) & KC_CHAR) != 0, c.character != 0);
    EXPECT_EQ(CHARFROMMP(chars[0].mp2), c.character);
    EXPECT_EQ(SHORT1FROMMP(chars[0].mp2), c.low16);
    EXPECT_EQ(SHORT2FROMMP(chars[0].mp2), c.vk);
  }
}

TEST_F(InputTest, WithoutFocusKeysGoToTheActiveWindowAndWithoutThatNowhere) {
  WinSetFocus(HWND_DESKTOP, 0);
  pmcore::InjectKey(0, 0, 'x');
  // The key is dropped outright: not even a message for window 0 is queued.
  EXPECT_TRUE(Loop().empty());
}

// The main window's table: letters twice with Ctrl, F3 as SC_CLOSE.
struct {
  // Must match the number of entries below. The struct lays out the table's header and then its
  // entries, as ACCELTABLE does, which is what the casts to PACCELTABLE rely on.
  USHORT cAccel = 3;
  USHORT codepage = 850;
  // Both cases are listed without AF_SHIFT. Ctrl+Shift+G still matches, as the letter's case
  // already carries the shift, whereas Shift+F3 does not match the virtual key entry.
  ACCEL entries[3] = {{AF_CHAR | AF_CONTROL, 'G', 1121},
                      {AF_CHAR | AF_CONTROL, 'g', 1121},
                      {AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F3, SC_CLOSE}};
} table;

struct AccelCase {
  const char* name;
  USHORT flags;
  USHORT vk;
  UCHAR ch;
  ULONG msg;  // 0: not translated
  ULONG cmd;
};

class AccelTest : public InputTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AccelTest, TheFramesTableTranslatesBeforeTheProgramSeesTheKey) {
  HACCEL haccel = WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(&table));
  ASSERT_NE(haccel, 0u);
  // The table is set on the frame while the key goes to the field, so it is found only by climbing
  // from the focus window.
  ASSERT_TRUE(WinSetAccelTable(hab, haccel, frame));
  EXPECT_EQ(WinQueryAccelTable(hab, frame), haccel);
  const AccelCase& c = GetParam();
  pmcore::InjectKey(c.flags, c.vk, c.ch);
  std::vector<LoggedMessage> seen = Loop();
  // SC_CLOSE goes on by default to WM_CLOSE and WM_QUIT; the first is the one.
  ASSERT_GE(seen.size(), 1u);
  if (c.msg) {
    // The command comes in mp1. In mp2 the low word tells that an accelerator was the source and
    // the high word, FALSE, that no pointer was used.
    EXPECT_EQ(seen[0], (LoggedMessage{frame, c.msg, c.cmd, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)}));
  } else {
    EXPECT_EQ(seen[0].msg, WM_CHAR);
    EXPECT_EQ(seen[0].hwnd, field);
  }
}

// 0x07 is what Ctrl+G gives as a control code ('G' is 0x47, less 0x40) and must find the same
// entry. The last four rows stay WM_CHAR: a missing or extra modifier spoils the match, and a
// release must not run the command a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccelTest,
    ::testing::Values(AccelCase{"CtrlLowerG", KC_CTRL, 0, 'g', WM_COMMAND, 1121},
                      AccelCase{"CtrlShiftG", KC_CTRL | KC_SHIFT, 0, 'G', WM_COMMAND, 1121},
                      AccelCase{"CtrlGAsControlCode", KC_CTRL, 0, 0x07, WM_COMMAND, 1121},
                      AccelCase{"F3", 0, VK_F3, 0, WM_SYSCOMMAND, SC_CLOSE},
                      AccelCase{"PlainG", 0, 0, 'g', 0, 0},
                      AccelCase{"AltG", KC_ALT, 0, 'g', 0, 0},
                      AccelCase{"ShiftF3", KC_SHIFT, VK_F3, 0, 0, 0},
                      AccelCase{"ReleaseOfF3", KC_KEYUP, VK_F3, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A control may claim keys before the tables see them.
MRESULT ClaimsKeys(HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // FALSE ends the search at this window, so the frame's table is never asked. Without it this
  // Ctrl+G would become command 1121.
  if (msg == WM_TRANSLATEACCEL) return MRFROMLONG(FALSE);
  return LoggingProc(h, msg, mp1, mp2);
}

TEST_F(InputTest, AControlThatAnswersTranslateAccelKeepsItsKeys) {
  HACCEL haccel = WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(&table));
  WinSetAccelTable(hab, haccel, frame);
  WinSubclassWindow(field, ClaimsKeys);
  pmcore::InjectKey(KC_CTRL, 0, 'g');
  std::vector<LoggedMessage> seen = Loop();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, WM_CHAR);
}

TEST_F(InputTest, TheQueueTableAppliesWhenNoWindowHasOne) {
  HACCEL haccel = WinCreateAccelTable(hab, reinterpret_cast<PACCELTABLE>(&table));
  // Window 0 stands for the queue. This table is the fallback once the field, the client and the
  // frame turn out to have none.
  ASSERT_TRUE(WinSetAccelTable(hab, haccel, 0));
  pmcore::InjectKey(0, VK_F3, 0);
  std::vector<LoggedMessage> seen = Loop();
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, WM_SYSCOMMAND);
  EXPECT_EQ(seen[0].hwnd, frame);  // the top-level window the key climbed to
  EXPECT_TRUE(WinDestroyAccelTable(haccel));
  // Destroying the table also takes it off the queue, which would otherwise keep a dead handle.
  EXPECT_EQ(WinQueryAccelTable(hab, 0), 0u);
}

// Global because the hook is a plain function with no place for a test's own data.
HWND helpTop;
MRESULT HelpHook(HWND top, MPARAM, MPARAM) {
  helpTop = top;
  return MRFROMLONG(1);
}

TEST_F(InputTest, F1AsksForHelpUpTheOwnerChain) {
  pmcore::SetHelpHook(HelpHook);
  helpTop = 0;
  Watch({WM_HELP});
  pmcore::InjectKey(0, VK_F1, 0);
  std::vector<LoggedMessage> seen = Loop();
  ASSERT_EQ(seen.size(), 1u);
  // F1 becomes WM_HELP with no accelerator table set, and takes the place of the WM_CHAR.
  EXPECT_EQ(seen[0], (LoggedMessage{field, WM_HELP, 0, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)}));
  // field -> its owner the client -> its owner the frame -> the hook.
  const ExpectedMessage climbed[] = {
      {field, WM_HELP, kPosted, 0, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)},
      {client, WM_HELP, kSent, 0, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)},
      {frame, WM_HELP, kSent, 0, MAKEULONG(CMDSRC_ACCELERATOR, FALSE)},
  };
  // Only the first WM_HELP goes through the queue; the owners get theirs sent from within its
  // handling, which is why Loop saw one message.
  ExpectSequence(Log(), climbed, "help up the owner chain");
  EXPECT_EQ(helpTop, frame);
  // The hook is not tied to the fixture, so it is taken out before the next test.
  pmcore::SetHelpHook(nullptr);
}

TEST_F(InputTest, UnclaimedCharactersClimbToTheOwner) {
  // Only the path matters here, so the table ignores the parameters; KeyTest checks those.
  Watch({WM_CHAR});
  pmcore::InjectKey(0, VK_TAB, 0);
  Loop();
  const ExpectedMessage climbed[] = {
      {field, WM_CHAR, kIgnoreParams},
      {client, WM_CHAR, kIgnoreParams},
      {frame, WM_CHAR, kIgnoreParams},
  };
  ExpectSequence(Log(), climbed, "character up the owner chain");
}

TEST_F(InputTest, PointerReachesTheWindowUnderItInItsCoordinates) {
  Watch({WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK, WM_MOUSEMOVE});
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kMove);
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kDown, 1);
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kUp, 1);
  // The last argument is the click count. With 2 the press arrives as WM_BUTTON1DBLCLK instead of
  // WM_BUTTON1DOWN, and its release brings no further WM_BUTTON1CLICK, so five injections give six
  // messages.
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kDown, 1, 2);
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kUp, 1, 2);
  Loop();
  ULONG at = MAKEULONG(1, 0);  // (3, 5) in the frame is (1, 0) in the button
  const ExpectedMessage pointer[] = {
      {button, WM_MOUSEMOVE, kExact, at, 0},    {button, WM_BUTTON1DOWN, kExact, at, 0},
      {button, WM_BUTTON1UP, kExact, at, 0},    {button, WM_BUTTON1CLICK, kExact, at, 0},
      {button, WM_BUTTON1DBLCLK, kExact, at, 0}, {button, WM_BUTTON1UP, kExact, at, 0},
  };
  ExpectSequence(Log(), pointer, "move, click, double click");
  POINTL p;
  WinQueryPointerPos(HWND_DESKTOP, &p);
  // The pointer position is in desktop coordinates: the frame's (10, 5) plus (3, 5).
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 10);
}

TEST_F(InputTest, MovingWithButtonTwoHeldBeginsOneDragPerPress) {
  Watch({WM_BEGINDRAG});
  using pmcore::PointerAction;
  pmcore::InjectPointer(frame, POINTL{3, 5}, PointerAction::kDown, 2);
  pmcore::InjectPointer(frame, POINTL{3, 5}, PointerAction::kMove);  // not moved yet
  pmcore::InjectPointer(frame, POINTL{5, 5}, PointerAction::kMove);  // a drag
  pmcore::InjectPointer(frame, POINTL{8, 6}, PointerAction::kMove);  // still the same drag
  pmcore::InjectPointer(frame, POINTL{8, 6}, PointerAction::kUp, 2);
  pmcore::InjectPointer(frame, POINTL{9, 6}, PointerAction::kMove);  // no button held
  pmcore::InjectPointer(frame, POINTL{3, 5}, PointerAction::kDown, 1);
  pmcore::InjectPointer(frame, POINTL{6, 5}, PointerAction::kMove);  // button 1 does not drag
  pmcore::InjectPointer(frame, POINTL{6, 5}, PointerAction::kUp, 1);
  Loop();
  // Sent to the window the button went down in, at the pointer's position
  // there: (5, 5) in the frame is (3, 0) in the button.
  const ExpectedMessage drags[] = {{button, WM_BEGINDRAG, kExact, MAKEULONG(3, 0), TRUE}};
  // The position is that of the move that began the drag, not of the press, which would be (1, 0).
  ExpectSequence(Log(), drags, "one drag per press");
}

TEST_F(InputTest, CaptureTakesThePointerAndDisabledWindowsDoNot) {
  Watch({WM_BUTTON1DOWN, WM_MOUSEMOVE});
  // With the capture set, the field gets a move far outside its 10 by 1 cells, still in its own
  // coordinates: (30, 15) less (2, 2) is (28, 13).
  WinSetCapture(HWND_DESKTOP, field);
  pmcore::InjectPointer(frame, POINTL{30, 15}, pmcore::PointerAction::kMove);
  // Released first, or the press below would go to the field and say nothing about the disabled
  // button.
  WinSetCapture(HWND_DESKTOP, 0);
  WinEnableWindow(button, FALSE);
  pmcore::InjectPointer(frame, POINTL{3, 5}, pmcore::PointerAction::kDown, 1);
  Loop();
  const ExpectedMessage captured[] = {{field, WM_MOUSEMOVE, kExact, MAKEULONG(28, 13), 0}};
  // The press is missing from the whole log: it does not fall through to the client or the frame
  // behind the button.
  ExpectSequence(Log(), captured, "captured move, press on a disabled window");
}

TEST_F(InputTest, APressActivatesAnInactiveFrame) {
  // Starts at column 60, clear of the first frame, which ends before column 50.
  HWND other = Frame(60, 0, 10, 10);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
  pmcore::InjectPointer(other, POINTL{1, 1}, pmcore::PointerAction::kDown, 1);
  // Checked before Loop runs: the activation happens during the injection, not when the press is
  // taken from the queue.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), other);
  // Below a window, only an active child of its own counts.
  EXPECT_EQ(WinQueryActiveWindow(other), 0u);
  Loop();
}

TEST_F(InputTest, CloseRequestIsTheFramesSysCommandClose) {
  pmcore::InjectCloseRequest(frame);
  std::vector<LoggedMessage> seen = Loop();
  ASSERT_GE(seen.size(), 1u);
  // Same message as F3 gives through the table, but the source is CMDSRC_OTHER. Only the first
  // message is compared, since closing goes on to send more through the queue.
  EXPECT_EQ(seen[0],
            (LoggedMessage{frame, WM_SYSCOMMAND, SC_CLOSE, MAKEULONG(CMDSRC_OTHER, FALSE)}));
}

}  // namespace
