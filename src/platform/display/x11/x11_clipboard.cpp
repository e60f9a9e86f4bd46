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
  if (!display_ || io_failed_) return false;
  clipboard_.assign(utf8.data(), utf8.size());
  clipboard_since_ = last_time_;
  XSetSelectionOwner(display_, atoms_.clipboard, hidden_, clipboard_since_);
  own_clipboard_ = XGetSelectionOwner(display_, atoms_.clipboard) == hidden_;
  return own_clipboard_;
}

void X11Driver::HandleSelectionClear(const XSelectionClearEvent& clear) {
  if (clear.selection == atoms_.clipboard && clear.window == hidden_) {
    own_clipboard_ = false;
    clipboard_.clear();
  }
  if (clear.selection == XA_PRIMARY && clear.window == hidden_) {
    own_primary_ = false;
    primary_.clear();
  }
}

void X11Driver::HandleSelectionRequest(const XSelectionRequestEvent& request) {
  if (request.selection == XA_PRIMARY) {
    selection_server_->Answer(request, own_primary_ ? &primary_ : nullptr, primary_since_);
    return;
  }
  const bool ours = request.selection == atoms_.clipboard && own_clipboard_;
  selection_server_->Answer(request, ours ? &clipboard_ : nullptr, clipboard_since_);
}

void X11Driver::HandlePropertyNotify(const XPropertyEvent& property) {
  selection_server_->Continue(property);
}

bool X11Driver::WaitReadable(int64_t deadline_ms) {
  int64_t left = deadline_ms - SteadyMs();
  if (left <= 0) return false;
  pollfd fd{ConnectionNumber(display_), POLLIN, 0};
  return poll(&fd, 1, static_cast<int>(left)) > 0;
}

X11Driver::SelectionRead X11Driver::ReadSelection(Atom selection, Atom target,
                                                  std::string& out) {
  XDeleteProperty(display_, hidden_, atoms_.quipsy_selection);
  XConvertSelection(display_, selection, target, atoms_.quipsy_selection, hidden_, last_time_);
  XFlush(display_);
  const int64_t start = SteadyMs();
  // One deadline for the whole paste: a deadline per piece would let an
  // owner that keeps sending hold the program for ever.
  const int64_t end = start + kSelectionTransferMs;
  int64_t deadline = start + kSelectionAnswerMs;
  XEvent event;
  // Only the answer is taken here; everything else stays queued for WaitEvents.
  for (;;) {
    if (io_failed_) return SelectionRead::kFailed;
    if (XCheckTypedWindowEvent(display_, hidden_, SelectionNotify, &event)) break;
    if (!WaitReadable(deadline)) return SelectionRead::kFailed;
    XEventsQueued(display_, QueuedAfterReading);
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
      if (XGetWindowProperty(display_, hidden_, atoms_.quipsy_selection, offset, 1 << 16, True,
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
    XFlush(display_);
    return true;
  };
  // Abandoned: what is left on our window goes, so none of it stays for the
  // next paste.
  auto abandon = [&] {
    if (io_failed_) return SelectionRead::kFailed;
    XDeleteProperty(display_, hidden_, atoms_.quipsy_selection);
    XFlush(display_);
    return SelectionRead::kFailed;
  };

  Atom type = None;
  std::string data;
  if (!read_property(type, data)) return abandon();
  if (type == atoms_.incr) {
    // The announced size is a lower bound of what comes.
    long announced = 0;
    if (data.size() >= sizeof announced) std::memcpy(&announced, data.data(), sizeof announced);
    if (static_cast<unsigned long>(announced) > kMaxSelectionBytes) return abandon();
    data.clear();
    for (;;) {
      bool got = false;
      while (!got) {
        if (io_failed_) return SelectionRead::kFailed;
        // Checked here too: a stream of other notices never lets the wait below run.
        if (SteadyMs() > end) return abandon();
        XEvent pe;
        if (XCheckTypedWindowEvent(display_, hidden_, PropertyNotify, &pe)) {
          got = pe.xproperty.atom == atoms_.quipsy_selection && pe.xproperty.state == PropertyNewValue;
          continue;
        }
        if (!WaitReadable(std::min(deadline, end))) return abandon();
        XEventsQueued(display_, QueuedAfterReading);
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
  if (!display_ || io_failed_) return false;
  if (own_clipboard_) {
    utf8 = clipboard_;
    return true;
  }
  return ReadSelectionText(atoms_.clipboard, utf8);
}

bool X11Driver::ReadSelectionText(Atom selection, std::string& utf8) {
  if (XGetSelectionOwner(display_, selection) == None) return false;
  // An owner that refuses UTF-8 may still have Latin-1; one that failed
  // the first transfer gets no second.
  switch (ReadSelection(selection, atoms_.utf8_string, utf8)) {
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
  if (!own_clipboard_ || XGetSelectionOwner(display_, atoms_.clipboard_manager) == None) return;
  XConvertSelection(display_, atoms_.clipboard_manager, atoms_.save_targets, None, hidden_,
                    last_time_);
  XFlush(display_);
  int64_t deadline = SteadyMs() + kSelectionAnswerMs;
  for (;;) {
    if (io_failed_) return;
    XEvent event;
    while (XPending(display_)) {
      XNextEvent(display_, &event);
      if (event.type == SelectionRequest) HandleSelectionRequest(event.xselectionrequest);
      else if (event.type == PropertyNotify) HandlePropertyNotify(event.xproperty);
      else if (event.type == SelectionNotify && event.xselection.selection == atoms_.clipboard_manager)
        return;
    }
    if (!WaitReadable(deadline)) return;
  }
}

}  // namespace x11
