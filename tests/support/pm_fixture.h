#pragma once
// A window system on the null driver for one test, and the message log
// that the "Logged" classes' procedure writes into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/info_blocks.h"
#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/pm.h"
#include "support/message_sequence.h"

using LoggedMessage = RecordedMessage;

// The log of the running test.
inline std::vector<LoggedMessage>& Log() { return MessageRecorder::Active()->messages(); }

// The class procedure of "Logged": records, then default processing.
inline MRESULT LoggingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageRecorder::Active()->Record(hwnd, msg, mp1, mp2);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class PmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pmcore::InstallDisplayDriver(driver());
    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 32);
    ASSERT_NE(hmq, 0u);
    ASSERT_TRUE(WinRegisterClass(hab, "Logged", LoggingProc, 0, 8));
    ASSERT_TRUE(WinRegisterClass(hab, "LoggedFrame", LoggingProc, CS_FRAME, 32));
    recorder.Only({});  // nothing until a test says what it watches
  }

  void TearDown() override {
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }

  virtual display::DisplayDriver* driver() { return &nullDriver; }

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
  void Drain() { recorder.DispatchPending(hab); }

  // Logs these messages from now on, and nothing else.
  void Watch(std::vector<ULONG> kinds) { recorder.Only(std::move(kinds)); }

  MessageRecorder recorder;
  HAB hab = 0;
  HMQ hmq = 0;
  display::DisplayDriver nullDriver;
};
