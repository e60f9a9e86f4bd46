/*
 * Links every thread object into a process-wide list guarded by a mutex, newest first, and finds
 * the calling thread's object by comparing thread IDs. The derived constructors add the anchor
 * block and then the queue made with it; both handles live in the base class, whose destructor
 * releases them in reverse order before unlinking the object.
 */
#include "gui/gui_thread.h"

#include "platform/base/info_blocks.h"
#include "platform/base/mutex_semaphore.h"

namespace {

// Room for 32 messages in the queue of a message thread's object.
constexpr LONG kMessageThreadQueueSize = 32;

struct ThreadList {
  HMTX lock = NULLHANDLE;
  GuiThread* head = nullptr;
};

ThreadList& TheThreadList() {
  // The first call creates the mutex, so even an object constructed during another file's static
  // initialization finds it ready.
  static ThreadList list = [] {
    ThreadList l;
    DosCreateMutexSem(nullptr, &l.lock, 0, FALSE);
    return l;
  }();
  return list;
}

[[maybe_unused]] const bool thread_list_ready = (TheThreadList(), true);

class ThreadListLock {
 public:
  ThreadListLock() : lock(TheThreadList().lock) { DosRequestMutexSem(lock, SEM_INDEFINITE_WAIT); }
  ~ThreadListLock() { DosReleaseMutexSem(lock); }
  ThreadListLock(const ThreadListLock&) = delete;
  ThreadListLock& operator=(const ThreadListLock&) = delete;

 private:
  HMTX lock;
};

TID CallingThreadID() {
  PTIB tib = nullptr;
  if (DosGetInfoBlocks(&tib, nullptr) != NO_ERROR || tib == nullptr) return 0;
  return tib->tib_ptib2->tib2_ultid;
}

}  // namespace

GuiThread::GuiThread() : threadID(CallingThreadID()) {
  ThreadList& list = TheThreadList();
  ThreadListLock guard;
  listNext = list.head;
  // listLink holds the address of the pointer that leads to this object, so unlinking needs no
  // search. Adding B before A sets head to B and A's listLink to B's listNext; destroying A then
  // just clears B's listNext.
  listLink = &list.head;
  if (list.head != nullptr) list.head->listLink = &listNext;
  list.head = this;
}

GuiThread::~GuiThread() {
  // The queue goes before the anchor block it was made with.
  if (queueHandle != 0) WinDestroyMsgQueue(queueHandle);
  if (anchorHandle != 0) WinTerminate(anchorHandle);
  ThreadListLock guard;
  if (listNext != nullptr) listNext->listLink = listLink;
  *listLink = listNext;
}

TID GuiThread::ID() const { return threadID; }

// The lock covers only the walk, so the caller must know that the object outlives its use of the
// result.
GuiThread* GuiThread::Find(TID id) {
  ThreadList& list = TheThreadList();
  ThreadListLock guard;
  for (GuiThread* t = list.head; t != nullptr; t = t->listNext) {
    // The field, not the virtual getter: another thread may be linking an
    // object whose construction has not finished.
    if (t->threadID == id) return t;
  }
  return nullptr;
}

GuiThread* GuiThread::Current() { return Find(CallingThreadID()); }

GuiAnchorThread::GuiAnchorThread() {
  anchorHandle = WinInitialize(0);
  if (anchorHandle == 0) initializeError = WinGetLastError(0);
}

HAB GuiAnchorThread::AnchorHandle() const { return anchorHandle; }

ERRORID GuiAnchorThread::LastError() const {
  // WinGetLastError also resets the error, so a second call without a new failure gives 0.
  return anchorHandle != 0 ? WinGetLastError(anchorHandle) : initializeError;
}

GuiAnchorThread* GuiAnchorThread::Current() {
  // Only anchor threads are in question: a plain GuiThread found for this
  // thread has no anchor part to give.
  auto* thread = dynamic_cast<GuiAnchorThread*>(GuiThread::Current());
  // Tries again when WinInitialize failed in the constructor.
  if (thread != nullptr && thread->anchorHandle == 0) thread->anchorHandle = WinInitialize(0);
  return thread;
}

GuiMessageThread::GuiMessageThread() {
  // The base constructor has already set anchorHandle. If no queue results, the handle stays 0 and
  // Current() makes another attempt.
  queueHandle = WinCreateMsgQueue(anchorHandle, kMessageThreadQueueSize);
}

HMQ GuiMessageThread::QueueHandle() const { return queueHandle; }

ULONG GuiMessageThread::EventLoop() {
  QMSG message{};
  while (WinGetMsg(anchorHandle, &message, 0, 0, 0)) WinDispatchMsg(anchorHandle, &message);
  return 0;
}

ULONG GuiMessageThread::Yield() {
  QMSG message{};
  // PM_REMOVE takes each message off the queue; left there, the same one would be found again and
  // the loop would not end.
  while (WinPeekMsg(anchorHandle, &message, 0, 0, 0, PM_REMOVE)) {
    WinDispatchMsg(anchorHandle, &message);
  }
  return 0;
}

GuiMessageThread* GuiMessageThread::Current() {
  // The cast gives null for an object without a message part, so such a thread gets no queue here.
  auto* thread = dynamic_cast<GuiMessageThread*>(GuiThread::Current());
  // 0: the system's default queue size.
  if (thread != nullptr && thread->queueHandle == 0) {
    thread->queueHandle = WinCreateMsgQueue(thread->anchorHandle, 0);
  }
  return thread;
}

BOOL GuiMessageThread::CancelShutdown() { return WinCancelShutdown(queueHandle, FALSE); }

BOOL GuiMessageThread::PreventQuitAtShutdown() { return WinCancelShutdown(queueHandle, TRUE); }
