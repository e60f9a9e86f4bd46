// GuiHelpInstance against the real help manager: the initialisation
// record, creation and its failure, the help messages and their
// parameters, association, and destruction of the instance first.
#include "gui/controls/gui_help_instance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "control_test_support.h"
#include "gui/gui_module.h"
#include "platform/base/resource_module.h"
#include "internal/help_instance.h"
#include "platform/pm/pm_help_extra.h"

using namespace pmhelp;

namespace {

using control_test::ControlTest;
using control_test::Message;
using control_test::MessageSpy;

constexpr HMODULE kModule = 0x6E02;
// The row ties window 3000 to subtable 3000 and to the general help panel 1001. The row of zeros
// ends the table.
const HELPTABLERESENTRY kTable[] = {{3000, 3000, 1001}, {0, 0, 0}};
const USHORT kSubtable[] = {2, 3001, 1002, 0};
// Runs during static initialisation, before the first test. The arrays must stay above it, and
// SetUp asserts the result because a failure here has no other way to show itself.
const bool registered =
    RegisterResource(kModule, RT_HELPTABLE, 1000, kTable, sizeof kTable) &&
    RegisterResource(kModule, RT_HELPSUBTABLE, 3000, kSubtable, sizeof kSubtable);

// The pointer field carries a resource number, not an address, so it must not be followed. The low
// 16 bits are the table id under a high half of 0xFFFF: 1000 is 0x03E8 and gives 0xFFFF03E8.
ULONG TableField(const HELPINIT& init) {
  return static_cast<ULONG>(reinterpret_cast<uintptr_t>(init.phtHelpTable));
}

TEST(HelpInit, ShortAndLongFormsFillTheRecord) {
  const char* title = "Quipsy";
  const char* library = "QUIPSY.HLP";
  const char* tutorial = "TUTOR";
  HELPINIT s = GuiHelpInstance::MakeHelpInit(title, library, tutorial, 17, 1000, 0, 0, 0, 5);
  EXPECT_EQ(s.cb, sizeof(HELPINIT));
  EXPECT_EQ(s.ulReturnCode, 0u);
  // Pointers are compared here, not texts: the record refers to the caller's strings, which must
  // outlive its use.
  EXPECT_EQ(s.pszTutorialName, tutorial);
  EXPECT_EQ(TableField(s), 0xFFFF03E8u);
  EXPECT_EQ(s.hmodHelpTableModule, 17u);
  EXPECT_EQ(s.hmodAccelActionBarModule, 0u);
  EXPECT_EQ(s.idAccelTable, 0u);
  EXPECT_EQ(s.idActionBar, 0u);
  EXPECT_EQ(s.pszHelpWindowTitle, title);
  EXPECT_EQ(s.fShowPanelId, 1u);  // 5 is stored as 1
  EXPECT_EQ(s.pszHelpLibraryName, library);

  // The long form also names a module for the accelerator table and action bar, with an id for
  // each. The short form above passes zeros for them.
  HELPINIT l = GuiHelpInstance::MakeHelpInit(title, library, nullptr, 17, 0x12345, 23, 7, 8, 0);
  EXPECT_EQ(TableField(l), 0xFFFF2345u);  // the low 16 bits of the id
  EXPECT_EQ(l.hmodAccelActionBarModule, 23u);
  EXPECT_EQ(l.idAccelTable, 7u);
  EXPECT_EQ(l.idActionBar, 8u);
  EXPECT_EQ(l.fShowPanelId, 0u);
  EXPECT_EQ(l.pszTutorialName, nullptr);
}

// Gives each test a private directory with a two-panel help library and points the HELP variable
// to it, so that TEST.HLP is found by its bare name. The environment belongs to the whole process,
// so TearDown has to put it back.
class HelpInstanceTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(registered);
    // mkdtemp writes the final name into this array, so it must be writable and not a pointer to a
    // literal.
    char pattern[] = "/tmp/guihelpXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before a test opens it.
    std::ofstream(directory + "/TEST.HLP") << ".panel 1001 First panel\nSome help.\n\n"
                                              ".panel 1002 Keys help\nThe keys.\n";
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* help = std::getenv("HELP")) savedHelp = help;
    setenv("HELP", directory.c_str(), 1);
  }
  void TearDown() override {
    // An empty saved string stands for a variable that was not set.
    if (savedHelp.empty()) unsetenv("HELP");
    else setenv("HELP", savedHelp.c_str(), 1);
    // The file has to go first, since rmdir removes only an empty directory.
    std::remove((directory + "/TEST.HLP").c_str());
    rmdir(directory.c_str());
    ControlTest::TearDown();
  }
  int Make(GuiHelpInstance& help, PCSZ library = "TEST.HLP", int showPanelIds = 0) {
    GuiModule module(kModule);
    return help.Create("Quipsy", library, nullptr, module, 1000, showPanelIds);
  }

  std::string directory;
  std::string savedHelp;
};

