// Event routing: the router procedure, the handler chain, the message table
// of Event, default processing and the event operations' base behaviour.
#include <cstdio>

#include "internal/gui_drag.h"
#include "gui/gui_window.h"

// A handle Find does not know is reported and answered with null; no default procedure runs for
// it.
MRESULT GuiWindow::EventRouter(HWND handle, ULONG msg, MPARAM mp1, MPARAM mp2) {
  GuiWindow* window = Find(handle);
  if (window != nullptr) return window->DispatchEvent(msg, mp1, mp2);
  std::printf("GuiWindow::Event: window %u cannot be found!\n", static_cast<unsigned>(handle));
  std::fflush(stdout);
  return nullptr;
}

// Handlers get the message before the window's own table, and Event runs only if none of them
// claims it. result is shared by the whole walk and dropped for Event's answer when nobody claims
// the message.
MRESULT GuiWindow::DispatchEvent(ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Most windows have no handlers: nothing to walk.
  if (handlers.Count() == 0) return Event(msg, mp1, mp2);
  MRESULT result = nullptr;
  // The newest handler first. The walk is registered with the window so
  // that a handler removed meanwhile (by itself or another) moves the
  // position instead of making the walk skip or repeat one; a handler
  // appended meanwhile is not asked about this message.
  DispatchWalk walk;
  walk.next = static_cast<LONG>(handlers.Count()) - 1;
  // A handler may send this window another message, which starts a nested walk, so the walks form
  // a list from the innermost out.
  walk.outer = dispatchWalks;
  dispatchWalks = &walk;
  while (walk.next >= 0) {
    auto* handler = static_cast<EventHandler*>(handlers[static_cast<ULONG>(walk.next)]);
    // Stepping first makes next name the handler to ask after this one, which is the position
    // RemoveHandlerAt corrects while the handler runs.
    --walk.next;
    BOOL handled = handler->Event(*this, msg, mp1, mp2, result);
    if (walk.windowGone) return result;  // this object no longer exists
    if (handled) {
      // walk lives on this stack frame, so it must leave the list on the way out. The windowGone
      // return skips this because the list went with the window.
      dispatchWalks = walk.outer;
      return result;
    }
  }
  dispatchWalks = walk.outer;
  return Event(msg, mp1, mp2);
}

// A removal during a dispatch must come through here, or running walks lose their place. With
// handlers A, B, C and C running, next is 1; removing A at index 0 makes it 0, where B now stands,
// while removing C at 2 leaves it at 1.
void GuiWindow::RemoveHandlerAt(ULONG index) {
  handlers.Remove(index);
  for (DispatchWalk* walk = dispatchWalks; walk != nullptr; walk = walk->outer) {
    // Compared as signed values: next is -1 while the oldest handler runs, and no index may match
    // it then.
    if (static_cast<LONG>(index) <= walk->next) --walk->next;
  }
}

void GuiWindow::AddHandler(EventHandler& handler) { handler.AddWindow(*this); }

void GuiWindow::RemoveHandler(EventHandler& handler) { handler.RemoveWindow(*this); }

