// The help manager on the headless driver: a test window with the program's
// help table, help requests from keys, buttons, system commands and a message
// box, and the help window they open.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/resource_module.h"
#include "platform/display/headless/headless_driver.h"
#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "internal/help_window.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_help_extra.h"

using namespace pmcontrols;

using namespace pmhelp;

namespace {

constexpr HMODULE kTables = 0x4845;  // a module of their own for these tables

// The program's help table 1000 with subtables 1000 and 3000.
const HELPTABLERESENTRY kTable[] = {{1001, 1000, 1001}, {1002, 1000, 1003}, {3000, 3000, 1100}, {0, 0, 0}};
// Windows 1001 and 1002 use this empty subtable, so no control of theirs has a panel of its own.
const USHORT kNoItems[] = {2, 0};
// After the leading 2 come pairs of an item and its panel, ended by a zero: control 3002 leads to
// panel 1102 and menu item 1100 to panel 1300. The ids 3006, 3007 and 1000 are absent, and the
// tests for items without a panel depend on that.
const USHORT kMainItems[] = {2,    3001, 1101, 3002, 1102, 3003, 1103, 3004, 1104, 3005, 1105, 1001,
                             1200, 1100, 1300, 1101, 1301, 1125, 1306, 0};
// The tables are registered while the program starts, before any test runs. SetUp checks the
// result, because a failure here has no other way to show itself.
const bool registered = RegisterResource(kTables, RT_HELPTABLE, 1000, kTable, sizeof kTable) &&
                        RegisterResource(kTables, RT_HELPSUBTABLE, 1000, kNoItems, sizeof kNoItems) &&
                        RegisterResource(kTables, RT_HELPSUBTABLE, 3000, kMainItems, sizeof kMainItems);

std::string SourceHelpDirectory() {
  return std::string(QUIPSY_SOURCE_DIR) + "/src/resources/help";
}

// Equality lets whole lists of notes be compared, and the stream operator makes a failed
// comparison readable.
struct Note {
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const Note& o) const { return msg == o.msg && mp1 == o.mp1 && mp2 == o.mp2; }
};
std::ostream& operator<<(std::ostream& os, const Note& n) {
  // The stream is put back to decimal, since hex would otherwise stay on for whatever is printed
  // next.
  return os << "{0x" << std::hex << n.msg << ", 0x" << n.mp1 << ", 0x" << n.mp2 << std::dec << "}";
}
// Kept outside the fixture because the window procedure is a plain function with no access to it.
// SetUp clears the list for each test.
std::vector<Note> notes;  // help-manager messages the client was sent
// The client's answer to the keys-help query; 0 means it has no such panel.
USHORT keysPanel = 1002;
// The client's answer when an item has no panel; TRUE says it gives the help itself.
BOOL subitemAnswer = FALSE;