TEST_F(HelpInstanceTest, CreateHandsTheRecordToTheHelpManager) {
  GuiHelpInstance help;
  // Any non-zero value turns the panel ids on; 5 is used to show that it need not be 1.
  ASSERT_EQ(Make(help, "TEST.HLP", 5), 1);
  ASSERT_NE(help.handle(), 0u);
  EXPECT_EQ(GuiWindow::Find(help.handle()), &help);
  // Looks up the help manager's own object behind the window handle, so the checks see what
  // arrived there and not what the wrapper remembers.
  HelpInstance* instance = FindHelpInstance(help.handle());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->title, "Quipsy");
  EXPECT_TRUE(instance->showPanelIds);
  // The library is found and checked, and read only when help is shown.
  EXPECT_EQ(instance->libraryPaths.size(), 1u);
  EXPECT_TRUE(instance->libraries.empty());
  const HelpTableWindow* main = instance->table.ForWindow(3000);
  ASSERT_NE(main, nullptr);  // table 1000 of the module
  EXPECT_EQ(main->extendedPanel, 1001);

  // A second instance lives beside the first. It uses the form of Create with a separate module
  // for the accelerator table and action bar, and its last argument leaves the panel ids off.
  GuiHelpInstance other;
  GuiModule module(kModule);
  ASSERT_EQ(other.Create("Other", "TEST.HLP", nullptr, module, 1000, module, 0, 0, 0), 1);
  EXPECT_FALSE(FindHelpInstance(other.handle())->showPanelIds);
}