// Where a case returns the operation's value, an override decides the reply, and default
// processing happens only if it calls the base or DefEvent. Where a case calls an operation and
// then DefEvent, the operation's value is dropped and default processing follows whatever the
// override did.
MRESULT GuiWindow::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_DESTROY: {
      // The previous procedure sees the message before the object lets go.
      MRESULT result = DefEvent(msg, mp1, mp2);
      // DefEvent needs both the procedure and the handle, so they go only after it has returned.
      EventFN = nullptr;
      ResetHandle();
      return result;
    }
    case WM_MOVE:
      return MoveEvent();
    case WM_SIZE:
      SizeEvent(SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
      return DefEvent(msg, mp1, mp2);
    case WM_COMMAND:
      return Command(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case WM_SYSCOMMAND:
      return SysCommand(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case WM_HELP:
      return Help(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case WM_PAINT:
      Paint();
      return DefEvent(msg, mp1, mp2);
    case WM_CONTROL:
      return Control(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2);
    case WM_DRAWITEM:
      return DrawItem(static_cast<SHORT>(SHORT1FROMMP(mp1)), mp2);
    case WM_MEASUREITEM:
      return MeasureItem(static_cast<SHORT>(SHORT1FROMMP(mp1)), mp2);
    case WM_MOUSEMOVE:
      return MouseMove(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case WM_BUTTON1DOWN:
      Button1Down(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON1UP:
      Button1Up(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON1DBLCLK:
      Button1DblClk(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON2DOWN:
      Button2Down(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON2UP:
      Button2Up(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON2DBLCLK:
      Button2DblClk(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON3DOWN:
      Button3Down(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON3UP:
      Button3Up(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON3DBLCLK:
      Button3DblClk(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case DM_DROPHELP: {
      GuiDragInfo info(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
      return DragHelp(info);
    }
    case DM_DRAGOVER: {
      GuiDragInfo info(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
      return DragOver(info, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    }
    case DM_DROP: {
      GuiDragInfo info(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
      return DragDrop(info);
    }
    case WM_BUTTON1CLICK:
      Button1Click(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON2CLICK:
      Button2Click(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BUTTON3CLICK:
      Button3Click(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      return DefEvent(msg, mp1, mp2);
    case WM_BEGINDRAG:
      return BeginDrag(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    default:
      return DefEvent(msg, mp1, mp2);
  }
}

// Passes the message to the previous procedure under the object's own handle. Without one, as
// after WM_DESTROY, it names the object's class on stderr and answers null.
MRESULT GuiWindow::DefEvent(ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (EventFN != nullptr) return EventFN(windowHandle, msg, mp1, mp2);
  std::fprintf(stderr, "***ERROR*** EventFN is NULL in %s:DefEvent, handle = %u\n", ClassName(),
               static_cast<unsigned>(windowHandle));
  std::fflush(stderr);
  return nullptr;
}

MRESULT GuiWindow::MoveEvent() { return DefEvent(WM_MOVE, nullptr, nullptr); }

MRESULT GuiWindow::SizeEvent(USHORT, USHORT) { return nullptr; }

MRESULT GuiWindow::Paint() { return nullptr; }

// Packs the arguments back into the message, so an override that calls this with another cmd
// changes what default processing sees.
MRESULT GuiWindow::Command(ULONG cmd, USHORT source, USHORT pointer) {
  return DefEvent(WM_COMMAND, MPFROMLONG(cmd), MPFROM2SHORT(source, pointer));
}

MRESULT GuiWindow::SysCommand(ULONG cmd, USHORT source, USHORT pointer) {
  return DefEvent(WM_SYSCOMMAND, MPFROMLONG(cmd), MPFROM2SHORT(source, pointer));
}

MRESULT GuiWindow::Help(ULONG cmd, USHORT source, USHORT pointer) {
  return DefEvent(WM_HELP, MPFROMLONG(cmd), MPFROM2SHORT(source, pointer));
}

MRESULT GuiWindow::Control(USHORT id, USHORT code, MPARAM mp2) {
  return DefEvent(WM_CONTROL, MPFROM2SHORT(id, code), mp2);
}

namespace {

// The item id goes back widened with its sign.
MPARAM SignedItemID(SHORT id) { return MPFROMLONG(static_cast<ULONG>(static_cast<LONG>(id))); }

}  // namespace

// Id 0x8008 arrives as -32760 and goes on as 0xFFFF8008: the upper half of mp1 is rebuilt from the
// sign, not kept from the message.
MRESULT GuiWindow::DrawItem(SHORT id, MPARAM mp2) {
  return DefEvent(WM_DRAWITEM, SignedItemID(id), mp2);
}

MRESULT GuiWindow::MeasureItem(SHORT id, MPARAM mp2) {
  return DefEvent(WM_MEASUREITEM, SignedItemID(id), mp2);
}

MRESULT GuiWindow::MouseMove(USHORT x, USHORT y, USHORT hit, USHORT flags) {
  return DefEvent(WM_MOUSEMOVE, MPFROM2SHORT(x, y), MPFROM2SHORT(hit, flags));
}

// The button operations do not call DefEvent because Event does so itself after each of them;
// calling it here too would process the message twice.
MRESULT GuiWindow::Button1Click(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button1DblClk(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button1Down(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button1Up(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button2Click(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button2DblClk(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button2Down(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button2Up(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button3Click(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button3DblClk(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button3Down(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::Button3Up(USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::BeginDrag(USHORT, USHORT) { return nullptr; }
// Null is the DOR_NODROP reply, so a window refuses drops until it overrides this.
MRESULT GuiWindow::DragOver(GuiDragInfo&, USHORT, USHORT) { return nullptr; }
MRESULT GuiWindow::DragDrop(GuiDragInfo&) { return nullptr; }
MRESULT GuiWindow::DragHelp(GuiDragInfo&) { return nullptr; }

GuiWindow::EventHandler::EventHandler() = default;

// Counting down removes the last link first, so no remaining element has to move. For a window
// listed twice, the second visit finds nothing left to remove from it.
GuiWindow::EventHandler::~EventHandler() {
  for (ULONG i = windows.Count(); i-- > 0;) {
    RemoveFromHandlersOf(*static_cast<GuiWindow*>(windows[i]));
    windows.Remove(i);
  }
}

// Duplicates are not checked: a handler added twice is asked twice about a message that nobody
// claims.
void GuiWindow::EventHandler::AddWindow(GuiWindow& w) {
  if (w.handlers.Append(this) == nullptr) return;
  // Both sides or neither: a one-sided link would outlive its partner.
  if (windows.Append(&w) == nullptr) w.RemoveHandlerAt(w.handlers.Count() - 1);
}

void GuiWindow::EventHandler::RemoveWindow(GuiWindow& w) {
  RemoveFromHandlersOf(w);
  for (ULONG i = windows.Count(); i-- > 0;) {
    if (windows[i] == &w) windows.Remove(i);
  }
}

void GuiWindow::EventHandler::RemoveFromHandlersOf(GuiWindow& w) {
  for (ULONG i = w.handlers.Count(); i-- > 0;) {
    // RemoveHandlerAt is used and not handlers.Remove, so that a handler taking itself off during
    // a dispatch leaves the walk at the right place.
    if (w.handlers[i] == this) w.RemoveHandlerAt(i);
  }
}
