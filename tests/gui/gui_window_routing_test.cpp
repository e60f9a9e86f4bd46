// Routing: the message table of Event with and without overrides, the
// handler chain and its bookkeeping, default processing and its failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "internal/gui_drag.h"
#include "gui/gui_window.h"
#include "gui/test_windows.h"

// Every event operation recorded; each returns 77, so a claiming
// operation's result shows as the message result.
class RecordingWindow : public GuiWindow {
 public:
  // Operations in the order they were called, with their decoded parameters as text.
  std::vector<std::string> calls;

  // The overrides below all end here, so a result of 77 means that an operation's return value
  // became the message result.
  MRESULT Record(std::string call) {
    calls.push_back(std::move(call));
    return MRFROMLONG(77);
  }
  // Taking a long gives signed and unsigned shorts one conversion that keeps their value, so a
  // SHORT of -1 is logged as -1.
  static std::string N(long v) { return std::to_string(v); }

  MRESULT MoveEvent() override { return Record("MoveEvent"); }
  MRESULT SizeEvent(USHORT cx, USHORT cy) override { return Record("SizeEvent " + N(cx) + " " + N(cy)); }
  MRESULT Paint() override { return Record("Paint"); }
  MRESULT Command(ULONG cmd, USHORT source, USHORT pointer) override {
    return Record("Command " + N(cmd) + " " + N(source) + " " + N(pointer));
  }
  MRESULT SysCommand(ULONG cmd, USHORT source, USHORT pointer) override {
    return Record("SysCommand " + N(cmd) + " " + N(source) + " " + N(pointer));
  }
  MRESULT Help(ULONG cmd, USHORT source, USHORT pointer) override {
    return Record("Help " + N(cmd) + " " + N(source) + " " + N(pointer));
  }
  // The second parameter is passed on undivided and logged in decimal: 0x1234 appears as 4660.
  MRESULT Control(USHORT id, USHORT code, MPARAM mp2) override {
    return Record("Control " + N(id) + " " + N(code) + " " + N(LONGFROMMP(mp2)));
  }
  MRESULT DrawItem(SHORT id, MPARAM) override { return Record("DrawItem " + N(id)); }
  MRESULT MeasureItem(SHORT id, MPARAM) override { return Record("MeasureItem " + N(id)); }
  MRESULT MouseMove(USHORT x, USHORT y, USHORT hit, USHORT flags) override {
    return Record("MouseMove " + N(x) + " " + N(y) + " " + N(hit) + " " + N(flags));
  }
  MRESULT Button1Down(USHORT x, USHORT y) override { return Record("Button1Down " + N(x) + " " + N(y)); }
  MRESULT Button2Up(USHORT x, USHORT y) override { return Record("Button2Up " + N(x) + " " + N(y)); }
  MRESULT Button3Click(USHORT x, USHORT y) override { return Record("Button3Click " + N(x) + " " + N(y)); }
  MRESULT BeginDrag(USHORT x, USHORT y) override { return Record("BeginDrag " + N(x) + " " + N(y)); }
};

// Declared at global scope, so the diagnostic prints the plain class name that the test compares.
class ProbeWindow : public GuiWindow {};

// Accepts drops; records the block and position it was given.
class DropTarget : public GuiWindow {
 public:
  // Kept only to compare its address with the block that was sent; the test frees the block, not
  // this class.
  PDRAGINFO seen = nullptr;
  USHORT x = 0, y = 0;
  int drops = 0;
  // The reply packs the answer in the low half and the operation in the high half, the same layout
  // as MAKEULONG(DOR_DROP, DO_COPY).
  MRESULT DragOver(GuiDragInfo& info, USHORT px, USHORT py) override {
    seen = info.Pointer();
    x = px;
    y = py;
    return MRFROM2SHORT(DOR_DROP, DO_COPY);
  }
  MRESULT DragDrop(GuiDragInfo& info) override {
    seen = info.Pointer();
    ++drops;
    return MRFROMLONG(1);
  }
};

