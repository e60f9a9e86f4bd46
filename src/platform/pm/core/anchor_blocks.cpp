// Anchor blocks and message queues: one of each per thread. The first thread
// that creates a queue is the one that waits on the display driver; queues of
// other threads wait on their own condition variable.
#include <algorithm>
#include <atomic>

#include "platform/display/selection/display_selection.h"
#include "platform/pm/core/builtin_class_hook.h"
#include "internal/display_link.h"
#include "platform/pm/core/process_handles.h"
#include "internal/window_manager.h"

using namespace pmcore;

namespace {
std::atomic<ClassRegistrar> builtInClassRegistrar{nullptr};
}  // namespace

void pmcore::SetBuiltInClassRegistrar(ClassRegistrar registrar) { builtInClassRegistrar.store(registrar); }

HAB WinInitialize(ULONG /*flOptions*/) {
  ThreadContext& t = Thread();
  if (t.initCount > 0) {
    ++t.initCount;
    return t.hab;
  }
  ProcessState& s = State();
  {
    Lock lock(s.lock);
    if (s.habCount == 0) {
      if (!OpenDisplay()) {
        SetError(display::AskedDriverUnavailable() ? PMERR_RESOURCE_NOT_FOUND : PMERR_NOT_IN_A_PM_SESSION);
        return 0;
      }
      SIZEL screen = ScreenSize();
      s.desktop.cx = screen.cx;
      s.desktop.cy = screen.cy;
      s.focusElsewhere = false;  // a new display starts with nobody's focus
    }
    ++s.habCount;
    t.hab = s.nextHab++;
  }
  t.initCount = 1;
  t.lastError = 0;
  // Outside the table lock: registering takes it.
  if (ClassRegistrar registrar = builtInClassRegistrar.load()) registrar(t.hab);
  return t.hab;
}

BOOL WinTerminate(HAB hab) {
  ThreadContext& t = Thread();
  if (t.initCount == 0 || hab != t.hab) {
    SetError(PMERR_INVALID_HAB);
    return FALSE;
  }
  if (--t.initCount > 0) return TRUE;
  if (t.queue) WinDestroyMsgQueue(t.queue->hmq);
  t.hab = 0;
  ProcessState& s = State();
  Lock lock(s.lock);
  if (--s.habCount == 0) {
    EmptyHandleTables();
    CloseDisplay();
  }
  return TRUE;
}

void WinUseNoDisplay() { UseDeviceFreeDisplay(); }

ERRORID WinGetLastError(HAB /*hab*/) {
  ERRORID e = Thread().lastError;
  Thread().lastError = 0;
  return e;
}

HMQ WinCreateMsgQueue(HAB hab, LONG cmsg) {
  ThreadContext& t = Thread();
  if (t.initCount == 0 || hab != t.hab) {
    SetError(PMERR_INVALID_HAB);
    return 0;
  }
  if (t.queue) {
    SetError(PMERR_ALREADY_IN_USE);
    return 0;
  }
  if (cmsg < 0) {
    SetError(PMERR_QUEUE_TOO_LARGE);
    return 0;
  }
  auto* q = new (std::nothrow) MessageQueue;
  if (!q) {
    SetError(PMERR_HEAP_OUT_OF_MEMORY);
    return 0;
  }
  q->hab = hab;
  q->tid = CurrentThreadId();
  q->size = cmsg;
  ProcessState& s = State();
  {
    Lock lock(s.lock);
    q->hmq = s.nextQueue++;
    q->uiThread = std::none_of(s.queues.begin(), s.queues.end(),
                               [](const MessageQueue* other) { return other->uiThread; });
    s.queues.push_back(q);
  }
  t.queue = q;
  return q->hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  ThreadContext& t = Thread();
  MessageQueue* q = t.queue;
  if (!q || q->hmq != hmq) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  // The windows of the thread die with its queue, top-level ones first.
  for (;;) {
    HWND victim = 0;
    {
      Lock lock(State().lock);
      for (auto& slot : State().slots) {
        Window* w = slot.window.get();
        if (w && w->queue == q && !w->destroying) {
          victim = TopLevelOf(w->hwnd);
          if (!victim || Find(victim)->queue != q) victim = w->hwnd;
          break;
        }
      }
    }
    if (!victim) break;
    if (!WinDestroyWindow(victim)) break;
  }
  DestroyAccelTablesOfQueue(q);
  {
    Lock lock(State().lock);
    auto& queues = State().queues;
    queues.erase(std::remove(queues.begin(), queues.end(), q), queues.end());
  }
  // Senders still waiting on this queue get 0.
  // Mostly there are none, and an empty array costs nothing to make.
  std::vector<SentMessage*> pending;
  {
    std::lock_guard<std::mutex> guard(q->m);
    pending.assign(q->sent.begin(), q->sent.end());
    q->sent.clear();
  }
  for (SentMessage* sm : pending) {
    if (!sm->sender) continue;
    {
      std::lock_guard<std::mutex> guard(sm->sender->m);
      sm->result = nullptr;
      sm->done = true;
    }
    WakeQueue(sm->sender);
  }
  t.queue = nullptr;
  delete q;
  return TRUE;
}

BOOL WinCancelShutdown(HMQ hmq, BOOL fCancelAlways) {
  MessageQueue* q = Thread().queue;
  if (!q || q->hmq != hmq) {
    SetError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  // No shutdown is ever in progress here; the standing request is remembered.
  if (fCancelAlways) q->cancelShutdown = true;
  return TRUE;
}

HAB WinQueryAnchorBlock(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) return 0;
  return w->queue ? w->queue->hab : Thread().hab;
}

BOOL WinIsWindow(HAB /*hab*/, HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  return w ? TRUE : FALSE;
}
