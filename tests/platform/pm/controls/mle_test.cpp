// WC_MLE: a table of the field's state and replies after each message, and
// the keys a user edits with (typing, read-only, undo, the clipboard).
#include "platform/pm/controls/mle.h"

#include <functional>
#include <string>

#include "platform/display/headless/headless_driver.h"
#include "platform/pm/controls/scroll_bar.h"
#include "platform/pm/core/input.h"
#include "platform/pm/core/pm_fixture.h"
#include "text/code_page.h"

namespace {

class MleTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &headless_; }
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(RegisterMleClass(hab_));
    ASSERT_TRUE(RegisterScrollBarClass(hab_));
    frame_ = Frame(0, 0, 40, 20);
    owner_ = Child(frame_, 1, 30, 0, 5, 5);
  }
  HWND Make(const char* text, ULONG style = 0, LONG limit = -1) {
    MLECTLDATA data{sizeof(MLECTLDATA), static_cast<USHORT>(MLFIE_NOTRANS), static_cast<ULONG>(limit), 0, 0, -1, -1,
                    MLFFMTRECT_MATCHWINDOW, nullptr};
    return WinCreateWindow(frame_, WC_MLE, text, WS_VISIBLE | style, 0, 0, 12, 6, owner_, HWND_TOP, 7,
                           &data, nullptr);
  }
  static LONG Send(HWND m, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(m, msg, mp1, mp2)));
  }
  static std::string Text(HWND m) {
    char buf[256] = {};
    WinQueryWindowText(m, sizeof buf, buf);
    return buf;
  }
  void Type(const char* s) {
    for (; *s; ++s) pmcore::InjectKey(0, 0, static_cast<UCHAR>(*s));
    Drain();
  }
  void Key(USHORT flags, USHORT vk, char32_t ch = 0) {
    pmcore::InjectKey(flags, vk, ch);
    Drain();
  }
  display::HeadlessDriver headless_;
  HWND frame_ = 0, owner_ = 0;
};

// In a UTF-8 run typed characters go in as UTF-8 and the keys move over
// and delete whole characters (an emoji, e with its accent), so the text
// never holds a broken sequence.
TEST_F(MleTest, KeysWorkByCharacterInUtf8) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  HWND m = Make("");
  ASSERT_NE(m, 0u);
  WinSetFocus(HWND_DESKTOP, m);
  Drain();
  for (char32_t c : {U'a', U'\U0001F600', U'e', U'\u0301', U'b'}) Key(0, 0, c);
  EXPECT_EQ(Text(m), "a\xF0\x9F\x98\x80" "e\xCC\x81" "b");
  Key(0, VK_LEFT);
  Key(0, VK_BACKSPACE);  // e and its accent
  EXPECT_EQ(Text(m), "a\xF0\x9F\x98\x80" "b");
  Key(0, VK_LEFT);
  Key(0, VK_DELETE);  // the emoji
  EXPECT_EQ(Text(m), "ab");
  Key(0, VK_RIGHT);
  EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), 2);
  text::SetRunCodePage(text::CodePage::kCp850);
}