namespace {

using gui_test::Delivery;
using gui_test::FrameworkTest;

// A handler whose behaviour a test scripts; it logs its name when asked.
class ScriptedHandler : public GuiWindow::EventHandler {
 public:
  // The log is held by reference, so several handlers write to one list and their order shows. It
  // must outlive the handlers.
  ScriptedHandler(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  // The name is logged first, so a handler counts as asked even if its action changes the chain.
  // The action may delete the window, so nothing after it uses the window. The result is written
  // only when the handler claims the message.
  BOOL Event(GuiWindow& window, ULONG, MPARAM, MPARAM, MRESULT& result) override {
    log.push_back(name);
    if (action) action(window);
    if (claims) result = MRFROMLONG(claimResult);
    return claims;
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void(GuiWindow&)> action;
  // Unless a test sets this, the handler only watches and the message goes on to the next one.
  BOOL claims = FALSE;
  ULONG claimResult = 0;
};

// Each test sends messages to an attached window and looks at three records: the handlers' log,
// the operations the window object recorded and the class log of the previous window procedure.
// Handlers are asked first, then Event picks an operation, and default processing ends up in the
// class log. Comparing the three shows how far a message got and who supplied its result.
class RoutingTest : public FrameworkTest {
 protected:
  // The class log holds what reached the previous window procedure, so an empty result means that
  // the message got no default processing. Filtering by window and message drops unrelated
  // traffic.
  std::vector<Delivery> DefaultsFor(HWND h, ULONG msg) {
    std::vector<Delivery> out;
    for (const Delivery& d : gui_test::class_log) {
      if (d.hwnd == h && d.msg == msg) out.push_back(d);
    }
    return out;
  }
};

TEST_F(RoutingTest, MessageTableWithOverrides) {
  struct Case {
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    std::string call;
    bool defaultRuns;  // notification operations are followed by default processing
  };
  // MAKEULONG puts its first argument in the low half. WM_SIZE with MAKEULONG(30, 10) therefore
  // gives width 30 and height 10, and WM_COMMAND with an accelerator source and 1 gives source 3
  // and pointer 1. The WM_DRAWITEM id 0xFFFF is read as a signed short and becomes -1.
  const Case cases[] = {
      {WM_MOVE, 0, 0, "MoveEvent", false},
      {WM_SIZE, 0, MAKEULONG(30, 10), "SizeEvent 30 10", true},
      {WM_COMMAND, 1121, MAKEULONG(CMDSRC_ACCELERATOR, 1), "Command 1121 3 1", false},
      {WM_SYSCOMMAND, SC_CLOSE, MAKEULONG(CMDSRC_MENU, 0), "SysCommand 32772 2 0", false},
      {WM_HELP, 5, MAKEULONG(CMDSRC_PUSHBUTTON, 0), "Help 5 1 0", false},
      {WM_PAINT, 0, 0, "Paint", true},
      {WM_CONTROL, MAKEULONG(3001, 4), 0x1234, "Control 3001 4 4660", false},
      {WM_DRAWITEM, 0xFFFF, 0, "DrawItem -1", false},
      {WM_MEASUREITEM, 2, 0, "MeasureItem 2", false},
      {WM_MOUSEMOVE, MAKEULONG(5, 6), MAKEULONG(1, 2), "MouseMove 5 6 1 2", false},
      {WM_BUTTON1DOWN, MAKEULONG(3, 4), 0, "Button1Down 3 4", true},
      {WM_BUTTON2UP, MAKEULONG(7, 8), 0, "Button2Up 7 8", true},
      {WM_BUTTON3CLICK, MAKEULONG(9, 1), 0, "Button3Click 9 1", true},
      {WM_BEGINDRAG, MAKEULONG(2, 3), 0, "BeginDrag 2 3", false},
  };
  for (const Case& test : cases) {
    HWND h = TopWindow();
    RecordingWindow window;
    window.Attach(h, 0);
    // Cleared after attaching, so messages from creating the window do not count as default
    // processing of the tested one.
    gui_test::class_log.clear();
    MRESULT result = WinSendMsg(h, test.msg, MPFROMLONG(test.mp1), MPFROMLONG(test.mp2));
    // Comparing the whole list also catches an operation that is called twice or a second one
    // called besides it.
    EXPECT_EQ(window.calls, std::vector<std::string>{test.call}) << test.call;
    std::vector<Delivery> defaults = DefaultsFor(h, test.msg);
    if (test.defaultRuns) {
      // Default processing must run exactly once and get the parameters as they were sent.
      EXPECT_EQ(defaults, (std::vector<Delivery>{{h, test.msg, test.mp1, test.mp2}})) << test.call;
      EXPECT_NE(LONGFROMMR(result), 77u) << test.call << ": the notification's result is ignored";
    } else {
      EXPECT_TRUE(defaults.empty()) << test.call;
      EXPECT_EQ(LONGFROMMR(result), 77u) << test.call;
    }
  }
}

TEST_F(RoutingTest, BaseOperationsPassTheMessageOnRebuilt) {
  // Without overrides each message reaches the previous procedure with its
  // parameters rebuilt from the halves (a short id widened with its sign).
  struct Case {
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    Delivery expected;  // hwnd filled in per case
  };
  // Several rows show what the rebuilding loses. WM_MOVE is sent with 9 and 9 but arrives with
  // zeros, because MoveEvent takes no parameters. WM_DRAWITEM is sent with 0x7777FFFF: only the
  // low half 0xFFFF is kept as the id, it reads as -1, and widening it gives 0xFFFFFFFF.
  const Case cases[] = {
      {WM_MOVE, 9, 9, {0, WM_MOVE, 0, 0}},
      {WM_COMMAND, 1121, MAKEULONG(1, 0), {0, WM_COMMAND, 1121, MAKEULONG(1, 0)}},
      {WM_SYSCOMMAND, SC_CLOSE, MAKEULONG(2, 1), {0, WM_SYSCOMMAND, SC_CLOSE, MAKEULONG(2, 1)}},
      {WM_HELP, 4, MAKEULONG(1, 0), {0, WM_HELP, 4, MAKEULONG(1, 0)}},
      {WM_CONTROL, MAKEULONG(3001, 4), 0x1234, {0, WM_CONTROL, MAKEULONG(3001, 4), 0x1234}},
      {WM_DRAWITEM, 0x7777FFFF, 5, {0, WM_DRAWITEM, 0xFFFFFFFF, 5}},
      {WM_MOUSEMOVE, MAKEULONG(5, 6), MAKEULONG(1, 2), {0, WM_MOUSEMOVE, MAKEULONG(5, 6), MAKEULONG(1, 2)}},
  };
  for (const Case& test : cases) {
    HWND h = TopWindow();
    GuiWindow window;
    window.Attach(h, 0);
    gui_test::class_log.clear();
    WinSendMsg(h, test.msg, MPFROMLONG(test.mp1), MPFROMLONG(test.mp2));
    // The table is constant and the handle is known only now, so it is filled into a copy.
    Delivery expected = test.expected;
    expected.hwnd = h;
    EXPECT_EQ(DefaultsFor(h, test.msg), std::vector<Delivery>{expected}) << test.msg;
  }
  HWND h = TopWindow();
  GuiWindow window;
  window.Attach(h, 0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_USER, nullptr, nullptr)), 0x5151u)
      << "an unknown message gets default processing and its result";
}

TEST_F(RoutingTest, HandlersAreAskedNewestFirstAndAClaimStopsTheMessage) {
  HWND h = TopWindow();
  RecordingWindow window;
  window.Attach(h, 0);
  std::vector<std::string> log;
  ScriptedHandler a("A", log), b("B", log);
  window.AddHandler(a);
  window.AddHandler(b);

  // No handler claims this message, so both are asked, B first because it was added last.
  WinSendMsg(h, WM_COMMAND, MPFROMLONG(1), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(window.calls.size(), 1u) << "Event runs when nobody claims";

  log.clear();
  window.calls.clear();
  // Now the newest handler claims: A is not asked, Event does not run, and 99 becomes the message
  // result.
  b.claims = TRUE;
  b.claimResult = 99;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(h, WM_COMMAND, MPFROMLONG(1), nullptr)), 99u);
  EXPECT_EQ(log, std::vector<std::string>{"B"});
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(RoutingTest, TheManyToManyLinksAreKeptOnBothSides) {
  std::vector<std::string> log;
  {
    // The same pair added twice and removed once is gone from both sides.
    GuiWindow w;
    ScriptedHandler h("H", log);
    w.AddHandler(h);
    w.AddHandler(h);
    // Adding does not filter duplicates, so both sides hold the link twice until the single
    // removal below takes out both.
    EXPECT_EQ(w.Handlers().Count(), 2u);
    EXPECT_EQ(h.Windows().Count(), 2u);
    w.RemoveHandler(h);
    EXPECT_EQ(w.Handlers().Count(), 0u);
    EXPECT_EQ(h.Windows().Count(), 0u);
  }
  {
    // A destroyed handler leaves every window it served.
    GuiWindow w1, w2;
    // Stays on w1 while the other handler is destroyed, to show that only the destroyed one's
    // links are removed.
    ScriptedHandler keep("K", log);
    auto* gone = new ScriptedHandler("G", log);
    w1.AddHandler(*gone);
    w1.AddHandler(keep);
    w2.AddHandler(*gone);
    delete gone;
    EXPECT_EQ(w1.Handlers().Count(), 1u);
    EXPECT_EQ(w1.Handlers()[0], &keep);
    EXPECT_EQ(w2.Handlers().Count(), 0u);
  }
  {
    // A destroyed window leaves every handler that served it.
    ScriptedHandler h1("1", log), h2("2", log);
    GuiWindow stays;
    // Neither window is attached, since the links exist between the objects and need no handle.
    auto* gone = new GuiWindow;
    gone->AddHandler(h1);
    gone->AddHandler(h2);
    stays.AddHandler(h1);
    delete gone;
    EXPECT_EQ(h1.Windows().Count(), 1u);
    // The shared handler keeps its link to the surviving window, so the destructor removed only
    // its own entry.
    EXPECT_EQ(h1.Windows()[0], &stays);
    EXPECT_EQ(h2.Windows().Count(), 0u);
  }
}

TEST_F(RoutingTest, ChangingTheHandlersDuringDispatchNeitherSkipsNorRepeats) {
  // Handlers A, B, C, D are added in that order, so D is asked first. One of
  // them changes the chain while the message is being dispatched.
  struct Case {
    const char* name;
    // Name of the handler whose action changes the chain when it is asked.
    const char* actor;
    std::vector<const char*> removes;  // handlers the actor removes from the window
    bool addsE;
    // Expected log of the first message, which includes handlers that were asked before they were
    // removed.
    std::vector<std::string> asked;
  };
  // Removal affects only handlers not asked yet. When C removes C and B, D and C are already in
  // the log and the walk goes on with A, giving D, C, A. When C removes D, the remaining handlers
  // move in the chain, yet B must be neither skipped nor C asked again. E is added as the newest,
  // ahead of the walk's position, so the current message does not reach it.
  const Case cases[] = {
      {"D removes itself", "D", {"D"}, false, {"D", "C", "B", "A"}},
      {"D removes the next one", "D", {"C"}, false, {"D", "B", "A"}},
      {"D removes the oldest", "D", {"A"}, false, {"D", "C", "B"}},
      {"C removes one already asked", "C", {"D"}, false, {"D", "C", "B", "A"}},
      {"C removes itself and B", "C", {"C", "B"}, false, {"D", "C", "A"}},
      {"B removes everyone", "B", {"A", "B", "C", "D"}, false, {"D", "C", "B"}},
      {"D adds E", "D", {}, true, {"D", "C", "B", "A"}},
  };
  for (const Case& test : cases) {
    HWND h = TopWindow();
    RecordingWindow window;
    window.Attach(h, 0);
    std::vector<std::string> log;
    ScriptedHandler a("A", log), b("B", log), c("C", log), d("D", log), e("E", log);
    // In the order of adding, so the last entry is asked first. E is left out because only an
    // action adds it.
    ScriptedHandler* byName[] = {&a, &b, &c, &d};
    for (ScriptedHandler* handler : byName) window.AddHandler(*handler);
    ScriptedHandler* actor = nullptr;
    for (ScriptedHandler* handler : byName) {
      if (handler->name == test.actor) actor = handler;
    }
    actor->action = [&](GuiWindow& w) {
      for (const char* name : test.removes) {
        for (ScriptedHandler* handler : byName) {
          if (handler->name == name) w.RemoveHandler(*handler);
        }
      }
      if (test.addsE) w.AddHandler(e);
      // The action runs once, so the second message in the row that adds E does not add it again.
      // It must stay the last statement, as the assignment discards the running lambda.
      actor->action = nullptr;
    };
    WinSendMsg(h, WM_COMMAND, MPFROMLONG(1), nullptr);
    EXPECT_EQ(log, test.asked) << test.name;
    EXPECT_EQ(window.calls.size(), 1u) << test.name << ": Event still runs";
    // The handler added during the first message takes its place as the newest from the next one
    // on.
    if (test.addsE) {
      log.clear();
      WinSendMsg(h, WM_COMMAND, MPFROMLONG(1), nullptr);
      EXPECT_EQ(log, (std::vector<std::string>{"E", "D", "C", "B", "A"})) << test.name;
    }
  }
}

TEST_F(RoutingTest, AHandlerMayDestroyTheWindowObjectItIsAskedFor) {
  HWND h = TopWindow();
  // On the heap, because the handler deletes it in the middle of the dispatch.
  auto* window = new RecordingWindow;
  window->Attach(h, 0);
  std::vector<std::string> log;
  ScriptedHandler older("older", log), killer("killer", log);
  window->AddHandler(older);
  window->AddHandler(killer);
  // From here on the dispatch may not use the window object: neither the older handler nor Event
  // may follow.
  killer.action = [&](GuiWindow& w) { delete &w; };
  WinSendMsg(h, WM_COMMAND, MPFROMLONG(1), nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"killer"}) << "the walk stops with the window";
  // The window's destructor also removed its link from the handler that was not asked.
  EXPECT_EQ(older.Windows().Count(), 0u);
  EXPECT_TRUE(Alive(h)) << "not owned, so the window stays";
}

