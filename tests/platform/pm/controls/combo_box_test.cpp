#include <algorithm>
#include <string>

#include "controls_fixture.h"
#include "internal/combo_box.h"
#include "support/message_sequence.h"

namespace {

SHORT Reply16(MRESULT r) { return static_cast<SHORT>(SHORT1FROMMR(r)); }

bool Showing(HWND combo) { return LONGFROMMR(WinSendMsg(combo, CBM_ISLISTSHOWING, nullptr, nullptr)) != 0; }

SHORT Selection(HWND combo) {
  return Reply16(WinSendMsg(combo, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
}

// The list of a drop-down combo box: a window of the desktop's that the
// combo box owns, 0 when there is none.
HWND DropList(HWND combo) {
  HWND list = 0;
  for (HENUM e = WinBeginEnumWindows(HWND_DESKTOP);;) {
    HWND h = WinGetNextWindow(e);
    if (!h) {
      WinEndEnumWindows(e);
      break;
    }
    if (WinQueryWindowUShort(h, QWS_ID) == CBID_LIST && WinQueryWindow(h, QW_OWNER) == combo) list = h;
  }
  return list;
}

}  // namespace

class ComboBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeFrame(40, 10);
  }
  // A combo box whose rectangle spans rows 1..8 of the client (the entry
  // field on row 8, the list below it).
  HWND Combo(ULONG kind) {
    HWND cb = Control(WC_COMBOBOX, 50, "", WS_VISIBLE | WS_TABSTOP | kind, 2, 1, 24, 8);
    for (const char* t : {"alpha", "beta", "gamma", "delta"})
      WinSendMsg(cb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t));
    WinSetFocus(HWND_DESKTOP, cb);
    Drain();
    OwnerEvents().clear();
    return cb;
  }
  std::vector<std::string> PopupLines() {
    std::vector<std::string> lines = ScreenLines(), popup;
    bool in = false;
    for (const std::string& l : lines) {
      if (l.rfind("--- ", 0) == 0) {
        in = l == "--- [pop-up] ---";
        continue;
      }
      if (in) popup.push_back(l);
    }
    return popup;
  }
};

TEST_F(ComboBoxTest, DropDownKeepsOnlyTheEntryRow) {
  HWND cb = Combo(CBS_DROPDOWN);
  SWP swp;
  WinQueryWindowPos(cb, &swp);
  EXPECT_EQ(swp.y, 8);
  EXPECT_EQ(swp.cy, 1);
  EXPECT_EQ(swp.cx, 24);
  // A simple combo box keeps its whole rectangle, list included.
  HWND simple = Control(WC_COMBOBOX, 51, "", WS_VISIBLE | CBS_SIMPLE, 28, 1, 10, 8);
  WinQueryWindowPos(simple, &swp);
  EXPECT_EQ(swp.cy, 8);
  EXPECT_TRUE(WinIsWindowVisible(WinWindowFromID(simple, CBID_LIST)));
  EXPECT_TRUE(Showing(simple));  // its list always shows
  EXPECT_FALSE(Showing(cb));
}

// The combo box's text is its entry field's; selecting an item puts the
// item's text there.
TEST_F(ComboBoxTest, TextAndSelection) {
  HWND cb = Combo(CBS_DROPDOWN);
  HWND entry = WinWindowFromID(cb, CBID_EDIT);
  ASSERT_NE(entry, 0u);
  EXPECT_TRUE(WinSetWindowText(cb, "typed"));
  EXPECT_EQ(Text(entry), "typed");
  EXPECT_EQ(Text(cb), "typed");
  EXPECT_EQ(WinQueryWindowTextLength(cb), 5);
  WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
  EXPECT_EQ(Text(cb), "gamma");
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(50, CBN_EFCHANGE), Notification(50, CBN_EFCHANGE),
                                                    Notification(50, CBN_LBSELECT)}));
  // The combo answers the list and entry-field messages itself.
  EXPECT_EQ(Reply16(WinSendMsg(cb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 4);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, EM_SETSEL, MPFROM2SHORT(1, 3), nullptr)), TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, EM_QUERYSEL, nullptr, nullptr)), MAKEULONG(1, 3));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, CBM_HILITE, MPFROMSHORT(TRUE), nullptr)), TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, EM_QUERYSEL, nullptr, nullptr)), MAKEULONG(0, 5));
  // A long item goes into the entry field whole.
  std::string tagline(50000, 't');
  WinSendMsg(cb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(tagline.c_str()));
  WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(4), MPFROMLONG(TRUE));
  EXPECT_EQ(WinQueryWindowTextLength(cb), 50000);
}

