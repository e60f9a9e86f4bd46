/*
 * Checks text entry at two levels: the editing model EntryText driven directly, and the entry
 * field window driven by messages, injected keys and pointer events. The step tables run in order
 * on one object, so a step starts from the state the one before it left, and one failure can throw
 * off the rows below it. After a step the text is compared along with the cursor, the selection,
 * the clipboard or the screen cells. The tests in UTF-8 change the code page of the run and set it
 * back at their end. The window tests let queued events through before they read a result.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "controls_fixture.h"
#include "internal/entry_field_text.h"
#include "text/code_page.h"

using namespace pmcontrols;

// The editing model alone: a script of operations and the state after each.
TEST(EntryTextTest, EditingSteps) {
  // One object runs through the whole script, and the lambdas below hold it by reference, so a
  // step added in the middle changes what the later rows have to expect.
  EntryText t;
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* text;
    // Byte offsets of the two ends of the selection. The cursor is the end that moves and the
    // anchor the end that stays, so selecting back three from 6 gives cursor 3 and anchor 6. Equal
    // values mean nothing is selected.
    size_t cursor, anchor;
  };
  bool overflow = false;
  // Insert mode carries over between rows: it is off from the overwrite row until the select back
  // row turns it on again. With lo! selected in Jello!, typing y leaves Jel plus y and cursor 4.
  // Select takes the anchor first and the cursor second, so Select(2, 99) on nine bytes ends as
  // anchor 2, cursor 9.
  const Step steps[] = {
      {"type", [&] { for (char c : std::string("hello")) t.Type(&c, 1, &overflow); }, "hello", 5, 5},
      {"home", [&] { t.MoveCursor(0, false); }, "hello", 0, 0},
      {"overwrite", [&] { t.SetInsertMode(false); t.Type("J", 1, &overflow); }, "Jello", 1, 1},
      {"overwrite at end grows", [&] { t.MoveCursor(5, false); t.Type("!", 1, &overflow); }, "Jello!", 6, 6},
      {"select back 3", [&] { t.SetInsertMode(true); t.MoveCursor(3, true); }, "Jello!", 3, 6},
      {"type replaces selection", [&] { t.Type("y", 1, &overflow); }, "Jely", 4, 4},
      {"backspace", [&] { t.Backspace(); }, "Jel", 3, 3},
      {"delete at end does nothing", [&] { EXPECT_FALSE(t.Delete()); }, "Jel", 3, 3},
      {"select all, delete", [&] { t.Select(0, 3); t.Delete(); }, "", 0, 0},
      {"insert text", [&] { t.InsertText("two words", 9, &overflow); }, "two words", 9, 9},
      {"word left", [&] { t.MoveCursor(t.PreviousWordStart(t.Cursor()), false); }, "two words", 4, 4},
      {"word left again", [&] { t.MoveCursor(t.PreviousWordStart(t.Cursor()), false); }, "two words", 0, 0},
      {"word right", [&] { t.MoveCursor(t.NextWordStart(t.Cursor()), false); }, "two words", 4, 4},
      {"select clamps", [&] { t.Select(2, 99); }, "two words", 9, 2},
  };
  for (const Step& s : steps) {
    s.run();
    // Data() is read up to its zero byte, so the model has to keep the text terminated after an
    // edit, also when the text is empty.
    EXPECT_EQ(std::string(t.Data()), s.text) << s.what;
    EXPECT_EQ(t.Cursor(), s.cursor) << s.what;
    EXPECT_EQ(t.Anchor(), s.anchor) << s.what;
  }
}

// In UTF-8 every step moves, deletes and replaces whole characters (an
// emoji, a letter with a combining accent), while positions stay bytes.
TEST(EntryTextTest, EditingStepsByCharacterInUtf8) {
  // The code page is a setting of the run and not of the EntryText, so it must be in place before
  // the first edit and put back at the end for the tests that follow.
  text::SetRunCodePage(text::CodePage::kUtf8);
  EntryText t;
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* text;
    size_t cursor, anchor;
  };
  bool overflow = false;
  // The emoji is four bytes. The thumb is eight: two code points of four bytes that count as one
  // character, so one Backspace has to take both.
  const std::string emoji = "\xF0\x9F\x98\x80", thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
  // The bytes of a code point go to Type in one call. The accent comes in a call of its own and
  // must still join the e before it.
  auto type = [&](const std::string& s) { EXPECT_TRUE(t.Type(s.data(), s.size(), &overflow)); };
  // Typing gives 1 + 4 + 1 + 2 = 8 bytes. Select(3, 0) puts the anchor inside the emoji at bytes 1
  // to 4, so it falls back to 1. Overwriting at 1 swaps those four bytes for the single b. The
  // literal is split before e because e is a hex digit and would be read into the escape in front
  // of it.
  const Step steps[] = {
      {"type a, an emoji, e and its accent", [&] { type("a"); type(emoji); type("e"); type("\xCC\x81"); },
       "a\xF0\x9F\x98\x80" "e\xCC\x81", 8, 8},
      {"backspace takes e with its accent", [&] { t.Backspace(); }, "a\xF0\x9F\x98\x80", 5, 5},
      {"left steps over the emoji", [&] { t.MoveCursor(t.PreviousCharacter(t.Cursor()), false); },
       "a\xF0\x9F\x98\x80", 1, 1},
      {"delete takes the emoji", [&] { t.Delete(); }, "a", 1, 1},
      {"a skin-toned thumb is one character", [&] { type(thumb); t.Backspace(); }, "a", 1, 1},
      {"selection inside a character moves to its start", [&] { type(emoji); t.Select(3, 0); },
       "a\xF0\x9F\x98\x80", 0, 1},
      {"overwrite replaces a whole character",
       [&] { t.MoveCursor(1, false); t.SetInsertMode(false); type("b"); }, "ab", 2, 2},
      {"right at the end stays", [&] { t.MoveCursor(t.NextCharacter(t.Cursor()), false); }, "ab", 2, 2},
  };
  for (const Step& s : steps) {
    s.run();
    EXPECT_EQ(std::string(t.Data()), s.text) << s.what;
    EXPECT_EQ(t.Cursor(), s.cursor) << s.what;
    EXPECT_EQ(t.Anchor(), s.anchor) << s.what;
  }
  // Pasting up to the limit keeps whole characters.
  t.SetInsertMode(true);
  // The text is ab with the cursor at its end, so three bytes are free. The x takes one, and the
  // four bytes of the emoji do not fit in the other two. It is dropped whole, not cut to two
  // bytes, and the insert still succeeds for the x.
  t.SetLimit(5);
  const std::string pasted = "x" + emoji;
  EXPECT_TRUE(t.InsertText(pasted.data(), pasted.size(), &overflow));
  EXPECT_TRUE(overflow);
  EXPECT_STREQ(t.Data(), "abx");
  text::SetRunCodePage(text::CodePage::kCp850);
}

// An edit can join characters on either side of it; the cursor then stands
// after the joined character, never inside it.
TEST(EntryTextTest, EditThatJoinsCharactersLeavesCursorAfterThem) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  // The two flag halves are four bytes each and form one character of eight when they stand
  // together. The accent is two bytes and stands alone as long as no letter comes before it.
  const std::string n = "\xF0\x9F\x87\xB3", s = "\xF0\x9F\x87\xB8", acute = "\xCC\x81";
  struct Case {
    const char* what;
    std::string text;
    // Byte offset at which the edit is made. With the digit between the halves at byte 4,
    // Backspace works from 5 and Delete from 4, and both remove the same byte.
    size_t cursor;
    std::function<void(EntryText&)> edit;
    std::string after;
    size_t cursorAfter;
  };
  bool overflow = false;
  // Once the digit is gone the cursor would be at 4, in the middle of the joined flag, so it moves
  // on to 8. Likewise an e typed before the accent ends at byte 1 but now belongs to a character
  // of three bytes, which gives cursor 3.
  const Case cases[] = {
      {"backspace between flag halves", n + "8" + s, 5, [](EntryText& t) { t.Backspace(); }, n + s, 8},
      {"delete between flag halves", n + "8" + s, 4, [](EntryText& t) { t.Delete(); }, n + s, 8},
      {"a letter typed before a lone accent", acute + "x", 0,
       [&](EntryText& t) { t.Type("e", 1, &overflow); }, "e" + acute + "x", 3},
      {"a pasted flag half before another", s, 0,
       [&](EntryText& t) { t.InsertText(n.data(), n.size(), &overflow); }, n + s, 8},
  };
  // A fresh text is made for each case, so unlike the step tables these rows do not depend on
  // their order.
  for (const Case& c : cases) {
    EntryText t;
    ASSERT_TRUE(t.SetText(c.text.data(), c.text.size()));
    // The cursor is placed without a selection. With one, Backspace and Delete would remove the
    // selected text and not a single character.
    t.MoveCursor(c.cursor, false);
    c.edit(t);
    EXPECT_EQ(std::string(t.Data()), c.after) << c.what;
    EXPECT_EQ(t.Cursor(), c.cursorAfter) << c.what;
    EXPECT_EQ(t.Anchor(), c.cursorAfter) << c.what;
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

// Typing past the limit is refused, pasting is cut to what fits, and SetText takes a text far
// longer than the limit.
TEST(EntryTextTest, LimitAppliesToTypingOnly) {
  EntryText t;
  t.SetLimit(4);
  bool overflow = false;
  // Six calls of one byte: a to d fit, while e and f are turned away and set the flag. The four
  // already there stay.
  for (char c : std::string("abcdef")) t.Type(&c, 1, &overflow);
  EXPECT_STREQ(t.Data(), "abcd");
  EXPECT_TRUE(overflow);
  // Pasting keeps what fits.
  t.MoveCursor(0, false);
  // Replacing ab frees two bytes under the limit of 4, so two of the three pasted bytes go in
  // before cd.
  t.Select(0, 2);
  EXPECT_TRUE(t.InsertText("XYZ", 3, &overflow));
  EXPECT_STREQ(t.Data(), "XYcd");
  EXPECT_TRUE(overflow);
  // A text set as a whole is kept whole; it may be edited without growing.
  std::string long_text(70000, 'q');
  // 70000 is above both the limit of 4 and 65535, so a length kept in sixteen bits would show
  // here.
  ASSERT_TRUE(t.SetText(long_text.data(), long_text.size()));
  EXPECT_EQ(t.Length(), 70000u);
  t.MoveCursor(0, false);
  // In insert mode the z would make the text 70001 bytes, so it is refused. In overwrite mode it
  // takes the place of one q, the length stays, and the limit does not stand in the way.
  EXPECT_FALSE(t.Type("z", 1, &overflow));
  t.SetInsertMode(false);
  EXPECT_TRUE(t.Type("z", 1, &overflow));
  EXPECT_EQ(t.Length(), 70000u);
  EXPECT_EQ(t.Data()[0], 'z');
}

// Holds what the window tests share: a frame for the field to stand in, a way to make a field that
// already has the focus, and short forms for sending messages and reading the selection.
class EntryFieldTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The client area is 40 columns by 6 rows, and FieldRow() relies on that: with the surface's
    // title and the top border above it, row 2 counted up from the bottom is the screen line with
    // index 5.
    MakeFrame(40, 6);
  }
  // Gaining the focus makes the field notify its owner, so the queue is drained and the record
  // cleared before the handle goes back. A test then sees just what it causes itself. The fields
  // made here share the id 30 and the same place, so two of them alive at once lie on top of each
  // other.
  HWND Field(PCSZ text = "", ULONG style = 0, LONG cx = 10, ENTRYFDATA* data = nullptr) {
    HWND ef = Control(WC_ENTRYFIELD, 30, text, WS_VISIBLE | WS_TABSTOP | style, 2, 2, cx, 1, data);
    WinSetFocus(HWND_DESKTOP, ef);
    Drain();
    OwnerEvents().clear();
    return ef;
  }
  // The reply packs the lower end in the low word and the higher end in the high word. It does not
  // tell which end has the cursor, and offsets above 65535 do not fit.
  static std::pair<USHORT, USHORT> Sel(HWND ef) {
    ULONG r = LONGFROMMR(WinSendMsg(ef, EM_QUERYSEL, nullptr, nullptr));
    return {LOUSHORT(r), HIUSHORT(r)};
  }
  // The second parameter is null, so a message with two values, such as EM_SETSEL, gets them
  // packed into mp1 with MAKEULONG.
  static ULONG Send(HWND ef, ULONG msg, ULONG mp1 = 0) {
    return LONGFROMMR(WinSendMsg(ef, msg, MPFROMLONG(mp1), nullptr));
  }
  // The field's row of the screen.
  std::string FieldRow() { return ScreenLines()[5]; }
};

TEST_F(EntryFieldTest, ControlDataAndReplies) {
  // The numbers after the size are the text limit, then the start and end of the first selection.
  // The six bytes of the text are more than the limit of 5 and are kept nevertheless.
  ENTRYFDATA data{sizeof(ENTRYFDATA), 5, 1, 3};
  HWND ef = Field("abcdef", 0, 10, &data);
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{1, 3}));
  // The rows run in order on one field. The setters for read-only and insert mode reply with the
  // state before the call, which is why turning read-only on answers FALSE and turning it off
  // again answers TRUE.
  struct Reply {
    const char* what;
    ULONG msg, mp1, reply;
  } const replies[] = {
      {"set selection", EM_SETSEL, MAKEULONG(4, 2), TRUE},
      {"limit", EM_SETTEXTLIMIT, 20, TRUE},
      {"first char", EM_QUERYFIRSTCHAR, 0, 0},
      {"read-only off", EM_QUERYREADONLY, 0, FALSE},
      {"read-only on, was off", EM_SETREADONLY, TRUE, FALSE},
      {"read-only off, was on", EM_SETREADONLY, FALSE, TRUE},
      {"overwrite, was insert", EM_SETINSERTMODE, FALSE, TRUE},
      {"insert, was overwrite", EM_SETINSERTMODE, TRUE, FALSE},
      {"not changed yet", EM_QUERYCHANGED, 0, FALSE},
  };
  for (const Reply& r : replies) EXPECT_EQ(Send(ef, r.msg, r.mp1), r.reply) << r.what;
  // The ends were given as 4 and 2 and come back sorted. The messages after EM_SETSEL left the
  // selection alone, so the X typed next replaces c and d.
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{2, 4}));
  Type("X");
  EXPECT_EQ(Text(ef), "abXef");
  EXPECT_EQ(Send(ef, EM_QUERYCHANGED), TRUE);
  EXPECT_EQ(Send(ef, EM_QUERYCHANGED), FALSE) << "the query clears the flag";
  // One key that removes two characters and adds one is a single change for the owner, and the
  // mode messages before it report nothing.
  EXPECT_EQ(OwnerEvents(), std::vector<OwnerEvent>{Notification(30, EN_CHANGE)});
}

TEST_F(EntryFieldTest, TypingRespectsTheLimitButSetTextKeepsEverything) {
  ENTRYFDATA data{sizeof(ENTRYFDATA), 3, 0, 0};
  HWND ef = Field("", 0, 10, &data);
  Type("abcd");
  EXPECT_EQ(Text(ef), "abc");
  // The d would be the fourth byte at a limit of 3. It is dropped, and EN_OVERFLOW comes in place
  // of EN_CHANGE.
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(30, EN_CHANGE), Notification(30, EN_CHANGE),
                                                    Notification(30, EN_CHANGE), Notification(30, EN_OVERFLOW)}));
  // The text is 100003 bytes long, above the limit of 3 and above 65535, with a marker at its end
  // that shows whether the tail survived.
  std::string tagline(100000, 'x');
  tagline += "END";
  ASSERT_TRUE(WinSetWindowText(ef, tagline.c_str()));
  EXPECT_EQ(WinQueryWindowTextLength(ef), static_cast<LONG>(tagline.size()));
  // One byte more than the text, for the closing zero. The lengths returned do not count it, but
  // back still holds it, hence the comparison through c_str().
  std::string back(tagline.size() + 1, '\0');
  EXPECT_EQ(WinQueryWindowText(ef, static_cast<LONG>(back.size()), back.data()), static_cast<LONG>(tagline.size()));
  EXPECT_EQ(back.c_str(), tagline);
  // Without a limit typing is not cut either.
  HWND free = Control(WC_ENTRYFIELD, 31, "", WS_VISIBLE, 2, 4, 10, 1);
  // This field was made without Field(), so it has to be given the focus before keys reach it.
  WinSetFocus(HWND_DESKTOP, free);
  Type(std::string(40, 'y'));
  EXPECT_EQ(Text(free), std::string(40, 'y'));
}

TEST_F(EntryFieldTest, KeyboardEditingAndSelection) {
  HWND ef = Field("one two");
  // Shift keeps the anchor at 7 while Left goes to 6 and Ctrl+Left to the word start at 4, and
  // Delete then removes 4 to 7. Insert switches the mode and leaves the text and the selection as
  // they were.
  struct Step {
    USHORT vk;
    USHORT flags;
    const char* text;
    USHORT selMin, selMax;
  } const steps[] = {
      {VK_END, 0, "one two", 7, 7},
      {VK_LEFT, KC_SHIFT, "one two", 6, 7},
      {VK_LEFT, KC_SHIFT | KC_CTRL, "one two", 4, 7},
      {VK_DELETE, 0, "one ", 4, 4},
      {VK_HOME, 0, "one ", 0, 0},
      {VK_RIGHT, KC_CTRL, "one ", 4, 4},
      {VK_BACKSPACE, 0, "one", 3, 3},
      {VK_HOME, KC_SHIFT, "one", 0, 3},
      {VK_INSERT, 0, "one", 0, 3},  // overwrite mode from here
  };
  for (const Step& s : steps) {
    Key(s.vk, s.flags);
    EXPECT_EQ(Text(ef), s.text);
    EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{s.selMin, s.selMax}));
  }
  // Home without Shift drops the selection of the whole text. With it still in place, the O would
  // replace the whole word and not just the o.
  Key(VK_HOME);
  Type("ON");
  EXPECT_EQ(Text(ef), "ONe") << "overwrite mode";
  // Keys the field does not use go on to its owner.
  OwnerEvents().clear();
  Key(VK_TAB);
  Key(VK_NEWLINE);
  Key(VK_UP);
  pmcore::InjectKey(KC_CHAR | KC_CTRL, 0, 'g');
  Drain();
  // Four keys give four events in the order pressed. For a virtual key the code is in the high
  // word of the last value, and the character in the low word is zero.
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_TAB)},
                                                    {WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_NEWLINE)},
                                                    {WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_UP)},
                                                    {WM_CHAR, KC_CHAR | KC_CTRL, 'g'}}));
  EXPECT_EQ(Text(ef), "ONe");
}

// The character goes to the owner because the field cannot use it, but Backspace counts as a key
// of the field: it is consumed without changing the text, so it is missing from the events.
TEST_F(EntryFieldTest, ReadOnlyFieldPassesCharactersOn) {
  HWND ef = Field("fixed", ES_READONLY);
  Type("a");
  Key(VK_BACKSPACE);
  EXPECT_EQ(Text(ef), "fixed");
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_CHAR, KC_CHAR, 'a'}}));
  EXPECT_EQ(Send(ef, EM_QUERYREADONLY), TRUE);
}

TEST_F(EntryFieldTest, Clipboard) {
  HWND ef = Field("cut me");
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(0, 3), nullptr);
  EXPECT_EQ(Send(ef, EM_COPY), TRUE);
  EXPECT_EQ(Text(ef), "cut me");
  // End drops the selection. Pasting with cut still selected would replace it with itself and
  // leave the text as it was.
  Key(VK_END);
  EXPECT_EQ(Send(ef, EM_PASTE), TRUE);
  EXPECT_EQ(Text(ef), "cut mecut");
  // Offsets 3 to 6 are the space and the word me. Cutting them joins the text on either side and
  // puts three characters on the clipboard.
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(3, 6), nullptr);
  EXPECT_EQ(Send(ef, EM_CUT), TRUE);
  EXPECT_EQ(Text(ef), "cutcut");
  char clip[32];
  EXPECT_EQ(WinQueryClipbrdText(hab, sizeof clip, clip), 3);
  EXPECT_STREQ(clip, " me");
  // The CUA keys: Shift+Insert pastes, Ctrl+Insert copies, Shift+Delete cuts.
  Key(VK_HOME);
  // The clipboard still holds the three characters cut above, so nothing has to be copied first.
  Key(VK_INSERT, KC_SHIFT);
  EXPECT_EQ(Text(ef), " mecutcut");
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(0, 3), nullptr);
  Key(VK_DELETE, KC_SHIFT);
  EXPECT_EQ(Text(ef), "cutcut");
  EXPECT_EQ(Send(ef, EM_CLEAR), FALSE) << "nothing selected";
  // A pasted line end ends the pasted text.
  WinSetClipbrdText(hab, "line one\nline two");
  Key(VK_END);
  WinSendMsg(ef, EM_PASTE, nullptr, nullptr);
  EXPECT_EQ(Text(ef), "cutcutline one");
}

// The editing chords of today's programs and the one-level undo, which
// swaps the text with the one before the last change (a run of typing is
// one change; a text set by the program is one too).
TEST_F(EntryFieldTest, EditingChordsAndUndo) {
  HWND ef = Field("one");
  // The clipboard does not belong to the field and can hold text from before, while the first rows
  // expect it to be empty.
  WinSetClipbrdText(hab, "");
  // The rows below send some letters in both cases, because a chord has to work with either.
  auto chord = [&](UCHAR ch) { Char(ch, KC_CTRL); };
  // Undo keeps one other text and swaps with it. After the program sets a text, undo brings back
  // one twoone two and keeps set as the other one. Setting the text the field already has is no
  // change, so the kept text is still set, and the last Ctrl+Z shows it. Had it counted, that key
  // would have shown one twoone two again.
  struct Step {
    const char* what;
    std::function<void()> press;
    const char* text;
    const char* clipboard;
  } const steps[] = {
      {"End, type", [&] { Key(VK_END); Type(" two"); }, "one two", ""},
      {"Ctrl+Z takes the typed run back", [&] { chord('z'); }, "one", ""},
      {"Ctrl+Z again puts it back", [&] { chord('Z'); }, "one two", ""},
      {"Ctrl+A, Ctrl+C copies it all", [&] { chord('a'); chord('c'); }, "one two", "one two"},
      {"Ctrl+X cuts", [&] { chord('x'); }, "", "one two"},
      {"Alt+Backspace undoes the cut", [&] { Key(VK_BACKSPACE, KC_ALT); }, "one two", "one two"},
      {"Ctrl+V pastes over the selection", [&] { chord('a'); chord('v'); }, "one two", "one two"},
      {"Ctrl+V again at the cursor", [&] { chord('V'); }, "one twoone two", "one two"},
      {"Backspace, then undo", [&] { Key(VK_BACKSPACE); chord('z'); }, "one twoone two", "one two"},
      {"a text the program sets", [&] { WinSetWindowText(ef, "set"); }, "set", "one two"},
      {"is undone too", [&] { chord('z'); }, "one twoone two", "one two"},
      {"the same text set again", [&] { WinSetWindowText(ef, "one twoone two"); }, "one twoone two", "one two"},
      {"changes nothing to undo", [&] { chord('z'); }, "set", "one two"},
  };
  for (const Step& s : steps) {
    s.press();
    EXPECT_EQ(Text(ef), s.text) << s.what;
    // Zeroed first, so that an empty clipboard reads as an empty string whether or not the query
    // writes to the buffer.
    char clip[64] = {};
    WinQueryClipbrdText(hab, sizeof clip, clip);
    EXPECT_STREQ(clip, s.clipboard) << s.what;
  }
  // A read-only field has nothing to undo; other Ctrl chords still go on.
  HWND fixed = Field("fixed", ES_READONLY);
  chord('z');
  EXPECT_EQ(Text(fixed), "fixed");
  // Whatever the z left behind is dropped, so that the g stands alone in the record.
  OwnerEvents().clear();
  chord('g');
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_CHAR, KC_CHAR | KC_CTRL, 'g'}}));
}

// A right click opens a pop-up menu of the editing commands, chosen here
// with their mnemonics.
TEST_F(EntryFieldTest, RightClickMenuEdits) {
  HWND ef = Field("one two");
  WinSetClipbrdText(hab, "");
  // Opens the menu and picks one command. The click lands on cell 1, inside the text, and must not
  // drop the selection: Copy after Select all still takes all seven characters.
  auto menu = [&](UCHAR mnemonic) {
    POINTL p{1, 0};
    // Pointer events are injected into a top-level window in its own coordinates, so the loop
    // climbs to the ancestor directly below the desktop and the point is mapped to that.
    HWND top = ef;
    while (WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP) top = WinQueryWindow(top, QW_PARENT);
    WinMapWindowPoints(ef, top, &p, 1);
    // The last two arguments are the button, 2 for the right one, and the click count.
    pmcore::InjectPointer(top, p, pmcore::PointerAction::kDown, 2, 1);
    pmcore::InjectPointer(top, p, pmcore::PointerAction::kUp, 2, 1);
    Drain();
    // Checked before the key is sent: with no menu open, the mnemonic would go to the field as a
    // typed letter.
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), ef) << "the menu has the focus";
    Char(mnemonic);
  };
  struct Step {
    UCHAR mnemonic;
    const char* text;
    const char* clipboard;
  } const steps[] = {
      {'a', "one two", ""},                 // Select all
      {'c', "one two", "one two"},          // Copy
      {'t', "", "one two"},                 // Cut
      {'u', "one two", "one two"},          // Undo
      {'p', "one twoone two", "one two"},   // Paste at the cursor
  };
  // Undo after Cut brings the text back without selecting it, so Paste adds a second copy where it
  // would otherwise replace the first.
  for (const Step& s : steps) {
    menu(s.mnemonic);
    // The choice has to close the menu and hand the focus back, or the next round would not start
    // from the field.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ef) << s.mnemonic;
    EXPECT_EQ(Text(ef), s.text) << s.mnemonic;
    char clip[64] = {};
    WinQueryClipbrdText(hab, sizeof clip, clip);
    EXPECT_STREQ(clip, s.clipboard) << s.mnemonic;
  }
}

// Text the user selects becomes the primary selection (the headless display
// keeps one in memory); the middle button pastes it where it is clicked, as
// Paste would. Neither touches the clipboard.
TEST_F(EntryFieldTest, SelectingOffersThePrimarySelectionAndTheMiddleButtonPastesIt) {
  // Thirty columns for ten characters leave room to click past the end of the text.
  HWND ef = Field("alpha beta", 0, 30);
  WinSetClipbrdText(hab, "clip");
  auto chord = [&](UCHAR ch) { Char(ch, KC_CTRL); };
  // x is a column of the window passed in, while the event itself needs frame coordinates. Button
  // 3 is the middle one.
  auto middleClick = [&](HWND hwnd, LONG x) {
    POINTL p{x, 0};
    WinMapWindowPoints(hwnd, frameWindow, &p, 1);
    pmcore::InjectPointer(frameWindow, p, pmcore::PointerAction::kDown, 3, 1);
    pmcore::InjectPointer(frameWindow, p, pmcore::PointerAction::kUp, 3, 1);
    Drain();
  };
  // The move between press and release is what makes it a drag. The anchor is where the button
  // went down, so drag(0, 3) selects three characters.
  auto drag = [&](LONG from, LONG to) {
    POINTL a{from, 0}, b{to, 0};
    WinMapWindowPoints(ef, frameWindow, &a, 1);
    WinMapWindowPoints(ef, frameWindow, &b, 1);
    pmcore::InjectPointer(frameWindow, a, pmcore::PointerAction::kDown, 1);
    pmcore::InjectPointer(frameWindow, b, pmcore::PointerAction::kMove);
    pmcore::InjectPointer(frameWindow, b, pmcore::PointerAction::kUp, 1);
    Drain();
  };
  // Both queries have this signature, so the primary selection and the clipboard are read through
  // the same code.
  auto text = [&](LONG (*query)(HAB, LONG, PCH)) {
    char buf[64] = {};
    query(hab, sizeof buf, buf);
    return std::string(buf);
  };
  EXPECT_EQ(WinQueryPrimaryText(hab, 0, nullptr), 0) << "nothing selected yet";
  // With no primary selection (a terminal has none) the middle button does nothing.
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(2, 2), nullptr);
  middleClick(ef, 5);
  // The cursor is still at 2 and not at the clicked 5: with no text to paste, the click does not
  // even move it.
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{2, 2}));
  // Each row states both stores, so a selection that leaks into the clipboard, or a copy that
  // changes the primary selection, shows at once.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
    const char* primary;
    const char* clipboard;
  } const steps[] = {
      {"Shift+End selects", [&] { Click(ef, 6, 0); Key(VK_END, KC_SHIFT); }, "alpha beta", "beta", "clip"},
      {"Ctrl+C copies it", [&] { chord('c'); }, "alpha beta", "beta", "beta"},
      {"a double click selects a word; Copy's text stays", [&] { Click(ef, 2, 0, 2); }, "alpha beta",
       "alpha", "beta"},
      {"Ctrl+A", [&] { chord('a'); }, "alpha beta", "alpha beta", "beta"},
      {"a selection the program makes is not offered", [&] { WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(0, 2), nullptr); },
       "alpha beta", "alpha beta", "beta"},
      {"a drag", [&] { drag(0, 3); }, "alpha beta", "alp", "beta"},
      {"Shift+Left", [&] { Key(VK_END); Key(VK_LEFT, KC_SHIFT | KC_CTRL); }, "alpha beta", "beta", "beta"},
      {"the middle button pastes at the pointer", [&] { middleClick(ef, 5); }, "alphabeta beta", "beta", "beta"},
      {"and past the end at the end", [&] { middleClick(ef, 25); }, "alphabeta betabeta", "beta", "beta"},
      {"the text stays offered after the selection is typed over",
       [&] { Key(VK_HOME, KC_SHIFT); Type("x"); middleClick(ef, 0); }, "alphabeta betabetax",
       "alphabeta betabeta", "beta"},
      {"undo takes the paste back", [&] { chord('z'); }, "x", "alphabeta betabeta", "beta"},
  };
  // A paste at column 5 goes in right after alpha. Column 25 is past the fourteen characters then
  // present, so that paste is appended. Shift+Home from there selects all eighteen, which become
  // the primary selection, and typing x over them does not withdraw it: the click at 0 puts the
  // eighteen before the x.
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Text(ef), s.text) << s.what;
    EXPECT_EQ(text(WinQueryPrimaryText), s.primary) << s.what;
    EXPECT_EQ(text(WinQueryClipbrdText), s.clipboard) << s.what;
  }
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{0, 0})) << "the cursor where the paste began";

  // A hidden text is never offered; a read-only field takes no paste; the
  // limit cuts a paste as it cuts Paste's. (Fields made by Field() overlap.)
  WinDestroyWindow(ef);
  HWND secret = Field("secret", ES_UNREADABLE);
  chord('a');
  // Still the eighteen characters from the steps above: selecting in the unreadable field replaced
  // nothing.
  EXPECT_EQ(text(WinQueryPrimaryText), "alphabeta betabeta");
  WinDestroyWindow(secret);
  // A text set by the program serves as the primary selection as well, so the next two fields are
  // offered something to paste and must refuse or cut it.
  WinSetPrimaryText(hab, "12345");
  HWND fixed = Field("fixed", ES_READONLY);
  WinSendMsg(fixed, EM_SETSEL, MPFROM2SHORT(1, 3), nullptr);
  middleClick(fixed, 5);
  EXPECT_EQ(Text(fixed), "fixed");
  EXPECT_EQ(Sel(fixed), (std::pair<USHORT, USHORT>{1, 3}));
  WinDestroyWindow(fixed);
  HWND limited = Field("abc");
  WinSendMsg(limited, EM_SETTEXTLIMIT, MPFROMSHORT(6), nullptr);
  // Three of the six bytes allowed are taken, so 123 fits and 45 is cut. Column 9 is past the end,
  // which puts the paste after abc.
  middleClick(limited, 9);
  EXPECT_EQ(Text(limited), "abc123");
  // The record can also hold notifications of the change itself, so it is searched and not
  // compared whole.
  EXPECT_NE(std::find(OwnerEvents().begin(), OwnerEvents().end(), Notification(30, EN_OVERFLOW)),
            OwnerEvents().end());
  // The middle button elsewhere does nothing.
  WinSetFocus(HWND_DESKTOP, clientWindow);
  Drain();
  middleClick(clientWindow, 30);
  EXPECT_EQ(Text(limited), "abc123");
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clientWindow);
}

TEST_F(EntryFieldTest, ScrollsToKeepTheCursorInView) {
  HWND ef = Field("", 0, 10);
  Type("0123456789abcdef");
  // Sixteen characters put the cursor at offset 16, and it needs a cell of its own. With ten cells
  // the first visible offset is 16 - 9 = 7, which shows nine characters and a blank for the
  // cursor.
  EXPECT_EQ(Send(ef, EM_QUERYFIRSTCHAR), 7u) << "the cursor after 'f' is the last cell";
  EXPECT_EQ(FieldRow(), "\u2551  789abcdef                             \u2551");
  Key(VK_HOME);
  EXPECT_EQ(Send(ef, EM_QUERYFIRSTCHAR), 0u);
  EXPECT_EQ(FieldRow(), "\u2551  0123456789                            \u2551");
  // The cursor is at 0 after Home, yet the owner may move the view away from it: offsets 4 to 13
  // are shown.
  EXPECT_EQ(Send(ef, EM_SETFIRSTCHAR, 4), TRUE);
  EXPECT_EQ(FieldRow(), "\u2551  456789abcd                            \u2551");
  // EN_SCROLL came with each move of the view.
  int scrolls = 0;
  for (const OwnerEvent& e : OwnerEvents()) scrolls += e == Notification(30, EN_SCROLL);
  // Typing, Home and EM_SETFIRSTCHAR each move the view at least once. The exact number is left
  // open, since typing past the width can scroll more than once.
  EXPECT_GE(scrolls, 3);
}

TEST_F(EntryFieldTest, PointerPlacesTheCursorAndSelects) {
  HWND ef = Field("pointer text");
  Click(ef, 3, 0);
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{3, 3}));
  // Drag from 1 to 5.
  POINTL a{1, 0}, b{5, 0};
  WinMapWindowPoints(ef, frameWindow, &a, 1);
  WinMapWindowPoints(ef, frameWindow, &b, 1);
  pmcore::InjectPointer(frameWindow, a, pmcore::PointerAction::kDown, 1);
  pmcore::InjectPointer(frameWindow, b, pmcore::PointerAction::kMove);
  pmcore::InjectPointer(frameWindow, b, pmcore::PointerAction::kUp, 1);
  Drain();
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{1, 5}));
  // A double click takes the word under the pointer.
  Click(ef, 9, 0, 2);
  // Column 9 is the e of text, a word that runs from offset 8 to 12.
  EXPECT_EQ(Sel(ef), (std::pair<USHORT, USHORT>{8, 12}));
}

TEST_F(EntryFieldTest, FocusNotifications) {
  // Made with Control() because Field() already takes the focus and clears the record, which would
  // hide the first notification.
  HWND ef = Control(WC_ENTRYFIELD, 32, "", WS_VISIBLE, 2, 2, 10, 1);
  OwnerEvents().clear();
  WinSetFocus(HWND_DESKTOP, ef);
  WinSetFocus(HWND_DESKTOP, clientWindow);
  Drain();
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(32, EN_SETFOCUS), Notification(32, EN_KILLFOCUS)}));
}

// The window system's cursor stands at the insertion point while the field
// has the focus; the cells show it there and nowhere else.
TEST_F(EntryFieldTest, TheCursorFollowsTheInsertionPoint) {
  HWND ef = Field("", 0, 10);
  // The grid is the driver's live picture of the frame's surface, so this one pointer shows the
  // new state after each step.
  const display::CellGrid* grid = driver->Grid(pmcore::SurfaceOfWindow(frameWindow));
  ASSERT_NE(grid, nullptr);
  POINTL origin{0, 0};
  WinMapWindowPoints(ef, frameWindow, &origin, 1);
  // "hidden" or the column inside the field.
  auto shown = [&]() -> std::string {
    // Pending work is let through first, so that the answer belongs to the step just run. A cursor
    // on another row is returned as that row, which matches no expected column and names the
    // mistake in the failure.
    Drain();
    if (!grid->CursorVisible()) return "hidden";
    if (grid->Cursor().y != origin.y) return "row " + std::to_string(grid->Cursor().y);
    return std::to_string(grid->Cursor().x - origin.x);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string shown;
  };
  // The column is the cursor's offset minus the first visible one. Thirteen characters after abc
  // make sixteen: first 7, column 9. Moving the view to 10 gives 16 - 10 = 6. With the cursor at 0
  // and the view at 4 there is no column to show. The Right key then goes to offset 1 and the view
  // scrolls to it, column 0.
  const Step steps[] = {
      {"focus gained, empty", [] {}, "0"},
      {"typed", [&] { Type("abc"); }, "3"},
      {"left", [&] { Key(VK_LEFT); }, "2"},
      {"selection keeps the cursor end", [&] { Key(VK_LEFT, KC_SHIFT); }, "1"},
      {"home", [&] { Key(VK_HOME); }, "0"},
      {"typed past the width: scrolled", [&] { Key(VK_END); Type("0123456789abc"); }, "9"},
      {"home scrolls back", [&] { Key(VK_HOME); }, "0"},
      {"word right: to the end", [&] { Key(VK_RIGHT, KC_CTRL); }, "9"},
      {"view moved by the owner", [&] { WinSendMsg(ef, EM_SETFIRSTCHAR, MPFROMSHORT(10), nullptr); },
       "6"},
      {"the view moved past the cursor", [&] {
         Key(VK_HOME);
         WinSendMsg(ef, EM_SETFIRSTCHAR, MPFROMSHORT(4), nullptr); }, "hidden"},
      {"a key brings it back into view", [&] { Key(VK_RIGHT); }, "0"},
      {"focus lost", [&] { WinSetFocus(HWND_DESKTOP, clientWindow); }, "hidden"},
      {"focus back", [&] { WinSetFocus(HWND_DESKTOP, ef); }, "0"},
      {"set text", [&] { WinSetWindowText(ef, "xy"); }, "0"},
      {"clicked", [&] { Click(ef, 1, 0); }, "1"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(shown(), s.shown) << s.what;
  }
  // The cursor replaces the underlined cell of the cell look.
  const display::Cell* under = grid->At(grid->Cursor().x, grid->Cursor().y);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->attributes & display::kCellUnderline, 0);
  CURSORINFO info;
  ASSERT_TRUE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(info.hwnd, ef);
  // The field has the focus and owns the cursor, so destroying it must take the cursor away too,
  // both from the window system's record and from the cells.
  WinDestroyWindow(ef);
  EXPECT_FALSE(WinQueryCursorInfo(HWND_DESKTOP, &info));
  EXPECT_EQ(shown(), "hidden");
}

// An edit that joins the first visible character to the one before it
// leaves the field showing from a character boundary.
TEST_F(ControlsTest, FirstVisibleCharacterStaysWholeInUtf8) {
  // The test uses the plain ControlsTest, so the code page is set before the frame is made.
  // EntryFieldTest would already have made one in SetUp.
  text::SetRunCodePage(text::CodePage::kUtf8);
  MakeFrame();
  // Bytes 0 to 3 are the first flag half, 4 is the x, 5 to 8 the second half, and 9 and 10 are y
  // and z.
  const std::string text = "\xF0\x9F\x87\xB3" "x" "\xF0\x9F\x87\xB8" "yz";
  HWND ef = Control(WC_ENTRYFIELD, 33, text.c_str(), WS_VISIBLE, 2, 2, 10, 1);
  WinSetFocus(HWND_DESKTOP, ef);
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(9, 9), nullptr);
  WinSendMsg(ef, EM_SETFIRSTCHAR, MPFROMSHORT(5), nullptr);
  WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(4, 5), nullptr);
  // Clearing byte 4 joins the halves into one character at bytes 0 to 7. The first visible offset
  // was 5 and would become 4, which is inside the flag.
  WinSendMsg(ef, EM_CLEAR, nullptr, nullptr);
  Drain();
  const LONG first = SHORT1FROMMR(WinSendMsg(ef, EM_QUERYFIRSTCHAR, nullptr, nullptr));
  // The start and the end of the joined flag are both character boundaries, and the test leaves
  // open which of them the field picks.
  EXPECT_TRUE(first == 0 || first == 8) << first;
  text::SetRunCodePage(text::CodePage::kCp850);
}
