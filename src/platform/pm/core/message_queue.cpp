// Sending, posting and getting messages. A thread's queue hands out, in this
// order: messages sent from other threads (delivered as they arrive, also
// while the thread waits in a send of its own), posted messages in order,
// input from the driver in order, due timers, and WM_PAINT for an invalid
// window, which is thus synthesised only when nothing else waits. Then the display is presented and the
// thread waits: on the driver for the first queue's thread, on its condition
// variable for the others.
#include <algorithm>

#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {

ULONG MessageTime() { return static_cast<ULONG>(NowMs()); }

MRESULT CallProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  PFNWP proc;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w || !w->proc) return nullptr;
    proc = w->proc;
  }
  return proc(hwnd, msg, mp1, mp2);
}

void WakeQueue(MessageQueue* q) {
  { std::lock_guard<std::mutex> guard(q->m); }
  q->cv.notify_all();
  if (q->uiThread) WakeDisplay();
}

namespace {

bool Enqueue(MessageQueue* q, std::deque<QMSG> MessageQueue::*list, HWND hwnd, ULONG msg, MPARAM mp1,
             MPARAM mp2) {
  if (!q) return false;
  QMSG m{hwnd, msg, mp1, mp2, MessageTime(), State().pointer, 0};
  {
    std::lock_guard<std::mutex> guard(q->m);
    (q->*list).push_back(m);
  }
  if (q != Thread().queue) WakeQueue(q);
  return true;
}

}  // namespace

bool PostToQueue(MessageQueue* q, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return Enqueue(q, &MessageQueue::posted, hwnd, msg, mp1, mp2);
}

bool PostInputToQueue(MessageQueue* q, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return Enqueue(q, &MessageQueue::input, hwnd, msg, mp1, mp2);
}

