// The window tree: relations, re-parenting, ownership, lookup by identifier
// and point, enumeration of children (top of the z-order first) and the
// mapping of points between windows.
#include <algorithm>

#include "internal/display_link.h"
#include "platform/pm/core/process_handles.h"
#include "internal/window_manager.h"

namespace pmcore {

// A snapshot of a window's children, so windows created, destroyed or re-ordered during an
// enumeration cannot upset the walk; next indexes the first handle not yet handed out.
struct Enumeration {
  std::vector<HWND> windows;
  size_t next = 0;
};

namespace {

// Position of w's origin in desktop coordinates.
POINTL DesktopOrigin(const Window* w) {
  POINTL p{0, 0};
  // Each x and y is relative to the parent, so the positions add up along the chain: a child at
  // (5,3) in a top-level window at (100,50) gives (105,53). The roots end the walk and add
  // nothing.
  while (w && w->hwnd != HWND_DESKTOP && w->hwnd != HWND_OBJECT) {
    p.x += w->x;
    p.y += w->y;
    w = w->parent ? Find(w->parent) : nullptr;
  }
  return p;
}

// p is relative to parent's origin. Children are tried from the top of the z-order and the first
// hit decides; a lower sibling is not tried when the search inside that hit finds nothing deeper.
HWND ChildAt(const Window* parent, POINTL p, bool recurse) {
  for (HWND c = parent->firstChild; c; c = Find(c)->next) {
    const Window* w = Find(c);
    if (!(w->style & WS_VISIBLE)) continue;
    // The far edges are outside: x = 10 with cx = 5 covers 10 to 14, and a window without size is
    // never hit.
    if (p.x >= w->x && p.x < w->x + w->cx && p.y >= w->y && p.y < w->y + w->cy) {
      if (!recurse) return c;
      HWND deeper = ChildAt(w, POINTL{p.x - w->x, p.y - w->y}, true);
      return deeper ? deeper : c;
    }
  }
  return 0;
}

}  // namespace
}  // namespace pmcore

using namespace pmcore;

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  switch (cmd) {
    case QW_NEXT:
    case QW_NEXTTOP:
      return w->next;
    case QW_PREV:
    case QW_PREVTOP:
      return w->prev;
    case QW_TOP:
      return w->firstChild;
    case QW_BOTTOM:
      return w->lastChild;
    case QW_OWNER:
      return w->owner;
    case QW_PARENT:
      return w->parent;
    case QW_FRAMEOWNER: {
      Window* o = w->owner ? Find(w->owner) : nullptr;
      // An owner that is not a sibling gives 0, without setting an error.
      return o && o->parent == w->parent ? w->owner : 0;
    }
    default:
      SetError(PMERR_PARAMETER_OUT_OF_RANGE);
      return 0;
  }
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL /*fRedraw*/) {
  // Carried out of the locked block, so that DestroySurface runs after this function has released
  // its lock.
  ULONG oldSurface = 0;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    Window* np = Find(hwndNewParent);
    // Putting a window below its own descendant would close the parent chain into a ring, and
    // upward walks such as DesktopOrigin would not end.
    if (!w || !np || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT ||
        IsDescendant(hwndNewParent, hwnd)) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    if (w->parent == hwndNewParent) return TRUE;
    // This must precede UnlinkChild: the area being uncovered belongs to the old parent.
    if (IsVisibleChain(w)) InvalidateInParent(w);
    bool wasTop = w->parent == HWND_DESKTOP;
    UnlinkChild(w);
    LinkChild(np, w, HWND_TOP);
    if (wasTop && hwndNewParent != HWND_DESKTOP) {
      oldSurface = w->surface;
      w->surface = 0;
    }
    // The new surface takes x and y as they stand; they are not converted from the old parent's
    // coordinates.
    if (!wasTop && hwndNewParent == HWND_DESKTOP) {
      RECTL r{w->x, w->y, w->x + w->cx, w->y + w->cy};
      w->surface = CreateSurface(w->hwnd, (w->cls && (w->cls->style & CS_FRAME))
                                              ? SurfaceKind::kFrame
                                              : SurfaceKind::kPopup,
                                 0, r, w->text);
      if (w->style & WS_VISIBLE) ShowSurface(w->surface, true);
    }
    if (IsVisibleChain(w)) InvalidateWindowRect(w, RECTL{0, 0, w->cx, w->cy}, true);
  }
  if (oldSurface) DestroySurface(oldSurface);
  return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  // Either root as owner means no owner, stored as 0.
  if (hwndNewOwner == HWND_DESKTOP || hwndNewOwner == HWND_OBJECT) hwndNewOwner = 0;
  if (hwndNewOwner && !Find(hwndNewOwner)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  SetOwnerLink(w, hwndNewOwner);
  // A top-level window stays above the window that now owns it.
  if (w->surface && w->parent == HWND_DESKTOP) {
    ULONG ownerSurface = 0;
    if (hwndNewOwner) {
      // The owner may lie deep inside a frame, so the surface of its top-level window is used.
      HWND top = TopLevelOf(hwndNewOwner);
      if (Window* o = top ? Find(top) : nullptr) ownerSurface = o->surface;
    }
    SetSurfaceOwner(w->surface, ownerSurface);
  }
  return TRUE;
}

