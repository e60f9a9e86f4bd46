// Forms and frames created as standard windows: the frame-control objects,
// frameFlags and its attributes, the attributes forwarded to the frame,
// closing, unloading, and the client's background painting.
#include "gui/forms/gui_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/form_client.h"
#include "gui/test_windows.h"
#include "platform/display/headless/headless_driver.h"
#include "internal/display_link.h"

class ClosingForm : public GuiForm {
 public:
  int closes = 0;
  // The 1 returned here must come back as the result of the WM_CLOSE that was sent, which shows
  // that the override's answer is used. The base version, which ends the message loop, is not
  // called.
  MRESULT CloseEvent(MPARAM, MPARAM) override {
    ++closes;
    return MRFROMLONG(1);
  }
};

namespace {

using gui_test::FrameworkTest;

constexpr ULONG kStandardFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_SIZEBORDER;

class FormTest : public FrameworkTest {
 protected:
  // Returns void because the ASSERT macros leave the function with a plain return. The frame
  // handle goes into the fixture's member, so a second Create in the same test replaces it.
  void Create(GuiForm& form, ULONG flags = kStandardFlags) {
    form.Create("Quipsy", nullptr, *app, 0, 0, flags);
    ASSERT_NE(form.handle(), 0u);
    frame = form.Frame().handle();
    ASSERT_NE(frame, 0u);
  }
  HWND frame = 0;
};

TEST(MakeFlagsTest, EachArgumentAddsItsBits) {
  struct Case {
    int argument;  // 1-based position; 4 is the button layout
    ULONG bits;
  };
  const Case cases[] = {
      {1, FCF_TITLEBAR},    {2, FCF_SYSMENU},       {3, FCF_MENU},         {5, FCF_VERTSCROLL},
      {6, FCF_HORZSCROLL},  {7, FCF_SIZEBORDER},    {8, FCF_BORDER},       {9, FCF_DLGBORDER},
      {10, FCF_ACCELTABLE}, {11, FCF_ICON},         {12, FCF_SHELLPOSITION}, {13, FCF_SYSMODAL},
      {14, FCF_NOBYTEALIGN}, {15, FCF_TASKLIST},    {16, FCF_NOMOVEWITHOWNER}, {17, FCF_AUTOICON},
  };
  for (const Case& test : cases) {
    // Index n is argument n, so a[0] is unused and a[4] is never passed: the layout takes that
    // place.
    ULONG a[18] = {};
    a[test.argument] = 7;  // any nonzero value
    ULONG flags = GuiForm::MakeFlags(a[1], a[2], a[3], GuiForm::NoButtons, a[5], a[6], a[7], a[8],
                                     a[9], a[10], a[11], a[12], a[13], a[14], a[15], a[16], a[17]);
    EXPECT_EQ(flags, test.bits) << "argument " << test.argument;
  }
  // The layouts combine three bits: 0x10 for minimize, 0x20 for maximize and 0x01000000 for hide.
  // HideMaxButtons, for instance, is 0x01000000 | 0x20 = 0x01000020.
  const std::pair<enum GuiForm::Buttons, ULONG> layouts[] = {
      {GuiForm::NoButtons, 0},
      {GuiForm::MinButton, 0x10},
      {GuiForm::MaxButton, 0x20},
      {GuiForm::MinMaxButtons, 0x30},
      {GuiForm::HideButton, 0x01000000},
      {GuiForm::HideMaxButtons, 0x01000020},
  };
  for (auto [layout, bits] : layouts) {
    EXPECT_EQ(GuiForm::MakeFlags(0, 0, 0, layout, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), bits);
  }
  EXPECT_EQ(GuiForm::MakeFlags(1, 1, 1, GuiForm::MinMaxButtons, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                               1),
            FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINMAX | FCF_VERTSCROLL | FCF_HORZSCROLL |
                FCF_SIZEBORDER | FCF_BORDER | FCF_DLGBORDER | FCF_ACCELTABLE | FCF_ICON |
                FCF_SHELLPOSITION | FCF_SYSMODAL | FCF_NOBYTEALIGN | FCF_TASKLIST |
                FCF_NOMOVEWITHOWNER | FCF_AUTOICON);
}

TEST_F(FormTest, CreateAttachesTheClientAndTheFrameControlsThatExist) {
  GuiForm form;
  Create(form);
  EXPECT_EQ(form.handle(), WinWindowFromID(frame, FID_CLIENT));
  char className[32] = {};
  WinQueryClassName(form.handle(), sizeof className, className);
  EXPECT_STREQ(className, kFormClientClass);
  EXPECT_EQ(form.SysMenu().handle(), WinWindowFromID(frame, FID_SYSMENU));
  EXPECT_EQ(form.TitleBar().handle(), WinWindowFromID(frame, FID_TITLEBAR));
  EXPECT_EQ(form.Buttons().handle(), WinWindowFromID(frame, FID_MINMAX));
  EXPECT_NE(form.TitleBar().handle(), 0u);
  EXPECT_EQ(form.VertScroll().handle(), 0u) << "no vertical scroll bar was asked for";
  EXPECT_EQ(form.HorizScroll().handle(), 0u);
  // Find leads from a window handle back to the object attached to it. The frame and the client
  // have separate objects, so each handle must give its own.
  EXPECT_EQ(GuiWindow::Find(frame), &form.Frame());
  EXPECT_EQ(GuiWindow::Find(form.handle()), &form);
  EXPECT_TRUE(form.sysmenu());
  EXPECT_EQ(form.buttons(), GuiForm::MinButton);
  EXPECT_FALSE(form.appmenu());
}

TEST_F(FormTest, FrameFlagAttributesEditTheFlagsAndUpdateTheFrame) {
  GuiForm form;
  Create(form);
  struct Step {
    const char* name;
    void (*set)(GuiForm&);
    ULONG buttonBits;
    enum GuiForm::Buttons reads;
  };
  // The steps run in order on one form, so each setter has to clear the layout before it: going
  // from max to hide must drop 0x20 as well as set 0x01000000.
  const Step steps[] = {
      {"both from min", [](GuiForm& f) { f.buttons(GuiForm::MinMaxButtons); }, 0x30, GuiForm::MinMaxButtons},
      {"max", [](GuiForm& f) { f.buttons(GuiForm::MaxButton); }, 0x20, GuiForm::MaxButton},
      {"hide", [](GuiForm& f) { f.buttons(GuiForm::HideButton); }, 0x01000000, GuiForm::HideButton},
      {"hide and max", [](GuiForm& f) { f.buttons(GuiForm::HideMaxButtons); }, 0x01000020, GuiForm::HideMaxButtons},
      {"none", [](GuiForm& f) { f.buttons(GuiForm::NoButtons); }, 0, GuiForm::NoButtons},
      {"out of range", [](GuiForm& f) { f.buttons(static_cast<enum GuiForm::Buttons>(9)); }, 0, GuiForm::NoButtons},
  };
  for (const Step& step : steps) {
    step.set(form);
    EXPECT_EQ(form.FrameFlags() & 0x01000030, step.buttonBits) << step.name;
    EXPECT_EQ(form.buttons(), step.reads) << step.name;
    EXPECT_EQ(form.FrameFlags() & ~0x01000030u, FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER)
        << step.name << ": other bits untouched";
  }
  struct Flag {
    const char* name;
    // Getter and setter share one name; the type of the member pointer picks the overload.
    BOOL (GuiForm::*get)();
    void (GuiForm::*set)(BOOL);
    ULONG bit;
  };
  const Flag flags[] = {
      {"sysmenu", &GuiForm::sysmenu, &GuiForm::sysmenu, FCF_SYSMENU},
      {"appmenu", &GuiForm::appmenu, &GuiForm::appmenu, FCF_MENU},
      {"vertscroll", &GuiForm::vertscroll, &GuiForm::vertscroll, FCF_VERTSCROLL},
      {"horzscroll", &GuiForm::horzscroll, &GuiForm::horzscroll, FCF_HORZSCROLL},
  };
  for (const Flag& flag : flags) {
    (form.*flag.set)(TRUE);
    EXPECT_TRUE((form.*flag.get)()) << flag.name;
    EXPECT_NE(form.FrameFlags() & flag.bit, 0u) << flag.name;
    (form.*flag.set)(FALSE);
    EXPECT_FALSE((form.*flag.get)()) << flag.name;
    EXPECT_EQ(form.FrameFlags() & flag.bit, 0u) << flag.name;
  }
  // A frame-flags word that no layout has reads as no buttons.
  GuiForm odd;
  Create(odd, FCF_MINBUTTON | FCF_HIDEBUTTON);
  EXPECT_EQ(odd.buttons(), GuiForm::NoButtons);
}

TEST_F(FormTest, AttributesAndMovesAreForwardedToTheFrame) {
  GuiForm form;
  Create(form);
  form.text("Quipsy - tags.txt");
  char title[64] = {};
  WinQueryWindowText(frame, sizeof title, title);
  EXPECT_STREQ(title, "Quipsy - tags.txt");
  EXPECT_STREQ(form.text(), "Quipsy - tags.txt");
  char clientText[64] = {};
  WinQueryWindowText(form.handle(), sizeof clientText, clientText);
  EXPECT_STREQ(clientText, "") << "the client keeps its own (empty) text";

  form.MoveTo(3, 4, 60, 20);
  SWP swp{};
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.x, 3);
  EXPECT_EQ(swp.y, 4);
  EXPECT_EQ(swp.cx, 60);
  EXPECT_EQ(swp.cy, 20);
  // Each setter changes one value and keeps the rest: after MoveTo(3, 4, 60, 20), width(50) and
  // bottom(2) leave 3, 2, 50, 20.
  form.width(50);
  form.bottom(2);
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.cx, 50);
  EXPECT_EQ(swp.cy, 20);
  EXPECT_EQ(swp.y, 2);
  EXPECT_EQ(form.width(), 50);
  EXPECT_EQ(form.left(), 3);
  EXPECT_EQ(form.height(), 20);
  EXPECT_EQ(form.bottom(), 2);
  form.Resize(40, 12);
  EXPECT_EQ(form.width(), 40);
  EXPECT_EQ(form.height(), 12);

  LONG x, y, cx, cy;
  // The rectangle must match the client's own window position, which is relative to its parent,
  // the frame. Its width must be below 40, the frame width that Resize has just set.
  form.GetClientRect(x, y, cx, cy);
  SWP client{};
  WinQueryWindowPos(form.handle(), &client);
  EXPECT_EQ(x, client.x);
  EXPECT_EQ(y, client.y);
  EXPECT_EQ(cx, client.cx);
  EXPECT_EQ(cy, client.cy);
  EXPECT_LT(cx, 40) << "inside the frame";

  form.visible(TRUE);
  EXPECT_TRUE(WinIsWindowVisible(frame));
  form.visible(FALSE);
  EXPECT_FALSE(form.visible());
  form.enabled(FALSE);
  EXPECT_FALSE(WinIsWindowEnabled(frame));
  EXPECT_FALSE(form.enabled());
  form.enabled(TRUE);
  form.flashing(TRUE);
  EXPECT_TRUE(form.flashing());
  EXPECT_TRUE(form.Frame().flashing());
  EXPECT_EQ(form.parent(), &app->Desktop()) << "the frame's parent, not the client's";
  // Create(owner) below replaces the fixture's frame, so the first form's handle is kept here.
  HWND formFrame = frame;
  GuiForm owner;
  Create(owner);
  form.owner(&owner);
  // The owner set on the first form's frame is the client window of the other form, not that
  // form's frame.
  EXPECT_EQ(WinQueryWindow(formFrame, QW_OWNER), owner.handle());
}

