// The drag loop on the null driver: pointer input is queued first, then
// DrgDrag takes it in order, as it would from a WM_BEGINDRAG handler.
#include "internal/drag_loop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "internal/drag_blocks.h"
#include "platform/pm/pm.h"

namespace {

// One message a target window received. The detail is the pointer position for DM_DRAGOVER, a
// summary of the first item for DM_DROP, and empty for the others.
struct Seen {
  HWND hwnd;
  ULONG msg;
  std::string detail;
  bool operator==(const Seen& o) const { return hwnd == o.hwnd && msg == o.msg && detail == o.detail; }
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.hwnd << ", 0x" << std::hex << s.msg << std::dec << ", " << s.detail << "}";
}

// Globals, because TargetProc is a plain function and can't reach the fixture. SetUp clears the
// log and refills the replies for each test.
std::vector<Seen> seen;
std::map<HWND, ULONG> replies;  // DM_DRAGOVER answer per window
bool dropStateDuringOver = false;

// Names longer than 127 characters are cut to fit the buffer.
std::string Str(HSTR h) {
  char buf[128];
  DrgQueryStrName(h, sizeof buf, buf);
  return buf;
}

// A target as the framework's router treats one: access the block, look at
// it, free it.
MRESULT TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case DM_DRAGOVER:
    case DM_DROP:
    case DM_DRAGLEAVE:
    case DM_DROPHELP: {
      auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
      std::string detail;
      if (DrgAccessDraginfo(info)) {
        // The halves come out of mp2 unsigned; the cast to SHORT keeps a negative coordinate
        // negative, so 0xFFFF reads as -1 and not 65535.
        if (msg == DM_DRAGOVER)
          detail = std::to_string(static_cast<SHORT>(SHORT1FROMMP(mp2))) + "," +
                   std::to_string(static_cast<SHORT>(SHORT2FROMMP(mp2)));
        if (msg == DM_DROP) {
          PDRAGITEM item = DrgQueryDragitemPtr(info, 0);
          detail = std::to_string(DrgQueryDragitemCount(info)) + " " + Str(item->hstrType) + " " +
                   Str(item->hstrSourceName) + " from " + std::to_string(info->hwndSource) +
                   (DrgVerifyRMF(item, "DRM_OS2FILE", "DRF_TEXT") ? " rmf ok" : " rmf bad");
        }
        // Gives back just the use taken above. The fixture's own use keeps the block alive, and
        // TearDown notices if the two calls don't balance.
        DrgFreeDraginfo(info);
      }
      // Logged even when access was refused; the detail is then empty, so a dead block shows up as
      // a mismatch in the expected list.
      seen.push_back({hwnd, msg, detail});
      if (msg == DM_DRAGOVER) {
        dropStateDuringOver = pmdrag::CurrentDragState().active;
        auto it = replies.find(hwnd);
        // The low half answers whether a drop is allowed, the high half names the operation. A
        // window without an entry, such as the source, refuses.
        return MRFROM2SHORT(it == replies.end() ? DOR_NODROP : static_cast<USHORT>(it->second), DO_COPY);
      }
      return nullptr;
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class DragLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pmcore::InstallDisplayDriver(&driver);
    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 32);
    ASSERT_TRUE(WinRegisterClass(hab, "DragWindow", TargetProc, CS_FRAME, 0));
    // Each window is 20 wide, so the three cover x from 0, 30 and 60 without overlapping, and a
    // desktop x tells which window was hit.
    source = Top(0);
    refusing = Top(30);
    accepting = Top(60);
    replies = {{refusing, DOR_NODROP}, {accepting, DOR_DROP}};
    // Takes out what creating the windows queued, so that DrgDrag finds only the input a test
    // injects. Dispatching may log messages, hence the clear afterwards.
    Drain();
    seen.clear();

    info = DrgAllocDraginfo(1);
    ASSERT_NE(info, nullptr);
    DRAGITEM item{};
    // The item names its window, but the block's hwndSource is left unset here: DrgDrag fills it
    // in, which the first test checks.
    item.hwndItem = source;
    item.ulItemID = 42;
    item.hstrType = DrgAddStrHandle("Plain Text");
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_TEXT>");
    item.hstrContainerName = DrgAddStrHandle("/home/me/");
    item.hstrSourceName = DrgAddStrHandle("tags.txt");
    item.hstrTargetName = DrgAddStrHandle("tags.txt");
    item.fsSupportedOps = DO_COPYABLE;
    ASSERT_TRUE(DrgSetDragitem(info, &item, sizeof item, 0));
  }

  // The strings go first because their handles are read from the block. One free must then end the
  // block; if it is still live, DrgDrag or TargetProc kept a use.
  void TearDown() override {
    if (info) {
      DrgDeleteDraginfoStrHandles(info);
      EXPECT_TRUE(DrgFreeDraginfo(info));
      EXPECT_FALSE(pmdrag::IsLiveDraginfo(info)) << "every use was given back";
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }

  HWND Top(LONG x) {
    HWND w = WinCreateWindow(HWND_DESKTOP, "DragWindow", "", WS_VISIBLE, x, 0, 20, 10, 0, HWND_TOP, 1, nullptr,
                             nullptr);
    EXPECT_NE(w, 0u);
    return w;
  }
  // Takes window coordinates, while DM_DRAGOVER reports desktop ones: (4, 3) in the window at x 30
  // is logged as "34,3".
  void Move(HWND top, LONG x, LONG y) { pmcore::InjectPointer(top, POINTL{x, y}, pmcore::PointerAction::kMove); }
  // Button 2 is the default because most drags here are started with VK_BUTTON2.
  void Release(HWND top, LONG x, LONG y, int button = 2) {
    pmcore::InjectPointer(top, POINTL{x, y}, pmcore::PointerAction::kUp, button);
  }
  // Peeks rather than waits, so it returns as soon as the queue is empty.
  void Drain() {
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &m);
  }

  display::DisplayDriver driver;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND source = 0, refusing = 0, accepting = 0;
  PDRAGINFO info = nullptr;
};

