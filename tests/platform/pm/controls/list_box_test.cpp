/*
 * Drives a list box through window messages and checks what it replies, shows and tells its owner.
 * The small helpers turn a message into a call and narrow its reply, and ListBoxTest supplies a
 * frame and a focused list whose owner events start out empty. Fixed tables pin down replies,
 * sorting and limits, where a step often depends on the state the steps before it left. Longer
 * runs apply pseudo-random operations from fixed seeds both to the list and to a model, or to a
 * second list, and compare the two. The remaining tests feed keys, clicks and the wheel, and read
 * back selection, top index, owner events or screen lines.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls_fixture.h"
#include "text/code_page.h"

namespace {

// Takes the low 16 bits of a reply as a signed number, so that negative codes such as LIT_NONE and
// LIT_ERROR compare equal: 0xFFFF reads as -1.
SHORT Reply16(MRESULT r) { return static_cast<SHORT>(SHORT1FROMMR(r)); }

// Answers the index the item landed on, or LIT_ERROR. The position may also be one of the codes
// LIT_END, LIT_SORTASCENDING and LIT_SORTDESCENDING.
SHORT Insert(HWND lb, SHORT at, const char* text) {
  return Reply16(WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(at), MPFROMP(text)));
}

// Sends the batch without LBI_LENGTHS, so the texts are ordinary NUL-terminated strings or null
// pointers. The reply is how many items went in, not an index, and is read in full as a LONG.
LONG InsertMany(HWND lb, LONG at, const std::vector<const char*>& texts) {
  LBOXINFO info{at, static_cast<ULONG>(texts.size()), 0, 0};
  return LONGFROMMR(WinSendMsg(lb, LM_INSERTMULTITEMS, MPFROMP(&info), MPFROMP(texts.data())));
}

// With LIT_FIRST answers the first selected item, and with an index the next selected one after
// it, so feeding each answer back in walks the selection until LIT_NONE. LIT_CURSOR asks for the
// cursor instead.
SHORT Selection(HWND lb, SHORT after = LIT_FIRST) {
  return Reply16(WinSendMsg(lb, LM_QUERYSELECTION, MPFROMSHORT(after), nullptr));
}

// The buffer holds 4095 bytes and the NUL, more than the longest text used here, so nothing is
// cut. An index without an item answers 0 and reads as an empty string, just like an empty item; a
// caller who must tell them apart has to check the count.
std::string ItemText(HWND lb, SHORT i) {
  char buf[4096] = {};
  SHORT n = Reply16(WinSendMsg(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), MPFROMP(buf)));
  return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

class ListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeFrame(40, 10);
  }
  // Makes list 40, the id that the expected notifications carry. The border takes two of the cy
  // rows, so the default of 6 shows four items. Creating and focusing the list may leave events
  // behind; draining the queue before clearing them lets a test see only what it causes itself.
  HWND List(ULONG style = 0, LONG cy = 6) {
    HWND lb = Control(WC_LISTBOX, 40, nullptr, WS_VISIBLE | style, 2, 1, 20, cy);
    WinSetFocus(HWND_DESKTOP, lb);
    Drain();
    OwnerEvents().clear();
    return lb;
  }
  // The temporary string lives until the end of the full expression, so its pointer is good for
  // the whole of the send.
  void Fill(HWND lb, int n) {
    for (int i = 0; i < n; ++i) Insert(lb, LIT_END, ("item " + std::to_string(i)).c_str());
  }
  // Random inserts, deletes, replacements and handles after `first`
  // inserts, texts of up to most bytes, checked against a model.
  void ExerciseTextsAndHandles(unsigned most, size_t first);
};

// One list goes through all the steps, so their order matters. After the inserts it holds apple,
// banana, blueberry, cherry, which is why index 2 has a text of 9 bytes. The substring search from
// 2 looks at item 3, wraps to item 0 and finds "an" in banana at 1. Deleting item 0 moves the
// selection from 2 to 1, and a delete with a bad index still answers the unchanged count of 3.
TEST_F(ListBoxTest, ItemMessagesAndReplies) {
  HWND lb = List();
  struct Step {
    const char* what;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    // Compared as 16 bits only, so the handle step checks the low half of the handle; the tests
    // with random handles compare the full value.
    SHORT reply;
  } const steps[] = {
      {"count of an empty list", LM_QUERYITEMCOUNT, nullptr, nullptr, 0},
      {"top of an empty list", LM_QUERYTOPINDEX, nullptr, nullptr, LIT_NONE},
      {"no selection", LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr, LIT_NONE},
      {"append", LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("banana"), 0},
      {"append again", LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("cherry"), 1},
      {"insert at 0", LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("apple"), 0},
      {"sorted", LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP("blueberry"), 2},
      {"past the end", LM_INSERTITEM, MPFROMSHORT(9), MPFROMP("x"), LIT_ERROR},
      {"count", LM_QUERYITEMCOUNT, nullptr, nullptr, 4},
      {"text length", LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(2), nullptr, 9},
      {"text length, bad index", LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(7), nullptr, LIT_ERROR},
      {"set text", LM_SETITEMTEXT, MPFROMSHORT(3), MPFROMP("date"), TRUE},
      {"set text, bad index", LM_SETITEMTEXT, MPFROMSHORT(4), MPFROMP("x"), FALSE},
      {"handle", LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(0xBEEF), TRUE},
      {"handle back", LM_QUERYITEMHANDLE, MPFROMSHORT(1), nullptr, static_cast<SHORT>(0xBEEF)},
      {"search exact", LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, static_cast<USHORT>(LIT_FIRST)), MPFROMP("banana"), 1},
      {"search prefix, any case", LM_SEARCHSTRING, MPFROM2SHORT(LSS_PREFIX, static_cast<USHORT>(LIT_FIRST)), MPFROMP("BLUE"), 2},
      {"search substring wraps", LM_SEARCHSTRING, MPFROM2SHORT(LSS_SUBSTRING, 2), MPFROMP("an"), 1},
      {"search misses", LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, static_cast<USHORT>(LIT_FIRST)), MPFROMP("Apple"), LIT_NONE},
      {"select", LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE), TRUE},
      {"select, bad index", LM_SELECTITEM, MPFROMSHORT(40), MPFROMLONG(TRUE), FALSE},
      {"selection", LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr, 2},
      {"cursor", LM_QUERYSELECTION, MPFROMSHORT(LIT_CURSOR), nullptr, 2},
      {"none after the one", LM_QUERYSELECTION, MPFROMSHORT(2), nullptr, LIT_NONE},
      {"top", LM_SETTOPINDEX, MPFROMSHORT(1), nullptr, TRUE},
      {"top reads", LM_QUERYTOPINDEX, nullptr, nullptr, 0},  // four items fit: no scrolling
      {"delete answers what is left", LM_DELETEITEM, MPFROMSHORT(0), nullptr, 3},
      {"delete, bad index", LM_DELETEITEM, MPFROMSHORT(9), nullptr, 3},
      {"selection moved with it", LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr, 1},
      {"delete all", LM_DELETEALL, nullptr, nullptr, TRUE},
      {"empty again", LM_QUERYITEMCOUNT, nullptr, nullptr, 0},
      {"top of an emptied list", LM_QUERYTOPINDEX, nullptr, nullptr, LIT_NONE},
  };
  // EXPECT lets the table run on after a mismatch. As later steps build on earlier ones, the first
  // failure reported is the one to look at.
  for (const Step& s : steps) EXPECT_EQ(Reply16(WinSendMsg(lb, s.msg, s.mp1, s.mp2)), s.reply) << s.what;
}

TEST_F(ListBoxTest, ItemTextIsCutToTheBuffer) {
  HWND lb = List();
  Insert(lb, LIT_END, "abcdefgh");
  // Room for four characters and the NUL: the reply counts the characters copied, 4, and not the 8
  // of the whole text.
  char buf[5];
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof buf), MPFROMP(buf))), 4);
  EXPECT_STREQ(buf, "abcd");
  // Only item 0 exists, so index 3 answers 0 here, while LM_QUERYITEMTEXTLENGTH answers LIT_ERROR
  // for a bad index.
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(3, sizeof buf), MPFROMP(buf))), 0);
}

// The texts arrive out of order so that each insertion has to find its place: pear, then apple
// before it, then fig between the two. The second apple shows that duplicates are kept, side by
// side.
TEST_F(ListBoxTest, SortedInsertion) {
  HWND up = List();
  for (const char* t : {"pear", "apple", "fig", "apple"}) Insert(up, LIT_SORTASCENDING, t);
  // Stands to the right of the first list, which covers columns 2 to 21, and has its own id.
  HWND down = Control(WC_LISTBOX, 41, nullptr, WS_VISIBLE, 24, 1, 10, 6);
  for (const char* t : {"pear", "apple", "fig"}) Insert(down, LIT_SORTDESCENDING, t);
  std::vector<std::string> a, d;
  for (SHORT i = 0; i < 4; ++i) a.push_back(ItemText(up, i));
  for (SHORT i = 0; i < 3; ++i) d.push_back(ItemText(down, i));
  EXPECT_EQ(a, (std::vector<std::string>{"apple", "apple", "fig", "pear"}));
  EXPECT_EQ(d, (std::vector<std::string>{"pear", "fig", "apple"}));
}

// Reads the whole list through its count, so an empty item in the middle or at the end is not
// mistaken for the end of the list.
std::vector<std::string> Items(HWND lb) {
  std::vector<std::string> items;
  const SHORT count = Reply16(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr));
  for (SHORT i = 0; i < count; ++i) items.push_back(ItemText(lb, i));
  return items;
}

// Each case fills a fresh list one item at a time, inserts a batch and compares both the reply and
// the whole content. A position past the end, or a negative code that names no place, inserts
// nothing: index 3 is refused for two items, while index 2 would append.
TEST_F(ListBoxTest, InsertMultipleItems) {
  struct Case {
    const char* what;
    std::vector<const char*> before;
    LONG at;
    std::vector<const char*> texts;
    // The number of texts that went in, which is 0 when the position is refused.
    LONG inserted;
    std::vector<std::string> after;
  } const cases[] = {
      {"append", {"a", "b"}, LIT_END, {"c", "d"}, 2, {"a", "b", "c", "d"}},
      {"into an empty list", {}, LIT_END, {"a", "b"}, 2, {"a", "b"}},
      {"in the middle, in their order", {"a", "d"}, 1, {"b", "c"}, 2, {"a", "b", "c", "d"}},
      {"at the start", {"c"}, 0, {"a", "b"}, 2, {"a", "b", "c"}},
      {"at the end by index", {"a"}, 1, {"b"}, 1, {"a", "b"}},
      {"sorted, each to its place", {"b", "d"}, LIT_SORTASCENDING, {"e", "a", "c", "b"}, 4,
       {"a", "b", "b", "c", "d", "e"}},
      {"sorted descending", {"d", "b"}, LIT_SORTDESCENDING, {"a", "e", "c"}, 3, {"e", "d", "c", "b", "a"}},
      {"a null text is empty", {"a"}, LIT_END, {nullptr, "b"}, 2, {"a", "", "b"}},
      {"a null text sorts first", {"a"}, LIT_SORTASCENDING, {nullptr}, 1, {"", "a"}},
      {"none", {"a"}, LIT_END, {}, 0, {"a"}},
      {"past the end", {"a", "b"}, 3, {"c"}, 0, {"a", "b"}},
      {"no such order", {"a"}, LIT_CURSOR, {"c"}, 0, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND lb = List();
    for (const char* t : c.before) Insert(lb, LIT_END, t);
    EXPECT_EQ(InsertMany(lb, c.at, c.texts), c.inserted);
    EXPECT_EQ(Items(lb), c.after);
    // Each case makes its list anew under the same id and in the same place, so the old one has to
    // go first.
    WinDestroyWindow(lb);
  }
  HWND lb = List();
  // Announces two items, but the array of texts is null: the list must answer 0 and not follow the
  // pointer. The next check leaves out the LBOXINFO instead.
  LBOXINFO info{LIT_END, 2, 0, 0};
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_INSERTMULTITEMS, MPFROMP(&info), nullptr)), 0) << "no texts";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_INSERTMULTITEMS, nullptr, MPFROMP("x"))), 0) << "no LBOXINFO";
  EXPECT_EQ(Items(lb), std::vector<std::string>{});
}

// With their lengths given the texts are taken as those bytes: they need
// not end in a NUL, and what follows them plays no part, in sorting either.
TEST_F(ListBoxTest, InsertMultipleItemsWithTheirLengths) {
  // The repeating alphabet makes the text differ from place to place, so bytes copied from a wrong
  // offset show up in the comparison.
  std::string long_text;
  for (int i = 0; i < 120; ++i) long_text += static_cast<char>('a' + i % 26);
  // The offsets used below are "one" at 0, "two" at 3, "three" at 6, "a" at 11, "z" at 12 and the
  // long text at 13. No NUL separates them. Read on past its one byte, the "a" at 11 would be
  // "azabc" and so on and would sort after "ab"; the expected place before "ab" proves that only
  // the given length counts.
  const std::string buffer = "onetwothreeaz" + long_text;
  const char* bytes = buffer.c_str();
  struct Case {
    const char* what;
    std::vector<const char*> before;
    LONG at;
    // The buffer is 133 bytes long, so 99 is also a possible offset into it; a new case must not
    // start a real view there.
    std::vector<std::pair<size_t, ULONG>> views;  // offset and length in bytes; offset 99: a null text
    std::vector<std::string> after;
  } const cases[] = {
      {"views into one buffer", {"x"}, LIT_END, {{0, 3}, {3, 3}, {6, 5}}, {"x", "one", "two", "three"}},
      {"in the middle", {"x", "y"}, 1, {{3, 3}, {0, 3}}, {"x", "two", "one", "y"}},
      {"sorted by their own bytes", {"a", "ab", "b"}, LIT_SORTASCENDING, {{11, 1}}, {"a", "a", "ab", "b"}},
      {"sorted descending", {"b", "ab", "a"}, LIT_SORTDESCENDING, {{11, 1}, {12, 1}}, {"z", "b", "ab", "a", "a"}},
      {"empty, and a null text whatever its length", {}, LIT_END, {{0, 0}, {99, 7}}, {"", ""}},
      {"short and long texts",
       {},
       LIT_END,
       {{13, 1}, {13, 7}, {13, 8}, {13, 16}, {13, 32}, {13, 33}, {13, 64}, {13, 65}, {13, 120}},
       {long_text.substr(0, 1), long_text.substr(0, 7), long_text.substr(0, 8), long_text.substr(0, 16),
        long_text.substr(0, 32), long_text.substr(0, 33), long_text.substr(0, 64), long_text.substr(0, 65),
        long_text.substr(0, 120)}},
      // A null text sends the whole batch the way of one text at a time.
      {"short and long texts with a null one",
       {},
       LIT_END,
       {{13, 7}, {13, 15}, {13, 32}, {13, 33}, {13, 64}, {99, 3}, {13, 65}},
       {long_text.substr(0, 7), long_text.substr(0, 15), long_text.substr(0, 32), long_text.substr(0, 33),
        long_text.substr(0, 64), "", long_text.substr(0, 65)}},
  };
  // The bytes expected in all (reserved2) are a hint for the room to make:
  // none, too few, or many more change nothing the list shows.
  for (const Case& c : cases) {
    // A hint of 0 gives no help, 3 is below what most of these batches need, and 1048576 is far
    // above what any of them needs.
    for (ULONG expected : {0u, 3u, 1u << 20}) {
      SCOPED_TRACE(testing::Message() << c.what << ", expecting " << expected);
      HWND lb = List();
      for (const char* t : c.before) Insert(lb, LIT_END, t);
      std::vector<const char*> texts;
      std::vector<ULONG> lengths;
      for (const auto& [offset, length] : c.views) {
        texts.push_back(offset == 99 ? nullptr : bytes + offset);
        // A null text gets a length too, so the two arrays stay in step. The 7 given with one must
        // be ignored and the item come out empty.
        lengths.push_back(length);
      }
      // The lengths follow the ordinary LBOXINFO in one structure, and the LBI_LENGTHS flag
      // announces them. The message gets the address of the inner info; the whole structure and
      // both arrays have to stay alive during the send.
      LBOXINFOLENGTHS info{{c.at, static_cast<ULONG>(texts.size()), LBI_LENGTHS, expected}, lengths.data()};
      EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_INSERTMULTITEMS, MPFROMP(&info.info), MPFROMP(texts.data()))),
                static_cast<LONG>(texts.size()));
      EXPECT_EQ(Items(lb), c.after);
      // Asks for the lengths by their own message, so a stored length that disagrees with the
      // copied text is noticed as well.
      for (SHORT i = 0; i < static_cast<SHORT>(c.after.size()); ++i)
        EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(i), nullptr)),
                  static_cast<SHORT>(c.after[static_cast<size_t>(i)].size()));
      WinDestroyWindow(lb);
    }
  }
  // Items that come with handles set keep them; the new ones have none.
  HWND lb = List();
  // The handle has to be set before the batch goes in: only then does the batch meet a list that
  // already keeps handles and must give the new items a handle of 0.
  Insert(lb, LIT_END, "x");
  WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(0), MPFROMLONG(7));
  const char* texts[] = {bytes, bytes + 3};
  const ULONG lengths[] = {3, 3};
  LBOXINFOLENGTHS info{{LIT_END, 2, LBI_LENGTHS, 0}, lengths};
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_INSERTMULTITEMS, MPFROMP(&info.info), MPFROMP(texts))), 2);
  EXPECT_EQ(Items(lb), (std::vector<std::string>{"x", "one", "two"}));
  for (SHORT i = 0; i < 3; ++i)
    EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(i), nullptr)), i == 0 ? 7u : 0u) << i;
}

// Inserting many at once leaves the list as inserting them one by one
// would: texts, selection and cursor.
TEST_F(ListBoxTest, InsertingManyIsInsertingEachInTurn) {
  // Both lists allow several selected items, so that a batch can land before, between and behind
  // them and must shift each one correctly.
  HWND many = List(LS_MULTIPLESEL);
  HWND single = Control(WC_LISTBOX, 41, nullptr, WS_VISIBLE | LS_MULTIPLESEL, 24, 1, 10, 6);
  // The fixed seed gives the same operations in each run, so a failing round number can be
  // reproduced.
  unsigned seed = 777;
  // A linear congruential generator whose unsigned arithmetic wraps by design. The upper bits are
  // used because the low ones repeat after short periods. The result lies between 0 and n - 1, so
  // n must not be 0.
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::vector<std::string> storage;
  // The texts hold pointers into these strings, and a short string keeps its characters inside the
  // object, so the vector must not reallocate. At most 5 texts in each of 300 rounds make 1500,
  // well below 4000.
  storage.reserve(4000);
  for (int round = 0; round < 300; ++round) {
    const LONG count = Reply16(WinSendMsg(single, LM_QUERYITEMCOUNT, nullptr, nullptr));
    const unsigned kind = next(4);
    // A plain index is drawn from 0 to count, both included, so inserting right at the end by
    // index comes up too.
    const LONG at = kind == 0   ? LIT_END
                    : kind == 1 ? LIT_SORTASCENDING
                    : kind == 2 ? LIT_SORTDESCENDING
                                : static_cast<LONG>(next(static_cast<unsigned>(count) + 1));
    std::vector<const char*> texts;
    for (unsigned k = next(6); k > 0; --k) {
      storage.push_back(std::string(1, static_cast<char>('a' + next(26))) + std::to_string(round));
      texts.push_back(next(10) == 0 ? nullptr : storage.back().c_str());
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(InsertMany(many, at, texts), static_cast<LONG>(texts.size()));
    for (size_t k = 0; k < texts.size(); ++k) {
      // With an index, the texts of a batch go to successive places: three texts at 4 land on 4, 5
      // and 6. The negative codes are passed on unchanged, since each text then finds its own
      // place.
      const LONG where = at >= 0 ? at + static_cast<LONG>(k) : at;
      ASSERT_GE(Insert(single, static_cast<SHORT>(where), texts[k]), 0);
    }
    // The count dates from before the batch, but the list has only grown since, so the pick is
    // still a valid index. Selecting after the insertion leaves later rounds a selection and a
    // cursor to move.
    if (next(3) == 0 && count > 0) {
      const SHORT pick = static_cast<SHORT>(next(static_cast<unsigned>(count)));
      for (HWND lb : {many, single}) WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(pick), MPFROMLONG(TRUE));
    }
    // These checks are fatal, since once the two lists differ the later rounds would only repeat
    // the difference.
    ASSERT_EQ(Items(many), Items(single));
    ASSERT_EQ(Selection(many, LIT_CURSOR), Selection(single, LIT_CURSOR));
    std::vector<SHORT> selectedMany, selectedSingle;
    for (SHORT i = Selection(many); i != LIT_NONE; i = Selection(many, i)) selectedMany.push_back(i);
    for (SHORT i = Selection(single); i != LIT_NONE; i = Selection(single, i)) selectedSingle.push_back(i);
    ASSERT_EQ(selectedMany, selectedSingle);
  }
}

// Texts are kept together; deleting and replacing leaves room that is
// taken back now and then. Every item keeps its own text throughout.
// Handles get their memory only once one is set, half-way here. With long
// texts the store grows to megabytes, and the deletes at the end take it
// back to a small one.
TEST_F(ListBoxTest, TextsAndHandlesSurviveInsertsDeletesAndReplacements) {
  struct Case {
    unsigned most;    // bytes of a text at most, and its number
    size_t first;     // items inserted before the random rounds
  } const cases[] = {{40, 50}, {2000, 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "texts up to " << c.most << " bytes");
    ExerciseTextsAndHandles(c.most, c.first);
  }
}

// Runs in stages: inserts until the list holds `first` items, random operations up to round 6000,
// random deletes down to 20 items, and at last LM_DELETEALL. The model repeats each operation, and
// the whole list is compared with it after the random rounds and again after the deletes.
void ListBoxTest::ExerciseTextsAndHandles(unsigned most, size_t first) {
  HWND lb = List();
  struct Item {
    std::string text;
    ULONG handle;
  };
  std::vector<Item> model;
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // The round number in front makes each text different, as it is followed by an x or the full
  // stop: round 12 cannot give the text of round 1. The longest has 4 digits, 1999 x's and the
  // full stop, 2004 bytes, which ItemText can read whole.
  auto text = [&](int round) { return std::to_string(round) + std::string(next(most), 'x') + "."; };
  // A failed ASSERT leaves only this lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE
  // to end the test as well.
  auto matches = [&] {
    ASSERT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)), static_cast<SHORT>(model.size()));
    for (size_t i = 0; i < model.size(); ++i) {
      const auto index = static_cast<SHORT>(i);
      ASSERT_EQ(ItemText(lb, index), model[i].text) << i;
      ASSERT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(index), nullptr)), model[i].handle) << i;
    }
  };
  for (int round = 0; round < 6000; ++round) {
    // Kind 0 inserts, 1 deletes, 2 and 3 replace a text, 4 and 5 set a handle. Drawing from 4
    // before round 3000 keeps handles out of the first half. With 2500 items to insert first, the
    // long-text case still has 500 rounds of mixed changes without handles.
    const unsigned kind = model.size() < first ? 0 : next(round < 3000 ? 4 : 6);
    const SHORT count = static_cast<SHORT>(model.size());
    // An insert may also go behind the last item, so it has one place more to choose from. The
    // other kinds come up only when the list holds at least `first` items, so the range is not
    // empty.
    const SHORT at = static_cast<SHORT>(next(static_cast<unsigned>(count) + (kind == 0 ? 1 : 0)));
    if (kind == 0) {
      const std::string t = text(round);
      ASSERT_EQ(Insert(lb, at, t.c_str()), at);
      model.insert(model.begin() + at, {t, 0});
    } else if (kind == 1) {
      ASSERT_EQ(Reply16(WinSendMsg(lb, LM_DELETEITEM, MPFROMSHORT(at), nullptr)), count - 1);
      model.erase(model.begin() + at);
    } else if (kind <= 3) {
      const std::string t = text(round);
      ASSERT_EQ(Reply16(WinSendMsg(lb, LM_SETITEMTEXT, MPFROMSHORT(at), MPFROMP(t.c_str()))), TRUE);
      model[static_cast<size_t>(at)].text = t;
    } else {
      // Not zero, different in each round and wider than 16 bits, so a handle that is lost, mixed
      // up or cut short is noticed: round 3000 gives 0x10BB8.
      const ULONG handle = 0x10000u + static_cast<ULONG>(round);
      ASSERT_EQ(Reply16(WinSendMsg(lb, LM_SETITEMHANDLE, MPFROMSHORT(at), MPFROMLONG(handle))), TRUE);
      model[static_cast<size_t>(at)].handle = handle;
    }
  }
  ASSERT_NO_FATAL_FAILURE(matches());
  // The texts are unique, so an exact search from the start has to pass all the other items and
  // find the last one.
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, static_cast<USHORT>(LIT_FIRST)),
                               MPFROMP(model.back().text.c_str()))),
            static_cast<SHORT>(model.size() - 1));
  while (model.size() > 20) {
    const SHORT at = static_cast<SHORT>(next(static_cast<unsigned>(model.size())));
    ASSERT_EQ(Reply16(WinSendMsg(lb, LM_DELETEITEM, MPFROMSHORT(at), nullptr)), static_cast<SHORT>(model.size() - 1));
    model.erase(model.begin() + at);
  }
  ASSERT_NO_FATAL_FAILURE(matches());
  WinSendMsg(lb, LM_DELETEALL, nullptr, nullptr);
  Insert(lb, LIT_END, "again");
  // The new item takes index 0, where an item with a handle may have stood before LM_DELETEALL.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(lb, LM_QUERYITEMHANDLE, MPFROMSHORT(0), nullptr)), 0u) << "no handle left over";
}

// The selection stays on its items while others come and go, in a list
// of one selection and in one of many; a model says which are selected.
TEST_F(ListBoxTest, SelectionStaysOnItsItemsThroughInsertsAndDeletes) {
  for (const ULONG style : {ULONG{0}, ULONG{LS_MULTIPLESEL}}) {
    SCOPED_TRACE(style);
    HWND lb = List(style);
    std::vector<bool> model;
    unsigned seed = 4321;
    auto next = [&seed](unsigned n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    for (int round = 0; round < 3000; ++round) {
      // Below 5 items the round inserts, so there is always something to delete or select.
      // Otherwise 0 inserts, 1 deletes, 2 clears the whole selection one time in eight and selects
      // an item the other times, 3 and 4 select, and 5 deselects.
      const unsigned kind = model.size() < 5 ? 0 : next(6);
      const auto count = static_cast<unsigned>(model.size());
      if (kind == 0) {
        const auto at = static_cast<SHORT>(next(count + 1));
        ASSERT_EQ(Insert(lb, at, "item"), at);
        model.insert(model.begin() + at, false);
      } else if (kind == 1) {
        const auto at = static_cast<SHORT>(next(count));
        WinSendMsg(lb, LM_DELETEITEM, MPFROMSHORT(at), nullptr);
        model.erase(model.begin() + at);
      } else if (kind == 2 && next(8) == 0) {
        WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
        model.assign(model.size(), false);
      } else {
        const auto at = static_cast<SHORT>(next(count));
        const bool select = kind != 5;
        ASSERT_EQ(LONGFROMMR(WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(at), MPFROMLONG(select))), TRUE);
        // In a list of one selection, selecting an item takes the selection from the one before;
        // with LS_MULTIPLESEL the others stay. Deselecting touches only the item named, and it
        // answers TRUE even when the item was not selected.
        if (style == 0 && select) model.assign(model.size(), false);
        model[static_cast<size_t>(at)] = select;
      }
      std::vector<SHORT> selected, expected;
      // The size limit ends the walk if the list keeps answering an index, so a wrong reply fails
      // the comparison below and does not hang the test.
      for (SHORT i = Selection(lb); i != LIT_NONE && selected.size() <= model.size(); i = Selection(lb, i))
        selected.push_back(i);
      for (size_t i = 0; i < model.size(); ++i)
        if (model[i]) expected.push_back(static_cast<SHORT>(i));
      ASSERT_EQ(selected, expected) << "round " << round;
      if (!expected.empty()) {
        ASSERT_EQ(Selection(lb, expected[0]), expected.size() > 1 ? expected[1] : LIT_NONE);
      }
    }
    WinDestroyWindow(lb);
  }
}

// Indexes are 16-bit signed: the list holds 32767 items and refuses more.
TEST_F(ListBoxTest, HoldsAtMost32767Items) {
  HWND lb = List();
  // The last index is 32766, and the count of 32767 is the largest a SHORT can hold; one more item
  // would make the count read as -32768.
  for (int i = 0; i < 32767; ++i) ASSERT_EQ(Insert(lb, LIT_END, "t"), i);
  EXPECT_EQ(Insert(lb, LIT_END, "one too many"), LIT_ERROR);
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 32767);
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(32766), MPFROMLONG(TRUE))), TRUE);
  // 40000 arrives as -25536: not an item.
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_SELECTITEM, MPFROMLONG(40000), MPFROMLONG(TRUE))), FALSE);
  EXPECT_EQ(Selection(lb), 32766);
}

// Many at once stop where the list is full and say how many went in.
TEST_F(ListBoxTest, InsertingManyStopsAt32767Items) {
  HWND lb = List();
  // Leaves room for exactly 7 more items, so of the ten letters below a to g go in at 0 to 6, and
  // h, i and j are left out.
  const std::vector<const char*> texts(32760, "t");
  ASSERT_EQ(InsertMany(lb, LIT_END, texts), 32760);
  EXPECT_EQ(InsertMany(lb, 0, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), 7);
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)), 32767);
  EXPECT_EQ(ItemText(lb, 0), "a");
  EXPECT_EQ(ItemText(lb, 6), "g");
  EXPECT_EQ(ItemText(lb, 7), "t");
  // A full list refuses in the sorted order too. The batch says so with a count of 0, the single
  // insert with LIT_ERROR.
  EXPECT_EQ(InsertMany(lb, LIT_SORTASCENDING, {"z"}), 0);
  EXPECT_EQ(Insert(lb, LIT_END, "z"), LIT_ERROR);
}

TEST_F(ListBoxTest, SingleSelectionFollowsTheKeys) {
  HWND lb = List(0, 6);  // four rows inside the border
  Fill(lb, 10);
  struct Step {
    USHORT vk;
    // With ten items and four rows the top can be at most 6. The fourth VK_DOWN reaches item 4,
    // one below the view, and scrolls by a single row. VK_PAGEUP goes from 9 to 6, which is
    // already in view, so the top stays. VK_UP on item 0 does nothing.
    SHORT selected, top;
  } const steps[] = {
      {VK_DOWN, 1, 0}, {VK_DOWN, 2, 0}, {VK_DOWN, 3, 0}, {VK_DOWN, 4, 1},
      {VK_END, 9, 6},  {VK_PAGEUP, 6, 6}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
  };
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(Selection(lb), s.selected);
    EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYTOPINDEX, nullptr, nullptr)), s.top);
  }
  // A letter jumps to the next item starting with it.
  Insert(lb, LIT_END, "zebra");
  Char('z');
  EXPECT_EQ(Selection(lb), 10);
  // The keys before this changed the selection and told the owner so; clearing the events leaves
  // just those of the two keys below. VK_NEWLINE arrives as LN_ENTER, while VK_TAB is handed on to
  // the owner as the WM_CHAR it came as.
  OwnerEvents().clear();
  Key(VK_NEWLINE);
  Key(VK_TAB);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(40, LN_ENTER),
                                                    {WM_CHAR, KC_VIRTUALKEY, MAKEULONG(0, VK_TAB)}}));
}

// A typed character finds the next item whose first character it is,
// ignoring case, in either code page.
TEST_F(ListBoxTest, TypedCharactersFindItemsIgnoringCase) {
  struct Case {
    text::CodePage codePage;
    // Bytes in the case's own code page, while the typed character is a Unicode code point.
    const char* items[3];
    char32_t typed;
    SHORT found;
  };
  using text::CodePage;
  // The search starts behind the cursor, which is on item 0 at first. That is why the Cyrillic
  // case finds item 2, although item 0 begins with the capital of the same letter. In the last
  // case only item 0 matches, so the search has to go all the way round to it.
  const Case cases[] = {
      {CodePage::kCp850, {"apple", "\x90t\x82", "zebra"}, U'\u00E9', 1},  // ÉTÉ for é
      {CodePage::kCp850, {"apple", "Banana", "zebra"}, U'b', 1},
      {CodePage::kUtf8, {"apple", "\xC3\x89t\xC3\xA9", "zebra"}, U'\u00E9', 1},
      {CodePage::kUtf8, {"\xD0\x96\xD1\x83\xD0\xBA", "apple", "\xD0\xB6\xD0\xB0\xD1\x80"}, U'\u0436', 2},
      {CodePage::kUtf8, {"\xF0\x9F\x98\x80 smile", "apple", "b"}, U'\U0001F600', 0},
  };
  for (const Case& c : cases) {
    // Comes before the list is made, so that items and typed character are taken in the same code
    // page.
    text::SetRunCodePage(c.codePage);
    HWND lb = List(0, 6);
    for (const char* item : c.items) Insert(lb, LIT_END, item);
    Char(c.typed);
    EXPECT_EQ(Selection(lb), c.found) << c.items[c.found];
    WinDestroyWindow(lb);
  }
  // The setting outlives the test, so it is put back for those that follow. The checks in the loop
  // are EXPECT, which do not leave the function, so a failed one still gets here.
  text::SetRunCodePage(CodePage::kCp850);
}

TEST_F(ListBoxTest, MultipleSelection) {
  HWND lb = List(LS_MULTIPLESEL);
  Fill(lb, 5);
  WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  // Also puts the cursor on item 3, from where VK_DOWN takes it to 4.
  WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(3), MPFROMLONG(TRUE));
  Key(VK_DOWN);  // the cursor moves without selecting
  Key(VK_SPACE);  // toggles item 4
  std::vector<SHORT> selected;
  for (SHORT i = Selection(lb); i != LIT_NONE; i = Selection(lb, i)) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<SHORT>{1, 3, 4}));
  // LIT_NONE with FALSE deselects everything at once.
  WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMLONG(FALSE));
  EXPECT_EQ(Selection(lb), LIT_NONE);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShift) {
  HWND lb = List(LS_EXTENDEDSEL);
  Fill(lb, 6);
  // Without Shift this selects item 1 alone and fixes the end from which the two steps with Shift
  // extend the range, to 2 and then to 3.
  Key(VK_DOWN);
  Key(VK_DOWN, KC_SHIFT);
  Key(VK_DOWN, KC_SHIFT);
  std::vector<SHORT> selected;
  for (SHORT i = Selection(lb); i != LIT_NONE; i = Selection(lb, i)) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<SHORT>{1, 2, 3}));
}

TEST_F(ListBoxTest, PointerSelectsAndDoubleClickEnters) {
  HWND lb = List(0, 6);  // a border around four rows of items
  Fill(lb, 8);
  OwnerEvents().clear();
  // Window coordinates count from the bottom. In a list 6 high the border has rows 0 and 5, so
  // item 0 is at y 4 and item 1 at y 3.
  Click(lb, 3, 3);  // second row of items
  EXPECT_EQ(Selection(lb), 1);
  // A double click on item 0 first selects it and then enters it, which gives the owner LN_SELECT
  // and LN_ENTER.
  Click(lb, 3, 4, 2);
  EXPECT_EQ(Selection(lb), 0);
  EXPECT_EQ(OwnerEvents(), (std::vector<OwnerEvent>{Notification(40, LN_SELECT), Notification(40, LN_SELECT),
                                                    Notification(40, LN_ENTER)}));
  // The wheel scrolls the view, not the selection.
  POINTL p{3, 3};
  // The pointer event is injected relative to the frame, so the point inside the list is converted
  // first.
  WinMapWindowPoints(lb, frameWindow, &p, 1);
  pmcore::InjectPointer(frameWindow, p, pmcore::PointerAction::kWheel, 0, 1, -1);
  Drain();
  // One notch down moves the view by three rows. Eight items in four rows allow a top of up to 4,
  // so the end of the list does not cut the step short.
  EXPECT_EQ(Reply16(WinSendMsg(lb, LM_QUERYTOPINDEX, nullptr, nullptr)), 3);
  EXPECT_EQ(Selection(lb), 0);
}

TEST_F(ListBoxTest, CellLook) {
  HWND lb = List(0, 5);
  Fill(lb, 6);
  WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
  std::vector<std::string> lines = ScreenLines();
  // Five lines for a list 5 high: the two border lines and three rows of items. The scroll bar
  // replaces the right border beside the items, with its slider in the first row as the list is at
  // its top. Selecting item 1 changes none of the characters compared here.
  std::vector<std::string> rows(lines.begin() + 6, lines.begin() + 11);
  const std::vector<std::string> expected = {
      "\u2551  \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510                  \u2551",
      "\u2551  \u2502item 0            \u2588                  \u2551",
      "\u2551  \u2502item 1            \u2591                  \u2551",
      "\u2551  \u2502item 2            \u2591                  \u2551",
      "\u2551  \u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518                  \u2551",
  };
  EXPECT_EQ(rows, expected);
}