// The application's client: answers the keys-help query as the program's
// main window does and records what the help manager tells it.
MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Noted before any answer is given, so the queries answered below are in the list too. Messages
  // outside this range are left out, which keeps ordinary window traffic away from the
  // comparisons.
  if (msg >= HM_MSG_BASE && msg <= HM_INFORM) notes.push_back({msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
  if (msg == HM_QUERY_KEYS_HELP) return MRFROMSHORT(static_cast<SHORT>(keysPanel));
  if (msg == HM_HELPSUBITEM_NOT_FOUND) return MRFROMLONG(subitemAnswer);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Fills a valid request that a test can then spoil in one place, by a wrong library or table or by
// clearing cb.
HELPINIT Init(const char* library, ULONG table = HelpTableResourceId(1000)) {
  HELPINIT init{};
  init.cb = sizeof init;
  // The pointer field carries a resource id here, not an address; the table itself is looked up in
  // the module named on the next line.
  init.phtHelpTable = reinterpret_cast<PHELPTABLE>(static_cast<uintptr_t>(table));
  init.hmodHelpTableModule = kTables;
  init.pszHelpWindowTitle = const_cast<PSZ>("Quipsy");
  init.pszHelpLibraryName = const_cast<PSZ>(library);
  return init;
}

// The headless driver, noting the face of every text drawn.
class FaceRecordingDriver : public display::HeadlessDriver {
 public:
  using HeadlessDriver::HeadlessDriver;
  struct Run {
    std::string text, face;
  };
  std::vector<Run> runs;
  // Each surface gets a recorder that passes drawing on to the base driver's canvas. Map elements
  // do not move when others are added, so a reference handed out earlier stays good. The target is
  // fetched again on each call.
  display::Canvas& SurfaceCanvas(display::SurfaceId surface) override {
    auto& canvas = canvases[surface];
    canvas.target = &HeadlessDriver::SurfaceCanvas(surface);
    canvas.runs = &runs;
    return canvas;
  }

 private:
  // Every call is forwarded, so the screen is drawn as usual and the other tests can read it;
  // TextRun alone adds a record.
  struct Recorder : display::Canvas {
    display::Canvas* target = nullptr;
    std::vector<Run>* runs = nullptr;
    display::DisplaySize Size() const override { return target->Size(); }
    void FillRect(const display::DisplayRect& r, display::Rgb c) override { target->FillRect(r, c); }
    void Line(display::DisplayPoint a, display::DisplayPoint b, display::Rgb c) override { target->Line(a, b, c); }
    void TextRun(int32_t x, int32_t y, const char* bytes, size_t length, const display::DisplayFont& font,
                 display::Rgb colour) override {
      // Text and face are copied, so the record does not depend on the caller's buffers. The list
      // grows until a test clears it.
      runs->push_back({std::string(bytes, length), std::string(font.face)});
      target->TextRun(x, y, bytes, length, font, colour);
    }
    void SetClip(const display::DisplayRect& r) override { target->SetClip(r); }
    void ResetClip() override { target->ResetClip(); }
    void SetCellAttributes(const display::DisplayRect& r, uint8_t a) override { target->SetCellAttributes(r, a); }
    void SetCursor(display::DisplayPoint p) override { target->SetCursor(p); }
    void HideCursor() override { target->HideCursor(); }
  };
  std::map<display::SurfaceId, Recorder> canvases;
};

class HelpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registered);
    // Set before the help instance is created below, as the library is given there by name only
    // and has to be found through this directory.
    setenv("HELP", SourceHelpDirectory().c_str(), 1);
    char pattern[] = "/tmp/helpscreenXXXXXX";
    // mkstemp creates the file to claim a unique name; the descriptor is closed because the driver
    // is given just the path.
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    screenPath = pattern;
    display::HeadlessOptions options;
    options.screen = {160, 50};
    options.screenPath = screenPath;
    driver = std::make_unique<FaceRecordingDriver>(options);
    pmcore::InstallDisplayDriver(driver.get());
    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 32);
    ASSERT_TRUE(RegisterBuiltInClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, "HelpTestClient", ClientProc, 0, 0));

    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    // The frame's id is 3000, the window id that kTable links to the main subtable and to extended
    // help panel 1100.
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HelpTestClient", "Main", 0, 0, 3000, &client);
    ASSERT_NE(frame, 0u);
    // The window covers columns 0 to 59 of a screen 160 wide, which leaves room on its right for
    // the help window.
    WinSetWindowPos(frame, HWND_TOP, 0, 30, 60, 16, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    LONG y = 1;
    // The first three have panels in the subtable, 3007 has none.
    for (USHORT id : {3002, 3003, 3004, 3007}) Button(id, BS_PUSHBUTTON, y++);
    // This button does not take the focus when it is clicked with the pointer, so the focus stays
    // on the control that help is wanted for.
    helpButton = Button(3006, BS_PUSHBUTTON | BS_HELP | BS_NOPOINTERFOCUS, y++);

    HELPINIT init = Init("QUIPSY.HLP");
    instance = WinCreateHelpInstance(hab, &init);
    ASSERT_NE(instance, 0u) << init.ulReturnCode;
    EXPECT_EQ(init.ulReturnCode, 0u);
    ASSERT_TRUE(WinAssociateHelpInstance(instance, frame));
    Drain();
    // Creating and showing the windows may leave notes, so the list is cleared after the queue is
    // drained and tests see their own messages only.
    notes.clear();
    keysPanel = 1002;
    subitemAnswer = FALSE;
  }

  void TearDown() override {
    // A test that destroys the instance itself sets the handle to 0 so that it is not destroyed
    // again here.
    if (instance) WinDestroyHelpInstance(instance);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    // The driver is taken out after the windows and the queue are gone, and before the fixture's
    // member that owns it is destroyed.
    pmcore::InstallDisplayDriver(nullptr);
    unsetenv("HELP");
    std::remove(screenPath.c_str());
  }

  HWND Button(USHORT id, ULONG style, LONG y) {
    HWND b = WinCreateWindow(client, WC_BUTTON, ("Button " + std::to_string(id)).c_str(),
                             WS_VISIBLE | WS_TABSTOP | style, 2, y, 16, 1, client, HWND_TOP, id, nullptr, nullptr);
    EXPECT_NE(b, 0u);
    return b;
  }

  // Posted messages wait until something pumps the queue, so tests call this between an action and
  // the check of its effect.
  void Drain() {
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &m);
  }

  // The main window active again, with the focus on one of its controls.
  void FocusOn(USHORT id) {
    // The help window may still be active from an earlier step, so the main window is activated
    // before the focus moves to its control.
    WinSetActiveWindow(HWND_DESKTOP, frame);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, WinWindowFromID(client, id)));
    Drain();
  }

  // The page the help window shows; a kind of kBack when it is not open.
  HelpPage Shown() {
    // The preset kind stays when the query has no open window to report. It works as a marker
    // because kBack is a link and not a page that can be shown.
    HelpPage page{HelpPageKind::kBack, 0};
    QueryHelpWindowPage(instance, &page);
    return page;
  }
  static HelpPage Panel(USHORT id) { return HelpPage{HelpPageKind::kPanel, id}; }

  // Closes the help window but keeps the instance, so the next request can open the window again.
  void Close() {
    WinSendMsg(instance, HM_DISMISS_WINDOW, nullptr, nullptr);
    Drain();
  }

  void Key(USHORT vk, USHORT flags = 0) {
    pmcore::InjectKey(flags, vk, 0);
    Drain();
  }

  std::string Screen() const { return driver->RenderScreen(); }
  // Reads what the script's "screen" step wrote. A message box returns only after it has closed,
  // so Screen would come too late to see it.
  std::string ScreenFile() const {
    std::ifstream in(screenPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<FaceRecordingDriver> driver;
  std::string screenPath;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND frame = 0, client = 0, helpButton = 0, instance = 0;
};

TEST_F(HelpManagerTest, F1ShowsThePanelOfTheFocusControl) {
  struct Case {
    USHORT focus;
    USHORT panel;
  };
  // The help window stays open between rounds, so the second and third also show that a new
  // request replaces the page in it.
  for (Case c : {Case{3002, 1102}, Case{3003, 1103}, Case{3004, 1104}}) {
    FocusOn(c.focus);
    Key(VK_F1);
    EXPECT_EQ(Shown(), Panel(c.panel)) << c.focus;
  }
  EXPECT_TRUE(notes.empty()) << "found in the subtable: nothing to tell";

  // The help window: beside the main window, with the panel's text.
  SWP main{}, help{};
  WinQueryWindowPos(frame, &main);
  // The focus is inside the help window, so the parent of the focus window is its frame.
  HWND helpFrame = WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT);
  ASSERT_TRUE(WinQueryWindowPos(helpFrame, &help));
  EXPECT_GE(help.x, main.x + main.cx) << "right of the main window";
  // Window positions count from the bottom left, so the top edge is y plus height.
  EXPECT_EQ(help.y + help.cy, main.y + main.cy) << "top edges level";
  const std::string screen = Screen();
  EXPECT_EQ(WinQueryWindow(helpFrame, QW_OWNER), frame) << "kept above the window that asked";
  EXPECT_NE(screen.find("--- Quipsy - To stdout ---"), std::string::npos) << "titled by the panel\n" << screen;
  EXPECT_NE(screen.find("To stdout"), std::string::npos) << screen;
  EXPECT_NE(screen.find("With \"To stdout\" selected, Write and exit writes the tagline to"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("  QUIPSY /AUTO tags.txt >> message.txt"), std::string::npos) << "preformatted as written";
  EXPECT_NE(screen.find("Contents  Index  Back"), std::string::npos) << screen;
}

TEST_F(HelpManagerTest, AControlWithoutAPanelGetsTheExtendedHelp) {
  FocusOn(3007);
  Key(VK_F1);
  EXPECT_EQ(Shown(), Panel(1100));
  // The note carries the window's id in the low half and the control's in the high half: 3000 and
  // 3007. The client answered FALSE, so the extended help of window 3000 is shown.
  EXPECT_EQ(notes, (std::vector<Note>{{HM_HELPSUBITEM_NOT_FOUND, HLPM_WINDOW, MAKEULONG(3000, 3007)}}));

  // A window that gives the help itself keeps the help manager out.
  Close();
  notes.clear();
  // TRUE tells the help manager that the window has dealt with the request, so the single note is
  // the question itself.
  subitemAnswer = TRUE;
  FocusOn(3007);
  Key(VK_F1);
  EXPECT_EQ(Shown().kind, HelpPageKind::kBack) << "no help window";
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(HelpManagerTest, HelpOnAMenuItemShowsItsPanel) {
  // Help for a menu item comes as WM_HELP with the item and CMDSRC_MENU.
  WinSetActiveWindow(HWND_DESKTOP, frame);
  // Item 1100 is paired with panel 1300 in the subtable, although 1100 is also the number of a
  // panel.
  WinPostMsg(frame, WM_HELP, MPFROMSHORT(1100), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  Drain();
  EXPECT_EQ(Shown(), Panel(1300));

  // F1 in menu mode: the highlighted item counts, in the action bar or in a
  // pull-down; one without a panel is reported to the window as a menu item.
  Close();
  notes.clear();
  // The pull-down is created apart from the frame and joined to the action bar through the submenu
  // item below. Its id 1000 has no panel in the subtable.
  HWND file = WinCreateWindow(HWND_OBJECT, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1000, nullptr, nullptr);
  ASSERT_NE(file, 0u);
  MENUITEM open{MIT_END, MIS_TEXT, 0, 1001, 0, 0};
  WinSendMsg(file, MM_INSERTITEM, MPFROMP(&open), MPFROMP("~Open..."));
  HWND bar = WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE | MS_ACTIONBAR, 0, 0, 30, 1, frame, HWND_TOP,
                             FID_MENU, nullptr, nullptr);
  ASSERT_NE(bar, 0u);
  MENUITEM fileItem{MIT_END, MIS_TEXT | MIS_SUBMENU, 0, 1000, file, 0};
  WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&fileItem), MPFROMP("~File"));
  MENUITEM effects{MIT_END, MIS_TEXT, 0, 1100, 0, 0};
  WinSendMsg(bar, MM_INSERTITEM, MPFROMP(&effects), MPFROMP("~Effects"));
  // File has id 1000, which is not in the subtable, so the client is told with HLPM_MENU and the
  // extended help 1100 appears. Effects is 1100 and leads to 1300; Open is 1001 and leads to 1200.
  struct Case {
    const char* what;
    std::vector<USHORT> keys;  // after F10, which selects File
    HelpPage shown;
    std::vector<Note> told;
  } const cases[] = {
      {"File in the bar", {}, Panel(1100), {{HM_HELPSUBITEM_NOT_FOUND, HLPM_MENU, MAKEULONG(3000, 1000)}}},
      {"Effects in the bar", {VK_RIGHT}, Panel(1300), {}},
      {"Open in the pull-down", {VK_DOWN}, Panel(1200), {}},
  };
  for (const Case& c : cases) {
    FocusOn(3002);
    Key(VK_F10, KC_VIRTUALKEY);
    for (USHORT vk : c.keys) Key(vk, KC_VIRTUALKEY);
    // The focus is on the action bar even while the pull-down is open, so this one check serves
    // all three rows.
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), bar) << c.what << ": in menu mode";
    // Cleared just before F1, so notes made on the way into the menu do not count.
    notes.clear();
    Key(VK_F1, KC_VIRTUALKEY);
    EXPECT_EQ(Shown(), c.shown) << c.what;
    EXPECT_EQ(notes, c.told) << c.what;
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), bar) << c.what << ": the help window ends menu mode";
    Close();
  }
}

