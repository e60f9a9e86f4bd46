// The placeholder class of frame controls whose own class is not registered
// yet: it keeps the identifier and the state the framework reads (a title
// bar's text and highlight) and draws itself through the look.
#include <algorithm>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "platform/pm/controls/frame_window.h"

namespace pmcontrols {

const char kFrameControlClass[] = "#FrameControl";

namespace {

// The highlight flag lives in the class words after QWL_USER.
constexpr LONG kHiliteWord = kControlStateWord;

void Paint(HWND hwnd) {
  PaintScope paint(hwnd);
  USHORT id = ControlId(hwnd);
  bool active = WinQueryWindowULong(hwnd, kHiliteWord) != 0;
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  if (id == FID_TITLEBAR) {
    PodBuffer<char> text;
    QueryText(hwnd, text);
    paint.Look().DrawTitleBar(paint.Hps(), paint.Rect(), text.Data(), active);
  } else {
    paint.Look().DrawFrameControl(paint.Hps(), paint.Rect(), id, FrameCreateFlags(frame), active);
  }
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT FrameControlWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Invalidate(hwnd);
      return r;
    }
    case TBM_SETHILITE:
      WinSetWindowULong(hwnd, kHiliteWord, SHORT1FROMMP(mp1) ? 1 : 0);
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    case TBM_QUERYHILITE:
      return MRFROMLONG(WinQueryWindowULong(hwnd, kHiliteWord) ? TRUE : FALSE);
    case WM_BUTTON1DOWN: {
      HWND frame = WinQueryWindow(hwnd, QW_PARENT);
      // Dragging the title moves the frame.
      if (ControlId(hwnd) == FID_TITLEBAR)
        WinSendMsg(frame, WM_TRACKFRAME, MPFROMLONG(TF_MOVE), nullptr);
      // The min/max buttons, three cells each, in the order the look draws them.
      if (ControlId(hwnd) == FID_MINMAX) {
        ULONG fcf = FrameCreateFlags(frame);
        USHORT buttons[3];
        int n = 0;
        if (fcf & FCF_HIDEBUTTON) buttons[n++] = SC_HIDE;
        if (fcf & FCF_MINBUTTON) buttons[n++] = SC_MINIMIZE;
        if (fcf & FCF_MAXBUTTON) buttons[n++] = SC_MAXIMIZE;
        RECTL r;
        WinQueryWindowRect(hwnd, &r);
        LONG width = n ? std::max<LONG>(1, (r.xRight - r.xLeft) / n) : 1;
        LONG i = PointerPosition(mp1).x / width;
        if (i >= 0 && i < n)
          WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(static_cast<SHORT>(buttons[i])),
                     MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYDLGCODE:
      return MRFROMLONG(0);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
