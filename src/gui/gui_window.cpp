// Window objects: the handle registry, attaching and detaching, the child
// enumerator and the end of an object's life.
#include "gui/gui_window.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/mutex_semaphore.h"

namespace {

// 127 chains, not 128: a prime spreads handles that grow in steps evenly.
constexpr ULONG kChainCount = 127;

struct Registry {
  HMTX lock = NULLHANDLE;
  GuiWindow* heads[kChainCount] = {};
};

Registry& TheRegistry() {
  static Registry registry = [] {
    Registry r;
    DosCreateMutexSem(nullptr, &r.lock, 0, FALSE);
    return r;
  }();
  return registry;
}

// The lock exists before main, as the class set-up creates it.
[[maybe_unused]] const bool registry_ready = (TheRegistry(), true);

class RegistryLock {
 public:
  RegistryLock() : lock(TheRegistry().lock) { DosRequestMutexSem(lock, SEM_INDEFINITE_WAIT); }
  ~RegistryLock() { DosReleaseMutexSem(lock); }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  HMTX lock;
};

}  // namespace

GuiWindow::GuiWindow() = default;

GuiWindow::GuiWindow(const GuiWindow& other) : SOMObject(other) {}

GuiWindow& GuiWindow::operator=(const GuiWindow&) { return *this; }

GuiWindow::~GuiWindow() {
  GuiWindow::Detach();
  // A registration without a handle (SetHandle(0)) survives Detach; the
  // registry must never keep a pointer to a dead object.
  if (Registered()) GuiWindow::ResetHandle();
  // A handler that destroys its window stops the walks over that window.
  for (DispatchWalk* walk = dispatchWalks; walk != nullptr; walk = walk->outer) {
    walk->windowGone = true;
  }
  while (handlers.Count() != 0) {
    static_cast<EventHandler*>(handlers[0])->RemoveWindow(*this);
  }
  std::free(textBuffer);
}

HWND GuiWindow::handle() const { return windowHandle; }

void GuiWindow::SetHandle(HWND h) {
  Registry& registry = TheRegistry();
  RegistryLock guard;
  windowHandle = h;
  GuiWindow*& head = registry.heads[h % kChainCount];
  hashNext = head;
  hashLink = &head;
  if (head != nullptr) head->hashLink = &hashNext;
  head = this;
}

void GuiWindow::ResetHandle() {
  RegistryLock guard;
  if (hashLink != &hashNext) {
    if (hashNext != nullptr) hashNext->hashLink = hashLink;
    *hashLink = hashNext;
  }
  hashNext = nullptr;
  hashLink = &hashNext;
  windowHandle = 0;
}

GuiWindow* GuiWindow::Find(HWND h) {
  Registry& registry = TheRegistry();
  RegistryLock guard;
  for (GuiWindow* w = registry.heads[h % kChainCount]; w != nullptr; w = w->hashNext) {
    if (w->handle() == h) return w;
  }
  return nullptr;
}

int GuiWindow::Attach(GuiWindow& parent, ULONG id, int owns) {
  return Attach(WinWindowFromID(parent.handle(), id), owns);
}

int GuiWindow::Attach(HWND h, int owns) {
  Detach();
  if (h == 0) {
    ownsWindow = owns != 0;
    return 0;
  }
  SetHandle(h);
  EventFN = WinSubclassWindow(h, EventRouter);
  if (EventFN == EventRouter) {
    std::fprintf(stderr, "***ERROR*** Attempting to attach %s to an already attached window!\n",
                 ClassName());
    std::fflush(stderr);
    GuiWindow* existing = nullptr;
    {
      RegistryLock guard;
      for (GuiWindow* w = hashNext; w != nullptr; w = w->hashNext) {
        if (w->handle() == h) {
          existing = w;
          break;
        }
      }
    }
    if (existing != nullptr) {
      unsigned id = existing->ID();
      std::fprintf(stderr, "***ERROR*** Existing window object was a %s, ID %u, handle %u.\n",
                   existing->ClassName(), id, static_cast<unsigned>(h));
      std::fflush(stderr);
    }
    // The attach is refused: the window keeps the object it has, and this
    // object records no previous procedure, so its default processing can
    // never re-enter the router.
    EventFN = nullptr;
    ResetHandle();
    return 0;
  }
  ownsWindow = owns != 0;
  return 0;
}

int GuiWindow::Detach() {
  if (windowHandle != 0) {
    if (EventFN != nullptr) {
      WinSubclassWindow(windowHandle, EventFN);
      EventFN = nullptr;
    }
    // The previous procedure is back, so the WM_DESTROY that follows no
    // longer reaches this object.
    if (ownsWindow) WinDestroyWindow(windowHandle);
    ResetHandle();
  } else if (Registered()) {
    std::fprintf(stderr, "***ERROR*** %s has handle = 0, but is still on a hash list !\n",
                 ClassName());
    std::fflush(stderr);
  }
  return 0;
}

GuiWindow::Enumerator::Enumerator(GuiWindow& parent)
    : enumHandle(WinBeginEnumWindows(parent.handle())) {}

GuiWindow::Enumerator::~Enumerator() { WinEndEnumWindows(enumHandle); }

GuiWindow* GuiWindow::Enumerator::Next() {
  HWND child = WinGetNextWindow(enumHandle);
  return child != 0 ? GuiWindow::Find(child) : nullptr;
}
