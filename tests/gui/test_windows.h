#pragma once
// Fixtures of the framework tests: the application on the headless driver,
// a plain window class whose procedure records what reaches it, and a
// window object that records its event operations.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_application.h"
#include "gui/gui_window.h"
#include "platform/pm/pm.h"

namespace gui_test {

inline constexpr const char* kTestClass = "GuiTestWindow";

// How a window of the test class answers the dialog manager's questions.
struct ChildBehaviour {
  ULONG dialogCode = 0;
  char mnemonic = 0;  // matched without regard to case
};

struct Delivery {
  HWND hwnd;
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const Delivery&) const = default;
};

// Messages that reached the class procedure (the previous procedure of an
// attached test window), and the behaviour of each window.
inline std::vector<Delivery> class_log;
inline std::map<HWND, ChildBehaviour> behaviours;
inline std::vector<HWND> clicks;

inline MRESULT TestWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_QUERYDLGCODE:
      return MRFROMLONG(behaviours[hwnd].dialogCode);
    case WM_MATCHMNEMONIC: {
      char wanted = behaviours[hwnd].mnemonic;
      char given = static_cast<char>(SHORT1FROMMP(mp1));
      return MRFROMLONG(wanted != 0 && std::tolower(wanted) == std::tolower(given));
    }
    case BM_CLICK:
      clicks.push_back(hwnd);
      return nullptr;
    case WM_USER:
      class_log.push_back({hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
      return MRFROMLONG(0x5151);  // recognisable default-processing result
    default:
      class_log.push_back({hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The WM_USER messages of the log, which only tests send.
inline std::vector<Delivery> UserMessages() {
  std::vector<Delivery> out;
  for (const Delivery& d : class_log) {
    if (d.msg == WM_USER) out.push_back(d);
  }
  return out;
}

// Each test gets a fresh application on the headless driver.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PM_DRIVER", "headless", 1);
    unsetenv("PM_INPUT");
    class_log.clear();
    behaviours.clear();
    clicks.clear();
    app = std::make_unique<GuiApplication>();
    ASSERT_NE(app->AnchorHandle(), 0u);
    ASSERT_TRUE(WinRegisterClass(app->AnchorHandle(), kTestClass, TestWindowProc, 0, 0));
  }
  void TearDown() override {
    for (HWND h : created) {
      if (WinIsWindow(app->AnchorHandle(), h)) WinDestroyWindow(h);
    }
    app.reset();
  }

  HWND TopWindow(ULONG style = WS_VISIBLE) {
    HWND h = WinCreateWindow(HWND_DESKTOP, kTestClass, "top", style, 0, 0, 40, 20, 0, HWND_TOP,
                             1, nullptr, nullptr);
    created.push_back(h);
    return h;
  }
  HWND Child(HWND parent, ULONG id, ULONG style = WS_VISIBLE, const char* text = "") {
    return WinCreateWindow(parent, kTestClass, text, style, 1, 1, 10, 2, parent, HWND_TOP, id,
                           nullptr, nullptr);
  }
  bool Alive(HWND h) { return WinIsWindow(app->AnchorHandle(), h) != 0; }

  std::unique_ptr<GuiApplication> app;
  std::vector<HWND> created;
};

}  // namespace gui_test
