// Dialogs fitted to a cell screen are fitted again when the screen changes
// size: after each change every window stands where a dialog created fresh at
// that size would have it, and what the application or the user moved keeps
// its place.
#include <string>
#include <vector>

#include "platform/base/resource_module.h"
#include "platform/pm/controls/controls_fixture.h"
#include "platform/pm/pm.h"
#include "main_window_template.h"

namespace {

constexpr HMODULE kRefitModule = 0x7E58;


// Controls straight in a frame with a title bar.
const FRAMECDATA kSmallFrame = {sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
const DLGTITEM kSmallItems[] = {
    {WC_FRAME, 500, "Find", 100, 40, 300, 40, FS_DLGBORDER, &kSmallFrame, sizeof kSmallFrame, nullptr, 0, 4},
    {WC_STATIC, 501, "~Name:", 8, 24, 40, 8, WS_VISIBLE | SS_TEXT, nullptr, 0, nullptr, 0, 0},
    {WC_ENTRYFIELD, 502, "", 52, 24, 240, 8, WS_VISIBLE | WS_TABSTOP, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_OK, "OK", 8, 4, 40, 12, WS_VISIBLE | WS_TABSTOP | BS_DEFAULT, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, DID_CANCEL, "Cancel", 236, 4, 56, 12, WS_VISIBLE | WS_TABSTOP, nullptr, 0, nullptr, 0, 0},
};
const DLGTEMPLATE kSmall = {sizeof(DLGTEMPLATE), 850, 2, kSmallItems, 5};

const bool registered = [] {
  RegisterResource(kRefitModule, RT_DIALOG, 3000, &kMainWindowTemplate, sizeof kMainWindowTemplate);
  RegisterResource(kRefitModule, RT_DIALOG, 500, &kSmall, sizeof kSmall);
  return true;
}();

MRESULT RefitClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::string Show(const SWP& s) {
  return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.cx) + "x" +
         std::to_string(s.cy);
}

class DialogRefitTest : public ControlsTest {
 protected:
  DialogRefitTest() { screen = {100, 30}; }
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, kTestClientClass, RefitClientProc, 0, 8));
  }
  void Resize(LONG cx) {
    pmcore::InjectScreenSize(SIZEL{cx, 30});
    Drain();
  }
  // The frame and every item (by id, inside the client when there is one).
  static std::vector<std::string> Layout(HWND dlg) {
    std::vector<std::string> layout;
    SWP swp;
    WinQueryWindowPos(dlg, &swp);
    layout.push_back("frame " + Show(swp));
    HWND client = WinWindowFromID(dlg, FID_CLIENT);
    HENUM e = WinBeginEnumWindows(client ? client : dlg);
    for (HWND c = WinGetNextWindow(e); c; c = WinGetNextWindow(e)) {
      USHORT id = WinQueryWindowUShort(c, QWS_ID);
      if (!client && id >= 0x8000) continue;  // frame controls
      WinQueryWindowPos(c, &swp);
      layout.push_back(std::to_string(id) + " " + Show(swp));
    }
    WinEndEnumWindows(e);
    return layout;
  }
  // What a dialog created now, at the current screen size, looks like.
  static std::vector<std::string> FreshLayout(ULONG id) {
    HWND fresh = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kRefitModule, id, nullptr);
    std::vector<std::string> layout = Layout(fresh);
    WinDestroyWindow(fresh);
    return layout;
  }
};

TEST_F(DialogRefitTest, EachScreenSizeGivesTheLayoutOfAFreshFit) {
  for (ULONG id : {3000u, 500u}) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    Resize(100);
    HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kRefitModule, id, nullptr);
    ASSERT_NE(dlg, 0u);
    const std::vector<std::string> at100 = Layout(dlg);
    for (LONG cx : {80, 100, 132, 60, 100}) {
      SCOPED_TRACE(std::to_string(cx) + " columns");
      Resize(cx);
      EXPECT_EQ(Layout(dlg), FreshLayout(id));
      SWP frame;
      WinQueryWindowPos(dlg, &frame);
      EXPECT_GE(frame.x, 0);
      EXPECT_LE(frame.x + frame.cx, cx) << "the frame stays on the screen";
      if (cx == 100) {
        EXPECT_EQ(Layout(dlg), at100) << "the layout of the first fit again";
      }
    }
    WinDestroyWindow(dlg);
  }
}

TEST_F(DialogRefitTest, WhatTheApplicationOrTheUserMovedKeepsItsPlace) {
  Resize(80);
  HWND dlg = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kRefitModule, 500, nullptr);
  ASSERT_NE(dlg, 0u);
  HWND cancel = WinWindowFromID(dlg, DID_CANCEL);
  WinSetWindowPos(cancel, 0, 30, 1, 10, 1, SWP_MOVE | SWP_SIZE);
  SWP frame;
  WinQueryWindowPos(dlg, &frame);
  WinSetWindowPos(dlg, 0, frame.x - 3, frame.y + 2, 0, 0, SWP_MOVE);
  Resize(120);
  SWP swp;
  WinQueryWindowPos(cancel, &swp);
  EXPECT_EQ(Show(swp), "30,1 10x1") << "placed by the application";
  // The other items follow the fit; the frame keeps the move.
  HWND fresh = WinLoadDlg(HWND_DESKTOP, 0, nullptr, kRefitModule, 500, nullptr);
  SWP freshFrame, moved;
  WinQueryWindowPos(fresh, &freshFrame);
  WinQueryWindowPos(dlg, &moved);
  EXPECT_EQ(Show(moved), std::to_string(freshFrame.x - 3) + "," + std::to_string(freshFrame.y + 2) + " " +
                             std::to_string(freshFrame.cx) + "x" + std::to_string(freshFrame.cy));
  for (ULONG id : {501u, 502u, ULONG{DID_OK}}) {
    SWP a, b;
    WinQueryWindowPos(WinWindowFromID(dlg, id), &a);
    WinQueryWindowPos(WinWindowFromID(fresh, id), &b);
    EXPECT_EQ(Show(a), Show(b)) << "item " << id;
  }
  WinDestroyWindow(fresh);
  // A frame the application sized keeps its layout.
  WinSetWindowPos(dlg, 0, 0, 0, moved.cx - 4, moved.cy, SWP_SIZE);
  std::vector<std::string> before = Layout(dlg);
  Resize(60);
  EXPECT_EQ(Layout(dlg), before);
  WinDestroyWindow(dlg);
}

}  // namespace
