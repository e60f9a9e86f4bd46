// WC_MLE: a table of the field's state and replies after each message, and
// the keys a user edits with (typing, read-only, undo, the clipboard).
#include "internal/mle.h"

#include <functional>
#include <string>

#include "platform/display/headless/headless_driver.h"
#include "internal/scroll_bar.h"
#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"
#include "text/code_page.h"

namespace {

class MleTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &headless; }
  void SetUp() override {
    PmTest::SetUp();
    frame = Frame(0, 0, 40, 20);
    owner = Child(frame, 1, 30, 0, 5, 5);
  }
  HWND Make(const char* text, ULONG style = 0, LONG limit = -1) {
    MLECTLDATA data{sizeof(MLECTLDATA), static_cast<USHORT>(MLFIE_NOTRANS), static_cast<ULONG>(limit), 0, 0, -1, -1,
                    MLFFMTRECT_MATCHWINDOW, nullptr};
    return WinCreateWindow(frame, WC_MLE, text, WS_VISIBLE | style, 0, 0, 12, 6, owner, HWND_TOP, 7,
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
  display::HeadlessDriver headless;
  HWND frame = 0, owner = 0;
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
  const std::string emoji = "\xF0\x9F\x98\x80", n = "\xF0\x9F\x87\xB3", s = "\xF0\x9F\x87\xB8",
                    tone = "\xF0\x9F\x8F\xBF";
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
      {"a deletion that joins a flag and a skin tone leaves the cursor at their start", n + s + "\n" + tone, -1,
       [](HWND m) { Send(m, MLM_SETSEL, MPFROMLONG(9), MPFROMLONG(9)); Send(m, MLM_DELETE, MPFROMLONG(8), MPFROMLONG(1)); },
       n + s + tone, 0, 0},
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

// In UTF-8 the field lays out, draws, moves and hit-tests by character and
// display column: é and e + U+0301 take one column, 世 and 😀 two. Keys and
// clicks go in through the window system's input, and the window system's
// cursor shows where the insertion point is drawn.
TEST_F(MleTest, ColumnsAndPlacesGoByCharacterInUtf8) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  const std::string e = "\xC3\xA9", accent = "e\xCC\x81", cjk = "\xE4\xB8\x96", emoji = "\xF0\x9F\x98\x80";
  // Columns: a 0, é 1, e+accent 2, 世 3-4, 😀 5-6, b 7; bytes 0 1 3 6 9 13 14.
  const std::string first = "a" + e + accent + cjk + emoji + "b";
  HWND m = Make((first + "\nabcdefgh").c_str());
  ASSERT_NE(m, 0u);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  const display::CellGrid* grid = headless.Grid(pmcore::SurfaceOfWindow(frame));
  ASSERT_NE(grid, nullptr);
  Drain();
  const int32_t top = grid->Cursor().y;  // the first line's row
  EXPECT_EQ(grid->RowText(top).substr(0, first.size()), first) << "drawn whole, each in its columns";
  auto sel = [&](ULONG which) { return Send(m, MLM_QUERYSEL, MPFROMLONG(which)); };
  auto column = [&]() {
    Drain();
    return grid->Cursor().x;
  };
  auto click = [&](LONG x, LONG line) {
    pmcore::InjectPointer(frame, POINTL{x, 5 - line}, pmcore::PointerAction::kDown, 1);
    pmcore::InjectPointer(frame, POINTL{x, 5 - line}, pmcore::PointerAction::kUp, 1);
    Drain();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    LONG cursor;   // byte offset
    int32_t x;     // the cursor's column
    int32_t line;  // 0: first line, 1: second
  };
  const Step steps[] = {
      {"End", [&] { Key(KC_VIRTUALKEY, VK_END); }, 14, 8, 0},
      {"Home", [&] { Key(KC_VIRTUALKEY, VK_HOME); }, 0, 0, 0},
      {"Right over a, é, e + accent", [&] { for (int i = 0; i < 3; ++i) Key(KC_VIRTUALKEY, VK_RIGHT); }, 6, 3, 0},
      {"Right over 世", [&] { Key(KC_VIRTUALKEY, VK_RIGHT); }, 9, 5, 0},
      {"Down keeps the column", [&] { Key(KC_VIRTUALKEY, VK_DOWN); }, 15 + 5, 5, 1},
      {"Left, then Up from column 4 lands after 世", [&] { Key(KC_VIRTUALKEY, VK_LEFT); Key(KC_VIRTUALKEY, VK_UP); }, 9, 5, 0},
      {"a click on the left half of 😀 goes before it", [&] { click(5, 0); }, 9, 5, 0},
      {"a click on its right half after it", [&] { click(6, 0); }, 13, 7, 0},
      {"a click on the accented e", [&] { click(2, 0); }, 3, 2, 0},
      {"a click past the end of the line", [&] { click(11, 0); }, 14, 8, 0},
      {"Left from the end", [&] { Key(KC_VIRTUALKEY, VK_LEFT); }, 13, 7, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(sel(MLFQS_CURSORSEL), step.cursor) << step.what;
    EXPECT_EQ(column(), step.x) << step.what;
    EXPECT_EQ(grid->Cursor().y, top - step.line) << step.what;
  }
  // Shift+Left selects 😀: both its cells are drawn selected, b is not.
  Key(KC_VIRTUALKEY | KC_SHIFT, VK_LEFT);
  Drain();
  EXPECT_EQ(sel(MLFQS_ANCHORSEL), 13);
  EXPECT_EQ(sel(MLFQS_CURSORSEL), 9);
  const display::Rgb plain = grid->At(7, top)->background;
  EXPECT_NE(grid->At(5, top)->background, plain);
  EXPECT_EQ(grid->At(6, top)->background, grid->At(5, top)->background);
  EXPECT_EQ(grid->At(4, top)->background, plain);
  // Backspace takes the selected emoji, then one whole character each.
  Key(KC_VIRTUALKEY, VK_BACKSPACE);
  Key(KC_VIRTUALKEY, VK_BACKSPACE);
  EXPECT_EQ(Text(m), "a" + e + accent + "b\nabcdefgh");
  EXPECT_EQ(column(), 3);
  Key(KC_VIRTUALKEY, VK_BACKSPACE);
  EXPECT_EQ(Text(m), "a" + e + "b\nabcdefgh");
  EXPECT_EQ(column(), 2);
  text::SetRunCodePage(text::CodePage::kCp850);
}

// Word wrapping measures characters by their columns: a line of the 12
// columns wide field holds six CJK characters or twelve é, and breaks after
// the blank that fits.
TEST_F(MleTest, WrapsByColumnsInUtf8) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  std::string cjk, e;
  for (int i = 0; i < 7; ++i) cjk += "\xE4\xB8\x96";
  for (int i = 0; i < 13; ++i) e += "\xC3\xA9";
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    LONG secondLine;  // byte offset where the second display line starts
  };
  const Case cases[] = {
      {cjk, 18},
      {e, 24},
      {"ab " + emoji + emoji + emoji + emoji + emoji, 3},  // 2 + 1 + 10 columns: the emoji go down
      {"ab " + emoji + emoji + emoji + emoji + " cd", 20},
  };
  for (const Case& c : cases) {
    HWND m = Make(c.text.c_str(), MLS_WORDWRAP);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(Send(m, MLM_CHARFROMLINE, MPFROMLONG(1)), c.secondLine) << c.text;
    WinSetFocus(HWND_DESKTOP, m);
    Key(KC_VIRTUALKEY | KC_CTRL, VK_HOME);
    Key(KC_VIRTUALKEY, VK_END);
    EXPECT_LE(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), c.secondLine) << "End stays on the line: " << c.text;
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
  for (const auto& l : Log()) toldChange |= l.hwnd == owner && l.mp1 == MAKEULONG(7, MLN_CHANGE);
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

// Text the user selects becomes the primary selection (kept in memory on
// the headless display), apart from the clipboard; the middle button pastes
// it where it is clicked, unless the field is read-only.
TEST_F(MleTest, SelectingOffersThePrimarySelectionAndTheMiddleButtonPastesIt) {
  HWND m = Make("ab\ncd");
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  WinSetClipbrdText(hab, "clip");
  auto pointer = [&](pmcore::PointerAction action, LONG x, LONG y, int button = 0, int clicks = 1) {
    POINTL p{x, y};
    WinMapWindowPoints(m, frame, &p, 1);
    pmcore::InjectPointer(frame, p, action, button, clicks);
    Drain();
  };
  auto text = [&](LONG (*query)(HAB, LONG, PCH)) {
    char buf[64] = {};
    query(hab, sizeof buf, buf);
    return std::string(buf);
  };
  // The top row (y 5) is the first line. With no primary selection (a
  // terminal has none) the middle button does nothing.
  pointer(pmcore::PointerAction::kDown, 1, 4, 3);
  pointer(pmcore::PointerAction::kUp, 1, 4, 3);
  EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), 0);
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
    const char* primary;
    const char* clipboard;
  } const steps[] = {
      {"Shift+End", [&] { Key(KC_SHIFT, VK_END); }, "ab\ncd", "ab", "clip"},
      {"a drag over the second line",
       [&] {
         pointer(pmcore::PointerAction::kDown, 0, 4, 1);
         pointer(pmcore::PointerAction::kMove, 2, 4);
         pointer(pmcore::PointerAction::kUp, 2, 4, 1);
       },
       "ab\ncd", "cd", "clip"},
      {"Ctrl+C copies it", [&] { Key(KC_CTRL, 0, 'c'); }, "ab\ncd", "cd", "cd"},
      {"a double click takes a word; Copy's text stays",
       [&] {
         pointer(pmcore::PointerAction::kDown, 0, 5, 1);
         pointer(pmcore::PointerAction::kUp, 0, 5, 1);
         pointer(pmcore::PointerAction::kDown, 0, 5, 1, 2);
         pointer(pmcore::PointerAction::kUp, 0, 5, 1, 2);
       },
       "ab\ncd", "ab", "cd"},
      {"a selection the program makes is not offered", [&] { Send(m, MLM_SETSEL, MPFROMLONG(3), MPFROMLONG(5)); },
       "ab\ncd", "ab", "cd"},
      {"the middle button pastes where it is clicked",
       [&] {
         pointer(pmcore::PointerAction::kDown, 1, 4, 3);
         pointer(pmcore::PointerAction::kUp, 1, 4, 3);
       },
       "ab\ncabd", "ab", "cd"},
      {"a read-only field takes none",
       [&] {
         Send(m, MLM_SETREADONLY, MPFROMLONG(TRUE));
         pointer(pmcore::PointerAction::kDown, 0, 5, 3);
         pointer(pmcore::PointerAction::kUp, 0, 5, 3);
       },
       "ab\ncabd", "ab", "cd"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Text(m), s.text) << s.what;
    EXPECT_EQ(text(WinQueryPrimaryText), s.primary) << s.what;
    EXPECT_EQ(text(WinQueryClipbrdText), s.clipboard) << s.what;
  }
  EXPECT_EQ(Send(m, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL)), 6) << "after the pasted text";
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
  const display::CellGrid* grid = headless.Grid(pmcore::SurfaceOfWindow(frame));
  ASSERT_NE(grid, nullptr);
  auto shown = [&]() -> std::string {
    Drain();
    if (!grid->CursorVisible()) return "hidden";
    return std::to_string(grid->Cursor().x) + "," + std::to_string(grid->Cursor().y);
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
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, owner));
  EXPECT_EQ(shown(), "hidden");
  CURSORINFO info;
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info));
}

}  // namespace