BOOL WinIsChild(HWND hwnd, HWND hwndParent) {
  Lock lock(State().lock);
  return Find(hwnd) && IsDescendant(hwnd, hwndParent) ? TRUE : FALSE;
}

namespace {

// A frame asks for its frame controls by id again and again: each thread
// remembers the last children it found (or did not find) until the tree
// generation moves on.
struct RememberedChild {
  HWND parent = 0;
  USHORT id = 0;
  uint64_t generation = 0;
  HWND child = 0;
};
constexpr HWND kRememberedChildren = 8;
thread_local RememberedChild rememberedChildren[kRememberedChildren];

}  // namespace

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  Lock lock(State().lock);
  const ProcessState& s = State();
  RememberedChild& last = rememberedChildren[(hwndParent ^ id) % kRememberedChildren];
  // A hit does not look the parent up again, so changes to relations or identifiers must move
  // treeGeneration on, as WinSetWindowUShort does for QWS_ID. Identifiers compare by their low 16
  // bits.
  if (last.parent == hwndParent && last.id == static_cast<USHORT>(id) &&
      last.generation == s.treeGeneration) {
    return last.child;
  }
  Window* parent = Find(hwndParent);
  if (!parent) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  HWND found = 0;
  for (HWND c = parent->firstChild; c;) {
    const Window* child = Find(c);
    // Among siblings with the same identifier, the topmost wins.
    if (child->id == static_cast<USHORT>(id)) {
      found = c;
      break;
    }
    c = child->next;
  }
  last = RememberedChild{hwndParent, static_cast<USHORT>(id), s.treeGeneration, found};
  return found;
}

HWND WinQueryDesktopWindow(HAB /*hab*/, ULONG /*hdc*/) { return HWND_DESKTOP; }
HWND WinQueryObjectWindow(HWND /*hwndDesktop*/) { return HWND_OBJECT; }

HENUM WinBeginEnumWindows(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  Enumeration e;
  for (HWND c = w->firstChild; c; c = Find(c)->next) e.windows.push_back(c);
  const HENUM h = Handles().enumerations.Make(std::move(e));
  if (!h) SetError(PMERR_HEAP_OUT_OF_MEMORY);
  return h;
}

HWND WinGetNextWindow(HENUM henum) {
  Lock lock(State().lock);
  Enumeration* found = Handles().enumerations.Find(henum);
  if (!found) {
    SetError(PMERR_INVALID_HENUM);
    return 0;
  }
  Enumeration& e = *found;
  // Windows destroyed since the snapshot are passed over.
  while (e.next < e.windows.size()) {
    // next moves on before the test, so a destroyed window is examined just once. A window given
    // another parent since the snapshot is still returned.
    HWND h = e.windows[e.next++];
    if (Find(h)) return h;
  }
  return 0;
}

BOOL WinEndEnumWindows(HENUM henum) {
  Lock lock(State().lock);
  if (!Handles().enumerations.Remove(henum)) {
    SetError(PMERR_INVALID_HENUM);
    return FALSE;
  }
  return TRUE;
}

HWND WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || !pptl) return 0;
  // The point is relative to hwnd. The desktop skips this test, so it answers with itself for a
  // point that hits no child.
  if (hwnd != HWND_DESKTOP &&
      (pptl->x < 0 || pptl->y < 0 || pptl->x >= w->cx || pptl->y >= w->cy)) {
    return 0;
  }
  HWND child = ChildAt(w, *pptl, fChildren != FALSE);
  return child ? child : hwnd;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
  Lock lock(State().lock);
  Window* from = Find(hwndFrom ? hwndFrom : HWND_DESKTOP);
  Window* to = Find(hwndTo ? hwndTo : HWND_DESKTOP);
  if (!from || !to || (!prgptl && cwpt > 0)) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  // Both origins are taken once for all points. With origins (100,50) and (30,20), the point (5,5)
  // becomes (75,35).
  POINTL a = DesktopOrigin(from);
  POINTL b = DesktopOrigin(to);
  for (LONG i = 0; i < cwpt; ++i) {
    prgptl[i].x += a.x - b.x;
    prgptl[i].y += a.y - b.y;
  }
  return TRUE;
}
