// The selections, CLIPBOARD and PRIMARY: served from our hidden window while
// we own them, read from their owner when we do not. Large texts go in INCR
// pieces.
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "internal/x11_driver.h"
#include "internal/x11_selection_bounds.h"
#include "internal/x11_selection_text.h"

namespace x11 {
namespace {


int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool X11Driver::SetClipboardText(std::string_view utf8) {
  if (!display || ioFailed) return false;
  clipboard.assign(utf8.data(), utf8.size());
  clipboardSince = lastTime;
  XSetSelectionOwner(display, atoms.clipboard, hidden, clipboardSince);
  ownClipboard = XGetSelectionOwner(display, atoms.clipboard) == hidden;
  return ownClipboard;
}

void X11Driver::HandleSelectionClear(const XSelectionClearEvent& clear) {
  if (clear.selection == atoms.clipboard && clear.window == hidden) {
    ownClipboard = false;
    clipboard.clear();
  }
  if (clear.selection == XA_PRIMARY && clear.window == hidden) {
    ownPrimary = false;
    primary.clear();
  }
}

void X11Driver::HandleSelectionRequest(const XSelectionRequestEvent& request) {
  if (request.selection == XA_PRIMARY) {
    selectionServer->Answer(request, ownPrimary ? &primary : nullptr, primarySince);
    return;
  }
  const bool ours = request.selection == atoms.clipboard && ownClipboard;
  selectionServer->Answer(request, ours ? &clipboard : nullptr, clipboardSince);
}

void X11Driver::HandlePropertyNotify(const XPropertyEvent& property) {
  selectionServer->Continue(property);
}

bool X11Driver::WaitReadable(int64_t deadline_ms) {
  int64_t left = deadline_ms - SteadyMs();
  if (left <= 0) return false;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  return poll(&fd, 1, static_cast<int>(left)) > 0;
}

X11Driver::SelectionRead X11Driver::ReadSelection(Atom selection, Atom target,
                                                  std::string& out) {
  XDeleteProperty(display, hidden, atoms.quipsySelection);
  XConvertSelection(display, selection, target, atoms.quipsySelection, hidden, lastTime);
  XFlush(display);
  const int64_t start = SteadyMs();
  // One deadline for the whole paste: a deadline per piece would let an
  // owner that keeps sending hold the program for ever.
  const int64_t end = start + kSelectionTransferMs;
  int64_t deadline = start + kSelectionAnswerMs;
  XEvent event;
  // Only the answer is taken here; everything else stays queued for WaitEvents.
  for (;;) {
    if (ioFailed) return SelectionRead::kFailed;
    if (XCheckTypedWindowEvent(display, hidden, SelectionNotify, &event)) break;
    if (!WaitReadable(deadline)) return SelectionRead::kFailed;
    XEventsQueued(display, QueuedAfterReading);
  }
  if (event.xselection.property == None) return SelectionRead::kRefused;

  // Appends the property's value to data, deleting it once read; false past
  // the size bound or the deadline.
  auto read_property = [&](Atom& type, std::string& data) {
    long offset = 0;
    for (;;) {
      if (SteadyMs() > end) return false;
      Atom actual = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* value = nullptr;
      // Deleting in the same request: a separate delete could take a piece
      // the owner wrote in between, unread.
      if (XGetWindowProperty(display, hidden, atoms.quipsySelection, offset, 1 << 16, True,
                             AnyPropertyType, &actual, &format, &items, &after, &value) != Success)
        return false;
      type = actual;
      size_t bytes = 0;
      if (value) {
        bytes = format == 32 ? items * sizeof(long) : items * static_cast<size_t>(format / 8);
        const bool fits = bytes <= kMaxSelectionBytes - data.size();
        if (fits) data.append(reinterpret_cast<char*>(value), bytes);
        XFree(value);
        if (!fits) return false;
      }
      if (after == 0) break;
      // An owner that keeps adding to the property is stopped by the bound.
      if (after > kMaxSelectionBytes - data.size()) return false;
      offset += static_cast<long>(items * static_cast<unsigned long>(format) / 32);
    }
    XFlush(display);
    return true;
  };
  // Abandoned: what is left on our window goes, so none of it stays for the
  // next paste.
  auto abandon = [&] {
    if (ioFailed) return SelectionRead::kFailed;
    XDeleteProperty(display, hidden, atoms.quipsySelection);
    XFlush(display);
    return SelectionRead::kFailed;
  };

  Atom type = None;
  std::string data;
  if (!read_property(type, data)) return abandon();
  if (type == atoms.incr) {
    // The announced size is a lower bound of what comes.
    long announced = 0;
    if (data.size() >= sizeof announced) std::memcpy(&announced, data.data(), sizeof announced);
    if (static_cast<unsigned long>(announced) > kMaxSelectionBytes) return abandon();
    data.clear();
    for (;;) {
      bool got = false;
      while (!got) {
        if (ioFailed) return SelectionRead::kFailed;
        // Checked here too: a stream of other notices never lets the wait below run.
        if (SteadyMs() > end) return abandon();
        XEvent pe;
        if (XCheckTypedWindowEvent(display, hidden, PropertyNotify, &pe)) {
          got = pe.xproperty.atom == atoms.quipsySelection && pe.xproperty.state == PropertyNewValue;
          continue;
        }
        if (!WaitReadable(std::min(deadline, end))) return abandon();
        XEventsQueued(display, QueuedAfterReading);
      }
      Atom piece_type = None;
      const size_t before = data.size();
      if (!read_property(piece_type, data)) return abandon();
      // A notice from before the transfer began: the property is gone already.
      if (piece_type == None) continue;
      if (data.size() == before) break;
      type = piece_type;
      deadline = SteadyMs() + kSelectionAnswerMs;
    }
  }
  out = PastedText(std::move(data), type == XA_STRING);
  return SelectionRead::kText;
}

bool X11Driver::GetClipboardText(std::string& utf8) {
  if (!display || ioFailed) return false;
  if (ownClipboard) {
    utf8 = clipboard;
    return true;
  }
  return ReadSelectionText(atoms.clipboard, utf8);
}

bool X11Driver::ReadSelectionText(Atom selection, std::string& utf8) {
  if (XGetSelectionOwner(display, selection) == None) return false;
  // An owner that refuses UTF-8 may still have Latin-1; one that failed
  // the first transfer gets no second.
  switch (ReadSelection(selection, atoms.utf8String, utf8)) {
    case SelectionRead::kText:
      return true;
    case SelectionRead::kFailed:
      return false;
    case SelectionRead::kRefused:
      break;
  }
  return ReadSelection(selection, XA_STRING, utf8) == SelectionRead::kText;
}

void X11Driver::HandOverClipboard() {
  // A clipboard manager keeps the text once we are gone.
  if (!ownClipboard || XGetSelectionOwner(display, atoms.clipboardManager) == None) return;
  XConvertSelection(display, atoms.clipboardManager, atoms.saveTargets, None, hidden,
                    lastTime);
  XFlush(display);
  int64_t deadline = SteadyMs() + kSelectionAnswerMs;
  for (;;) {
    if (ioFailed) return;
    XEvent event;
    while (XPending(display)) {
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) HandleSelectionRequest(event.xselectionrequest);
      else if (event.type == PropertyNotify) HandlePropertyNotify(event.xproperty);
      else if (event.type == SelectionNotify && event.xselection.selection == atoms.clipboardManager)
        return;
    }
    if (!WaitReadable(deadline)) return;
  }
}

}  // namespace x11
