#pragma once
// The window manager's process-wide state: the window table, classes, queues
// and the focus/activation/capture windows. Everything here is private to
// the core; other layers use the public API in platform/pm/.
//
// Locking: one recursive lock guards the tables (table_lock.h). It is never
// held while a window procedure runs, so a procedure may call any API, and a
// procedure on one thread may send to a window of another.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "internal/table_lock.h"
#include "platform/pm/pm.h"

namespace pmcore {

struct WindowClass {
  std::string name;
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG cbWindowData = 0;
};

struct PresParam {
  ULONG id = 0;
  std::vector<BYTE> value;
};

struct MessageQueue;

// A window's class words, zeroed. The classes' few pointers fit in the
// record itself, so a window costs one allocation less.
class WindowWords {
 public:
  bool Assign(size_t n) {
    if (n > kInline) {
      heap.reset(new (std::nothrow) BYTE[n]());
      if (!heap) return false;
    }
    count = n;
    return true;
  }
  size_t size() const { return count; }
  BYTE* data() { return heap ? heap.get() : inlineBytes; }
  const BYTE* data() const { return heap ? heap.get() : inlineBytes; }

 private:
  static constexpr size_t kInline = 80;  // a frame's words
  BYTE inlineBytes[kInline] = {};
  std::unique_ptr<BYTE[]> heap;
  size_t count = 0;
};

struct Window {
  HWND hwnd = 0;
  WindowClass* cls = nullptr;
  PFNWP proc = nullptr;
  ULONG style = 0;
  USHORT id = 0;
  std::string text;
  HWND parent = 0;
  HWND owner = 0;
  int ownedCount = 0;  // windows whose owner this is
  // Siblings in z-order: firstChild is the top one, next goes down.
  HWND firstChild = 0;
  HWND lastChild = 0;
  HWND next = 0;
  HWND prev = 0;
  // Rectangle in the parent's coordinates, origin bottom-left.
  LONG x = 0;
  LONG y = 0;
  LONG cx = 0;
  LONG cy = 0;
  std::vector<PresParam> presParams;
  WindowWords words;
  PVOID userPtr = nullptr;
  HWND focusSave = 0;
  MessageQueue* queue = nullptr;  // null for the desktop and object windows
  RECTL update{0, 0, 0, 0};       // bounding box of the invalid area, window coordinates
  bool invalid = false;
  bool destroying = false;
  bool flashing = false;
  HACCEL accel = 0;
  ULONG surface = 0;  // the driver surface of a top-level window
};

struct SentMessage {
  HWND hwnd = 0;
  ULONG msg = 0;
  MPARAM mp1 = nullptr;
  MPARAM mp2 = nullptr;
  MRESULT result = nullptr;
  bool done = false;
  MessageQueue* sender = nullptr;
};

struct Timer {
  HWND hwnd = 0;
  ULONG id = 0;
  ULONG interval = 0;
  uint64_t due = 0;  // display clock, milliseconds
};

struct MessageQueue {
  HMQ hmq = 0;
  HAB hab = 0;
  ULONG tid = 0;
  LONG size = 0;
  bool uiThread = false;  // waits on the driver rather than on the condition variable
  // Guarded by m (not by the table lock): other threads post and send here.
  std::mutex m;
  std::condition_variable cv;
  std::deque<QMSG> posted;
  // Keyboard and pointer input, handed out after the posted messages, so
  // that what a key posts is done before the next key is read.
  std::deque<QMSG> input;
  std::deque<SentMessage*> sent;
  // Owner thread only.
  std::vector<Timer> timers;
  int invalidCount = 0;  // windows of this queue with a pending paint
  HACCEL accel = 0;
  bool cancelShutdown = false;
  int inSend = 0;
};

struct ProcessState {
  TableLock lock;
  // Slots of the window table. A handle is slot index | generation << 20.
  struct Slot {
    std::unique_ptr<Window> window;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots;
  std::deque<uint32_t> freeSlots;
  size_t liveWindows = 0;
  Window desktop;
  Window object;
  // Classes are never removed, so the pointers stay valid. The predefined
  // ones ("#n") have a record of their own each and are found by their
  // number, without a name to compare; the program's are in the map.
  std::map<std::string, WindowClass, std::less<>> classes;
  static constexpr unsigned kPredefinedClasses = 64;
  WindowClass predefinedRecords[kPredefinedClasses];
  WindowClass* predefined[kPredefinedClasses] = {};  // null until registered
  // Moves on whenever a window is linked into or out of its parent's
  // children or its id changes (guarded by the lock), so that a thread may
  // remember which child had an id until then.
  uint64_t treeGeneration = 1;
  HWND focus = 0;
  HWND active = 0;
  // Another program holds the input focus: the display took it from our
  // active window. Until one of ours is activated again, a focus change
  // only tells the window's frame whom to give the focus to then.
  bool focusElsewhere = false;
  HWND capture = 0;
  POINTL pointer{0, 0};
  std::vector<MessageQueue*> queues;
  ULONG nextQueue = 1;
  ULONG nextHab = 1;
  int habCount = 0;
  // Moves on whenever a window's words, style or procedure are written or
  // a window ends, so that a thread may remember what it read of a window
  // until then.
  std::atomic<uint64_t> recordGeneration{1};
};

// Inline, as every API call asks for it: one load once it exists.
extern std::atomic<ProcessState*> processState;
[[gnu::cold]] ProcessState& NewProcessState();
inline ProcessState& State() {
  ProcessState* s = processState.load(std::memory_order_acquire);
  return s ? *s : NewProcessState();
}
using Lock = std::lock_guard<TableLock>;

// Per-thread anchor block and queue.
struct ThreadContext {
  HAB hab = 0;
  int initCount = 0;
  MessageQueue* queue = nullptr;
  ERRORID lastError = 0;
};
inline ThreadContext& Thread() {
  thread_local ThreadContext context;
  return context;
}
ULONG CurrentThreadId();
void SetError(USHORT code);

// Window table (caller holds the lock).
// Handles are slot | generation << kHandleSlotBits.
constexpr uint32_t kHandleSlotBits = 20;
constexpr uint32_t kHandleSlotMask = (1u << kHandleSlotBits) - 1;
inline Window* Find(HWND hwnd) {
  ProcessState& s = State();
  if (hwnd == HWND_DESKTOP) return &s.desktop;
  if (hwnd == HWND_OBJECT) return &s.object;
  const uint32_t slot = hwnd & kHandleSlotMask;
  if (slot >= s.slots.size()) return nullptr;
  const ProcessState::Slot& entry = s.slots[slot];
  if (entry.generation != hwnd >> kHandleSlotBits) return nullptr;
  return entry.window.get();
}
Window* FindLocked(HWND hwnd);  // takes the lock itself for the lookup
HWND AllocateHandle(std::unique_ptr<Window> window);
void FreeHandle(HWND hwnd);
bool IsDescendant(HWND hwnd, HWND ancestor);  // hwnd == ancestor counts
HWND TopLevelOf(HWND hwnd);                   // the ancestor whose parent is the desktop
void LinkChild(Window* parent, Window* w, HWND insertBehind);
void UnlinkChild(Window* w);
void SetOwnerLink(Window* w, HWND owner);  // keeps ownedCount right
// Window origin in the coordinates of its top-level window (and the top-level).
POINTL OriginInTopLevel(const Window* w, HWND* top);
bool IsVisibleChain(const Window* w);

// A window's words, style or procedure were written, or a window ended
// (caller holds the lock).
void RecordChanged();
// A thread may remember what it read of a window: read the generation
// before the record (so that a change in between makes the memory stale at
// once), and trust the memory while the generation still holds.
inline uint64_t RecordGeneration() { return State().recordGeneration.load(std::memory_order_acquire); }
inline bool StillHolds(uint64_t generation) {
  const ProcessState* s = processState.load(std::memory_order_acquire);
  return s && s->recordGeneration.load(std::memory_order_acquire) == generation;
}

// The focus-save word of a window (caller holds the lock).
HWND FocusSaveOf(const Window* w);
void SetFocusSave(Window* w, HWND hwnd);

// Classes.
WindowClass* FindClass(PCSZ name);
std::string ClassNameOf(PCSZ name);

// Messages.
MRESULT CallProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
bool PostToQueue(MessageQueue* q, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Input from the driver; a key goes to the window that has the focus when
// it is read.
bool PostInputToQueue(MessageQueue* q, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void WakeQueue(MessageQueue* q);
ULONG MessageTime();
void ProcessSentMessages(MessageQueue* q);

// Painting (caller holds the lock).
void InvalidateWindowRect(Window* w, const RECTL& r, bool includeChildren);
void InvalidateInParent(Window* w);  // the area w covers, as damage to its parent
void InvalidateParentArea(Window* w, const RECTL& inParent);
void SetUpdate(Window* w, const RECTL& r);
void ClearUpdate(Window* w);
HWND FindPaintWindow(MessageQueue* q);
void PresentDamage();
void AddDamage(ULONG surface, const RECTL& r);  // top-level coordinates

// Set while a change reported by the driver is applied, so it is not echoed.
extern thread_local bool applyingDriverChange;

enum class SurfaceHint;
SurfaceHint CurrentSurfaceHint();

// Focus (no lock held).
void FocusLeavingSubtree(HWND hwnd);
void ActivateAfterHide(HWND top);

// Timers.
bool TakeDueTimer(MessageQueue* q, QMSG* out, bool remove);
long MillisecondsToNextTimer(MessageQueue* q);
void RemoveTimersOf(HWND hwnd);

// Presentation parameters (caller holds the lock).
void ParsePresParams(Window* w, PVOID pPresParams);

// Accelerators.
void DestroyAccelTablesOfQueue(MessageQueue* q);
MRESULT DefaultTranslateAccel(HWND hwnd, PQMSG pqmsg);

// Rectangles.
bool Intersect(RECTL& out, const RECTL& a, const RECTL& b);
bool IsEmpty(const RECTL& r);
RECTL Union(const RECTL& a, const RECTL& b);

}  // namespace pmcore