TEST_F(HelpInstanceTest, FailedCreateLeavesTheObjectUnbound) {
  // Capturing starts outside the inner block so that it also covers the destructor of the unbound
  // object, which must print nothing either.
  testing::internal::CaptureStderr();
  {
    GuiHelpInstance help;
    EXPECT_EQ(Make(help, "MISSING.HLP"), 0);
    EXPECT_EQ(help.handle(), 0u);
    EXPECT_EQ(help.DisplayHelp(static_cast<USHORT>(1001)), 0u);  // a null handle: no effect
    // A null instance: the window system takes it as ending an association.
    EXPECT_EQ(help.AssociateWith(&parent), TRUE);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(WinQueryHelpInstance(parentWindow), 0u);
}

TEST_F(HelpInstanceTest, CreateNeedsAnAnchorThread) {
  GuiHelpInstance help;
  // Starts at a value Create does not return, so the 0 below proves that the call ran on the other
  // thread. The join comes before the read, so the two threads do not race.
  int result = -1;
  std::thread([&] { result = Make(help); }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(help.handle(), 0u);
}

TEST_F(HelpInstanceTest, HelpMessagesAndTheirParameters) {
  GuiHelpInstance help;
  ASSERT_EQ(Make(help), 1);
  parent.ID(3000);  // the help table's window: general help is its panel 1001
  ASSERT_TRUE(help.AssociateWith(&parent));
  GuiModule module(kModule);
  const char* name = "Keys help";
  struct Case {
    const char* what;
    std::function<ULONG()> call;
    Message expected;  // a pointer in mp1 is written as 0
  };
  // The calls share one instance and leave their effects behind. The title, the toggled panel ids,
  // the using-help panel and the active window are checked after the loop, so a new case that
  // changes one of them changes those checks too.
  const Case cases[] = {
      {"panel by number", [&] { return help.DisplayHelp(static_cast<USHORT>(1001)); },
       {HM_DISPLAY_HELP, 1001, HM_RESOURCEID, 0}},
      {"panel by name", [&] { return help.DisplayHelp(name); },
       {HM_DISPLAY_HELP, 0, HM_PANELNAME, 0}},
      {"missing panel", [&] { return help.DisplayHelp(static_cast<USHORT>(4242)); },
       {HM_DISPLAY_HELP, 4242, HM_RESOURCEID, HMERR_PANEL_NOT_FOUND}},
      {"general", [&] { return help.GeneralHelp(); }, {HM_EXT_HELP, 0, 0, 0}},
      {"index", [&] { return help.Index(); }, {HM_HELP_INDEX, 0, 0, 0}},
      {"contents", [&] { return help.Contents(); }, {HM_HELP_CONTENTS, 0, 0, 0}},
      {"active window", [&] { return help.SetActiveWindow(nullptr, &parent); },
       {HM_SET_ACTIVE_WINDOW, 0, parentWindow, TRUE}},
      {"help table", [&] { return help.SetHelpTable(module, 1000); },
       {HM_LOAD_HELP_TABLE, 0xFFFF03E8, kModule, 0}},
      {"missing help table", [&] { return help.SetHelpTable(module, 999); },
       {HM_LOAD_HELP_TABLE, 0xFFFF03E7, kModule, HMERR_HELPTABLE_UNDEFINE}},
      {"toggle panel ids", [&] { return help.ShowPanelID(CMIC_TOGGLE_PANEL_ID); },
       {HM_SET_SHOW_PANEL_ID, 2, 0, TRUE}},
      {"title", [&] { return help.SetWindowTitle("Help for Quipsy"); },
       {HM_SET_HELP_WINDOW_TITLE, 0, 0, 0}},
      {"library", [&] { return help.SetLibraryName("TEST.HLP"); },
       {HM_SET_HELP_LIBRARY_NAME, 0, 0, 0}},
      {"missing library", [&] { return help.SetLibraryName("NONE.HLP"); },
       {HM_SET_HELP_LIBRARY_NAME, 0, 0, HMERR_OPEN_LIB_FILE}},
      {"using help", [&] { help.SetUsingHelpPanel(1002); return 0u; },
       {HM_REPLACE_USING_HELP, 1002, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new spy per round keeps the log to the messages of one call; exactly one is expected.
    MessageSpy spy(help.handle(), HM_MSG_BASE, HM_INFORM);
    ULONG result = c.call();
    ASSERT_EQ(spy.log.size(), 1u);
    Message got = spy.log[0];
    bool pointer = c.expected.msg == HM_SET_HELP_WINDOW_TITLE ||
                   c.expected.msg == HM_SET_HELP_LIBRARY_NAME ||
                   (c.expected.msg == HM_DISPLAY_HELP && c.expected.mp2 == HM_PANELNAME);
    // An address differs from run to run, so it is blanked for the three messages that pass a
    // string.
    if (pointer) got.mp1 = 0;
    EXPECT_EQ(got, c.expected);
    // SetUsingHelpPanel returns nothing and its lambda supplies the 0, so there is no result to
    // compare. In the other cases the reply, error codes included, must come back unchanged.
    if (c.expected.msg != HM_REPLACE_USING_HELP) {
      EXPECT_EQ(result, got.reply);
    }
  }
  HelpInstance* instance = FindHelpInstance(help.handle());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->title, "Help for Quipsy");
  // The instance was created with panel ids off, so one toggle leaves them on.
  EXPECT_TRUE(instance->showPanelIds);
  EXPECT_EQ(instance->usingHelpPanel, 1002);
  EXPECT_EQ(instance->relative, parentWindow);
  EXPECT_EQ(instance->active, 0u);
}

TEST_F(HelpInstanceTest, AssociationAndDisassociation) {
  GuiHelpInstance help;
  ASSERT_EQ(Make(help), 1);
  GuiWindow other;
  other.Attach(Child(parentWindow, 5), 1);
  EXPECT_EQ(help.AssociateWith(nullptr), FALSE);
  EXPECT_TRUE(help.AssociateWith(&parent));
  EXPECT_EQ(WinQueryHelpInstance(parentWindow), help.handle());
  EXPECT_EQ(WinQueryHelpInstance(other.handle()), help.handle());  // through its owner
  // Never associated itself: the call is still made, with a null instance.
  EXPECT_TRUE(help.DisassociateFrom(&other));
  // Ending the other window's association must not touch that of its owner.
  EXPECT_EQ(WinQueryHelpInstance(parentWindow), help.handle());
  EXPECT_TRUE(help.DisassociateFrom(&parent));
  EXPECT_EQ(WinQueryHelpInstance(parentWindow), 0u);
  EXPECT_EQ(help.DisassociateFrom(nullptr), FALSE);
}

TEST_F(HelpInstanceTest, DestructionDestroysTheInstanceFirst) {
  // The handle is kept outside the block because the object that knows it is gone when the checks
  // run.
  HWND instanceWindow = 0;
  testing::internal::CaptureStderr();
  {
    GuiHelpInstance help;
    ASSERT_EQ(Make(help), 1);
    instanceWindow = help.handle();
    // The association is left in place and a panel is shown, so the destructor has to deal with an
    // instance that is still in use.
    help.AssociateWith(&parent);
    EXPECT_EQ(help.DisplayHelp(static_cast<USHORT>(1001)), 0u);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(FindHelpInstance(instanceWindow), nullptr);
  EXPECT_FALSE(Alive(instanceWindow));
  EXPECT_EQ(GuiWindow::Find(instanceWindow), nullptr);
  EXPECT_EQ(WinQueryHelpInstance(parentWindow), 0u);
}

}  // namespace
