// Positions, z-order, visibility and enabling. WinSetWindowPos asks the
// window first (WM_ADJUSTWINDOWPOS, unless SWP_NOADJUST), applies the change,
// repaints what it uncovered and covered, and then tells the window (WM_SIZE,
// WM_MOVE for CS_MOVENOTIFY classes and top-level windows, WM_SHOW).
#include <algorithm>

#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {
// While this is set on a thread, WinSetWindowPos there still updates the record and sends its
// messages, but leaves the driver surface alone, so a change is not sent back to the surface.
// Being thread-local, it does not hold back changes made on other threads.
thread_local bool applyingDriverChange = false;
}

using namespace pmcore;

namespace {

// A window manager of the driver sizes frames itself; it learns the
// frame's limits as the frame gives them for tracking.
void TellDriverTrackLimits(HWND frame) {
  TRACKINFO info{};
  // A zero reply means the frame gave no limits. The surface is looked up only after this send,
  // under the lock, because the frame may have been destroyed while answering; then surface stays
  // 0 and nothing is told.
  if (!WinSendMsg(frame, WM_QUERYTRACKINFO, MPFROMLONG(0), MPFROMP(&info))) return;
  ULONG surface = 0;
  {
    Lock lock(State().lock);
    if (Window* w = Find(frame)) surface = w->surface;
  }
  if (surface) SetSurfaceMinimumSize(surface, SIZEL{info.ptlMinTrackSize.x, info.ptlMinTrackSize.y});
}

}  // namespace

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || !pswp) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  // Only the window's own style bit counts here, so a shown child of a hidden parent still reports
  // SWP_SHOW. The first sibling has no prev and reports HWND_TOP as its place.
  ULONG fl = (w->style & WS_VISIBLE) ? SWP_SHOW : SWP_HIDE;
  if (w->style & WS_MINIMIZED) fl |= SWP_MINIMIZE;
  if (w->style & WS_MAXIMIZED) fl |= SWP_MAXIMIZE;
  *pswp = SWP{fl, w->cy, w->cx, w->y, w->x, w->prev ? w->prev : HWND_TOP, hwnd, 0, 0};
  return TRUE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG fl) {
  if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || !FindLocked(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  // The request goes into a structure the window can edit in WM_ADJUSTWINDOWPOS. From here on the
  // code must read swp, not the parameters, or the window's edits would be lost.
  SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
  if ((fl & (SWP_SIZE | SWP_MOVE)) && !(fl & SWP_NOADJUST)) {
    WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), nullptr);
  }
  // The window may have changed the flags as well as the numbers.
  fl = swp.fl;
  LONG oldCx, oldCy;
  bool sized = false, moved = false, shown = false, hidden = false, topLevel = false;
  bool moveNotify = false;
  bool frameSurface = false;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    // The window can be destroyed while it handles WM_ADJUSTWINDOWPOS, so the check at the top no
    // longer counts.
    if (!w) return FALSE;
    Window* parent = Find(w->parent);
    topLevel = w->parent == HWND_DESKTOP;
    // Taken before any change, together with wasVisible: the parent has to repaint the area the
    // window used to cover.
    RECTL oldRect{w->x, w->y, w->x + w->cx, w->y + w->cy};
    bool wasVisible = IsVisibleChain(w);
    oldCx = w->cx;
    oldCy = w->cy;
    if (fl & SWP_SIZE) {
      // Negative sizes become 0, so asking for a width of -5 on a window already 0 wide does not
      // count as a size change.
      LONG ncx = std::max<LONG>(swp.cx, 0), ncy = std::max<LONG>(swp.cy, 0);
      sized = ncx != w->cx || ncy != w->cy;
      w->cx = ncx;
      w->cy = ncy;
    }
    if (fl & SWP_MOVE) {
      moved = swp.x != w->x || swp.y != w->y;
      w->x = swp.x;
      w->y = swp.y;
    }
    bool reordered = false;
    // A window cannot go behind itself. LinkChild would find no usable sibling and put it on top.
    if ((fl & SWP_ZORDER) && parent && swp.hwndInsertBehind != hwnd) {
      HWND before = w->prev;
      UnlinkChild(w);
      LinkChild(parent, w, swp.hwndInsertBehind ? swp.hwndInsertBehind : HWND_TOP);
      // Relinking at the same place gives the same prev, so it causes no repaint and no raise.
      reordered = w->prev != before;
    }
    // shown and hidden record real changes only; showing a visible window again sends no WM_SHOW.
    if ((fl & SWP_SHOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if ((fl & SWP_HIDE) && (w->style & WS_VISIBLE)) {
      w->style &= ~WS_VISIBLE;
      hidden = true;
    }
    // Minimized and maximized exclude each other, so setting one clears the other.
    if (fl & SWP_MINIMIZE) w->style = (w->style | WS_MINIMIZED) & ~WS_MAXIMIZED;
    if (fl & SWP_MAXIMIZE) w->style = (w->style | WS_MAXIMIZED) & ~WS_MINIMIZED;
    if (fl & SWP_RESTORE) w->style &= ~(WS_MINIMIZED | WS_MAXIMIZED);
    if (fl & (SWP_SHOW | SWP_HIDE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)) RecordChanged();
    bool isVisible = IsVisibleChain(w);
    bool changed = sized || moved || shown || hidden || reordered;
    if (!(fl & SWP_NOREDRAW) && changed) {
      // The old area is repainted through the parent only for child windows. The window itself is
      // then invalidated whole, even after a mere move.
      if (wasVisible && parent && !topLevel) InvalidateParentArea(parent, oldRect);
      if (isVisible) InvalidateWindowRect(w, RECTL{0, 0, w->cx, w->cy}, true);
    }
    moveNotify = topLevel || (w->cls && (w->cls->style & CS_MOVENOTIFY));
    frameSurface = topLevel && w->surface && w->cls && (w->cls->style & CS_FRAME);
    if (topLevel && w->surface && !applyingDriverChange) {
      if (sized || moved) PlaceSurface(w->surface, RECTL{w->x, w->y, w->x + w->cx, w->y + w->cy});
      if (shown) ShowSurface(w->surface, true);
      if (hidden) ShowSurface(w->surface, false);
      // Only a window that ended up first among its siblings raises its surface; other changes of
      // order stay in the records.
      if (reordered && w->prev == 0) RaiseSurface(w->surface);
    }
  }
  // The messages go out after the lock is released, since a window procedure may call back into
  // these functions or destroy the window.
  if (sized) {
    Window* w = FindLocked(hwnd);
    // The change was made, so a window that has gone since is still a success.
    if (!w) return TRUE;
    WinSendMsg(hwnd, WM_SIZE,
               MPFROM2SHORT(static_cast<USHORT>(oldCx), static_cast<USHORT>(oldCy)),
               MPFROM2SHORT(static_cast<USHORT>(w->cx), static_cast<USHORT>(w->cy)));
  }
  if (moved && moveNotify) WinSendMsg(hwnd, WM_MOVE, nullptr, nullptr);
  if (frameSurface && (sized || shown)) TellDriverTrackLimits(hwnd);
  if (shown || hidden) WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(shown ? TRUE : FALSE), nullptr);
  // Hiding wins over SWP_ACTIVATE: a window hidden by this call is not made active.
  if (topLevel && (fl & SWP_ACTIVATE) && !hidden) WinSetActiveWindow(HWND_DESKTOP, hwnd);
  if (topLevel && (hidden || (fl & SWP_DEACTIVATE))) ActivateAfterHide(hwnd);
  return TRUE;
}