// Messages and keys that name or reach a place inside a character in UTF-8
// act on whole characters: the text never holds a broken sequence and the
// cursor never stands inside a character.
TEST_F(MleTest, PlacesInsideCharactersInUtf8) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  const std::string emoji = "\xF0\x9F\x98\x80", n = "\xF0\x9F\x87\xB3", s = "\xF0\x9F\x87\xB8";
  struct Case {
    const char* what;
    std::string text;
    LONG limit;
    std::function<void(HWND)> act;
    std::string after;
    LONG anchor, cursor;
  };
  const Case cases[] = {
      {"a selection inside a character moves to its start", "a" + emoji, -1,
       [](HWND m) { Send(m, MLM_SETSEL, MPFROMLONG(2), MPFROMLONG(3)); }, "a" + emoji, 1, 1},
      {"a deletion that cuts a character takes it whole", "a" + emoji + "b", -1,
       [](HWND m) { Send(m, MLM_DELETE, MPFROMLONG(2), MPFROMLONG(1)); }, "ab", 0, 0},
      {"what passes the limit is left out by whole characters", "ab", 4,
       [&](HWND m) { Send(m, MLM_SETSEL, MPFROMLONG(2), MPFROMLONG(2));
                     WinSendMsg(m, MLM_INSERT, MPFROMP(emoji.c_str()), nullptr); }, "ab", 2, 2},
      {"deleting what parted two flag halves puts the cursor after the flag", n + "x" + s, -1,
       [](HWND m) { Send(m, MLM_SETSEL, MPFROMLONG(4), MPFROMLONG(5)); Send(m, MLM_CLEAR); }, n + s, 8, 8},
      {"up from below a wide character lands before or after it", emoji + emoji + "\nabc", -1,
       [this](HWND m) { Send(m, MLM_SETSEL, MPFROMLONG(10), MPFROMLONG(10)); Key(0, VK_UP); },
       emoji + emoji, -1, -1},
  };
  for (const Case& c : cases) {
    HWND m = Make("", 0, c.limit);
    ASSERT_NE(m, 0u);
    WinSetWindowText(m, c.text.c_str());
    WinSetFocus(HWND_DESKTOP, m);
    Drain();
    c.act(m);
    const LONG cursor = Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL));
    if (c.anchor < 0) {  // only where the cursor may stand
      EXPECT_EQ(cursor % 4, 0) << c.what;
    } else {
      EXPECT_EQ(Text(m), c.after) << c.what;
      EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_ANCHORSEL)), c.anchor) << c.what;
      EXPECT_EQ(cursor, c.cursor) << c.what;
    }
    WinDestroyWindow(m);
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

