// WinCreateStdWindow: a frame with the controls its creation flags name and a
// client of the given class.
#include <algorithm>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/frame_window.h"
#include "platform/pm/look/look.h"

using namespace pmcontrols;

// Builds the frame hidden, adds the client, then sizes, updates and shows it, so nothing appears
// half built. Returns 0 on failure, with *phwndClient already set to 0.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient) {
  if (phwndClient) *phwndClient = 0;
  RegisterBuiltInClasses(0);
  ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
  FRAMECDATA fcd{sizeof(FRAMECDATA), flags, static_cast<USHORT>(hmod),
                 static_cast<USHORT>(idResources)};
  HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, 0, 0, 0, 0,
                               0, HWND_TOP, idResources, &fcd, nullptr);
  if (!frame) return 0;
  HWND client = 0;
  // Without a client class the frame is still created and the client handle stays 0.
  if (pszClientClass && *pszClientClass) {
    client = WinCreateWindow(frame, pszClientClass, nullptr, styleClient, 0, 0, 0, 0, frame,
                             HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    if (!client) {
      // The frame must not outlive a failed client, as the caller gets no handle to destroy it
      // with.
      WinDestroyWindow(frame);
      return 0;
    }
  }
  if (flags & FCF_SHELLPOSITION) {
    // The shell's place for a new main window: most of the screen, centred.
    LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    LONG cx = std::max<LONG>(sx * 3 / 4, 1), cy = std::max<LONG>(sy * 3 / 4, 1);
    // A 1024 by 768 screen gives a 768 by 576 frame at (128, 96).
    WinSetWindowPos(frame, 0, (sx - cx) / 2, (sy - cy) / 2, cx, cy, SWP_MOVE | SWP_SIZE);
  }
  // Sent once the client exists, so that the frame can lay it out with its controls.
  WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(flags), nullptr);
  if (pflCreateFlags) *pflCreateFlags = FrameCreateFlags(frame);
  if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
  if (phwndClient) *phwndClient = client;
  return frame;
}
