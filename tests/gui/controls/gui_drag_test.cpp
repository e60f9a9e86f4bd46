// Drag and drop through the control classes: the item wrapper laid out as
// the window system's DRAGITEM, the default answer 0 to every drag message
// of a window that overrides nothing, the drag-information block freed
// after each drag message, and the item operations on real string handles.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "control_test_support.h"
#include "gui/controls/gui_button.h"
#include "gui/controls/gui_combo_box.h"
#include "gui/controls/gui_menu.h"
#include "internal/gui_multi_line_entry_field.h"
#include "gui/controls/gui_scroll_bar.h"
#include "gui/controls/gui_title_bar.h"
#include "internal/gui_drag.h"
#include "internal/drag_blocks.h"

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

// The item is handed to the drag calls as the DRAGITEM itself, so it must
// have DRAGITEM's layout: the 32-bit one, with 32-bit handles.
static_assert(sizeof(GuiDragItem) == sizeof(DRAGITEM));
// Seven 4-byte fields take 28 bytes and four 2-byte fields take 8, which makes 36 with no padding.
// A host type of 8 bytes for a handle would break this sum and the offsets below.
static_assert(sizeof(DRAGITEM) == 36);
// Standard layout guarantees that the address of an object is also the address of its first
// member. ItemIsTheDragItemItself relies on this when it compares the item's address with Item().
static_assert(std::is_standard_layout_v<GuiDragItem>);
static_assert(alignof(GuiDragItem) == alignof(DRAGITEM));
static_assert(offsetof(DRAGITEM, hwndItem) == 0);
static_assert(offsetof(DRAGITEM, ulItemID) == 4);
static_assert(offsetof(DRAGITEM, hstrType) == 8);
static_assert(offsetof(DRAGITEM, hstrRMF) == 12);
static_assert(offsetof(DRAGITEM, hstrContainerName) == 16);
static_assert(offsetof(DRAGITEM, hstrSourceName) == 20);
static_assert(offsetof(DRAGITEM, hstrTargetName) == 24);
static_assert(offsetof(DRAGITEM, cxOffset) == 28);
static_assert(offsetof(DRAGITEM, cyOffset) == 30);
static_assert(offsetof(DRAGITEM, fsControl) == 32);
static_assert(offsetof(DRAGITEM, fsSupportedOps) == 34);

// Overrides DragOver alone and leaves the drop to the base class, so one window shows both an
// overridden and a default answer. What it was given goes into a log, because the call arrives
// from inside SendMsg and the test can look at it only afterwards.
class DropTarget : public GuiButton {
 public:
  MRESULT DragOver(GuiDragInfo& info, USHORT x, USHORT y) override {
    seen.push_back({info.Pointer(), info.QueryItemCount(), x, y});
    return MRFROM2SHORT(DOR_DROP, DO_COPY);
  }
  struct Seen {
    // Kept to compare addresses; the tests do not read through it.
    PDRAGINFO block;
    ULONG items;
    USHORT x, y;
  };
  std::vector<Seen> seen;
};

class DragTest : public ControlTest {};