TEST_F(HelpManagerTest, TheHelpButtonShowsHelpForTheFocusControl) {
  FocusOn(3003);
  // The focus stays on 3003, and its panel 1103 is shown although the request comes from the
  // button.
  WinSendMsg(helpButton, BM_CLICK, nullptr, nullptr);
  Drain();
  EXPECT_EQ(Shown(), Panel(1103));
  EXPECT_EQ(WinQueryWindowUShort(helpButton, QWS_ID), 3006) << "the button itself has no panel";
}

TEST_F(HelpManagerTest, MessagesAndSystemCommandsShowTheirPages) {
  // The target is a marker, not a handle: 0 sends the message to the help instance and 1 to the
  // main window, whose default handling passes the system commands on.
  struct Case {
    const char* name;
    HWND target;  // 0: the instance
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    HelpPage page;
  };
  const Case cases[] = {
      {"panel by number", 0, HM_DISPLAY_HELP, MPFROMSHORT(1001), MPFROMLONG(HM_RESOURCEID), Panel(1001)},
      {"panel by name", 0, HM_DISPLAY_HELP, MPFROMP("keys"), MPFROMLONG(HM_PANELNAME), Panel(1002)},
      {"using help", 0, HM_DISPLAY_HELP, MPFROMSHORT(0), MPFROMLONG(HM_RESOURCEID), Panel(0)},
      {"extended help", 0, HM_EXT_HELP, nullptr, nullptr, Panel(1100)},
      {"keys help", 0, HM_KEYS_HELP, nullptr, nullptr, Panel(1002)},
      {"contents", 0, HM_HELP_CONTENTS, nullptr, nullptr, HelpPage{HelpPageKind::kContents, 0}},
      {"index", 0, HM_HELP_INDEX, nullptr, nullptr, HelpPage{HelpPageKind::kIndex, 0}},
      {"keys help command", 1, WM_SYSCOMMAND, MPFROMSHORT(static_cast<SHORT>(SC_HELPKEYS)),
       MPFROM2SHORT(CMDSRC_MENU, FALSE), Panel(1002)},
      {"index command", 1, WM_SYSCOMMAND, MPFROMSHORT(static_cast<SHORT>(SC_HELPINDEX)),
       MPFROM2SHORT(CMDSRC_MENU, FALSE), HelpPage{HelpPageKind::kIndex, 0}},
      {"extended help command", 1, WM_SYSCOMMAND, MPFROMSHORT(static_cast<SHORT>(SC_HELPEXTENDED)),
       MPFROM2SHORT(CMDSRC_MENU, FALSE), Panel(1100)},
  };
  for (const Case& c : cases) {
    // The window is closed first, so a page left from the row before cannot pass for this row's
    // result.
    Close();
    WinSetActiveWindow(HWND_DESKTOP, frame);
    MRESULT r = WinSendMsg(c.target ? frame : instance, c.msg, c.mp1, c.mp2);
    Drain();
    EXPECT_EQ(LONGFROMMR(r), 0u) << c.name << ": zero is success";
    EXPECT_EQ(Shown(), c.page) << c.name;
  }

  WinSendMsg(instance, HM_HELP_INDEX, nullptr, nullptr);
  Drain();
  const std::string screen = Screen();
  // The two leading blanks pick out the indented entries of the index. A missing title gives npos,
  // the largest value, so the comparisons below fail for it as well.
  const size_t keys = screen.find("  Keys"), jumble = screen.find("  Jumble"), cmd = screen.find("  The command line");
  ASSERT_NE(cmd, std::string::npos) << screen;
  EXPECT_LT(jumble, keys) << "index entries sorted by title\n" << screen;
  EXPECT_LT(keys, cmd) << screen;
}