// Crosses from the source over the refusing window to the accepting one. Each change of window
// sends DM_DRAGLEAVE to the old one before the new one gets DM_DRAGOVER; moves within a window
// only repeat DM_DRAGOVER. The drop itself is not followed by a leave.
TEST_F(DragLoopTest, DropsOnTheWindowThatAccepts) {
  Move(source, 5, 5);
  Move(refusing, 4, 3);
  Move(accepting, 2, 1);
  Move(accepting, 3, 2);
  Release(accepting, 3, 2);
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON2, nullptr), accepting);

  const std::string from = std::to_string(source);
  const std::vector<Seen> expected = {
      {source, DM_DRAGOVER, "5,5"},       {source, DM_DRAGLEAVE, ""},
      {refusing, DM_DRAGOVER, "34,3"},    {refusing, DM_DRAGLEAVE, ""},
      {accepting, DM_DRAGOVER, "62,1"},   {accepting, DM_DRAGOVER, "63,2"},
      {accepting, DM_DRAGOVER, "63,2"},  // the release position is asked once more
      {accepting, DM_DROP, "1 Plain Text tags.txt from " + from + " rmf ok"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(dropStateDuringOver);
  EXPECT_EQ(info->hwndSource, source);
  // The window's x of 60 plus the release at 3.
  EXPECT_EQ(info->xDrop, 63);
  EXPECT_FALSE(pmdrag::CurrentDragState().active);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), 0u) << "the capture is given back";
}

// An earlier yes from another window doesn't count: the refusing window is asked again at the
// release, and on its no it gets DM_DRAGLEAVE in place of DM_DROP, and the result is 0.
TEST_F(DragLoopTest, AWindowThatAnswersNoDropGetsNoDrop) {
  Move(accepting, 1, 1);
  Move(refusing, 1, 1);
  Release(refusing, 1, 1);
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  const std::vector<Seen> expected = {
      {accepting, DM_DRAGOVER, "61,1"}, {accepting, DM_DRAGLEAVE, ""}, {refusing, DM_DRAGOVER, "31,1"},
      {refusing, DM_DRAGOVER, "31,1"},  {refusing, DM_DRAGLEAVE, ""},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(DragLoopTest, EndsOnlyWithItsOwnButtonAndCancelsWithEscape) {
  // Button 1 goes up while button 2 drags: ignored. Then Escape.
  Move(accepting, 1, 1);
  Release(accepting, 1, 1, 1);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, source));
  pmcore::InjectKey(0, VK_ESC, 0);
  Release(accepting, 1, 1);  // too late: the drag is over
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  // A single DM_DRAGOVER: the release of the other button doesn't even ask the target again. The
  // leave comes from Escape.
  const std::vector<Seen> expected = {{accepting, DM_DRAGOVER, "61,1"}, {accepting, DM_DRAGLEAVE, ""}};
  EXPECT_EQ(seen, expected);

  // With button 1 as the drag button the same release drops.
  seen.clear();
  // The late button 2 release may still be queued; it must not reach the next drag. The second
  // clear drops anything the dispatching logged.
  Drain();
  seen.clear();
  Move(accepting, 1, 1);
  Release(accepting, 1, 1, 1);
  // The same block serves a second drag, so a cancelled drag must leave both it and its strings
  // intact.
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON1, nullptr), accepting);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().msg, DM_DROP);
}

TEST_F(DragLoopTest, F1AsksTheTargetForDropHelp) {
  Move(accepting, 1, 1);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, source));
  pmcore::InjectKey(0, VK_F1, 0);
  Release(accepting, 1, 1);
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  // Help ends the drag: DM_DROPHELP stands in for DM_DRAGLEAVE, and the release queued behind the
  // key causes no drop.
  const std::vector<Seen> expected = {{accepting, DM_DRAGOVER, "61,1"}, {accepting, DM_DROPHELP, ""}};
  EXPECT_EQ(seen, expected);
}

TEST_F(DragLoopTest, RefusesBadArgumentsAndEndsWhenInputRunsOut) {
  // No source window, then a block that was never allocated: both are refused before a target
  // hears of the drag.
  EXPECT_EQ(DrgDrag(0, info, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  DRAGINFO fake{};
  EXPECT_EQ(DrgDrag(source, &fake, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  EXPECT_TRUE(seen.empty());

  // No release ever comes: the null driver ends the wait with WM_QUIT, which
  // ends the drag and stays for the loop outside.
  Move(accepting, 1, 1);
  EXPECT_EQ(DrgDrag(source, info, nullptr, 0, VK_BUTTON2, nullptr), 0u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].msg, ULONG{DM_DRAGLEAVE});
  QMSG m;
  // The filter lets through WM_QUIT alone, so this succeeds only if DrgDrag left the message in
  // the queue or put it back.
  EXPECT_TRUE(WinPeekMsg(hab, &m, 0, WM_QUIT, WM_QUIT, PM_REMOVE));

  // A transfer message is a plain send.
  seen.clear();
  DrgSendTransferMsg(accepting, DM_DRAGLEAVE, MPFROMP(info), nullptr);
  EXPECT_EQ(seen, (std::vector<Seen>{{accepting, DM_DRAGLEAVE, ""}}));
}

}  // namespace