namespace {

// A pixel display whose text measures 6 units an ASCII character, 11 any
// other code point and nothing a combining accent.
class ProportionalDriver : public display::DisplayDriver {
 public:
  bool IsCellUnit() const override { return false; }
  int32_t TextWidth(const display::DisplayFont&, const char* bytes, size_t length) override {
    int32_t width = 0;
    for (size_t i = 0; i < length; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b < 0x80) width += 6;
      else if (b != 0xCC && (b & 0xC0) != 0x80) width += 11;  // 0xCC: U+0300..U+033F, the accents
    }
    return width;
  }
};

class PixelMleTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &proportional; }
  ProportionalDriver proportional;
};

// On a pixel display the field measures each character as the look draws
// it: the cursor after a, 世 and e + accent stands at 6 + 11 + 6, and a word
// wraps where its pixels no longer fit.
TEST_F(PixelMleTest, MeasuresCharactersAsTheLookDrawsThem) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  HWND frame = Frame(0, 0, 400, 200);
  HWND m = WinCreateWindow(frame, WC_MLE, "a\xE4\xB8\x96" "e\xCC\x81" "b \xE4\xB8\x96\xE4\xB8\x96\xE4\xB8\x96",
                           WS_VISIBLE | MLS_WORDWRAP, 0, 0, 50, 100, frame, HWND_TOP, 7, nullptr, nullptr);
  ASSERT_NE(m, 0u);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, m));
  // a 世 e+accent b and the blank: 6 + 11 + 6 + 6 + 6 = 35; 世世世 (33) goes down.
  EXPECT_EQ(WinSendMsg(m, MLM_CHARFROMLINE, MPFROMLONG(1), nullptr), MRFROMLONG(9));
  WinSendMsg(m, MLM_SETSEL, MPFROMLONG(7), MPFROMLONG(7));
  Drain();
  CURSORINFO info{};
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.x, 23);
  pmcore::InjectKey(KC_VIRTUALKEY, VK_END, 0);
  Drain();
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.x, 29) << "before the blank that ends the wrapped line";
  text::SetRunCodePage(text::CodePage::kCp850);
}

}  // namespace