TEST_F(HelpManagerTest, FailuresAreRepliesAndChangeNothing) {
  // A null second parameter means that the panel is given by number. Page 1001 is opened first so
  // there is something to keep when the next requests fail.
  ASSERT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1001), nullptr), nullptr);
  notes.clear();
  EXPECT_EQ(LONGFROMMR(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(4242), nullptr)), HMERR_PANEL_NOT_FOUND);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMP("no such"), MPFROMLONG(HM_PANELNAME))),
            HMERR_PANEL_NOT_FOUND);
  EXPECT_EQ(Shown(), Panel(1001)) << "the page shown stays";
  // Each failure is reported twice over: as the reply to the sender and as an HM_ERROR note to the
  // client, with the same code.
  EXPECT_EQ(notes, (std::vector<Note>{{HM_ERROR, HMERR_PANEL_NOT_FOUND, 0}, {HM_ERROR, HMERR_PANEL_NOT_FOUND, 0}}));

  notes.clear();
  keysPanel = 0;  // a window without keys help
  WinSetActiveWindow(HWND_DESKTOP, frame);
  EXPECT_NE(LONGFROMMR(WinSendMsg(instance, HM_KEYS_HELP, nullptr, nullptr)), 0u);
  // The client is asked for its keys panel first; its answer of 0 then leads to the error note.
  EXPECT_EQ(notes.front().msg, HM_QUERY_KEYS_HELP);
  EXPECT_EQ(notes.back().msg, HM_ERROR);

  // A new library or table replaces the old one only when it loads. Panel 1306 afterwards shows
  // that the old library still serves, and panel 1100 that the old table does.
  EXPECT_NE(LONGFROMMR(WinSendMsg(instance, HM_SET_HELP_LIBRARY_NAME, MPFROMP("NOSUCH.HLP"), nullptr)), 0u);
  EXPECT_NE(LONGFROMMR(WinSendMsg(instance, HM_LOAD_HELP_TABLE, MPFROMLONG(HelpTableResourceId(999)),
                                  MPFROMLONG(kTables))),
            0u);
  EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1306), nullptr), nullptr) << "library kept";
  WinSetActiveWindow(HWND_DESKTOP, frame);
  EXPECT_EQ(WinSendMsg(instance, HM_EXT_HELP, nullptr, nullptr), nullptr) << "table kept";
  EXPECT_EQ(Shown(), Panel(1100));
}