// Many items at once go to the combo box's list as single ones do, sorted
// or appended, in every kind of combo box.
TEST_F(ComboBoxTest, InsertsManyItemsIntoItsList) {
  for (ULONG kind : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    SCOPED_TRACE(kind);
    HWND cb = Combo(kind);
    const char* more[] = {"epsilon", "zeta"};
    LBOXINFO info{LIT_END, 2, 0, 0};
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, LM_INSERTMULTITEMS, MPFROMP(&info), MPFROMP(more))), 2);
    const char* sorted[] = {"aleph"};
    info = {LIT_SORTASCENDING, 1, 0, 0};
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cb, LM_INSERTMULTITEMS, MPFROMP(&info), MPFROMP(sorted))), 1);
    EXPECT_EQ(Reply16(WinSendMsg(cb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 7);
    EXPECT_EQ(Text(cb), "");  // inserting puts nothing in the entry field
    WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(6), MPFROMLONG(TRUE));
    EXPECT_EQ(Text(cb), "zeta");
    WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    EXPECT_EQ(Text(cb), "aleph");
    WinDestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, DropDownListByKeyboard) {
  HWND cb = Combo(CBS_DROPDOWN);
  EXPECT_FALSE(Showing(cb));
  Key(VK_DOWN, KC_ALT);
  EXPECT_TRUE(Showing(cb));
  EXPECT_EQ(PopupLines().size(), 7u) << "the list takes the rest of the rectangle";
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Selection(cb), 1) << "from no selection, the first Down selects the first item";
  EXPECT_EQ(Text(cb), "beta");
  OwnerEvents().clear();
  Key(VK_NEWLINE);
  EXPECT_FALSE(Showing(cb));
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(50, CBN_SHOWLIST), Notification(50, CBN_ENTER)}));
  // F4 opens, Esc closes without a choice; the list is not shown any more.
  Key(VK_F4);
  EXPECT_TRUE(Showing(cb));
  Key(VK_ESC);
  EXPECT_FALSE(Showing(cb));
  EXPECT_TRUE(PopupLines().empty());
  EXPECT_EQ(Text(cb), "beta");
  // Closed, Up and Down still step through the items; Enter goes to the owner.
  Key(VK_UP);
  EXPECT_EQ(Text(cb), "alpha");
  OwnerEvents().clear();
  Key(VK_NEWLINE);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{{WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_NEWLINE)}}));
  // CBM_SHOWLIST drops it too.
  WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
  EXPECT_TRUE(Showing(cb));
  WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(FALSE), nullptr);
  EXPECT_FALSE(Showing(cb));
}

// The messages of a drop-down and its close, to the combo box, its parts
// and its owner.
TEST_F(ComboBoxTest, DropDownSequence) {
  HWND cb = Combo(CBS_DROPDOWN);
  HWND entry = WinWindowFromID(cb, CBID_EDIT);
  HWND list = DropList(cb);
  ASSERT_NE(list, 0u);
  MessageRecorder recorder;
  for (HWND h : {cb, entry, list, clientWindow}) recorder.Watch(h);
  recorder.Only({WM_CHAR, WM_ADJUSTWINDOWPOS, WM_MOVE, WM_SIZE, WM_SHOW, WM_SETFOCUS, WM_ACTIVATE,
                 WM_CONTROL});
  Key(VK_DOWN, KC_ALT);
  // The entry field has the key and hands it to the combo box, which
  // places and shows the list, then tells its owner; the focus stays.
  const ExpectedMessage dropDown[] = {
      {entry, WM_CHAR, kExact, MAKEULONG(KC_VIRTUALKEY | KC_ALT, 1), MAKEULONG(0, VK_DOWN)},
      {cb, WM_CHAR, kExact, MAKEULONG(KC_VIRTUALKEY | KC_ALT, 1), MAKEULONG(0, VK_DOWN)},
      {list, WM_ADJUSTWINDOWPOS, kIgnoreParams},
      {list, WM_MOVE, kExact},
      {list, WM_SHOW, kExact, TRUE, 0},
      {clientWindow, WM_CONTROL, kExact, MAKEULONG(50, CBN_SHOWLIST), TRUE},
  };
  ExpectSequence(recorder.messages(), dropDown, "drop-down");
  recorder.clear();
  Key(VK_ESC);
  const ExpectedMessage close[] = {
      {entry, WM_CHAR, kExact, MAKEULONG(KC_VIRTUALKEY, 1), MAKEULONG(0, VK_ESC)},
      {cb, WM_CHAR, kExact, MAKEULONG(KC_VIRTUALKEY, 1), MAKEULONG(0, VK_ESC)},
      {list, WM_SHOW, kExact, FALSE, 0},
      {clientWindow, WM_CONTROL, kExact, MAKEULONG(50, CBN_SHOWLIST), FALSE},
  };
  ExpectSequence(recorder.messages(), close, "close");
}