BOOL WinSetMultWindowPos(HAB /*hab*/, PSWP pswp, ULONG cswp) {
  BOOL ok = TRUE;
  for (ULONG i = 0; i < cswp; ++i) {
    const SWP& s = pswp[i];
    // One failing entry does not stop the rest; the later ones are still applied and the result is
    // FALSE.
    if (!WinSetWindowPos(s.hwnd, s.hwndInsertBehind, s.x, s.y, s.cx, s.cy, s.fl)) ok = FALSE;
  }
  return ok;
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || !prclDest) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  *prclDest = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  // The zeros are ignored because the flags hold neither SWP_MOVE, SWP_SIZE nor SWP_ZORDER. For
  // the same reason no WM_ADJUSTWINDOWPOS is sent.
  return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  // Each ancestor up to the desktop must be visible too; a window below HWND_OBJECT does not count
  // as visible.
  return w && IsVisibleChain(w) ? TRUE : FALSE;
}

BOOL WinIsWindowShowing(HWND hwnd) { return WinIsWindowVisible(hwnd); }

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  bool changed;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    bool enabled = !(w->style & WS_DISABLED);
    // fEnable may be any nonzero value, so it is reduced to a bool before comparing. WM_ENABLE is
    // sent only when the state really changes.
    changed = enabled != (fEnable != FALSE);
    if (fEnable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
    }
    RecordChanged();
  }
  if (changed) WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), nullptr);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  // Only the window's own bit is tested; a disabled parent does not make its children report as
  // disabled.
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Turning updates off hides the window without repainting what is under it,
// so a burst of changes shows once when updates are turned on again.
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (fEnable) {
    // If the window is already visible there is nothing to catch up on, so no repaint is asked
    // for. No WM_SHOW is sent in either direction.
    if (!(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      RecordChanged();
      if (IsVisibleChain(w)) InvalidateWindowRect(w, RECTL{0, 0, w->cx, w->cy}, true);
    }
  } else {
    w->style &= ~WS_VISIBLE;
    RecordChanged();
  }
  return TRUE;
}

BOOL WinFlashWindow(HWND hwnd, BOOL fFlash) {
  ULONG surface = 0;
  bool frame = false;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    w->flashing = fFlash != FALSE;
    surface = w->surface;
    frame = w->cls && (w->cls->style & CS_FRAME);
  }
  // The frame's flags word tells the state on every display; a display
  // with a window manager also asks it for the user's attention.
  if (frame) {
    // The word is read first so that only FF_FLASHWINDOW changes and the frame's other flags
    // survive.
    const USHORT flags = WinQueryWindowUShort(hwnd, QWS_FLAGS);
    WinSetWindowUShort(hwnd, QWS_FLAGS,
                       static_cast<USHORT>(fFlash ? flags | FF_FLASHWINDOW : flags & ~FF_FLASHWINDOW));
  }
  if (surface) SetSurfaceAttention(surface, fFlash != FALSE);
  return TRUE;
}
