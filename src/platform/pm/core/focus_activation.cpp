// Focus, activation and capture. The active window is the top-level window
// that holds the focus. A focus change tells the loser first (WM_SETFOCUS
// FALSE), then, when the active window changes, the old top-level window
// (WM_SETSELECTION FALSE, WM_ACTIVATE FALSE), then the new one (WM_ACTIVATE
// TRUE, WM_SETSELECTION TRUE), and the gainer last (WM_SETFOCUS TRUE). The
// focus window is already the new one while these messages arrive. A
// top-level window that loses activation remembers its focus window in
// QWL_HWNDFOCUSSAVE and gets it back when it is activated again.
//
// While another program holds the focus (the display deactivated us), we
// have no focus window, and WinSetFocus does not take the focus back: it
// stores the window in its frame's QWL_HWNDFOCUSSAVE, sends nothing and
// succeeds, so the window gets the focus when the user returns to that frame.
#include "internal/cursor.h"
#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

bool Activatable(const Window* w) {
  return w && w->parent == HWND_DESKTOP && !w->destroying && (w->style & WS_VISIBLE) &&
         !(w->style & WS_DISABLED) && w->cls && (w->cls->style & CS_FRAME);
}

bool StillFocus(HWND expected) { return FindLocked(expected) && State().focus == expected; }

enum class Request : bool {
  kActivation,  // the window system or the user chose the window: always moves
  kFocus,       // the program's WinSetFocus: waits while the focus is elsewhere
};

BOOL ChangeFocus(HWND hwndNew, ULONG fl, Request request) {
  ProcessState& s = State();
  HWND old, oldTop, newTop;
  {
    Lock lock(s.lock);
    if (hwndNew == HWND_DESKTOP) hwndNew = 0;
    if (hwndNew) {
      Window* w = Find(hwndNew);
      if (!w || hwndNew == HWND_OBJECT) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      newTop = TopLevelOf(hwndNew);
      if (!newTop) {
        SetError(PMERR_INVALID_HWND);  // under the object window: cannot take the focus
        return FALSE;
      }
    } else {
      newTop = 0;
    }
    if (newTop && s.focusElsewhere) {
      if (request == Request::kFocus) {
        SetFocusSave(Find(newTop), hwndNew);
        return TRUE;
      }
      s.focusElsewhere = false;
    }
    old = s.focus;
    oldTop = s.active;
    if (old == hwndNew && oldTop == newTop) return TRUE;
    if (oldTop && oldTop != newTop) {
      if (Window* t = Find(oldTop); t && old && IsDescendant(old, oldTop)) SetFocusSave(t, old);
    }
    s.focus = hwndNew;
    s.active = newTop;
    if (oldTop != newTop) {
      Window* t = newTop ? Find(newTop) : nullptr;
      SetActiveSurface(t ? t->surface : 0);
    }
    if (oldTop != newTop && newTop && !(fl & FC_NOBRINGTOTOP)) {
      Window* t = Find(newTop);
      if (t->prev) {
        UnlinkChild(t);
        LinkChild(&s.desktop, t, HWND_TOP);
        if (t->surface) RaiseSurface(t->surface);
      }
    }
  }
  // The old focus window's cursor goes out of sight at once, whatever its
  // window does with WM_SETFOCUS.
  UpdateCanvasCursor();
  bool topChanges = oldTop != newTop;
  if (old && old != hwndNew && !(fl & FC_NOLOSEFOCUS) && FindLocked(old)) {
    WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(hwndNew), MPFROMLONG(FALSE));
    if (s.focus != hwndNew) return TRUE;  // the loser moved the focus on
  }
  if (topChanges && oldTop && FindLocked(oldTop)) {
    if (!(fl & FC_NOLOSESELECTION)) {
      WinSendMsg(oldTop, WM_SETSELECTION, MPFROMLONG(FALSE), nullptr);
    }
    if (!(fl & FC_NOLOSEACTIVE)) {
      WinSendMsg(oldTop, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(oldTop));
    }
    if (s.focus != hwndNew) return TRUE;
  }
  if (topChanges && newTop && FindLocked(newTop)) {
    if (!(fl & FC_NOSETACTIVE)) {
      WinSendMsg(newTop, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(newTop));
    }
    if (!(fl & FC_NOSETSELECTION)) {
      WinSendMsg(newTop, WM_SETSELECTION, MPFROMLONG(TRUE), nullptr);
    }
    if (s.focus != hwndNew) return TRUE;
  }
  if (hwndNew && old != hwndNew && !(fl & FC_NOSETFOCUS) && StillFocus(hwndNew)) {
    WinSendMsg(hwndNew, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
  }
  return TRUE;
}