namespace {

void CompleteSent(SentMessage* sm, MRESULT result) {
  if (sm->sender) {
    {
      std::lock_guard<std::mutex> guard(sm->sender->m);
      sm->result = result;
      sm->done = true;
    }
    WakeQueue(sm->sender);
  }
}

bool MatchesFilter(const QMSG& m, HWND hwndFilter, ULONG first, ULONG last) {
  if (hwndFilter) {
    if (!m.hwnd) return false;
    Lock lock(State().lock);
    if (!IsDescendant(m.hwnd, hwndFilter)) return false;
  }
  if (first == 0 && last == 0) return true;
  if (first <= last) return m.msg >= first && m.msg <= last;
  return m.msg <= last || m.msg >= first;
}

bool WindowGone(HWND hwnd) {
  if (!hwnd) return false;
  Lock lock(State().lock);
  return Find(hwnd) == nullptr;
}

// A key goes to the focus window of the moment it is read (the active
// window when nothing has the focus), so keys typed ahead follow the focus
// that the keys before them moved.
void AimKey(MessageQueue* q, QMSG& m) {
  if (m.msg != WM_CHAR) return;
  Lock lock(State().lock);
  const HWND now = State().focus ? State().focus : State().active;
  Window* w = now ? Find(now) : nullptr;
  if (w && w->queue == q) m.hwnd = now;
}

bool TakeFrom(MessageQueue* q, std::deque<QMSG>& list, bool aimKeys, PQMSG out, HWND hwndFilter,
              ULONG first, ULONG last, bool remove) {
  std::unique_lock<std::mutex> guard(q->m);
  for (size_t i = 0; i < list.size();) {
    QMSG m = list[i];
    guard.unlock();
    if (aimKeys) AimKey(q, m);
    bool gone = WindowGone(m.hwnd);
    bool match = !gone && MatchesFilter(m, hwndFilter, first, last);
    guard.lock();
    // The queue may have changed while unlocked; only this thread removes.
    if (gone) {
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    if (match) {
      *out = m;
      if (remove) list.erase(list.begin() + static_cast<long>(i));
      return true;
    }
    ++i;
  }
  return false;
}

bool TakePosted(MessageQueue* q, PQMSG out, HWND hwndFilter, ULONG first, ULONG last,
                bool remove) {
  return TakeFrom(q, q->posted, false, out, hwndFilter, first, last, remove) ||
         TakeFrom(q, q->input, true, out, hwndFilter, first, last, remove);
}

bool TakePaint(MessageQueue* q, PQMSG out, HWND hwndFilter, ULONG first, ULONG last) {
  if (q->invalidCount <= 0) return false;
  HWND hwnd;
  {
    Lock lock(State().lock);
    hwnd = FindPaintWindow(q);
  }
  if (!hwnd) return false;
  QMSG m{hwnd, WM_PAINT, nullptr, nullptr, MessageTime(), State().pointer, 0};
  if (!MatchesFilter(m, hwndFilter, first, last)) return false;
  *out = m;
  return true;
}

bool TakeTimer(MessageQueue* q, PQMSG out, HWND hwndFilter, ULONG first, ULONG last,
               bool remove) {
  QMSG m;
  if (!TakeDueTimer(q, &m, false)) return false;
  if (!MatchesFilter(m, hwndFilter, first, last)) return false;
  if (remove) TakeDueTimer(q, &m, true);
  *out = m;
  return true;
}

// Offers a key to the accelerator tables before the program sees it.
void TranslateIncoming(PQMSG m) {
  if (m->msg != WM_CHAR || !m->hwnd) return;
  // Releases are not translated, except the release of a lone key (Alt
  // pressed and let go alone enters the action bar).
  const USHORT flags = SHORT1FROMMP(m->mp1);
  if ((flags & KC_KEYUP) && !(flags & KC_LONEKEY)) return;
  QMSG copy = *m;
  if (WinSendMsg(m->hwnd, WM_TRANSLATEACCEL, MPFROMP(&copy), nullptr)) *m = copy;
}

// One round of everything but waiting.
bool TakeAny(MessageQueue* q, PQMSG out, HWND hwndFilter, ULONG first, ULONG last,
             bool remove) {
  ProcessSentMessages(q);
  if (TakePosted(q, out, hwndFilter, first, last, remove)) {
    if (remove) TranslateIncoming(out);
    return true;
  }
  if (TakeTimer(q, out, hwndFilter, first, last, remove)) return true;
  return TakePaint(q, out, hwndFilter, first, last);
}

bool HasWork(MessageQueue* q) { return !q->posted.empty() || !q->input.empty() || !q->sent.empty(); }

void WaitForWork(MessageQueue* q) {
  PresentDamage();
  long timeout = MillisecondsToNextTimer(q);
  {
    std::lock_guard<std::mutex> guard(q->m);
    if (HasWork(q)) return;
  }
  if (q->uiThread) {
    // Posts from other threads wake the driver.
    if (WaitDisplayEvents(timeout) == WaitOutcome::kNoMoreInput) {
      // The user is gone for good: end the loops.
      PostToQueue(q, 0, WM_QUIT, nullptr, nullptr);
    }
    return;
  }
  std::unique_lock<std::mutex> guard(q->m);
  if (timeout < 0) {
    q->cv.wait(guard, [q] { return HasWork(q); });
  } else {
    q->cv.wait_for(guard, std::chrono::milliseconds(timeout), [q] { return HasWork(q); });
  }
}

}  // namespace

void ProcessSentMessages(MessageQueue* q) {
  for (;;) {
    SentMessage* sm;
    {
      std::lock_guard<std::mutex> guard(q->m);
      if (q->sent.empty()) return;
      sm = q->sent.front();
      q->sent.pop_front();
    }
    ++q->inSend;
    MRESULT result = CallProc(sm->hwnd, sm->msg, sm->mp1, sm->mp2);
    --q->inSend;
    CompleteSent(sm, result);
  }
}

}  // namespace pmcore

using namespace pmcore;