TEST_F(FormTest, CloseGoesToCloseEventWhoseBaseEndsTheMessageLoop) {
  ClosingForm closing;
  Create(closing);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(closing.handle(), WM_CLOSE, nullptr, nullptr)), 1u);
  EXPECT_EQ(closing.closes, 1);

  GuiForm form;
  Create(form);
  WinSendMsg(form.handle(), WM_CLOSE, nullptr, nullptr);
  QMSG quit{};
  // The zero window and message range accept any message, so the first one in the queue must be
  // WM_QUIT. PM_REMOVE takes it out, so that it does not end a later message loop.
  ASSERT_TRUE(WinPeekMsg(app->AnchorHandle(), &quit, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(quit.msg, WM_QUIT) << "default processing of WM_CLOSE posts WM_QUIT";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(form.handle(), WM_COMMAND, MPFROMLONG(3002), nullptr)), 0u)
      << "a form's base Command claims commands";
}

// Records the item-attribute messages the system menu is sent, and claims
// them.
class MenuAttributeLog : public GuiWindow::EventHandler {
 public:
  std::vector<std::pair<ULONG, ULONG>> sent;
  BOOL Event(GuiWindow&, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result) override {
    if (msg != MM_SETITEMATTR) return FALSE;
    sent.emplace_back(LONGFROMMP(mp1), LONGFROMMP(mp2));
    // The claimed message does not reach the menu, so the items' real state stays as it was; the
    // test reads only this log.
    result = MRFROMLONG(TRUE);
    return TRUE;
  }
};

