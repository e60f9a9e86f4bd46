// Creating and destroying windows. WM_CREATE reaches the window before
// WinCreateWindow returns; a nonzero reply makes the creation fail. A window
// being destroyed gets WM_DESTROY first, then its children (each before its
// own children), then the windows it owns; then the records go.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/pm/core/display_control.h"
#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

SurfaceKind KindOf(const Window* w) {
  switch (CurrentSurfaceHint()) {
    case SurfaceHint::kFrame:
      return SurfaceKind::kFrame;
    case SurfaceHint::kDialog:
      return SurfaceKind::kDialog;
    case SurfaceHint::kMessageBox:
      return SurfaceKind::kMessageBox;
    case SurfaceHint::kPopup:
      return SurfaceKind::kPopup;
    case SurfaceHint::kNone:
      break;
  }
  if (w->cls && (w->cls->style & CS_FRAME)) {
    return (w->style & FS_DLGBORDER) ? SurfaceKind::kDialog : SurfaceKind::kFrame;
  }
  return SurfaceKind::kPopup;
}

// Creates the driver surface of a top-level window (caller holds the lock).
void AttachSurface(Window* w) {
  ULONG ownerSurface = 0;
  if (w->owner) {
    HWND top = TopLevelOf(w->owner);
    if (Window* o = top ? Find(top) : nullptr) ownerSurface = o->surface;
  }
  RECTL r{w->x, w->y, w->x + w->cx, w->y + w->cy};
  w->surface = CreateSurface(w->hwnd, KindOf(w), ownerSurface, r, w->text);
}

// Windows owned by the tree of root that are not themselves in it.
bool OwnsAnythingInTree(const Window* w) {
  if (w->ownedCount > 0) return true;
  for (HWND c = w->firstChild; c; c = Find(c)->next) {
    if (OwnsAnythingInTree(Find(c))) return true;
  }
  return false;
}

void CollectOwned(HWND root, std::vector<HWND>& out) {
  Window* r = Find(root);
  if (!r || !OwnsAnythingInTree(r)) return;
  for (auto& slot : State().slots) {
    Window* w = slot.window.get();
    if (w && w->owner && !w->destroying && IsDescendant(w->owner, root) &&
        !IsDescendant(w->hwnd, root)) {
      out.push_back(w->hwnd);
    }
  }
}

// A short list kept on the stack, spilling to the heap past kInline: the
// few children of a window, the one or two surfaces of a freed tree.
template <class T, size_t kInline>
class InlineList {
 public:
  void Add(T value) {
    if (count < kInline) {
      inlineItems[count++] = value;
    } else {
      more.push_back(value);
    }
  }
  template <class F>
  void ForEach(F f) const {
    for (size_t i = 0; i < count; ++i) f(inlineItems[i]);
    for (T value : more) f(value);
  }

 private:
  T inlineItems[kInline];
  size_t count = 0;
  std::vector<T> more;
};

// The children of a window as they are now, top first (caller holds the
// lock). Most windows have a handful.
using ChildList = InlineList<HWND, 16>;

void CollectChildren(const Window* w, ChildList& children) {
  for (HWND c = w->firstChild; c; c = Find(c)->next) children.Add(c);
}

// Sends WM_DESTROY down the tree, parents before children.
void SendDestroy(HWND hwnd) {
  WinSendMsg(hwnd, WM_DESTROY, nullptr, nullptr);
  ChildList children;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) return;
    CollectChildren(w, children);
    children.ForEach([](HWND c) { Find(c)->destroying = true; });
  }
  children.ForEach(SendDestroy);
}

// The driver surfaces of a freed tree, destroyed once the lock is let go:
// mostly one, the root's.
using SurfaceList = InlineList<ULONG, 4>;

// Frees the records of a tree, children (top first) before their parent
// (caller holds the lock, all along, so no one sees the tree half gone).
// Only the root leaves a family behind; inside the tree the sibling links go
// with the records.
void FreeRecords(HWND hwnd, bool root, SurfaceList& surfaces) {
  Window* w = Find(hwnd);
  if (!w) return;
  for (HWND c = w->firstChild; c;) {
    const HWND next = Find(c)->next;
    FreeRecords(c, false, surfaces);
    c = next;
  }
  RemoveTimersOf(hwnd);
  ProcessState& s = State();
  if (w->invalid && w->queue) --w->queue->invalidCount;
  if (root) UnlinkChild(w);
  SetOwnerLink(w, 0);
  if (w->surface) surfaces.Add(w->surface);
  if (s.capture == hwnd) s.capture = 0;
  if (s.focus == hwnd) s.focus = 0;
  if (s.active == hwnd) s.active = 0;
  FreeHandle(hwnd);
}