TEST_F(MleTest, MessagesRepliesAndState) {
  HWND m = Make("one two\nthree", MLS_WORDWRAP);
  ASSERT_NE(m, 0u);
  static char found[8];
  static MLE_SEARCHDATA search{sizeof(MLE_SEARCHDATA), const_cast<PCHAR>("TWO"), nullptr, 3, 0, 0, -1, 0};
  static MLE_SEARCHDATA replace{sizeof(MLE_SEARCHDATA), const_cast<PCHAR>("o"), const_cast<PCHAR>("00"), 1, 2, 0, -1, 0};
  struct Step {
    const char* what;
    ULONG msg;
    MPARAM mp1, mp2;
    LONG reply;
    const char* text;  // the text afterwards
  };
  const Step steps[] = {
      {"length", MLM_QUERYTEXTLENGTH, nullptr, nullptr, 13, "one two\nthree"},
      {"lines: wrapped at 12", MLM_QUERYLINECOUNT, nullptr, nullptr, 2, nullptr},
      {"wrap on", MLM_QUERYWRAP, nullptr, nullptr, TRUE, nullptr},
      {"not changed yet", MLM_QUERYCHANGED, nullptr, nullptr, FALSE, nullptr},
      {"line of 9", MLM_LINEFROMCHAR, MPFROMLONG(9), nullptr, 1, nullptr},
      {"start of line 1", MLM_CHARFROMLINE, MPFROMLONG(1), nullptr, 8, nullptr},
      {"no line 5", MLM_CHARFROMLINE, MPFROMLONG(5), nullptr, -1, nullptr},
      {"line length with its LF", MLM_QUERYLINELENGTH, MPFROMLONG(2), nullptr, 8, nullptr},
      {"CR LF export length", MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(13), 13, nullptr},
      {"select", MLM_SETSEL, MPFROMLONG(4), MPFROMLONG(7), TRUE, nullptr},
      {"anchor", MLM_QUERYSEL, MPFROMLONG(MLFQS_ANCHORSEL), nullptr, 4, nullptr},
      {"cursor", MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL), nullptr, 7, nullptr},
      {"min and max", MLM_QUERYSEL, MPFROMLONG(MLFQS_MINMAXSEL), nullptr, static_cast<LONG>(MAKEULONG(4, 7)), nullptr},
      {"selected text, bounded", MLM_QUERYSELTEXT, found, MPFROMLONG(3), 2, nullptr},
      {"insert over the selection", MLM_INSERT, MPFROMP("2"), nullptr, 1, "one 2\nthree"},
      {"changed", MLM_QUERYCHANGED, nullptr, nullptr, TRUE, nullptr},
      {"clear the flag: the old one", MLM_SETCHANGED, MPFROMLONG(FALSE), nullptr, TRUE, nullptr},
      {"read-only: the old state", MLM_SETREADONLY, MPFROMLONG(TRUE), nullptr, FALSE, nullptr},
      {"read-only", MLM_QUERYREADONLY, nullptr, nullptr, TRUE, nullptr},
      {"cut refused when read-only", MLM_CUT, nullptr, nullptr, 0, "one 2\nthree"},
      {"programs still insert", MLM_INSERT, MPFROMP("!"), nullptr, 1, "one 2!\nthree"},
      {"read-write", MLM_SETREADONLY, MPFROMLONG(FALSE), nullptr, TRUE, nullptr},
      {"search for a word replaced", MLM_SEARCH, MPFROMLONG(MLFSEARCH_SELECTMATCH), &search, FALSE, nullptr},
      {"limit below the text", MLM_SETTEXTLIMIT, MPFROMLONG(5), nullptr, static_cast<LONG>(MLE_TXTLIMITEXCEEDED), nullptr},
      {"limit", MLM_QUERYTEXTLIMIT, nullptr, nullptr, 5, nullptr},
      {"no room to insert", MLM_INSERT, MPFROMP("xyz"), nullptr, 0, "one 2!\nthree"},
      {"no limit", MLM_SETTEXTLIMIT, MPFROMLONG(static_cast<ULONG>(-1)), nullptr, 0, nullptr},
      {"replace all", MLM_SEARCH, MPFROMLONG(MLFSEARCH_CHANGEALL), &replace, TRUE, "00ne 2!\nthree"},
      {"delete", MLM_DELETE, MPFROMLONG(0), MPFROMLONG(4), 4, " 2!\nthree"},
      {"text colour: the old one", MLM_SETTEXTCOLOR, MPFROMLONG(CLR_RED), nullptr, SYSCLR_WINDOWTEXT, nullptr},
      {"text colour", MLM_QUERYTEXTCOLOR, nullptr, nullptr, CLR_RED, nullptr},
      {"tab stop", MLM_SETTABSTOP, MPFROMLONG(4), nullptr, TRUE, nullptr},
      {"tab stop read", MLM_QUERYTABSTOP, nullptr, nullptr, 4, nullptr},
      {"refresh off", MLM_DISABLEREFRESH, nullptr, nullptr, TRUE, nullptr},
      {"refresh on", MLM_ENABLEREFRESH, nullptr, nullptr, TRUE, nullptr},
      {"undo of the delete", MLM_UNDO, nullptr, nullptr, TRUE, "00ne 2!\nthree"},
      {"fonts go through presentation parameters", MLM_SETFONT, nullptr, nullptr, FALSE, nullptr},
      {"dialog code", WM_QUERYDLGCODE, nullptr, nullptr, static_cast<LONG>(DLGC_MLE), nullptr},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Send(m, s.msg, s.mp1, s.mp2), s.reply) << s.what;
    if (s.text) {
      EXPECT_EQ(Text(m), s.text) << s.what;
    }
  }
  EXPECT_STREQ(found, "tw");
  EXPECT_EQ(replace.iptStart, 0);  // where the last match was replaced
  EXPECT_EQ(replace.cchFound, 1);
  // A case-folded search without the flag finds nothing; with it the match.
  MLE_SEARCHDATA again{sizeof(MLE_SEARCHDATA), const_cast<PCHAR>("THREE"), nullptr, 5, 0, 0, -1, 0};
  EXPECT_EQ(Send(m, MLM_SEARCH, MPFROMLONG(MLFSEARCH_CASESENSITIVE), &again), FALSE);
  EXPECT_EQ(Send(m, MLM_SEARCH, MPFROMLONG(MLFSEARCH_SELECTMATCH), &again), TRUE);
  EXPECT_EQ(again.iptStart, 8);
  EXPECT_EQ(again.cchFound, 5);
  EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), 13);
}