TEST_F(FormTest, EnableSizingAndCloseSetTheSystemMenuItemsButNotTheButtons) {
  GuiForm form;
  Create(form, kStandardFlags | FCF_MAXBUTTON);
  ASSERT_NE(form.SysMenu().handle(), 0u);
  MenuAttributeLog log;
  form.SysMenu().AddHandler(log);
  // Item id with "search submenus" in the high half; the attribute mask and,
  // to disable, the mask again in the high half.
  auto disable = [](USHORT id) { return std::pair<ULONG, ULONG>{MAKEULONG(id, 1), MAKEULONG(MIA_DISABLED, MIA_DISABLED)}; };
  auto enable = [](USHORT id) { return std::pair<ULONG, ULONG>{MAKEULONG(id, 1), MAKEULONG(MIA_DISABLED, 0)}; };
  struct Case {
    const char* name;
    void (*call)(GuiForm&);
    std::vector<std::pair<ULONG, ULONG>> expected;
  };
  // The lists are compared in order, so the messages must go out as minimize, maximize, restore.
  // The value 0x10000 is not zero, but its low 16 bits are, so it has to disable just as 0 does.
  const Case cases[] = {
      {"EnableSizing(0)", [](GuiForm& f) { f.EnableSizing(0); },
       {disable(SC_MINIMIZE), disable(SC_MAXIMIZE), disable(SC_RESTORE)}},
      {"only the low half counts", [](GuiForm& f) { f.EnableSizing(0x10000); },
       {disable(SC_MINIMIZE), disable(SC_MAXIMIZE), disable(SC_RESTORE)}},
      {"EnableSizing(1)", [](GuiForm& f) { f.EnableSizing(1); },
       {enable(SC_MINIMIZE), enable(SC_MAXIMIZE), enable(SC_RESTORE)}},
      {"EnableClose(0)", [](GuiForm& f) { f.EnableClose(0); }, {disable(SC_CLOSE)}},
      {"EnableClose(1)", [](GuiForm& f) { f.EnableClose(1); }, {enable(SC_CLOSE)}},
  };
  for (const Case& test : cases) {
    form.Buttons().enabled(FALSE);
    log.sent.clear();
    test.call(form);
    EXPECT_EQ(log.sent, test.expected) << test.name;
  }
  // Disabled first, so that finding them enabled afterwards can only be the work of EnableSizing,
  // even when it is called with 0.
  form.Buttons().enabled(FALSE);
  form.EnableSizing(0);
  EXPECT_TRUE(form.Buttons().enabled()) << "the min/max buttons are enabled whatever the flag";
}

