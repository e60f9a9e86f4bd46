// DrgDrag: an in-process drag on the calling thread. A nested loop takes the
// thread's input while the terminating button is held: each pointer move
// asks the window under the pointer with DM_DRAGOVER whether it would take
// the items, a change of window tells the one left with DM_DRAGLEAVE, Esc
// cancels, F1 sends the window DM_DROPHELP and ends the drag, and releasing the button over a window that answered DOR_DROP
// sends it DM_DROP. Input is not passed on while the drag runs; painting,
// timers and sent messages are.
#include "internal/drag_loop.h"

#include "internal/drag_blocks.h"
#include "platform/pm/pm.h"

namespace pmdrag {
namespace {

thread_local DragState state;

bool IsPointerMessage(ULONG msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_EXTMOUSEFIRST && msg <= WM_EXTMOUSELAST) ||
         msg == WM_MOUSEWHEEL;
}

ULONG ButtonUpMessage(LONG vkTerminate) {
  switch (vkTerminate) {
    case VK_BUTTON1:
      return WM_BUTTON1UP;
    case VK_BUTTON3:
      return WM_BUTTON3UP;
    default:
      return WM_BUTTON2UP;  // the drag button
  }
}

// A pointer message's position on the desktop.
POINTL DesktopPosition(const QMSG& m) {
  POINTL p{static_cast<SHORT>(SHORT1FROMMP(m.mp1)), static_cast<SHORT>(SHORT2FROMMP(m.mp1))};
  WinMapWindowPoints(m.hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

class DragLoop {
 public:
  DragLoop(HWND dragSource, PDRAGINFO dragInfo) : source(dragSource), info(dragInfo) {}

  void Over(POINTL p) {
    POINTL probe = p;
    HWND w = WinWindowFromPoint(HWND_DESKTOP, &probe, TRUE);
    if (w == HWND_DESKTOP) w = 0;
    if (w != target) {
      Leave();
      target = w;
    }
    drop = false;
    if (target) {
      info->xDrop = static_cast<SHORT>(p.x);
      info->yDrop = static_cast<SHORT>(p.y);
      MRESULT reply = WinSendMsg(target, DM_DRAGOVER, MPFROMP(info),
                                 MPFROM2SHORT(static_cast<USHORT>(p.x), static_cast<USHORT>(p.y)));
      drop = SHORT1FROMMR(reply) == DOR_DROP;
      if (!WinIsWindow(0, target)) target = 0, drop = false;
    }
    state.target = target;
    state.dropPossible = drop;
  }

  void Leave() {
    if (target && WinIsWindow(0, target)) WinSendMsg(target, DM_DRAGLEAVE, MPFROMP(info), nullptr);
    target = 0;
    drop = false;
  }

  void Help() {
    if (target && WinIsWindow(0, target)) WinSendMsg(target, DM_DROPHELP, MPFROMP(info), nullptr);
    target = 0;
    drop = false;
  }

  // Releases over the current window: its handle when it took the drop.
  HWND Drop(POINTL p) {
    Over(p);
    if (!drop || !target) {
      Leave();
      return 0;
    }
    HWND dropTarget = target;
    WinSendMsg(dropTarget, DM_DROP, MPFROMP(info), nullptr);
    return dropTarget;
  }

  HWND Source() const { return source; }

 private:
  HWND source;
  PDRAGINFO info;
  HWND target = 0;
  bool drop = false;
};

}  // namespace

DragState CurrentDragState() { return state; }

}  // namespace pmdrag

using namespace pmdrag;

HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE /*pdimg*/, ULONG /*cdimg*/, LONG vkTerminate,
             PVOID /*pRsvd*/) {
  if (state.active || !WinIsWindow(0, hwndSource) || !DrgAccessDraginfo(pdinfo)) return 0;
  // Our own use keeps the block alive whatever the targets free.
  pdinfo->hwndSource = hwndSource;
  const HAB hab = WinQueryAnchorBlock(hwndSource);
  const ULONG upMessage = ButtonUpMessage(vkTerminate);
  state = DragState{true, 0, false};
  WinSetCapture(HWND_DESKTOP, hwndSource);

  // The first pointer move finds the first window; input queued before the
  // drag began is taken in order.
  DragLoop loop(hwndSource, pdinfo);

  HWND result = 0;
  QMSG m;
  bool quit = true;
  while (WinGetMsg(hab, &m, 0, 0, 0)) {
    if (m.msg == upMessage) {
      result = loop.Drop(DesktopPosition(m));
      quit = false;
      break;
    }
    if (m.msg == WM_MOUSEMOVE) {
      loop.Over(DesktopPosition(m));
      continue;
    }
    const bool helpKey = m.msg == WM_HELP && SHORT1FROMMP(m.mp2) == CMDSRC_ACCELERATOR;
    if (m.msg == WM_CHAR || helpKey) {
      const USHORT flags = SHORT1FROMMP(m.mp1);
      const bool down = (flags & KC_VIRTUALKEY) && !(flags & KC_KEYUP);
      if (helpKey || (down && SHORT2FROMMP(m.mp2) == VK_F1)) {
        // F1 asks the target what a drop would do, and ends the drag.
        loop.Help();
        quit = false;
        break;
      }
      if (down && SHORT2FROMMP(m.mp2) == VK_ESC) {
        loop.Leave();
        quit = false;
        break;
      }
      continue;
    }
    if (IsPointerMessage(m.msg)) continue;
    WinDispatchMsg(hab, &m);
  }
  if (quit) {
    // WM_QUIT ends the drag, and still belongs to the loop outside.
    loop.Leave();
    WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  }
  if (WinQueryCapture(HWND_DESKTOP) == hwndSource) WinSetCapture(HWND_DESKTOP, 0);
  state = DragState{};
  DrgFreeDraginfo(pdinfo);
  return result;
}

MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(hwnd, msg, mp1, mp2);
}