TEST_F(HelpManagerTest, TheViewerIsDrivenByKeys) {
  WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1102), nullptr);
  Drain();
  // 1102 names 1101 and 1103; Tab selects the first link, Enter follows it.
  Key(VK_TAB);
  // The links of a panel page come in the order of the text: related panels first, then Contents,
  // Index and Back.
  Key(VK_NEWLINE);
  EXPECT_EQ(Shown(), Panel(1101));
  Key(VK_TAB, KC_SHIFT);  // backwards from nothing: the last link, Back
  // Panel 1101 was reached from 1102, so its last link is Back and leads there.
  Key(VK_NEWLINE);
  EXPECT_EQ(Shown(), Panel(1102));
  Key(VK_TAB);  // back on 1102 its first link is still selected: Tab goes on to 1103
  Key(VK_NEWLINE);
  EXPECT_EQ(Shown(), Panel(1103));
  Key(VK_BACKSPACE);
  EXPECT_EQ(Shown(), Panel(1102));
  Key(VK_BACKSPACE);
  EXPECT_EQ(Shown(), Panel(1102)) << "nothing before the first page";
  // Enter follows 1103 without another Tab, because going back brought the selected link of 1102
  // back as well.
  Key(VK_NEWLINE);
  EXPECT_EQ(Shown(), Panel(1103));
  Key(VK_LEFT, KC_ALT);
  EXPECT_EQ(Shown(), Panel(1102)) << "Alt+Left goes back too";

  // Contents: every panel in library order; its first entry is panel 1000.
  WinSendMsg(instance, HM_HELP_CONTENTS, nullptr, nullptr);
  Drain();
  Key(VK_TAB);
  Key(VK_NEWLINE);
  EXPECT_EQ(Shown(), Panel(1000));

  // Scrolling: the long command-line panel starts at its heading and moves.
  WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1001), nullptr);
  Drain();
  auto headingShown = [this] {
    // The title bar names the panel too; the heading is the row of the text.
    const std::string screen = Screen();
    // The three bytes are the double vertical line of the window's border in UTF-8. With it the
    // match has to start at the left edge of a row, which the title bar does not.
    return screen.find("\xE2\x95\x91 The command line ") != std::string::npos;
  };
  EXPECT_TRUE(headingShown());
  Key(VK_DOWN);
  EXPECT_FALSE(headingShown());
  // Moves further down, so that Home is shown to return from more than one line away.
  Key(VK_PAGEDOWN);
  Key(VK_HOME);
  EXPECT_TRUE(headingShown());
  Key(VK_END);
  EXPECT_NE(Screen().find("Contents  Index  Back"), std::string::npos) << "the end of the page";

  // F1 in the help window is help on using help; Esc closes the window.
  Key(VK_F1);
  EXPECT_EQ(Shown(), Panel(0));
  EXPECT_NE(Screen().find("Using help"), std::string::npos);
  // Esc closes the window outright and does not step back through the pages seen before.
  Key(VK_ESC);
  EXPECT_EQ(Shown().kind, HelpPageKind::kBack) << "closed";
  EXPECT_EQ(Screen().find("Using help"), std::string::npos);
}

