// Timers. A due timer yields WM_TIMER after the posted messages and before
// painting; the wait for input is cut short at the next due time. A timer
// that fell behind fires once, not once per missed interval.
#include <algorithm>

#include "internal/display_link.h"
#include "internal/window_manager.h"

namespace pmcore {

bool TakeDueTimer(MessageQueue* q, QMSG* out, bool remove) {
  uint64_t now = NowMs();
  Timer* due = nullptr;
  for (Timer& t : q->timers) {
    if (t.due <= now && (!due || t.due < due->due)) due = &t;
  }
  if (!due) return false;
  *out = QMSG{due->hwnd, WM_TIMER, MPFROMLONG(due->id), nullptr, MessageTime(),
              State().pointer, 0};
  if (remove) due->due = now + due->interval;
  return true;
}

long MillisecondsToNextTimer(MessageQueue* q) {
  if (q->timers.empty()) return -1;
  auto next = std::min_element(q->timers.begin(), q->timers.end(),
                               [](const Timer& a, const Timer& b) { return a.due < b.due; })
                  ->due;
  uint64_t now = NowMs();
  return next <= now ? 0 : static_cast<long>(std::min<uint64_t>(next - now, 0x7FFFFFFF));
}

void RemoveTimersOf(HWND hwnd) {
  MessageQueue* q = Thread().queue;
  if (!q) return;
  q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(),
                                 [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                  q->timers.end());
}

}  // namespace pmcore

using namespace pmcore;

ULONG WinStartTimer(HAB /*hab*/, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  MessageQueue* q = Thread().queue;
  if (!q) {
    SetError(PMERR_NO_MSG_QUEUE);
    return 0;
  }
  if (hwnd) {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w || w->queue != q) {
      SetError(PMERR_INVALID_HWND);
      return 0;
    }
  }
  if (!hwnd && idTimer == 0) {
    // A queue timer without an id gets a fresh one.
    idTimer = 1;
    while (std::any_of(q->timers.begin(), q->timers.end(),
                       [idTimer](const Timer& t) { return !t.hwnd && t.id == idTimer; })) {
      ++idTimer;
    }
  }
  if (idTimer == 0) {
    SetError(PMERR_INVALID_TIMER);
    return 0;
  }
  uint64_t due = NowMs() + dtTimeout;
  for (Timer& t : q->timers) {
    if (t.hwnd == hwnd && t.id == idTimer) {
      t.interval = dtTimeout;
      t.due = due;
      return idTimer;
    }
  }
  q->timers.push_back(Timer{hwnd, idTimer, dtTimeout, due});
  return idTimer;
}

BOOL WinStopTimer(HAB /*hab*/, HWND hwnd, ULONG idTimer) {
  MessageQueue* q = Thread().queue;
  if (!q) return FALSE;
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
  if (it == q->timers.end()) {
    SetError(PMERR_INVALID_TIMER);
    return FALSE;
  }
  q->timers.erase(it);
  // A WM_TIMER already queued for it is not delivered any more.
  std::lock_guard<std::mutex> guard(q->m);
  q->posted.erase(std::remove_if(q->posted.begin(), q->posted.end(),
                                 [&](const QMSG& m) {
                                   return m.msg == WM_TIMER && m.hwnd == hwnd &&
                                          LONGFROMMP(m.mp1) == idTimer;
                                 }),
                  q->posted.end());
  return TRUE;
}
