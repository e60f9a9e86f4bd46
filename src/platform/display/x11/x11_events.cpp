// Waiting for and translating X events.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>

#include "internal/x11_driver.h"
#include "internal/x11_keys.h"
#include "platform/pm/pm_keys.h"

namespace x11 {
namespace {

// Two presses of one button closer than this, in time and in pixels, are a double click.
constexpr Time kDoubleClickMs = 400;
constexpr int kDoubleClickSlop = 4;

// A steady clock, so a change of the system's wall clock can neither stretch nor cut short a
// running wait.
int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// X's buttons: 1 left, 2 middle, 3 right; the window system's: 1 left, 2 right, 3 middle.
int WindowSystemButton(unsigned x_button) {
  switch (x_button) {
    case Button1: return 1;
    case Button2: return 3;
    case Button3: return 2;
    // Zero marks a button with no counterpart, which HandleButton drops.
    default: return 0;
  }
}

}  // namespace

display::WaitResult X11Driver::WaitEvents(int32_t timeout_ms, display::EventSink& sink) {
  if (!display) return display::WaitResult::Error;
  // A negative timeout waits without limit. Otherwise the end is fixed once, so waking for
  // something the sink never sees does not restart the wait: with 100 ms asked and such an event
  // after 30, the next poll gets 70.
  int64_t deadline = timeout_ms < 0 ? -1 : SteadyMs() + timeout_ms;
  for (;;) {
    if (ioFailed) return display::WaitResult::Error;
    // Xlib may already have read events into its own queue, where poll cannot see them, so the
    // queue must be emptied before sleeping.
    if (DispatchPending(sink)) return display::WaitResult::Events;
    if (ioFailed) return display::WaitResult::Error;
    if (inputMethodDue && presented) {
      // Idle with the first picture up; events that come meanwhile wait in the queue.
      OpenInputMethod();
      // Back to the queue before polling, since events may have been read off the socket in the
      // meantime.
      continue;
    }

    int wait = -1;
    if (deadline >= 0) {
      int64_t left = deadline - SteadyMs();
      // A deadline already past must become 0, because poll takes a negative timeout as endless.
      wait = left > 0 ? static_cast<int>(std::min<int64_t>(left, 1 << 30)) : 0;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    // Without a wake pipe just the X connection is polled.
    int nfds = wakePipe[0] >= 0 ? 2 : 1;
    int ready = poll(fds, static_cast<nfds_t>(nfds), wait);
    if (ready < 0) {
      // A signal is no reason to return; the remaining time is worked out again from the deadline.
      if (errno == EINTR) continue;
      return display::WaitResult::Error;
    }
    if (nfds == 2 && (fds[1].revents & POLLIN)) {
      char buffer[64];
      // Empties the pipe so that several wake-ups collapse into one Woken. The read end must be
      // non-blocking, or the last read would hang.
      while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
      }
      // Events that came at the same time are not lost: the next wait takes them.
      return display::WaitResult::Woken;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // The flag stays set, so later calls return Error before touching the connection.
      ioFailed = true;
      return display::WaitResult::Error;
    }
    if (ready == 0) return display::WaitResult::Timeout;
  }
}

// The result tells whether the sink was called. Events handled internally leave it false, and
// WaitEvents then goes on waiting.
bool X11Driver::DispatchPending(display::EventSink& sink) {
  bool delivered = false;
  // XPending flushes our requests and reads what the server sent without blocking.
  while (!ioFailed && XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    // A key that arrives before the idle moment forces the opening now, ahead of the filter, so
    // that it can already pass through the input method.
    if (inputMethodDue && (event.type == KeyPress || event.type == KeyRelease)) OpenInputMethod();
    // True means the input method took the event for itself; dispatching it as well would handle
    // the key twice.
    if (XFilterEvent(&event, None)) continue;
    delivered |= Dispatch(event, sink);
  }
  // Done after the queue is empty, so the rectangles of all Expose events are gathered and any
  // resize among them has been applied.
  FlushExposures(sink, delivered);
  return delivered;
}

void X11Driver::FlushExposures(display::EventSink& sink, bool& delivered) {
  if (damage.empty()) return;
  // The set is taken out first, so damage recorded during a sink callback goes into a fresh one
  // instead of the one being walked.
  auto pending = std::move(damage);
  damage.clear();
  for (auto& [id, rects] : pending) {
    // Damage is kept by id, not by pointer, because the surface may have gone since the Expose
    // arrived.
    Surface* s = Find(id);
    if (!s) continue;
    if (s->backValid) {
      // The back buffer already holds the picture: show it again, no repaint.
      XSetClipMask(display, gc, None);
      for (const XRectangle& r : rects)
        XCopyArea(display, s->back, s->window, gc, r.x, r.y, r.width, r.height, r.x, r.y);
      continue;
    }
    for (const XRectangle& r : rects) {
      // X counts y down from the top, the sink up from the bottom. In a window 100 high, a
      // rectangle at y 10 with height 20 gets bottom 70 and top 90.
      display::DisplayRect pm{r.x, s->height - (r.y + r.height), r.x + r.width, s->height - r.y};
      sink.OnExpose(id, pm);
      delivered = true;
    }
  }
  // poll does not flush Xlib's output, so without this the copies could sit in the buffer during
  // the next wait.
  XFlush(display);
}

// Returns true when the sink was called. Exposures return false here, as they are stored for
// FlushExposures.
bool X11Driver::Dispatch(XEvent& event, display::EventSink& sink) {
  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      lastTime = event.xkey.time;
      if (event.type == KeyPress) timing.Input();
      return HandleKey(event.xkey, FindWindow(event.xkey.window), sink);
    case ButtonPress:
    case ButtonRelease:
      if (event.type == ButtonPress) {
        // A click while a modifier is held, as in Ctrl+click, means its release no longer counts
        // as a lone key.
        loneKeycode = 0;
        timing.Input();
      }
      lastTime = event.xbutton.time;
      return HandleButton(event.xbutton, FindWindow(event.xbutton.window), sink);
    case MotionNotify: {
      // Only the latest position matters.
      while (XCheckTypedWindowEvent(display, event.xmotion.window, MotionNotify, &event)) {
      }
      lastTime = event.xmotion.time;
      Surface* s = FindWindow(event.xmotion.window);
      if (!s) return false;
      display::PointerEvent p;
      p.surface = s->id;
      p.action = display::PointerEvent::Action::Move;
      // A pixel, unlike a rectangle's edge, needs the extra 1: in a height of 100, y 0 becomes 99
      // and y 99 becomes 0.
      p.position = {event.xmotion.x, s->height - 1 - event.xmotion.y};
      p.flags = ModifierFlags(event.xmotion.state);
      sink.OnPointer(p);
      return true;
    }
    case Expose: {
      Surface* s = FindWindow(event.xexpose.window);
      if (!s) return false;
      damage[s->id].push_back(XRectangle{static_cast<short>(event.xexpose.x),
                                          static_cast<short>(event.xexpose.y),
                                          static_cast<unsigned short>(event.xexpose.width),
                                          static_cast<unsigned short>(event.xexpose.height)});
      return false;
    }
    case ConfigureNotify: {
      // Only the latest geometry counts: an earlier one reported after a
      // newer request was made would move the window back for a moment.
      while (XCheckTypedWindowEvent(display, event.xconfigure.window, ConfigureNotify, &event)) {
      }
      Surface* s = FindWindow(event.xconfigure.window);
      return s ? HandleConfigure(event.xconfigure, *s, sink) : false;
    }
    case FocusIn:
    case FocusOut: {
      Surface* s = FindWindow(event.xfocus.window);
      if (!s) return false;
      // Our own grabs for a pop-up do not deactivate the window below it.
      if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) return false;
      // These details report focus following the pointer or moving between the window and its own
      // child, not a real change of activation.
      if (event.xfocus.detail == NotifyPointer || event.xfocus.detail == NotifyInferior)
        return false;
      bool gained = event.type == FocusIn;
      if (s->ic) {
        if (gained) XSetICFocus(s->ic);
        else XUnsetICFocus(s->ic);
      }
      if (gained) {
        focusSurface = s->id;
      } else {
        // If another surface has already taken the focus, a late FocusOut must not wipe its id.
        if (focusSurface == s->id) focusSurface = 0;
        // Keys held while the focus left never report their release here.
        keysDown.clear();
        loneKeycode = 0;
      }
      sink.OnFocus(s->id, gained);
      return true;
    }
    case ClientMessage: {
      Surface* s = FindWindow(event.xclient.window);
      if (!s || event.xclient.message_type != atoms.wmProtocols) return false;
      Atom protocol = static_cast<Atom>(event.xclient.data.l[0]);
      if (protocol == atoms.wmDeleteWindow) {
        sink.OnCloseRequest(s->id);
        return true;
      }
      if (protocol == atoms.netWmPing) {
        // We are alive: hand the ping back to the window manager.
        XEvent reply = event;
        // The rest of the message goes back unchanged, so the window manager can match the answer
        // to its ping.
        reply.xclient.window = root;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &reply);
      }
      return false;
    }
    case MappingNotify:
      // Xlib caches the key tables; without the refresh, keys would still be translated by the old
      // layout.
      if (event.xmapping.request == MappingKeyboard || event.xmapping.request == MappingModifier)
        XRefreshKeyboardMapping(&event.xmapping);
      return false;
    case SelectionRequest:
      HandleSelectionRequest(event.xselectionrequest);
      return false;
    case SelectionClear:
      HandleSelectionClear(event.xselectionclear);
      return false;
    case PropertyNotify:
      lastTime = event.xproperty.time;
      HandlePropertyNotify(event.xproperty);
      return false;
    case DestroyNotify:
      // A requestor gone in the middle of a transfer.
      selectionServer->Forget(event.xdestroywindow.window);
      return false;
    default:
      return false;
  }
}

