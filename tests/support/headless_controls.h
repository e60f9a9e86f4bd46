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
  explicit HeadlessControls(int drainLimit) : drainLimit_(drainLimit) {}

  // Runs what is waiting (posted messages, paints), never waiting for input.
  void Drain() {
    QMSG m;
    for (int i = 0; i < drainLimit_ && WinPeekMsg(hab_, &m, 0, 0, 0, PM_REMOVE); ++i) {
      if (m.msg == WM_QUIT) break;
      WinDispatchMsg(hab_, &m);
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
  bool StartWindowSystem(std::unique_ptr<display::HeadlessDriver> driver) {
    driver_ = std::move(driver);
    pmcore::InstallDisplayDriver(driver_.get());
    hab_ = WinInitialize(0);
    if (hab_ == 0) return false;
    hmq_ = WinCreateMsgQueue(hab_, 32);
    return hmq_ != 0 && pmcontrols::RegisterBuiltInClasses(hab_);
  }
  void StopWindowSystem() {
    if (frame_) WinDestroyWindow(frame_);
    frame_ = client_ = 0;
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
    pmcore::InstallDisplayDriver(nullptr);
  }

  // A dialog-bordered frame with the frame controls fcf names around a
  // client of the class given; neither sized nor shown.
  void CreateFrame(PCSZ title, ULONG fcf, PCSZ clientClass) {
    FRAMECDATA fcd{sizeof(FRAMECDATA), fcf, 0, 0};
    frame_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, title, FS_DLGBORDER, 0, 0, 0, 0, 0, HWND_TOP, 1,
                             &fcd, nullptr);
    client_ = WinCreateWindow(frame_, clientClass, nullptr, WS_VISIBLE, 0, 0, 0, 0, frame_,
                              HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
  }

  std::unique_ptr<display::HeadlessDriver> driver_;
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  HWND frame_ = 0;
  HWND client_ = 0;

 private:
  int drainLimit_;
};

}  // namespace test_support