TEST_F(HelpManagerTest, AClickOnALinkFollowsIt) {
  WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1102), nullptr);
  Drain();
  HWND helpFrame = WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT);
  SWP pos{};
  ASSERT_TRUE(WinQueryWindowPos(helpFrame, &pos));
  // Find "Random Effect" (a related panel) on the help window's rows, from the top.
  std::istringstream rows(Screen().substr(Screen().find("--- Quipsy - Random Tag ---")));
  std::string row;
  std::getline(rows, row);
  LONG fromTop = 0, column = -1;
  while (std::getline(rows, row) && column < 0) {
    const size_t at = row.find("Random Effect");
    if (at != std::string::npos) column = static_cast<LONG>(std::string(row, 0, at).size() - 2 * 1);  // "║" is 3 bytes
    else ++fromTop;
  }
  ASSERT_GE(column, 0);
  const POINTL p{column + 2, pos.cy - 1 - fromTop};
  // A press and a release at the same point make one click.
  pmcore::InjectPointer(helpFrame, p, pmcore::PointerAction::kDown, 1);
  pmcore::InjectPointer(helpFrame, p, pmcore::PointerAction::kUp, 1);
  Drain();
  EXPECT_EQ(Shown(), Panel(1103));
  // The wheel scrolls a page longer than the window.
  WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1001), nullptr);
  Drain();
  // The heading row: "║ The command line" and blanks (text rows run on).
  auto headingShown = [this] { return Screen().find("\xE2\x95\x91 The command line    ") != std::string::npos; };
  EXPECT_TRUE(headingShown()) << Screen();
  // The last argument is the direction of the wheel: -1 moves down the page and 1 moves back up.
  pmcore::InjectPointer(helpFrame, POINTL{3, pos.cy - 3}, pmcore::PointerAction::kWheel, 0, 1, -1);
  Drain();
  EXPECT_FALSE(headingShown()) << "the wheel scrolled the heading away\n" << Screen();
  pmcore::InjectPointer(helpFrame, POINTL{3, pos.cy - 3}, pmcore::PointerAction::kWheel, 0, 1, 1);
  Drain();
  EXPECT_TRUE(headingShown()) << "and back";
}

