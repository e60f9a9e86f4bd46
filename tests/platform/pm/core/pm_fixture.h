#pragma once
// A window system on the null driver for one test, and a message log that
// window procedures write into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/info_blocks.h"
#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/pm.h"

struct LoggedMessage {
  HWND hwnd;
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool operator==(const LoggedMessage& o) const {
    return hwnd == o.hwnd && msg == o.msg && mp1 == o.mp1 && mp2 == o.mp2;
  }
};

inline std::ostream& operator<<(std::ostream& os, const LoggedMessage& m) {
  return os << "{hwnd " << m.hwnd << ", msg 0x" << std::hex << m.msg << ", " << m.mp1 << ", "
            << m.mp2 << std::dec << "}";
}

inline std::vector<LoggedMessage>& Log() {
  static std::vector<LoggedMessage> log;
  return log;
}

// Messages worth logging: the ones the tests reason about, not the chatter.
inline std::vector<ULONG>& LoggedKinds() {
  static std::vector<ULONG> kinds;
  return kinds;
}

inline bool Logged(ULONG msg) {
  for (ULONG k : LoggedKinds()) {
    if (k == msg) return true;
  }
  return false;
}

// The class procedure of "Logged": records, then default processing.
inline MRESULT LoggingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (Logged(msg)) Log().push_back({hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class PmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pmcore::InstallDisplayDriver(driver());
    hab_ = WinInitialize(0);
    ASSERT_NE(hab_, 0u);
    hmq_ = WinCreateMsgQueue(hab_, 32);
    ASSERT_NE(hmq_, 0u);
    ASSERT_TRUE(WinRegisterClass(hab_, "Logged", LoggingProc, 0, 8));
    ASSERT_TRUE(WinRegisterClass(hab_, "LoggedFrame", LoggingProc, CS_FRAME, 32));
    Log().clear();
    LoggedKinds().clear();
  }

  void TearDown() override {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
    pmcore::InstallDisplayDriver(nullptr);
    Log().clear();
  }

  virtual display::DisplayDriver* driver() { return &null_driver_; }

  HWND Frame(LONG x = 0, LONG y = 0, LONG cx = 40, LONG cy = 20, HWND owner = 0) {
    return WinCreateWindow(HWND_DESKTOP, "LoggedFrame", "frame", WS_VISIBLE, x, y, cx, cy, owner,
                           HWND_TOP, 1, nullptr, nullptr);
  }
  HWND Child(HWND parent, ULONG id, LONG x = 0, LONG y = 0, LONG cx = 10, LONG cy = 2,
             ULONG style = WS_VISIBLE) {
    return WinCreateWindow(parent, "Logged", "", style, x, y, cx, cy, parent, HWND_TOP, id,
                           nullptr, nullptr);
  }

  // Dispatches what is waiting, without the WM_QUIT the null driver answers
  // an empty queue with.
  void Drain() {
    QMSG m;
    while (WinPeekMsg(hab_, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab_, &m);
  }

  void Watch(std::vector<ULONG> kinds) {
    LoggedKinds() = std::move(kinds);
    Log().clear();
  }

  HAB hab_ = 0;
  HMQ hmq_ = 0;
  display::DisplayDriver null_driver_;
};