// Records the parameters of one message and leaves it to the control.
class MessageLog : public GuiWindow::EventHandler {
 public:
  explicit MessageLog(ULONG watched) : watched(watched) {}
  std::vector<std::pair<ULONG, ULONG>> sent;
  BOOL Event(GuiWindow&, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT&) override {
    if (msg == watched) sent.emplace_back(LONGFROMMP(mp1), LONGFROMMP(mp2));
    return FALSE;
  }

 private:
  ULONG watched;
};

// The frame-control objects are of their controls' classes and work the
// frame's controls through them.
TEST_F(FormTest, TheFrameControlObjectsWorkTheirControls) {
  GuiForm form;
  Create(form, kStandardFlags | FCF_VERTSCROLL | FCF_HORZSCROLL);
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  ASSERT_EQ(form.TitleBar().handle(), title);
  form.TitleBar().highlight(TRUE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(title, TBM_QUERYHILITE, nullptr, nullptr)), TRUE);
  EXPECT_EQ(form.TitleBar().highlight(), 1u);
  form.TitleBar().highlight(FALSE);
  EXPECT_EQ(form.TitleBar().highlight(), 0u);

  for (GuiScrollBar* bar : {&form.VertScroll(), &form.HorizScroll()}) {
    ASSERT_NE(bar->handle(), 0u);
    MessageLog sizes(SBM_SETTHUMBSIZE);
    bar->AddHandler(sizes);
    // The range is set to 40 before the thumb is placed at 25, so the position lies inside it.
    bar->last(40);
    bar->thumb(25);
    // Either setter sends both sizes in one message, the visible amount in the low half and the
    // total in the high half. After nvisible(10) the total is still 0, giving (10, 0); ntotal(50)
    // then gives (10, 50).
    bar->nvisible(10);
    bar->ntotal(50);
    EXPECT_EQ(sizes.sent, (std::vector<std::pair<ULONG, ULONG>>{{MAKEULONG(10, 0), 0}, {MAKEULONG(10, 50), 0}}))
        << "the sizes reach the frame's scroll bar";
    EXPECT_EQ(bar->nvisible(), 10);
    EXPECT_EQ(bar->ntotal(), 50);
    EXPECT_EQ(bar->last(), 40) << "read from the control";
    EXPECT_EQ(bar->thumb(), 25) << "read from the control";
    // The log ends with this pass of the loop and the bar outlives it, so the handler has to be
    // taken off first.
    bar->RemoveHandler(sizes);
  }

  // No handler claims the messages here, so the menu really changes and IsItemEnabled reports its
  // state. Closing is switched off and on again to see both answers.
  form.EnableClose(0);
  EXPECT_EQ(form.SysMenu().IsItemEnabled(SC_CLOSE), 0u);
  form.EnableClose(1);
  EXPECT_EQ(form.SysMenu().IsItemEnabled(SC_CLOSE), 1u);
}