bool X11Driver::HandleKey(XKeyEvent& key, Surface* s, display::EventSink& sink) {
  display::SurfaceId target = s ? s->id : focusSurface;
  if (key.type == KeyRelease) {
    // The queue is checked first because XPeekEvent blocks when it is empty.
    if (!detectableRepeat && XEventsQueued(display, QueuedAfterReading)) {
      // Without detectable autorepeat, a repeat is a release followed at once
      // by a press of the same key at the same time: drop the release.
      XEvent next;
      XPeekEvent(display, &next);
      // The key stays in keysDown, so the press that follows is seen as a repeat.
      if (next.type == KeyPress && next.xkey.keycode == key.keycode && next.xkey.time == key.time)
        return false;
    }
    auto it = keysDown.find(key.keycode);
    // A release without a remembered press is dropped, for instance after a focus loss or a press
    // that translated to nothing.
    if (it == keysDown.end()) return false;
    display::KeyEvent release = KeyReleaseOf(it->second);
    if (loneKeycode == key.keycode) release.flags |= KC_LONEKEY;
    loneKeycode = 0;
    keysDown.erase(it);
    sink.OnKey(target, release);
    return true;
  }

  char stack_buffer[64];
  std::string heap_buffer;
  char* text = stack_buffer;
  int length = 0;
  KeySym keysym = NoSymbol;
  if (s && s->ic) {
    Status status = 0;
    length = Xutf8LookupString(s->ic, &key, stack_buffer, sizeof stack_buffer - 1, &keysym, &status);
    // On overflow, length holds the bytes needed, so the same event is looked up again in a buffer
    // of that size.
    if (status == XBufferOverflow) {
      heap_buffer.resize(static_cast<size_t>(length) + 1);
      text = heap_buffer.data();
      length = Xutf8LookupString(s->ic, &key, text, length, &keysym, &status);
    }
    if (status == XLookupNone) return false;
    if (status == XLookupChars) keysym = NoSymbol;
    // With any other status the buffer holds no valid text.
    if (status != XLookupChars && status != XLookupBoth) length = 0;
  } else {
    // No input method: Latin-1 from XLookupString, as UTF-8.
    char latin1[32];
    int n = XLookupString(&key, latin1, sizeof latin1, &keysym, nullptr);
    for (int i = 0; i < n && length < static_cast<int>(sizeof stack_buffer) - 2; ++i) {
      unsigned char c = static_cast<unsigned char>(latin1[i]);
      if (c < 0x80) {
        stack_buffer[length++] = static_cast<char>(c);
      } else {
        // Latin-1 above 0x7F takes two bytes: 0xE9 becomes 0xC3 0xA9. The loop's bound keeps room
        // for both.
        stack_buffer[length++] = static_cast<char>(0xC0 | (c >> 6));
        stack_buffer[length++] = static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  if (length < 0) length = 0;
  // Must be read before this press is stored below, or every press would look like a repeat.
  bool repeat = keysDown.count(key.keycode) != 0;
  std::vector<display::KeyEvent> events =
      TranslateKeyPress(static_cast<uint32_t>(keysym), key.state,
                        std::string_view(text, static_cast<size_t>(length)), key.keycode, repeat);
  if (events.empty()) return false;
  if (!repeat) {
    const uint16_t vk = events.front().vk;
    const bool modifier = vk == VK_ALT || vk == VK_CTRL || vk == VK_SHIFT || vk == VK_ALTGRAF;
    // A modifier is a candidate for a lone key if nothing else is down; the next key pressed
    // clears it. Ctrl down and up is lone, Ctrl+C is not.
    loneKeycode = modifier && keysDown.empty() ? key.keycode : 0;
  }
  // One entry per keycode, so a press that yields several events still gets one release, built
  // from the first.
  keysDown[key.keycode] = events.front();
  for (const display::KeyEvent& e : events) sink.OnKey(target, e);
  return true;
}

bool X11Driver::HandleButton(XButtonEvent& button, Surface* s, display::EventSink& sink) {
  if (!s) return false;
  display::PointerEvent p;
  p.surface = s->id;
  p.position = {button.x, s->height - 1 - button.y};
  p.flags = ModifierFlags(button.state);
  if (button.button == Button4 || button.button == Button5) {
    // X sends a press and a release for each wheel notch; taking both would scroll twice.
    if (button.type != ButtonPress) return false;
    p.action = display::PointerEvent::Action::Wheel;
    p.wheel = button.button == Button4 ? 1 : -1;
    sink.OnPointer(p);
    return true;
  }
  int b = WindowSystemButton(button.button);
  if (b == 0) return false;
  p.button = b;
  if (button.type == ButtonPress) {
    p.action = display::PointerEvent::Action::Down;
    LastClick& last = lastClick;
    // Requiring a previous count of 1 stops a third press from making another double click:
    // presses at 1000, 1300 and 1500 ms on one spot count 1, 2, 1.
    bool again = last.surface == s->id && last.button == b && last.clicks == 1 &&
                 button.time - last.time <= kDoubleClickMs &&
                 std::abs(button.x - last.x) <= kDoubleClickSlop &&
                 std::abs(button.y - last.y) <= kDoubleClickSlop;
    p.clicks = again ? 2 : 1;
    last = LastClick{s->id, b, button.time, button.x, button.y, p.clicks};
  } else {
    p.action = display::PointerEvent::Action::Up;
  }
  sink.OnPointer(p);
  return true;
}

bool X11Driver::HandleConfigure(XConfigureEvent& configure, Surface& s,
                                display::EventSink& sink) {
  int x = configure.x, y = configure.y;
  // Events sent by a window manager already carry root coordinates and are used as they are.
  if (!configure.send_event && s.kind != display::SurfaceKind::Popup) {
    // A reparenting window manager reports the position in its frame.
    Window child = 0;
    XTranslateCoordinates(display, s.window, root, 0, 0, &x, &y, &child);
  }
  int width = std::max(1, configure.width), height = std::max(1, configure.height);
  int screen_height = DisplayHeight(display, screen);
  // On a screen 1080 high, a window at y 100 with height 300 gets bottom 680 and top 980.
  display::DisplayRect rect{x, screen_height - (y + height), x + width, screen_height - y};
  bool resized = width != s.width || height != s.height;
  bool moved = rect.xLeft != s.rect.xLeft || rect.yTop != s.rect.yTop;
  if (!resized && !moved) return false;
  // Kept before MakeBackBuffer gets the new size, since the strips below are measured from the old
  // one.
  int old_width = s.width, old_height = s.height;
  if (resized) MakeBackBuffer(s, width, height);
  // Stored before the callback, so a sink that asks for the geometry finds the new one.
  s.rect = rect;
  sink.OnResize(s.id, rect);
  if (resized && s.backValid) {
    // What the old buffer did not cover needs painting: the strip on the
    // right and the one at the top.
    if (width > old_width) sink.OnExpose(s.id, {old_width, 0, width, height});
    // The width is limited so the corner is not painted twice: from 100x100 to 120x130, the right
    // strip spans x 100 to 120 at full height, the top one x 0 to 100 and y 100 to 130.
    if (height > old_height) sink.OnExpose(s.id, {0, old_height, std::min(width, old_width), height});
  }
  return true;
}

}  // namespace x11