TEST_F(HelpManagerTest, AMessageBoxGetsHelpForItsWindowId) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The box's buttons are Cancel (the default, with the focus) and Help.
  for (Case c : {Case{"Help button", "key Tab\nkey space\nscreen\nkey Escape\nkey Escape\n"}, Case{"F1", "key F1\nscreen\n"}}) {
    // Without this a capture left from the round before could satisfy the check when the new one
    // is never written.
    std::remove(screenPath.c_str());
    // The call below holds the thread until the box closes, so the keys come from a script. In the
    // first one Tab moves from Cancel to Help, space presses it, and after the capture one Escape
    // closes the help window and the next the box.
    driver->SetScriptText(c.script);
    WinMessageBox(HWND_DESKTOP, frame, "Too many JH?.REP files", "File error", 1002,
                  MB_CANCEL | MB_ERROR | MB_HELP | MB_MOVEABLE);
    const std::string screen = ScreenFile();
    EXPECT_NE(screen.find("writes the tagline into a new file named jh0.rep"), std::string::npos)
        << c.name << ": panel 1003, the extended help of window 1002\n"
        << screen;
    Close();
  }
}

TEST_F(HelpManagerTest, AssociationDecidesWhoGetsHelp) {
  EXPECT_EQ(WinQueryHelpInstance(frame), instance);
  // The button has no association of its own; the search goes up through its parents to the frame.
  EXPECT_EQ(WinQueryHelpInstance(helpButton), instance) << "a window inside an associated one";
  // An instance of 0 removes the association, and the windows inside the frame lose their help
  // with it.
  EXPECT_TRUE(WinAssociateHelpInstance(0, frame));
  EXPECT_EQ(WinQueryHelpInstance(helpButton), 0u);
  FocusOn(3002);
  Key(VK_F1);
  EXPECT_EQ(Shown().kind, HelpPageKind::kBack) << "no help for a window without an instance";
  EXPECT_TRUE(WinAssociateHelpInstance(0, frame)) << "disassociating twice is fine";
  EXPECT_FALSE(WinAssociateHelpInstance(instance, 0));
  EXPECT_FALSE(WinAssociateHelpInstance(frame, frame)) << "not an instance";

  EXPECT_TRUE(WinDestroyHelpInstance(instance));
  // The handle is no longer a window after the first call, so a second destroy is refused.
  EXPECT_FALSE(WinDestroyHelpInstance(instance));
  EXPECT_FALSE(WinIsWindow(hab, instance));
  // Keeps TearDown from destroying the instance a second time.
  instance = 0;
}