TEST_F(DragTest, ItemIsTheDragItemItself) {
  // The negative x offset shows that the 16-bit offset keeps its sign. The texts are held as
  // string handles, which stay allocated until DeleteStrHandles is called.
  GuiDragItem item(parentWindow, 7, "Plain Text", "<DRM_OS2FILE,DRF_TEXT>", "/tmp/", "a.txt",
                   "b.txt", -3, 4, DC_OPEN, DO_COPYABLE | DO_MOVEABLE);
  const DRAGITEM* raw = item.Item();
  // Both sides are cast to void pointers because the two types are unrelated and could not be
  // compared directly.
  EXPECT_EQ(static_cast<const void*>(raw), static_cast<const void*>(&item));
  EXPECT_EQ(raw->hwndItem, parentWindow);
  EXPECT_EQ(raw->ulItemID, 7u);
  EXPECT_EQ(raw->cxOffset, -3);
  EXPECT_EQ(raw->cyOffset, 4);
  EXPECT_EQ(raw->fsControl, DC_OPEN);
  EXPECT_EQ(raw->fsSupportedOps, DO_COPYABLE | DO_MOVEABLE);
  char buffer[16];
  EXPECT_EQ(item.QuerySourceNameLen(), 5u);
  // Sixteen bytes hold the five characters of a.txt and the NUL; the returned length does not
  // count the NUL.
  EXPECT_EQ(item.QuerySourceName(sizeof buffer, buffer), 5u);
  EXPECT_STREQ(buffer, "a.txt");
  EXPECT_EQ(item.QueryTargetNameLen(), 5u);
  EXPECT_NE(item.VerifyType("Plain Text"), 0u);
  EXPECT_EQ(item.VerifyType("Bitmap"), 0u);
  EXPECT_NE(item.VerifyRMF("DRM_OS2FILE", "DRF_TEXT"), 0u);
  // The null format cannot produce a match here, since the mechanism DRM_PRINT itself is not in
  // the item's string.
  EXPECT_EQ(item.VerifyRMF("DRM_PRINT", nullptr), 0u);
  // The string has a single mechanism and format pair, so the native one is the whole of it: 11
  // characters, a comma, 8 characters and two angle brackets make 22.
  EXPECT_EQ(item.QueryNativeRMFLen(), 22u);

  GuiDragInfo info(2, DO_MOVE);
  ASSERT_NE(info.Pointer(), nullptr);
  EXPECT_EQ(info.Pointer()->usOperation, DO_MOVE);
  EXPECT_EQ(info.QueryItemCount(), 2u);
  // Indexes start at 0, so 1 is the last slot of this two-item block. Slot 0 is left unfilled and
  // is not looked at.
  EXPECT_NE(info.SetItem(item, 1), 0u);
  PDRAGITEM slot = info.QueryItemPtr(1);
  ASSERT_NE(slot, nullptr);
  // Equal bytes mean that the slot holds the same string handle values as the item, not handles to
  // new strings. Deleting the item's handles therefore ends the names for the slot as well.
  EXPECT_EQ(std::memcmp(slot, raw, sizeof(DRAGITEM)), 0);
  EXPECT_NE(item.DeleteStrHandles(), 0u);
  EXPECT_EQ(item.QuerySourceNameLen(), 0u);
}

