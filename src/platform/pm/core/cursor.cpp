// The text cursor. Each queue has at most one; what the driver shows is the
// one of the focus window, mapped to its top-level surface as a cell. Only
// cell displays get the canvas cursor: pixel looks draw their own caret.
#include "internal/cursor.h"

#include <map>
#include <mutex>

#include "platform/display/driver.h"
#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

struct Cursor {
  HWND hwnd = 0;
  LONG x = 0, y = 0, cx = 1, cy = 1;
  ULONG fs = 0;
  bool clipped = false;  // rclClip given; else the window is the clip
  RECTL clip{0, 0, 0, 0};
  bool shown = false;
};

// What the canvas was last told.
struct Shown {
  ULONG surface = 0;
  POINTL cell{0, 0};
  bool visible = false;
  bool operator==(const Shown& o) const {
    return visible == o.visible && (!visible || (surface == o.surface && cell.x == o.cell.x &&
                                                 cell.y == o.cell.y));
  }
};

struct Cursors {
  std::map<HMQ, Cursor> byQueue;  // guarded by the table lock
  std::mutex applying;            // guards shown and the canvas calls
  Shown shown;
};

Cursors& C() {
  static Cursors* cursors = new Cursors;
  return *cursors;
}

bool Inside(LONG x, LONG y, const RECTL& r) {
  return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

// Where the canvas cursor should be (caller holds the table lock).
Shown Wanted() {
  ProcessState& s = State();
  Shown want;
  // Cursors of windows that died go with them.
  for (auto it = C().byQueue.begin(); it != C().byQueue.end();) {
    it = Find(it->second.hwnd) ? std::next(it) : C().byQueue.erase(it);
  }
  if (!s.focus || !CellUnits()) return want;
  for (const auto& [hmq, c] : C().byQueue) {
    if (c.hwnd != s.focus || !c.shown) continue;
    Window* w = Find(c.hwnd);
    if (!w || w->destroying || !IsVisibleChain(w)) return want;
    if (!Inside(c.x, c.y, RECTL{0, 0, w->cx, w->cy})) return want;
    if (c.clipped && !Inside(c.x, c.y, c.clip)) return want;
    HWND top = 0;
    POINTL origin = OriginInTopLevel(w, &top);
    Window* t = top ? Find(top) : nullptr;
    if (!t || !t->surface) return want;
    POINTL cell{origin.x + c.x, origin.y + c.y};
    // Each ancestor clips its children.
    for (Window* a = w->parent != HWND_DESKTOP ? Find(w->parent) : nullptr; a && a != t;
         a = a->parent != HWND_DESKTOP ? Find(a->parent) : nullptr) {
      POINTL o = OriginInTopLevel(a, nullptr);
      if (!Inside(cell.x, cell.y, RECTL{o.x, o.y, o.x + a->cx, o.y + a->cy})) return want;
    }
    if (!Inside(cell.x, cell.y, RECTL{0, 0, t->cx, t->cy})) return want;
    want.surface = t->surface;
    want.cell = cell;
    want.visible = true;
    return want;
  }
  return want;
}

// The queue's cursor if it belongs to hwnd (caller holds the table lock).
Cursor* CursorOf(HWND hwnd) {
  MessageQueue* q = Thread().queue;
  if (!q) return nullptr;
  auto it = C().byQueue.find(q->hmq);
  if (it == C().byQueue.end() || it->second.hwnd != hwnd) return nullptr;
  return &it->second;
}

}  // namespace

void UpdateCanvasCursor() {
  Shown want;
  {
    Lock lock(State().lock);
    want = Wanted();
  }
  Cursors& c = C();
  std::lock_guard<std::mutex> guard(c.applying);
  if (want == c.shown) return;
  // The canvas shows only what is presented; an empty rectangle presents
  // the cursor alone.
  const RECTL none{0, 0, 0, 0};
  if (c.shown.visible && (!want.visible || want.surface != c.shown.surface)) {
    if (display::Canvas* canvas = CanvasOf(c.shown.surface)) canvas->HideCursor();
    SurfacePresent(c.shown.surface, none);
  }
  if (want.visible) {
    if (display::Canvas* canvas = CanvasOf(want.surface)) canvas->SetCursor({want.cell.x, want.cell.y});
    SurfacePresent(want.surface, none);
  }
  c.shown = want;
}

}  // namespace pmcore

using namespace pmcore;

BOOL WinCreateCursor(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy, ULONG fs, PRECTL prclClip) {
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    MessageQueue* q = Thread().queue;
    if (!q) {
      SetError(PMERR_NO_MSG_QUEUE);
      return FALSE;
    }
    if (w->queue != q) {
      SetError(PMERR_CALL_FROM_WRONG_THREAD);
      return FALSE;
    }
    auto it = C().byQueue.find(q->hmq);
    if (fs & CURSOR_SETPOS) {
      if (it == C().byQueue.end() || !Find(it->second.hwnd)) {
        SetError(PMERR_INVALID_PARAMETERS);
        return FALSE;
      }
      Cursor& c = it->second;
      // A position given in another window's coordinates is taken into the
      // cursor window's (both on the desktop plane).
      if (c.hwnd != hwnd) {
        HWND topA = 0, topB = 0;
        POINTL from = OriginInTopLevel(w, &topA);
        POINTL to = OriginInTopLevel(Find(c.hwnd), &topB);
        Window* a = topA ? Find(topA) : nullptr;
        Window* b = topB ? Find(topB) : nullptr;
        if (a && b) {
          x += from.x + a->x - to.x - b->x;
          y += from.y + a->y - to.y - b->y;
        }
      }
      c.x = x;
      c.y = y;
    } else {
      Cursor c;
      c.hwnd = hwnd;
      c.x = x;
      c.y = y;
      c.cx = cx ? cx : 1;
      c.cy = cy ? cy : 1;
      c.fs = fs;
      c.clipped = prclClip != nullptr;
      if (prclClip) c.clip = *prclClip;
      C().byQueue[q->hmq] = c;
    }
  }
  UpdateCanvasCursor();
  return TRUE;
}

BOOL WinShowCursor(HWND hwnd, BOOL fShow) {
  {
    Lock lock(State().lock);
    Cursor* c = CursorOf(hwnd);
    if (!c) {
      SetError(Find(hwnd) ? PMERR_INVALID_PARAMETERS : PMERR_INVALID_HWND);
      return FALSE;
    }
    c->shown = fShow != FALSE;
  }
  UpdateCanvasCursor();
  return TRUE;
}

BOOL WinDestroyCursor(HWND hwnd) {
  {
    Lock lock(State().lock);
    if (!CursorOf(hwnd)) {
      SetError(Find(hwnd) ? PMERR_INVALID_PARAMETERS : PMERR_INVALID_HWND);
      return FALSE;
    }
    C().byQueue.erase(Thread().queue->hmq);
  }
  UpdateCanvasCursor();
  return TRUE;
}

BOOL WinQueryCursorInfo(HWND /*hwndDesktop*/, PCURSORINFO pcsri) {
  if (!pcsri) {
    SetError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  Lock lock(State().lock);
  MessageQueue* q = Thread().queue;
  auto it = q ? C().byQueue.find(q->hmq) : C().byQueue.end();
  Window* w = it != C().byQueue.end() ? Find(it->second.hwnd) : nullptr;
  if (!w) return FALSE;
  const Cursor& c = it->second;
  *pcsri = CURSORINFO{c.hwnd, c.x, c.y, c.cx, c.cy, c.fs,
                      c.clipped ? c.clip : RECTL{0, 0, w->cx, w->cy}};
  return TRUE;
}
