#pragma once
// The window system on the headless driver for one test, with the built-in
// classes, a frame to put controls in, an owner that records what its
// controls tell it, and helpers to type, click and look at the screen.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/headless/headless_driver.h"
#include "platform/pm/core/input.h"
#include "platform/pm/pm.h"
#include "support/headless_controls.h"

// What reached the owner: WM_CONTROL (id, code), WM_COMMAND, WM_HELP, WM_CHAR.
struct OwnerEvent {
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const OwnerEvent& o) const { return msg == o.msg && mp1 == o.mp1 && mp2 == o.mp2; }
  bool operator!=(const OwnerEvent& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const OwnerEvent& e) {
  return os << "{msg 0x" << std::hex << e.msg << ", 0x" << e.mp1 << ", 0x" << e.mp2 << std::dec << "}";
}

inline std::vector<OwnerEvent>& OwnerEvents() {
  static std::vector<OwnerEvent> events;
  return events;
}

inline OwnerEvent Notification(USHORT id, USHORT code) {
  return OwnerEvent{WM_CONTROL, MAKEULONG(id, code), 0};
}

// The owner's procedure: records, answers WM_CONTROL with 0 and keeps the
// rest to default processing.
inline MRESULT RecordingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CONTROL:
      // mp2 of notifications is a window handle; compare id and code only.
      OwnerEvents().push_back({msg, LONGFROMMP(mp1), 0});
      return nullptr;
    case WM_COMMAND:
    case WM_HELP:
    case WM_SYSCOMMAND:
    case WM_CLOSE:
      OwnerEvents().push_back({msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
      return nullptr;
    case WM_CHAR:
      OwnerEvents().push_back({msg, LONGFROMMP(mp1) & 0xFFFF, LONGFROMMP(mp2)});
      return MRFROMLONG(TRUE);
    case WM_PAINT:
      test_support::PaintDialogBackground(hwnd);
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class ControlsTest : public ::testing::Test, public test_support::HeadlessControls {
 protected:
  ControlsTest() : HeadlessControls(10000) {}

  // The headless screen; a fixture may ask for another before SetUp.
  display::DisplaySize screen = {80, 25};

  // The driver to run on; a fixture may give one that watches the calls.
  virtual std::unique_ptr<display::HeadlessDriver> MakeDriver(const display::HeadlessOptions& options) {
    return std::make_unique<display::HeadlessDriver>(options);
  }

  void SetUp() override {
    display::HeadlessOptions options;
    options.screen = screen;
    ASSERT_TRUE(StartWindowSystem(MakeDriver(options)));
    ASSERT_TRUE(WinRegisterClass(hab, "RecordingOwner", RecordingOwnerProc, 0, 8));
    OwnerEvents().clear();
  }

  void TearDown() override {
    StopWindowSystem();
    OwnerEvents().clear();
  }

  // A visible frame with a title bar around a recording client of the given
  // size; controls go into the client (Client()).
  HWND MakeFrame(LONG cx = 40, LONG cy = 10, ULONG fcf = FCF_TITLEBAR | FCF_DLGBORDER,
                 const char* title = "Test") {
    CreateFrame(title, fcf, "RecordingOwner");
    RECTL r{0, 0, cx, cy};
    WinSendMsg(frameWindow, WM_CALCFRAMERECT, MPFROMP(&r), MPFROMLONG(FALSE));
    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, r.xRight - r.xLeft, r.yTop - r.yBottom,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW);
    WinSetFocus(HWND_DESKTOP, clientWindow);
    return frameWindow;
  }

  HWND Control(PCSZ cls, ULONG id, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy,
               PVOID ctlData = nullptr, HWND parent = 0) {
    if (!parent) parent = clientWindow;
    return WinCreateWindow(parent, cls, text, style, x, y, cx, cy, parent, HWND_BOTTOM, id, ctlData,
                           nullptr);
  }

  void Type(const std::string& text) {
    for (unsigned char c : text) Char(c);
  }
  // A click at a point of a window (window coordinates).
  void Click(HWND hwnd, LONG x, LONG y, int clicks = 1) {
    POINTL p{x, y};
    HWND top = hwnd;
    while (WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP) top = WinQueryWindow(top, QW_PARENT);
    WinMapWindowPoints(hwnd, top, &p, 1);
    pmcore::InjectPointer(top, p, pmcore::PointerAction::kDown, 1, clicks);
    Drain();
    pmcore::InjectPointer(top, p, pmcore::PointerAction::kUp, 1, clicks);
    Drain();
  }

  std::string Text(HWND hwnd) {
    char buf[512];
    LONG n = WinQueryWindowText(hwnd, sizeof buf, buf);
    return std::string(buf, static_cast<size_t>(n));
  }

  // The rows of every visible surface, each surface under a header line.
  std::string Screen() {
    Drain();
    return driver->RenderScreen();
  }

  // Lines of the screen, trailing blanks removed.
  std::vector<std::string> ScreenLines() {
    std::vector<std::string> lines;
    std::istringstream in(Screen());
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};
