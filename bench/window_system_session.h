#pragma once
// The window system set up for a benchmark on a driver of its choice: an
// anchor block, a message queue and the Echo class (answers WM_USER with its
// first parameter), taken down again in reverse order.
#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/pm.h"

inline MRESULT EchoWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return mp1;
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowSystemSession {
 public:
  explicit WindowSystemSession(display::DisplayDriver& driver) {
    pmcore::InstallDisplayDriver(&driver);
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 32);
    WinRegisterClass(hab, "Echo", EchoWindowProc, 0, 8);
  }
  ~WindowSystemSession() {
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }
  WindowSystemSession(const WindowSystemSession&) = delete;
  WindowSystemSession& operator=(const WindowSystemSession&) = delete;

  // Dispatches every message waiting.
  void Drain() {
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &m);
  }

  HAB hab = 0;
  HMQ hmq = 0;
};
