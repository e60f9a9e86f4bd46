/*
 * Runs the title bar of a frame: it draws the window text, moves the frame while button 1 is held
 * and asks the frame to maximize or restore on a double click. A drag starts by recording where
 * the pointer and the frame are; each move then places the frame relative to those two points
 * until the release ends the capture. The highlight is kept here but set from outside by
 * TBM_SETHILITE.
 */
#include "internal/title_bar.h"

#include <cstdlib>
#include <new>

#include "platform/pm/look/look.h"

namespace pmcontrols {
namespace {

constexpr LONG kStateWord = static_cast<LONG>(sizeof(void*));

struct TitleBar {
  BOOL hilite = FALSE;
  bool dragging = false;
  POINTL grab{0, 0};  // pointer position (desktop) when the drag began
  // Frame origin when the drag began; together with grab it fixes the drag's starting point.
  POINTL frameAt{0, 0};
};

TitleBar* StateOf(HWND hwnd) { return static_cast<TitleBar*>(WinQueryWindowPtr(hwnd, kStateWord)); }

// The frame a title bar moves: its parent, unless that is the desktop.
HWND FrameOf(HWND hwnd) {
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  return (parent && parent != HWND_DESKTOP) ? parent : 0;
}

void Paint(HWND hwnd, TitleBar* t) {
  RECTL update{};
  HPS hps = WinBeginPaint(hwnd, 0, &update);
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  LONG n = WinQueryWindowTextLength(hwnd);
  char small[256];
  char* text = small;
  // Up to 255 bytes fit the stack buffer with their NUL; longer texts go on the heap. If that
  // allocation fails, the title is drawn cut to 255 bytes.
  if (n >= static_cast<LONG>(sizeof small)) {
    text = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
    if (!text) {
      text = small;
      n = sizeof small - 1;
    }
  }
  WinQueryWindowText(hwnd, n + 1, text);
  pmlook::CurrentLook().DrawTitleBar(hps, r, text, t->hilite != FALSE);
  if (text != small) std::free(text);
  WinEndPaint(hps);
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT TitleBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    auto* t = new (std::nothrow) TitleBar;
    if (!t) return MRFROMLONG(TRUE);
    WinSetWindowPtr(hwnd, kStateWord, t);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  TitleBar* t = StateOf(hwnd);
  if (!t) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      // The word is cleared before the state is freed, so a later message finds null and gets
      // default processing.
      WinSetWindowPtr(hwnd, kStateWord, nullptr);
      delete t;
      return nullptr;
    case TBM_SETHILITE: {
      BOOL on = LONGFROMMP(mp1) ? TRUE : FALSE;
      // Setting the same state again causes no repaint.
      if (on != t->hilite) {
        t->hilite = on;
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      return MRFROMLONG(TRUE);
    }
    case TBM_QUERYHILITE:
      return MRFROMLONG(t->hilite);
    case WM_PAINT:
      Paint(hwnd, t);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      // Default processing stores the new text first, so the repaint shows it.
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_BUTTON1DOWN: {
      HWND frame = FrameOf(hwnd);
      if (!frame) return MRFROMLONG(TRUE);
      WinSetActiveWindow(HWND_DESKTOP, frame);
      SWP swp{};
      WinQueryWindowPos(frame, &swp);
      t->frameAt = POINTL{swp.x, swp.y};
      POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
      // Desktop units are needed because the title bar moves with the frame, which shifts its own
      // window coordinates during the drag.
      WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
      t->grab = pt;
      t->dragging = true;
      WinSetCapture(HWND_DESKTOP, hwnd);
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      if (t->dragging) {
        HWND frame = FrameOf(hwnd);
        POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &pt, 1);
        if (frame) {
          // Computed from the starting point and not from the last move, so errors cannot add up:
          // a frame at (100, 50) grabbed at (300, 400) goes to (110, 30) when the pointer is at
          // (310, 380).
          WinSetWindowPos(frame, 0, t->frameAt.x + pt.x - t->grab.x,
                          t->frameAt.y + pt.y - t->grab.y, 0, 0, SWP_MOVE);
        }
        return MRFROMLONG(TRUE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (t->dragging) {
        t->dragging = false;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, 0);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK: {
      HWND frame = FrameOf(hwnd);
      if (!frame) return MRFROMLONG(TRUE);
      bool maximized = (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) != 0;
      // Posted, so this message is finished before the frame changes its size.
      WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(static_cast<SHORT>(maximized ? SC_RESTORE : SC_MAXIMIZE)),
                 MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