// A short screen: the list fits neither under nor over its entry field. It
// opens on the side with more room, cut to that room, and never covers the
// entry field.
class ShortScreenComboBoxTest : public ComboBoxTest {
 protected:
  ShortScreenComboBoxTest() { screen = {80, 12}; }
};

TEST_F(ShortScreenComboBoxTest, ListWithoutRoomOpensOnTheLargerSideCut) {
  HWND cb = Combo(CBS_DROPDOWN);
  for (LONG frameY : {-4L, -3L}) {  // entry field on row 5, then 6
    WinSetWindowPos(frameWindow, 0, 0, frameY, 0, 0, SWP_MOVE);
    WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(TRUE), nullptr);
    Drain();
    ASSERT_TRUE(Showing(cb));
    HWND list = DropList(cb);
    ASSERT_NE(list, 0u);
    POINTL entry{0, 0};
    WinMapWindowPoints(cb, HWND_DESKTOP, &entry, 1);
    const LONG below = entry.y, above = 12 - (entry.y + 1);
    ASSERT_LT(std::max(below, above), 7) << "the list (7 rows) must not fit on either side";
    SWP swp;
    WinQueryWindowPos(list, &swp);
    EXPECT_EQ(swp.cy, std::max(below, above)) << "frame at " << frameY;
    EXPECT_TRUE(swp.y + swp.cy <= entry.y || swp.y >= entry.y + 1) << "the list covers the entry field";
    EXPECT_GE(swp.y, 0);
    EXPECT_LE(swp.y + swp.cy, 12);
    WinSendMsg(cb, CBM_SHOWLIST, MPFROMLONG(FALSE), nullptr);
    Drain();
  }
}

TEST_F(ComboBoxTest, PickWithThePointer) {
  HWND cb = Combo(CBS_DROPDOWN);
  // The drop button is the last cell of the entry row.
  Click(cb, 23, 0);
  ASSERT_TRUE(Showing(cb));
  HWND list = DropList(cb);
  ASSERT_NE(list, 0u);
  // Row 3 of the list's items (inside its border) is "gamma".
  SWP swp;
  WinQueryWindowPos(list, &swp);
  POINTL p{3, swp.cy - 4};
  pmcore::InjectPointer(list, p, pmcore::PointerAction::kDown, 1);
  pmcore::InjectPointer(list, p, pmcore::PointerAction::kUp, 1);
  Drain();
  EXPECT_FALSE(Showing(cb));
  EXPECT_EQ(Text(cb), "gamma");
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(cb, CBID_EDIT)) << "the list never took the focus";
}

TEST_F(ComboBoxTest, DropDownListSearchesByLetter) {
  HWND cb = Combo(CBS_DROPDOWNLIST);
  Char('g');
  EXPECT_EQ(Text(cb), "gamma");
  Char('d');
  EXPECT_EQ(Text(cb), "delta");
  Char('x');
  EXPECT_EQ(Text(cb), "delta");
}

TEST_F(ComboBoxTest, LeavingClosesTheList) {
  HWND cb = Combo(CBS_DROPDOWN);
  HWND other = Control(WC_BUTTON, 52, "other", WS_VISIBLE | WS_TABSTOP, 30, 1, 8, 1);
  Key(VK_F4);
  ASSERT_TRUE(Showing(cb));
  WinSetFocus(HWND_DESKTOP, other);
  Drain();
  EXPECT_FALSE(Showing(cb));
}

TEST_F(ComboBoxTest, CellLook) {
  HWND cb = Combo(CBS_DROPDOWN);
  WinSendMsg(cb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  Key(VK_F4);
  std::vector<std::string> lines = ScreenLines();
  EXPECT_EQ(lines[3], "\u2551  beta                   v              \u2551");
  const std::vector<std::string> popup = {
      "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510",
      "\u2502alpha                 \u2502",
      "\u2502beta                  \u2502",
      "\u2502gamma                 \u2502",
      "\u2502delta                 \u2502",
      "\u2502                      \u2502",
      "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518",
  };
  EXPECT_EQ(PopupLines(), popup);
}