void FreeTree(HWND hwnd) {
  SurfaceList surfaces;
  {
    Lock lock(State().lock);
    FreeRecords(hwnd, true, surfaces);
  }
  surfaces.ForEach(DestroySurface);
}

}  // namespace
}  // namespace pmcore

using namespace pmcore;

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                     LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams) {
  MessageQueue* q = Thread().queue;
  if (!q) {
    SetError(PMERR_NO_MSG_QUEUE);
    return 0;
  }
  HWND hwnd;
  CREATESTRUCT cs{};
  {
    Lock lock(State().lock);
    Window* parent = Find(hwndParent);
    if (!parent) {
      SetError(PMERR_INVALID_HWND);
      return 0;
    }
    WindowClass* cls = FindClass(pszClass);
    if (!cls) {
      SetError(PMERR_INVALID_CLASS);
      return 0;
    }
    auto w = std::unique_ptr<Window>(new (std::nothrow) Window);
    if (!w) {
      SetError(PMERR_HEAP_OUT_OF_MEMORY);
      return 0;
    }
    w->cls = cls;
    w->proc = cls->proc;
    w->style = flStyle | (cls->style & (CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_PARENTCLIP |
                                        CS_SAVEBITS | CS_SYNCPAINT));
    w->id = static_cast<USHORT>(id);
    if (pszName) w->text = pszName;
    // An owner of another thread or the desktop means no owner.
    Window* owner = hwndOwner ? Find(hwndOwner) : nullptr;
    HWND ownerHandle =
        owner && owner->hwnd != HWND_DESKTOP && owner->hwnd != HWND_OBJECT ? hwndOwner : 0;
    w->x = x;
    w->y = y;
    w->cx = std::max<LONG>(cx, 0);
    w->cy = std::max<LONG>(cy, 0);
    w->queue = q;
    if (!w->words.Assign(cls->cbWindowData)) {
      SetError(PMERR_HEAP_OUT_OF_MEMORY);
      return 0;
    }
    ParsePresParams(w.get(), pPresParams);
    Window* raw = w.get();
    hwnd = AllocateHandle(std::move(w));
    if (!hwnd) {
      SetError(PMERR_HEAP_OUT_OF_MEMORY);
      return 0;
    }
    LinkChild(parent, raw, hwndInsertBehind);
    SetOwnerLink(raw, ownerHandle);
    if (hwndParent == HWND_DESKTOP) AttachSurface(raw);
    cs.pPresParams = pPresParams;
    cs.pCtlData = pCtlData;
    cs.id = id;
    cs.hwndInsertBehind = hwndInsertBehind;
    cs.hwndOwner = raw->owner;
    cs.cy = cy;
    cs.cx = cx;
    cs.y = y;
    cs.x = x;
    cs.flStyle = raw->style;
    cs.pszText = pszName;
    cs.pszClass = pszClass;
    cs.hwndParent = hwndParent;
  }
  if (WinSendMsg(hwnd, WM_CREATE, pCtlData, MPFROMP(&cs))) {
    // The window refused; it never existed for anyone else.
    FreeTree(hwnd);
    SetError(PMERR_CREATE_FAILED);
    return 0;
  }
  if (!WinIsWindow(0, hwnd)) return 0;
  if (cx > 0 || cy > 0) {
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(0, 0),
               MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
  }
  ULONG surface = 0;
  bool visible = false;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) return 0;
    visible = (w->style & WS_VISIBLE) != 0;
    surface = w->surface;
    if (visible) InvalidateWindowRect(w, RECTL{0, 0, w->cx, w->cy}, true);
  }
  if (surface && visible) ShowSurface(surface, true);
  return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
  if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  std::vector<HWND> owned;
  bool visible;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    if (w->queue != Thread().queue) {
      SetError(PMERR_CALL_FROM_WRONG_THREAD);
      return FALSE;
    }
    // Destroying a window that is already on its way out does nothing more.
    if (w->destroying) return TRUE;
    w->destroying = true;
    visible = IsVisibleChain(w);
    if (visible) InvalidateInParent(w);
  }
  FocusLeavingSubtree(hwnd);
  {
    Lock lock(State().lock);
    ProcessState& s = State();
    if (s.capture && IsDescendant(s.capture, hwnd)) s.capture = 0;
    if (Window* w = Find(hwnd); w && w->surface) ShowSurface(w->surface, false);
  }
  SendDestroy(hwnd);
  {
    Lock lock(State().lock);
    CollectOwned(hwnd, owned);
  }
  for (HWND o : owned) WinDestroyWindow(o);
  FreeTree(hwnd);
  return TRUE;
}

BOOL WinQueryWindowProcess(HWND hwnd, PULONG ppid, PULONG ptid) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (ppid) *ppid = static_cast<ULONG>(getpid());
  if (ptid) *ptid = w->queue ? w->queue->tid : 0;
  return TRUE;
}