TEST_F(MleTest, TypingReadOnlyUndoAndClipboard) {
  HWND m = Make("", MLS_BORDER | MLS_VSCROLL);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  Watch({WM_CONTROL});
  Type("ab");
  Key(0, VK_NEWLINE);
  Type("cd");
  EXPECT_EQ(Text(m), "ab\ncd");
  EXPECT_EQ(Send(m, MLM_QUERYLINECOUNT), 2);
  bool toldChange = false;
  for (const auto& l : Log()) toldChange |= l.hwnd == owner_ && l.mp1 == MAKEULONG(7, MLN_CHANGE);
  EXPECT_TRUE(toldChange);

  Key(0, VK_HOME);
  Key(KC_SHIFT, VK_END);  // selects "cd"
  Key(KC_CTRL, VK_INSERT);  // copy
  Key(0, VK_END);
  Key(KC_SHIFT, VK_INSERT);  // paste
  EXPECT_EQ(Text(m), "ab\ncdcd");
  Key(KC_CTRL, 0, 'z');  // undo the paste
  EXPECT_EQ(Text(m), "ab\ncd");

  Key(0, VK_BACKSPACE);
  EXPECT_EQ(Text(m), "ab\nc");
  Send(m, MLM_SETREADONLY, MPFROMLONG(TRUE));
  Type("zz");
  Key(0, VK_DELETE);
  EXPECT_EQ(Text(m), "ab\nc");
  Key(0, VK_UP);  // moving still works
  EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), 1);
}

TEST_F(MleTest, TabIsTextUnlessIgnored) {
  HWND m = Make("");
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  Key(0, VK_TAB);
  EXPECT_EQ(Text(m), "\t");
  HWND n = Make("", MLS_IGNORETAB);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, n));
  Key(0, VK_TAB);
  EXPECT_EQ(Text(n), "");
}

}  // namespace

namespace {

// The window system's cursor follows the insertion point while the MLE has
// the focus, and goes when the line scrolls out of view or the focus leaves.
TEST_F(MleTest, TheCursorFollowsTheInsertionPoint) {
  HWND m = Make("ab\ncdef");
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  const display::CellGrid* grid = headless_.Grid(pmcore::SurfaceOfWindow(frame_));
  ASSERT_NE(grid, nullptr);
  auto shown = [&]() -> std::string {
    Drain();
    if (!grid->cursor_visible()) return "hidden";
    return std::to_string(grid->cursor().x) + "," + std::to_string(grid->cursor().y);
  };
  EXPECT_EQ(shown(), "0,5") << "the first line is the top row";
  Send(m, MLM_SETSEL, MPFROMLONG(4), MPFROMLONG(4));
  EXPECT_EQ(shown(), "1,4");
  Key(KC_VIRTUALKEY, VK_END);
  EXPECT_EQ(shown(), "4,4");
  Type("g");
  EXPECT_EQ(shown(), "5,4");
  Key(KC_VIRTUALKEY | KC_CTRL, VK_HOME);
  EXPECT_EQ(shown(), "0,5");
  Send(m, MLM_SETFIRSTCHAR, MPFROMLONG(3));
  EXPECT_EQ(shown(), "hidden") << "its line scrolled out above";
  Key(KC_VIRTUALKEY, VK_DOWN);
  EXPECT_EQ(shown(), "0,5") << "the second line is now the top row";
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, owner_));
  EXPECT_EQ(shown(), "hidden");
  CURSORINFO info;
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info));
}

}  // namespace
