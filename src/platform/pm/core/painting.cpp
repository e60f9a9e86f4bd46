// Invalidation and the choice of the next window to paint. Child windows
// draw into their top-level window's surface without clipping each other
// out, so damage to an area is damage to every window over it: invalidating
// a window also invalidates its children there and the siblings above it
// that overlap. Windows are painted parents first, lower siblings first, so
// what is on top is drawn last.
#include <algorithm>
#include <map>

#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

std::map<ULONG, RECTL>& Damage() {
  static std::map<ULONG, RECTL> damage;
  return damage;
}

void InvalidateDown(Window* w, const RECTL& r) {
  RECTL clipped;
  if (!Intersect(clipped, r, RECTL{0, 0, w->cx, w->cy})) return;
  SetUpdate(w, clipped);
  for (HWND c = w->firstChild; c; c = Find(c)->next) {
    Window* child = Find(c);
    if (!(child->style & WS_VISIBLE)) continue;
    InvalidateDown(child, RECTL{clipped.xLeft - child->x, clipped.yBottom - child->y,
                                clipped.xRight - child->x, clipped.yTop - child->y});
  }
}

HWND PaintCandidate(Window* w, MessageQueue* q) {
  if (!(w->style & WS_VISIBLE)) return 0;
  if (w->invalid && w->queue == q) return w->hwnd;
  for (HWND c = w->lastChild; c; c = Find(c)->prev) {
    if (HWND h = PaintCandidate(Find(c), q)) return h;
  }
  return 0;
}

}  // namespace

void SetUpdate(Window* w, const RECTL& r) {
  if (IsEmpty(r)) return;
  w->update = Union(w->update, r);
  if (!w->invalid) {
    w->invalid = true;
    if (w->queue) ++w->queue->invalidCount;
  }
}

void ClearUpdate(Window* w) {
  if (w->invalid) {
    w->invalid = false;
    if (w->queue) --w->queue->invalidCount;
  }
  w->update = RECTL{0, 0, 0, 0};
}

void InvalidateWindowRect(Window* w, const RECTL& r, bool /*includeChildren*/) {
  if (!IsVisibleChain(w) || w->hwnd == HWND_DESKTOP) return;
  InvalidateDown(w, r);
  // Siblings above that overlap are drawn over the repainted area again.
  Window* parent = w->parent ? Find(w->parent) : nullptr;
  if (!parent || parent->hwnd == HWND_DESKTOP || parent->hwnd == HWND_OBJECT) return;
  RECTL inParent{r.xLeft + w->x, r.yBottom + w->y, r.xRight + w->x, r.yTop + w->y};
  for (HWND s = w->prev; s; s = Find(s)->prev) {
    Window* sibling = Find(s);
    if (!(sibling->style & WS_VISIBLE)) continue;
    InvalidateDown(sibling, RECTL{inParent.xLeft - sibling->x, inParent.yBottom - sibling->y,
                                  inParent.xRight - sibling->x, inParent.yTop - sibling->y});
  }
}

void InvalidateParentArea(Window* parent, const RECTL& inParent) {
  if (!parent || parent->hwnd == HWND_DESKTOP || parent->hwnd == HWND_OBJECT) return;
  InvalidateWindowRect(parent, inParent, true);
}

void InvalidateInParent(Window* w) {
  InvalidateParentArea(w->parent ? Find(w->parent) : nullptr,
                       RECTL{w->x, w->y, w->x + w->cx, w->y + w->cy});
}

HWND FindPaintWindow(MessageQueue* q) {
  for (HWND t = State().desktop.lastChild; t; t = Find(t)->prev) {
    if (HWND h = PaintCandidate(Find(t), q)) return h;
  }
  return 0;
}

void AddDamage(ULONG surface, const RECTL& r) {
  if (!surface || IsEmpty(r)) return;
  RECTL& d = Damage()[surface];
  d = Union(d, r);
}

void PresentDamage() {
  std::map<ULONG, RECTL> damage;
  {
    Lock lock(State().lock);
    damage.swap(Damage());
  }
  for (auto& [surface, r] : damage) SurfacePresent(surface, r);
}

}  // namespace pmcore

using namespace pmcore;

namespace {

// Lists invalidate themselves for every item added, mostly while hidden, so
// each thread remembers the last hidden windows it saw until any window's
// style changes (the record generation).
struct RememberedHidden {
  HWND hwnd = 0;
  uint64_t generation = 0;
};
constexpr HWND kRememberedHidden = 4;
thread_local RememberedHidden rememberedHidden[kRememberedHidden];

[[gnu::noinline]] BOOL InvalidateLocked(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  const uint64_t generation = RecordGeneration();
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  // A hidden window has nothing to repaint; showing it repaints it whole.
  if (!(w->style & WS_VISIBLE)) {
    rememberedHidden[hwnd % kRememberedHidden] = RememberedHidden{hwnd, generation};
    return TRUE;
  }
  if (hwnd == HWND_DESKTOP) {
    // The whole screen: every top-level window.
    for (HWND t = w->firstChild; t; t = Find(t)->next) {
      Window* top = Find(t);
      InvalidateWindowRect(top, RECTL{0, 0, top->cx, top->cy}, true);
    }
    return TRUE;
  }
  InvalidateWindowRect(w, prcl ? *prcl : RECTL{0, 0, w->cx, w->cy}, fIncludeChildren != FALSE);
  return TRUE;
}

}  // namespace

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  const RememberedHidden& hidden = rememberedHidden[hwnd % kRememberedHidden];
  if (hidden.hwnd == hwnd && StillHolds(hidden.generation)) return TRUE;
  return InvalidateLocked(hwnd, prcl, fIncludeChildren);
}

BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  auto validate = [](Window* v, const RECTL* r) {
    // The update area is one rectangle; it goes when r covers it.
    if (!r) {
      ClearUpdate(v);
      return;
    }
    const RECTL& u = v->update;
    if (r->xLeft <= u.xLeft && r->yBottom <= u.yBottom && r->xRight >= u.xRight &&
        r->yTop >= u.yTop) {
      ClearUpdate(v);
    }
  };
  validate(w, prcl);
  if (fIncludeChildren) {
    std::vector<Window*> stack;
    for (HWND c = w->firstChild; c; c = Find(c)->next) stack.push_back(Find(c));
    while (!stack.empty()) {
      Window* v = stack.back();
      stack.pop_back();
      ClearUpdate(v);
      for (HWND c = v->firstChild; c; c = Find(c)->next) stack.push_back(Find(c));
    }
  }
  return TRUE;
}

BOOL WinQueryUpdateRect(HWND hwnd, PRECTL prcl) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (prcl) *prcl = w->update;
  return w->invalid ? TRUE : FALSE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  // Paint what is invalid in the window and its descendants now, in paint order.
  for (;;) {
    HWND next = 0;
    {
      Lock lock(State().lock);
      Window* w = Find(hwnd);
      if (!w) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      if (!IsVisibleChain(w)) return TRUE;
      next = PaintCandidate(w, w->queue);
    }
    if (!next) return TRUE;
    QMSG m{next, WM_PAINT, nullptr, nullptr, MessageTime(), State().pointer, 0};
    WinDispatchMsg(0, &m);
  }
}
