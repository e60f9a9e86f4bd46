#include "gui/gui_application.h"

#include "platform/base/info_blocks.h"
#include "platform/base/mutex_semaphore.h"

namespace {

GuiApplication* current_application = nullptr;

HMODULE ExecutableModule() {
  PPIB pib = nullptr;
  if (DosGetInfoBlocks(nullptr, &pib) != NO_ERROR || pib == nullptr) return NULLHANDLE;
  return pib->pib_hmte;
}

}  // namespace

// A walk in progress over the chain. A participant destroyed while the
// walk runs moves the walk on past itself, so the walk never touches it.
struct GuiApplication::InitTerm::Walk {
  InitTerm* next;
  Walk* outer;
};

namespace {

struct InitTermChain {
  HMTX lock = NULLHANDLE;
  GuiApplication::InitTerm* head = nullptr;
  void* walks = nullptr;  // the innermost Walk
};

InitTermChain& TheChain() {
  static InitTermChain chain = [] {
    InitTermChain c;
    DosCreateMutexSem(nullptr, &c.lock, 0, FALSE);
    return c;
  }();
  return chain;
}

// Created before main, and before any participant can join: every
// participant's constructor reaches it through TheChain() first.
[[maybe_unused]] const bool chain_ready = (TheChain(), true);

class ChainLock {
 public:
  ChainLock() : lock(TheChain().lock) { DosRequestMutexSem(lock, SEM_INDEFINITE_WAIT); }
  ~ChainLock() { DosReleaseMutexSem(lock); }
  ChainLock(const ChainLock&) = delete;
  ChainLock& operator=(const ChainLock&) = delete;

 private:
  HMTX lock;
};

}  // namespace

GuiApplication::GuiApplication() : GuiModule(ExecutableModule()) {
  // Not owned: detaching later leaves the desktop alone.
  desktop.Attach(HWND_DESKTOP, 0);
  current_application = this;
  InitTerm::CallAllSetups(*this);
}

GuiApplication::~GuiApplication() {
  // The anchor block and the queue still exist here; the desktop object
  // and the bases go after.
  InitTerm::CallAllCleanups(*this);
  if (current_application == this) current_application = nullptr;
}

GuiApplication* GuiApplication::Current() { return current_application; }

GuiApplication::InitTerm::InitTerm() {
  InitTermChain& chain = TheChain();
  ChainLock guard;
  next = chain.head;
  link = &chain.head;
  if (chain.head != nullptr) chain.head->link = &next;
  chain.head = this;
}

GuiApplication::InitTerm::~InitTerm() {
  InitTermChain& chain = TheChain();
  ChainLock guard;
  for (auto* walk = static_cast<Walk*>(chain.walks); walk != nullptr; walk = walk->outer) {
    if (walk->next == this) walk->next = next;
  }
  if (next != nullptr) next->link = link;
  *link = next;
}

void GuiApplication::InitTerm::CallAll(GuiApplication& app,
                                       void (InitTerm::*call)(GuiApplication&)) {
  InitTermChain& chain = TheChain();
  ChainLock guard;
  Walk walk{chain.head, static_cast<Walk*>(chain.walks)};
  chain.walks = &walk;
  // A participant that joins during the walk goes to the head, behind the
  // walk: it is not called by this walk.
  while (walk.next != nullptr) {
    InitTerm* participant = walk.next;
    walk.next = participant->next;
    (participant->*call)(app);
  }
  chain.walks = walk.outer;
}

void GuiApplication::InitTerm::CallAllSetups(GuiApplication& app) {
  CallAll(app, &InitTerm::Setup);
}

void GuiApplication::InitTerm::CallAllCleanups(GuiApplication& app) {
  CallAll(app, &InitTerm::Cleanup);
}

GuiWindowRegistrar::GuiWindowRegistrar(ULONG (*function)(HAB)) : registerFunction(function) {}

void GuiWindowRegistrar::Setup(GuiApplication& app) {
  registerResult = registerFunction(app.AnchorHandle());
}

void GuiWindowRegistrar::Cleanup(GuiApplication&) {}
