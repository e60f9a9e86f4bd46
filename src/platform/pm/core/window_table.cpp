// The window table: handles to records, the tree links and the per-thread
// context. Handles are slot | generation << 20, so a handle of a dead window
// does not come back until its slot has gone round 255 generations, and
// free slots are reused oldest first. The generation stays below 256 so the
// top four bits, the kind of the other handles (platform/base/handle_table.h),
// are 0 for a window: no window handle is another kind's, and back.
#include <algorithm>

#include "platform/base/info_blocks.h"
#include "internal/window_manager.h"

namespace pmcore {

namespace {
constexpr uint32_t kSlotBits = kHandleSlotBits;
constexpr uint32_t kSlotMask = kHandleSlotMask;
constexpr uint32_t kMaxGeneration = 0xFF;
}  // namespace

constinit std::atomic<ProcessState*> processState{nullptr};

// Never destroyed: windows may be touched from static destructors.
ProcessState& NewProcessState() {
  static ProcessState* const state = [] {
    auto* s = new ProcessState;
    s->desktop.hwnd = HWND_DESKTOP;
    s->desktop.style = WS_VISIBLE;
    s->desktop.proc = WinDefWindowProc;
    s->desktop.cx = 640;
    s->desktop.cy = 480;
    s->object.hwnd = HWND_OBJECT;
    s->object.proc = WinDefWindowProc;
    return s;
  }();
  processState.store(state, std::memory_order_release);
  return *state;
}

// The base services' thread ordinal, so that both layers name a thread alike.
ULONG CurrentThreadId() {
  PTIB tib = nullptr;
  DosGetInfoBlocks(&tib, nullptr);
  return tib ? tib->tib_ordinal : 0;
}

void SetError(USHORT code) { Thread().lastError = MAKEERRORID(SEVERITY_ERROR, code); }

Window* FindLocked(HWND hwnd) {
  Lock lock(State().lock);
  return Find(hwnd);
}

HWND AllocateHandle(std::unique_ptr<Window> window) {
  ProcessState& s = State();
  uint32_t slot;
  // Keep a reserve of free slots so that a freed handle is not handed out
  // again by the next few creations.
  if (s.freeSlots.size() > 64) {
    slot = s.freeSlots.front();
    s.freeSlots.pop_front();
  } else {
    if (s.slots.size() > kSlotMask) {
      if (s.freeSlots.empty()) return 0;
      slot = s.freeSlots.front();
      s.freeSlots.pop_front();
    } else {
      slot = static_cast<uint32_t>(s.slots.size());
      // Slot 0 would make the first handles look like the special ones.
      if (slot == 0) {
        // Room for a program's first windows at once, rather than growing
        // through every power of two.
        s.slots.reserve(64);
        s.slots.emplace_back();
        slot = 1;
      }
      s.slots.emplace_back();
    }
  }
  ProcessState::Slot& entry = s.slots[slot];
  entry.generation = entry.generation >= kMaxGeneration ? 1 : entry.generation + 1;
  HWND hwnd = slot | (entry.generation << kSlotBits);
  window->hwnd = hwnd;
  entry.window = std::move(window);
  ++s.liveWindows;
  return hwnd;
}

void FreeHandle(HWND hwnd) {
  ProcessState& s = State();
  uint32_t slot = hwnd & kSlotMask;
  if (slot >= s.slots.size() || !s.slots[slot].window) return;
  s.slots[slot].window.reset();
  RecordChanged();
  s.freeSlots.push_back(slot);
  --s.liveWindows;
}

bool IsDescendant(HWND hwnd, HWND ancestor) {
  for (Window* w = Find(hwnd); w; w = w->parent ? Find(w->parent) : nullptr) {
    if (w->hwnd == ancestor) return true;
    if (w->hwnd == HWND_DESKTOP || w->hwnd == HWND_OBJECT) break;
  }
  return false;
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) {
    w = Find(w->parent);
  }
  if (!w || w->hwnd == HWND_DESKTOP || w->hwnd == HWND_OBJECT) return 0;
  return w->parent == HWND_DESKTOP ? w->hwnd : 0;
}

void LinkChild(Window* parent, Window* w, HWND insertBehind) {
  ++State().treeGeneration;
  w->parent = parent->hwnd;
  Window* after = nullptr;  // w goes directly below this sibling
  if (insertBehind == HWND_BOTTOM) {
    after = parent->lastChild ? Find(parent->lastChild) : nullptr;
  } else if (insertBehind != HWND_TOP) {
    Window* sibling = Find(insertBehind);
    if (sibling && sibling->parent == parent->hwnd && sibling != w) after = sibling;
  }
  if (!after) {
    w->prev = 0;
    w->next = parent->firstChild;
    if (parent->firstChild) Find(parent->firstChild)->prev = w->hwnd;
    parent->firstChild = w->hwnd;
    if (!parent->lastChild) parent->lastChild = w->hwnd;
    return;
  }
  w->prev = after->hwnd;
  w->next = after->next;
  if (after->next) {
    Find(after->next)->prev = w->hwnd;
  } else {
    parent->lastChild = w->hwnd;
  }
  after->next = w->hwnd;
}

void UnlinkChild(Window* w) {
  Window* parent = w->parent ? Find(w->parent) : nullptr;
  if (!parent) return;
  ++State().treeGeneration;
  if (w->prev) {
    Find(w->prev)->next = w->next;
  } else {
    parent->firstChild = w->next;
  }
  if (w->next) {
    Find(w->next)->prev = w->prev;
  } else {
    parent->lastChild = w->prev;
  }
  w->next = w->prev = 0;
}

void SetOwnerLink(Window* w, HWND owner) {
  if (w->owner) {
    if (Window* old = Find(w->owner)) --old->ownedCount;
  }
  w->owner = owner;
  if (owner) {
    if (Window* o = Find(owner)) ++o->ownedCount;
  }
}

POINTL OriginInTopLevel(const Window* w, HWND* top) {
  POINTL p{0, 0};
  const Window* cur = w;
  while (cur && cur->parent && cur->parent != HWND_DESKTOP && cur->parent != HWND_OBJECT) {
    p.x += cur->x;
    p.y += cur->y;
    cur = Find(cur->parent);
  }
  if (top) *top = (cur && cur->parent == HWND_DESKTOP) ? cur->hwnd : 0;
  return p;
}

bool IsVisibleChain(const Window* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (w->hwnd == HWND_DESKTOP) return true;
    if (w->hwnd == HWND_OBJECT || !w->parent) return false;
    w = Find(w->parent);
  }
  return false;
}

bool Intersect(RECTL& out, const RECTL& a, const RECTL& b) {
  out.xLeft = std::max(a.xLeft, b.xLeft);
  out.yBottom = std::max(a.yBottom, b.yBottom);
  out.xRight = std::min(a.xRight, b.xRight);
  out.yTop = std::min(a.yTop, b.yTop);
  if (IsEmpty(out)) {
    out = RECTL{0, 0, 0, 0};
    return false;
  }
  return true;
}

bool IsEmpty(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }

RECTL Union(const RECTL& a, const RECTL& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom),
               std::max(a.xRight, b.xRight), std::max(a.yTop, b.yTop)};
}

}  // namespace pmcore