// Builds eight kinds of control through factories that return the common base, then sends the same
// drag messages to each. The loop uses a fresh window per kind, destroyed at the end of its round.
TEST_F(DragTest, ControlsThatOverrideNothingAnswerZero) {
  using Factory = std::function<std::unique_ptr<GuiWindow>(GuiWindow&)>;
  struct Case {
    const char* name;
    Factory make;
  };
  const Case cases[] = {
      {"button",
       [](GuiWindow& p) {
         auto b = std::make_unique<GuiButton>();
         b->Create("b", &p, 0, 0, 5, 1, &p, nullptr, 1, nullptr, GuiButton::PushButton, 0, 0);
         return b;
       }},
      {"list box",
       [](GuiWindow& p) {
         auto l = std::make_unique<GuiListBox>();
         l->Create("", &p, 0, 0, 5, 5, &p, nullptr, 2, nullptr, 0, 0, 0, 0, 0);
         return l;
       }},
      {"entry field",
       [](GuiWindow& p) {
         auto e = std::make_unique<GuiEntryField>();
         e->Create("", &p, 0, 0, 5, 1, &p, nullptr, 3, nullptr, 0, 0, 32);
         return e;
       }},
      {"combo box",
       [](GuiWindow& p) {
         auto c = std::make_unique<GuiComboBox>();
         c->Create("", &p, 0, 0, 9, 5, &p, nullptr, 4, nullptr, GuiComboBox::DropDown);
         return c;
       }},
      {"multi-line entry field",
       [](GuiWindow& p) {
         auto m = std::make_unique<GuiMultiLineEntryField>();
         m->Create("", &p, 0, 0, 9, 5, &p, nullptr, 5, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99);
         return m;
       }},
      {"scroll bar",
       [](GuiWindow& p) {
         auto s = std::make_unique<GuiScrollBar>();
         s->Create("", &p, 0, 0, 9, 1, &p, nullptr, 6, nullptr, GuiScrollBar::Horizontal, 0, 0,
                   0, 0, 0, 10, 1, 10);
         return s;
       }},
      {"title bar",
       [](GuiWindow& p) {
         auto t = std::make_unique<GuiTitleBar>();
         t->Create("t", &p, 0, 0, 9, 1, &p, nullptr, 7, nullptr);
         return t;
       }},
      {"menu",
       [](GuiWindow& p) {
         auto m = std::make_unique<GuiMenu>();
         m->Create("", &p, 0, 0, 9, 1, &p, nullptr, 8, nullptr, GuiMenu::ActionBar, 0, 0, 0);
         return m;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<GuiWindow> window = c.make(parent);
    // The factories ignore the result of Create, so a control that could not be created is caught
    // here, before a message is sent to it.
    ASSERT_NE(window->handle(), 0u);
    PDRAGINFO block = DrgAllocDraginfo(1);
    ASSERT_NE(block, nullptr);
    block->hwndSource = parentWindow;
    // One block serves all three messages. The check after each send catches a handler that frees
    // one use too many, and it names the message at which that happened.
    for (ULONG msg : {DM_DRAGOVER, DM_DROP, DM_DROPHELP}) {
      EXPECT_EQ(LONGFROMMR(window->SendMsg(msg, block, MPFROM2SHORT(3, 4))), 0u) << msg;
      EXPECT_TRUE(pmdrag::IsLiveDraginfo(block));  // our own use is still there
    }
    // This message carries a position and no drag block, so only the answer is checked.
    EXPECT_EQ(LONGFROMMR(window->SendMsg(WM_BEGINDRAG, MPFROM2SHORT(1, 1), nullptr)), 0u);
    // A use left behind by one of the three messages would keep the block alive past this call,
    // and the check below would fail.
    DrgFreeDraginfo(block);
    // Each message freed what it accessed, so our free was the last use.
    EXPECT_FALSE(pmdrag::IsLiveDraginfo(block));
  }
}

TEST_F(DragTest, DragOverOverrideAnswersAndTheBlockIsStillFreed) {
  DropTarget target;
  ASSERT_NE(target.Create("t", &parent, 0, 0, 5, 1, &parent, nullptr, 9, nullptr,
                          GuiButton::PushButton, 0, 0),
            0);
  PDRAGINFO block = DrgAllocDraginfo(3);
  ASSERT_NE(block, nullptr);
  // The second parameter packs x in the low half and y in the high half, so the override should
  // receive 12 and 34. Its own answer is packed the same way, DOR_DROP low and DO_COPY high.
  MRESULT reply = target.SendMsg(DM_DRAGOVER, block, MPFROM2SHORT(12, 34));
  EXPECT_EQ(SHORT1FROMMR(reply), DOR_DROP);
  EXPECT_EQ(SHORT2FROMMR(reply), DO_COPY);
  ASSERT_EQ(target.seen.size(), 1u);
  // The override sees the sender's block itself, not a copy of it.
  EXPECT_EQ(target.seen[0].block, block);
  EXPECT_EQ(target.seen[0].items, 3u);
  EXPECT_EQ(target.seen[0].x, 12);
  EXPECT_EQ(target.seen[0].y, 34);
  // The drop itself is not overridden: 0.
  EXPECT_EQ(LONGFROMMR(target.SendMsg(DM_DROP, block, nullptr)), 0u);
  DrgFreeDraginfo(block);
  EXPECT_FALSE(pmdrag::IsLiveDraginfo(block));
}

TEST_F(DragTest, EndConversationTellsTheSourceTheOutcome) {
  HWND source = Child(parentWindow, 12);
  // The first and last message of the range are the same, so the log holds nothing but this
  // message.
  MessageSpy spy(source, DM_ENDCONVERSATION, DM_ENDCONVERSATION);
  struct Case {
    ULONG success;
    ULONG flag;
  };
  // The value 0x10000 has only zeros in its low 16 bits. It would be reported as a failure if the
  // success value were cut to a USHORT before the test for zero.
  const Case cases[] = {{0, DMFL_TARGETFAIL}, {1, DMFL_TARGETSUCCESSFUL},
                        {0x10000, DMFL_TARGETSUCCESSFUL}};
  for (const Case& c : cases) {
    GuiDragItem item(source, 0x4711, "Plain Text", "<DRM_OS2FILE,DRF_TEXT>", "", "s", "t", 0, 0,
                     0, DO_COPYABLE);
    item.EndConversation(c.success);
    // A new item with new string handles is made in each round, so they are released here and not
    // after the loop.
    item.DeleteStrHandles();
    // Calling back() on an empty log is undefined, hence the assertion that stops the test first.
    ASSERT_FALSE(spy.log.empty());
    EXPECT_EQ(spy.log.back().mp1, 0x4711u);
    EXPECT_EQ(spy.log.back().mp2, c.flag);
  }
  EXPECT_EQ(spy.log.size(), 3u);
}

}  // namespace