TEST_F(HelpManagerTest, CreationFailsWithoutLibraryOrTable) {
  struct Case {
    const char* name;
    const char* library;
    ULONG table;
  };
  for (Case c : {Case{"missing library", "NOSUCH.HLP", HelpTableResourceId(1000)},
                 Case{"one of two libraries missing", "QUIPSY.HLP NOSUCH.HLP", HelpTableResourceId(1000)},
                 Case{"missing table", "QUIPSY.HLP", HelpTableResourceId(999)}}) {
    // Several library names may be given with blanks between them, and one that cannot be found
    // fails the whole creation. The reason comes back in ulReturnCode, as there is no instance to
    // ask.
    HELPINIT init = Init(c.library, c.table);
    EXPECT_EQ(WinCreateHelpInstance(hab, &init), 0u) << c.name;
    EXPECT_NE(init.ulReturnCode, 0u) << c.name;
  }
  HELPINIT shortInit = Init("QUIPSY.HLP");
  // cb has to give the size of the record, and a record without it is refused even when the other
  // fields are good.
  shortInit.cb = 0;
  EXPECT_EQ(WinCreateHelpInstance(hab, &shortInit), 0u) << "no size, no record";
  EXPECT_EQ(WinCreateHelpInstance(hab, nullptr), 0u);

  HELPINIT lower = Init("quipsy.hlp");
  HWND second = WinCreateHelpInstance(hab, &lower);
  EXPECT_NE(second, 0u) << "names match without regard to case";
  EXPECT_TRUE(WinDestroyHelpInstance(second));
}

// The key table of the keys panel is preformatted: its lines are drawn in
// the fixed-pitch face, so its columns line up; paragraphs are not.
TEST_F(HelpManagerTest, PreformattedLinesAreDrawnInTheFixedPitchFace) {
  // Drops the text drawn during SetUp, so that the faces found below belong to this page.
  driver->runs.clear();
  WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(1002), nullptr);
  Drain();
  std::string table, paragraph;
  for (const auto& run : driver->runs) {
    // "Ctrl+O" stands in a preformatted row and "Shortcut keys" in a paragraph. If neither text is
    // drawn the faces stay empty, and the comparisons fail.
    if (run.text.find("Ctrl+O") != std::string::npos) table = run.face;
    if (run.text.find("Shortcut keys") != std::string::npos) paragraph = run.face;
  }
  EXPECT_EQ(table, "System Monospaced");
  EXPECT_EQ(paragraph, "System Proportional");
}

}  // namespace