TEST_F(RoutingTest, DragMessagesReachTheDragOperationsWithTheBlock) {
  // One block serves all the messages below, and the test frees it after the last one.
  PDRAGINFO block = DrgAllocDraginfo(1);
  ASSERT_NE(block, nullptr);
  {
    // Without overrides nothing may be dropped, and nothing gets default
    // processing.
    HWND h = TopWindow();
    GuiWindow plain;
    plain.Attach(h, 0);
    gui_test::class_log.clear();
    for (ULONG msg : {DM_DRAGOVER, DM_DROP, DM_DROPHELP, WM_BEGINDRAG}) {
      // The base operations answer with a null result, which for DM_DRAGOVER is the reply that
      // forbids a drop.
      EXPECT_EQ(WinSendMsg(h, msg, MPFROMP(block), MPFROM2SHORT(5, 6)), nullptr) << msg;
      EXPECT_TRUE(DefaultsFor(h, msg).empty()) << msg;
    }
  }
  HWND h = TopWindow();
  DropTarget target;
  target.Attach(h, 0);
  // The second parameter carries the pointer position: 5 in the low half arrives as x, 6 in the
  // high half as y.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(h, DM_DRAGOVER, MPFROMP(block), MPFROM2SHORT(5, 6))),
            MAKEULONG(DOR_DROP, DO_COPY));
  EXPECT_EQ(target.seen, block);
  EXPECT_EQ(target.x, 5);
  EXPECT_EQ(target.y, 6);
  // DragDrop gets only the block, so the position seen by the target is still that of the drag
  // over it.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(h, DM_DROP, MPFROMP(block), nullptr)), 1u);
  EXPECT_EQ(target.drops, 1);
  DrgFreeDraginfo(block);
}

TEST_F(RoutingTest, DefaultProcessingWithoutAPreviousProcedureIsReported) {
  // Never attached, so there is no previous procedure to call, and the diagnostic shows handle 0.
  ProbeWindow window;
  testing::internal::CaptureStderr();
  // DefEvent prints the message and returns a null result instead of calling through the missing
  // procedure.
  EXPECT_EQ(window.DefEvent(WM_USER, nullptr, nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "***ERROR*** EventFN is NULL in ProbeWindow:DefEvent, handle = 0\n");
}

TEST_F(RoutingTest, AMessageForAnUnknownHandleIsReportedOnStandardOutput) {
  HWND h = TopWindow();
  {
    GuiWindow window;
    // Attached as owner, so the end of the scope destroys the window and unregisters it. The
    // number in h then belongs to no object.
    window.Attach(h, 1);
  }
  testing::internal::CaptureStdout();
  // Called directly, because the window no longer exists and the system could not deliver a
  // message to it.
  EXPECT_EQ(GuiWindow::EventRouter(h, WM_USER, nullptr, nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GuiWindow::Event: window " + std::to_string(h) + " cannot be found!\n");
}

}  // namespace
