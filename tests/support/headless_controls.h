#pragma once
// The window system on the headless driver with the built-in classes, as
// the control tests and the controls' fuzz targets run it: a frame whose
// client owns the controls, and keys and characters put through the queue.
// Free of the test framework: the fuzz targets use it too.
#include <memory>
#include <utility>

#include "platform/display/headless/headless_driver.h"
#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "platform/pm/pm.h"

namespace test_support {

// Fills a window with the dialog background, as an owner of controls paints.
inline void PaintDialogBackground(HWND hwnd) {
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, 0, &r);
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  WinEndPaint(hps);
}

class HeadlessControls {
 public:
  // Messages one Drain dispatches at most, so that a fault that posts
  // without end stops the caller rather than hangs it.
  explicit HeadlessControls(int limit) : drainLimit(limit) {}

  // Runs what is waiting (posted messages, paints), never waiting for input.
  void Drain() {
    QMSG m;
    for (int i = 0; i < drainLimit && WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE); ++i) {
      if (m.msg == WM_QUIT) break;
      WinDispatchMsg(hab, &m);
    }
  }
  void Key(USHORT vk, USHORT flags = 0) {
    pmcore::InjectKey(KC_VIRTUALKEY | flags, vk, 0);
    Drain();
  }
  void Char(char32_t ch, USHORT flags = 0) {
    pmcore::InjectKey(KC_CHAR | flags, 0, ch);
    Drain();
  }

 protected:
  // Installs the driver and starts the window system on it, with a message
  // queue and the built-in classes; false when any of that fails.
  bool StartWindowSystem(std::unique_ptr<display::HeadlessDriver> headless) {
    driver = std::move(headless);
    pmcore::InstallDisplayDriver(driver.get());
    hab = WinInitialize(0);
    if (hab == 0) return false;
    hmq = WinCreateMsgQueue(hab, 32);
    return hmq != 0 && pmcontrols::RegisterBuiltInClasses(hab);
  }
  void StopWindowSystem() {
    if (frameWindow) WinDestroyWindow(frameWindow);
    frameWindow = clientWindow = 0;
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
  }

  // A dialog-bordered frame with the frame controls fcf names around a
  // client of the class given; neither sized nor shown.
  void CreateFrame(PCSZ title, ULONG fcf, PCSZ clientClass) {
    FRAMECDATA fcd{sizeof(FRAMECDATA), fcf, 0, 0};
    frameWindow = WinCreateWindow(HWND_DESKTOP, WC_FRAME, title, FS_DLGBORDER, 0, 0, 0, 0, 0, HWND_TOP, 1,
                             &fcd, nullptr);
    clientWindow = WinCreateWindow(frameWindow, clientClass, nullptr, WS_VISIBLE, 0, 0, 0, 0, frameWindow,
                              HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
  }

  std::unique_ptr<display::HeadlessDriver> driver;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND frameWindow = 0;
  HWND clientWindow = 0;

 private:
  int drainLimit;
};

}  // namespace test_support
