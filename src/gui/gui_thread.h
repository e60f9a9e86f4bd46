#pragma once
// Thread objects. GuiThread knows its thread ID and is found again through
// the process-wide thread list; GuiAnchorThread adds the anchor block,
// GuiMessageThread the message queue and the loops that pump it.
//
// A thread object is constructed and destroyed on the thread it stands
// for: the ID comes from the constructing thread, and the anchor block and
// queue belong to it.
#include "gui/som_object.h"
#include "platform/pm/pm.h"

class GuiThread : public SOMObject {
 public:
  GuiThread();
  ~GuiThread() override;
  GuiThread(const GuiThread&) = delete;
  GuiThread& operator=(const GuiThread&) = delete;

  virtual TID ID() const;

  // The object of the calling thread, or null.
  static GuiThread* Current();
  // The newest object registered with thread ID id, or null.
  static GuiThread* Find(TID id);

 protected:
  HAB anchorHandle = 0;
  HMQ queueHandle = 0;

 private:
  TID threadID;
  GuiThread* listNext = nullptr;
  GuiThread** listLink = &listNext;
};

class GuiAnchorThread : public GuiThread {
 public:
  GuiAnchorThread();

  virtual HAB AnchorHandle() const;
  // The last window-system error of this thread's anchor block; without
  // one, why WinInitialize gave none.
  virtual ERRORID LastError() const;

  // The calling thread's object, given an anchor block now if it had none;
  // null (creating nothing) when the thread has no object.
  static GuiAnchorThread* Current();

 private:
  ERRORID initializeError = 0;
};

class GuiMessageThread : public GuiAnchorThread {
 public:
  GuiMessageThread();

  virtual HMQ QueueHandle() const;
  // Gets and dispatches messages until WM_QUIT. Returns 0.
  virtual ULONG EventLoop();
  // Dispatches every waiting message without blocking. Returns 0.
  virtual ULONG Yield();
  // The calling thread's object, given a queue of the default size now if
  // it had none; null (creating nothing) when the thread has no object.
  static GuiMessageThread* Current();
  // Cancels the shutdown request under way for this queue.
  virtual BOOL CancelShutdown();
  // This queue never gets WM_QUIT because of a system shutdown.
  virtual BOOL PreventQuitAtShutdown();
};
