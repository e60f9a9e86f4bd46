#pragma once
// Fixtures of the control-class tests: the application on the headless
// driver with every built-in class registered, a parent window, and a spy
// that subclasses a control and records the messages of one range that
// reach it, with the replies the real control gave.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gui/test_windows.h"
#include "platform/pm/controls/builtin_classes.h"
#include "internal/menu.h"
#include "internal/mle.h"
#include "internal/scroll_bar.h"
#include "internal/title_bar.h"
#include "platform/pm/pm.h"

namespace control_test {

struct Message {
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  ULONG reply;
  bool operator==(const Message&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << std::hex << "{msg 0x" << m.msg << ", mp1 0x" << m.mp1 << ", mp2 0x" << m.mp2
             << ", reply 0x" << m.reply << "}" << std::dec;
}

// Installed on top of whatever procedure the window has: over the router
// when the object is attached first (it then sees what the object's caller
// sends), under it when installed before attaching (it then sees what the
// object's default processing hands on to the control).
class MessageSpy {
 public:
  MessageSpy(HWND hwnd, ULONG first, ULONG last) : hwnd(hwnd), first(first), last(last) {
    Spies()[hwnd] = this;
    previous = WinSubclassWindow(hwnd, Procedure);
  }
  ~MessageSpy() {
    if (WinIsWindow(0, hwnd) &&
        WinQueryWindowPtr(hwnd, QWP_PFNWP) == reinterpret_cast<PVOID>(Procedure)) {
      WinSubclassWindow(hwnd, previous);
    }
    Spies().erase(hwnd);
  }
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  std::vector<Message> log;
  std::vector<MPARAM> pointers;  // the whole second parameters, in log order

 private:
  static std::map<HWND, MessageSpy*>& Spies() {
    static std::map<HWND, MessageSpy*> spies;
    return spies;
  }
  static MRESULT Procedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MessageSpy* spy = Spies().at(hwnd);
    MRESULT reply = spy->previous(hwnd, msg, mp1, mp2);
    if (msg >= spy->first && msg <= spy->last) {
      spy->log.push_back({msg, LONGFROMMP(mp1), LONGFROMMP(mp2), LONGFROMMR(reply)});
      spy->pointers.push_back(mp2);
    }
    return reply;
  }

  HWND hwnd;
  ULONG first;
  ULONG last;
  PFNWP previous = nullptr;
};

class ControlTest : public gui_test::FrameworkTest {
 protected:
  void SetUp() override {
    gui_test::FrameworkTest::SetUp();
    HAB hab = app->AnchorHandle();
    ASSERT_TRUE(pmcontrols::RegisterBuiltInClasses(hab));
    parentWindow = TopWindow(WS_VISIBLE);
    parent.Attach(parentWindow, 0);
  }
  void TearDown() override {
    parent.Detach();
    gui_test::FrameworkTest::TearDown();
  }

  // A control made by the window system itself, for objects that attach to
  // an existing window.
  HWND RawControl(PCSZ cls, ULONG style, ULONG id, PVOID ctlData = nullptr, PCSZ text = "") {
    return WinCreateWindow(parentWindow, cls, text, style, 1, 1, 20, 8, parentWindow, HWND_TOP,
                           id, ctlData, nullptr);
  }

  HWND parentWindow = 0;
  GuiWindow parent;
};

}  // namespace control_test