// The window to activate when top goes away: its owner's top-level window,
// else the highest other top-level window that can be active.
HWND Successor(HWND top) {
  Lock lock(State().lock);
  Window* t = Find(top);
  if (t && t->owner) {
    HWND ownerTop = TopLevelOf(t->owner);
    Window* o = ownerTop ? Find(ownerTop) : nullptr;
    if (o && ownerTop != top && Activatable(o)) return ownerTop;
  }
  for (HWND c = State().desktop.firstChild; c; c = Find(c)->next) {
    if (c != top && Activatable(Find(c))) return c;
  }
  return 0;
}

}  // namespace

void FocusLeavingSubtree(HWND hwnd) {
  HWND parent = 0;
  bool topLevel;
  {
    Lock lock(State().lock);
    ProcessState& s = State();
    Window* w = Find(hwnd);
    if (!w) return;
    topLevel = w->parent == HWND_DESKTOP;
    bool focusInside = s.focus && IsDescendant(s.focus, hwnd);
    bool activeInside = s.active && IsDescendant(s.active, hwnd);
    if (!focusInside && !activeInside) return;
    if (!topLevel) {
      if (!focusInside) return;
      parent = w->parent;
    }
  }
  if (topLevel) {
    HWND next = Successor(hwnd);
    if (next) {
      WinSetActiveWindow(HWND_DESKTOP, next);
    } else {
      ChangeFocus(0, 0, Request::kActivation);
    }
    return;
  }
  ChangeFocus(parent, 0, Request::kActivation);
}

void ActivateAfterHide(HWND top) {
  {
    Lock lock(State().lock);
    if (State().active != top) return;
  }
  FocusLeavingSubtree(top);
}

}  // namespace pmcore

using namespace pmcore;

HWND WinQueryFocus(HWND /*hwndDesktop*/) {
  Lock lock(State().lock);
  return State().focus;
}

BOOL WinSetFocus(HWND /*hwndDesktop*/, HWND hwndFocus) {
  return ChangeFocus(hwndFocus, 0, Request::kFocus);
}

BOOL WinFocusChange(HWND /*hwndDesktop*/, HWND hwndFocus, ULONG flFocusChange) {
  return ChangeFocus(hwndFocus, flFocusChange, Request::kFocus);
}

HWND WinQueryActiveWindow(HWND hwndParent) {
  Lock lock(State().lock);
  const HWND active = State().active;
  if (!hwndParent || hwndParent == HWND_DESKTOP) return active;
  // Below another window: the active window among its children, if any.
  Window* w = Find(active);
  return w && w->parent == hwndParent ? active : 0;
}

BOOL WinSetActiveWindow(HWND /*hwndDesktop*/, HWND hwnd) {
  HWND target;
  {
    Lock lock(State().lock);
    if (!hwnd || hwnd == HWND_DESKTOP) {
      target = 0;
    } else {
      Window* w = Find(hwnd);
      HWND top = w ? (w->parent == HWND_DESKTOP ? hwnd : TopLevelOf(hwnd)) : 0;
      if (!top) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      if (State().active == top && State().focus) return TRUE;
      HWND saved = FocusSaveOf(Find(top));
      Window* sw = saved ? Find(saved) : nullptr;
      target = sw && saved != top && IsDescendant(saved, top) && !sw->destroying ? saved : top;
    }
  }
  return ChangeFocus(target, 0, Request::kActivation);
}

BOOL WinSetCapture(HWND /*hwndDesktop*/, HWND hwnd) {
  Lock lock(State().lock);
  if (hwnd == HWND_DESKTOP) hwnd = 0;
  if (hwnd && !Find(hwnd)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  State().capture = hwnd;
  return TRUE;
}

HWND WinQueryCapture(HWND /*hwndDesktop*/) {
  Lock lock(State().lock);
  return State().capture;
}

BOOL WinQueryPointerPos(HWND /*hwndDesktop*/, PPOINTL pptl) {
  if (!pptl) return FALSE;
  Lock lock(State().lock);
  *pptl = State().pointer;
  return TRUE;
}