namespace {

// A send to a window of another thread waits for that thread to deliver it,
// delivering what is sent to this one meanwhile.
[[gnu::noinline]] MRESULT SendToOtherThread(MessageQueue* target, HWND hwnd, ULONG msg, MPARAM mp1,
                                            MPARAM mp2) {
  MessageQueue* own = Thread().queue;
  if (!own) {
    // A thread without a queue cannot wait for the reply.
    SetError(PMERR_NO_MSG_QUEUE);
    return nullptr;
  }
  SentMessage sm;
  sm.hwnd = hwnd;
  sm.msg = msg;
  sm.mp1 = mp1;
  sm.mp2 = mp2;
  sm.sender = own;
  {
    Lock lock(State().lock);
    // The target's queue may have gone since the lookup.
    auto& queues = State().queues;
    if (std::find(queues.begin(), queues.end(), target) == queues.end()) return nullptr;
    std::lock_guard<std::mutex> guard(target->m);
    target->sent.push_back(&sm);
  }
  WakeQueue(target);
  std::unique_lock<std::mutex> guard(own->m);
  while (!sm.done) {
    if (!own->sent.empty()) {
      guard.unlock();
      ProcessSentMessages(own);
      guard.lock();
      continue;
    }
    own->cv.wait(guard);
  }
  return sm.result;
}

// The common send, to a window of this thread, is a call of its procedure.
// Each thread remembers the procedures of the last windows of its own it
// sent to, until any window's procedure, words or style change (the record
// generation): a subclass put in meanwhile is called like any other.
struct RememberedTarget {
  HWND hwnd = 0;
  uint64_t generation = 0;
  PFNWP proc = nullptr;
};
constexpr HWND kRememberedTargets = 4;
thread_local RememberedTarget rememberedTargets[kRememberedTargets];

[[gnu::noinline]] MRESULT SendLookedUp(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const uint64_t generation = RecordGeneration();
  MessageQueue* target;
  PFNWP proc;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return nullptr;
    }
    target = w->queue;
    proc = w->proc;
  }
  MessageQueue* own = Thread().queue;
  if (target && target == own && proc)
    rememberedTargets[hwnd % kRememberedTargets] = RememberedTarget{hwnd, generation, proc};
  if (!target || target == own) return proc ? proc(hwnd, msg, mp1, mp2) : nullptr;
  return SendToOtherThread(target, hwnd, msg, mp1, mp2);
}

}  // namespace

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  const RememberedTarget& last = rememberedTargets[hwnd % kRememberedTargets];
  if (last.hwnd == hwnd && StillHolds(last.generation)) return last.proc(hwnd, msg, mp1, mp2);
  return SendLookedUp(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MessageQueue* q;
  {
    Lock lock(State().lock);
    if (!hwnd) {
      q = Thread().queue;
    } else {
      Window* w = Find(hwnd);
      if (!w) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
      }
      q = w->queue ? w->queue : Thread().queue;
    }
    if (!q) {
      SetError(PMERR_NO_MSG_QUEUE);
      return FALSE;
    }
    return PostToQueue(q, hwnd, msg, mp1, mp2) ? TRUE : FALSE;
  }
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Lock lock(State().lock);
  for (MessageQueue* q : State().queues) {
    if (q->hmq == hmq) return PostToQueue(q, 0, msg, mp1, mp2) ? TRUE : FALSE;
  }
  SetError(PMERR_INVALID_HMQ);
  return FALSE;
}

BOOL WinGetMsg(HAB /*hab*/, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
               ULONG msgFilterLast) {
  MessageQueue* q = Thread().queue;
  if (!q || !pqmsg) {
    SetError(PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  for (;;) {
    if (TakeAny(q, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true)) {
      return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
    }
    WaitForWork(q);
  }
}

BOOL WinPeekMsg(HAB /*hab*/, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                ULONG msgFilterLast, ULONG fl) {
  MessageQueue* q = Thread().queue;
  if (!q || !pqmsg) {
    SetError(PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  bool remove = (fl & PM_REMOVE) != 0;
  if (TakeAny(q, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, remove)) return TRUE;
  // Let the driver hand over what it already has, then look once more.
  if (q->uiThread && WaitDisplayEvents(0) == WaitOutcome::kEvents) {
    return TakeAny(q, pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, remove) ? TRUE : FALSE;
  }
  return FALSE;
}

BOOL WinWaitMsg(HAB /*hab*/, ULONG msgFirst, ULONG msgLast) {
  MessageQueue* q = Thread().queue;
  if (!q) return FALSE;
  QMSG m;
  while (!TakeAny(q, &m, 0, msgFirst, msgLast, false)) WaitForWork(q);
  return TRUE;
}

MRESULT WinDispatchMsg(HAB /*hab*/, PQMSG pqmsg) {
  if (!pqmsg || !pqmsg->hwnd) return nullptr;
  RECTL before{0, 0, 0, 0};
  bool wasInvalid = false;
  if (pqmsg->msg == WM_PAINT) {
    Lock lock(State().lock);
    if (Window* w = Find(pqmsg->hwnd)) {
      before = w->update;
      wasInvalid = w->invalid;
    }
  }
  MRESULT result = CallProc(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
  if (wasInvalid) {
    // A procedure that ignores WM_PAINT must not make the queue spin on it.
    Lock lock(State().lock);
    Window* w = Find(pqmsg->hwnd);
    if (w && w->invalid && w->update.xLeft == before.xLeft && w->update.xRight == before.xRight &&
        w->update.yBottom == before.yBottom && w->update.yTop == before.yTop) {
      ClearUpdate(w);
    }
  }
  return result;
}

ULONG WinQueryQueueStatus(HWND /*hwndDesktop*/) {
  MessageQueue* q = Thread().queue;
  if (!q) return 0;
  std::lock_guard<std::mutex> guard(q->m);
  return static_cast<ULONG>(q->posted.size() + q->input.size());
}

BOOL WinInSendMsg(HAB /*hab*/) {
  MessageQueue* q = Thread().queue;
  return q && q->inSend > 0 ? TRUE : FALSE;
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}

ULONG WinGetCurrentTime(HAB /*hab*/) { return MessageTime(); }