TEST_F(FormTest, UnloadDestroysTheWindowsAndLeavesEveryObjectUnattached) {
  GuiForm form;
  Create(form);
  HWND client = form.handle();
  HWND title = form.TitleBar().handle();
  form.Unload();
  EXPECT_FALSE(Alive(frame));
  EXPECT_FALSE(Alive(client));
  EXPECT_EQ(form.handle(), 0u);
  EXPECT_EQ(form.Frame().handle(), 0u);
  EXPECT_EQ(form.TitleBar().handle(), 0u);
  // The old title bar handle must no longer lead to an object, or a window that later gets the
  // same handle could be taken for it.
  EXPECT_EQ(GuiWindow::Find(title), nullptr);
  HWND second = 0;
  {
    // The inner scope ends the form without a call to Unload, so the destructor alone must remove
    // the window.
    GuiForm temporary;
    Create(temporary);
    second = frame;
  }
  EXPECT_FALSE(Alive(second)) << "destroying the form object destroys its frame window";
}

// The colour of a cell of the client's top-level surface on the headless
// screen.
LONG CellBackground(HWND topLevel, LONG x, LONG y) {
  auto* driver = dynamic_cast<display::HeadlessDriver*>(pmcore::CurrentDriver());
  if (driver == nullptr) return -1;
  for (ULONG surface = 1; surface < 1000; ++surface) {
    if (pmcore::WindowOfSurface(surface) != topLevel) continue;
    const display::CellGrid* grid = driver->Grid(surface);
    if (grid == nullptr || grid->At(x, y) == nullptr) return -1;
    return static_cast<LONG>(grid->At(x, y)->background);
  }
  return -1;
}

TEST_F(FormTest, TheClientPaintsItsBackgroundColourOrTheDialogBackground) {
  struct Case {
    const char* name;
    ULONG param;  // 0: none
    LONG value;
    LONG expected;  // -1: the dialog background system colour
  };
  const Case cases[] = {
      {"no presentation parameter", 0, 0, -1},
      {"RGB colour", PP_BACKGROUNDCOLOR, 0x00336699, 0x00336699},
      {"colour index", PP_BACKGROUNDCOLORINDEX, CLR_RED, RGB_RED},
  };
  for (const Case& test : cases) {
    // Created directly under the desktop, the client is itself a top-level window, so
    // CellBackground can look up its surface without a frame in between.
    HWND client = WinCreateWindow(HWND_DESKTOP, kFormClientClass, "", WS_VISIBLE, 0, 0, 20, 6, 0,
                                  HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(client, 0u) << test.name;
    created.push_back(client);
    if (test.param != 0) {
      LONG value = test.value;
      WinSetPresParam(client, test.param, sizeof value, &value);
    }
    // A null rectangle invalidates the whole window, and WinUpdateWindow paints at once, so the
    // cells can be read without running the message loop.
    WinInvalidateRect(client, nullptr, FALSE);
    WinUpdateWindow(client);
    // The -1 in the table is only a mark. It is replaced by the system colour before the
    // comparison, so a failed lookup, which also gives -1, does not match it.
    LONG expected = test.expected != -1
                        ? test.expected
                        : WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
    EXPECT_EQ(CellBackground(client, 2, 2), expected) << test.name;
    // Column 19, row 5 is the last cell of a 20 by 6 window, counted from 0, so the colour must
    // reach the far corner.
    EXPECT_EQ(CellBackground(client, 19, 5), expected) << test.name;
    WinDestroyWindow(client);
  }
}

}  // namespace
