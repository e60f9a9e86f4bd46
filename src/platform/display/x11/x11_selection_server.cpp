/*
 * Serves a selection's text to other clients on behalf of its owner. Answer writes the data into a
 * property on the requestor's window and notifies it; text too large for one request starts an
 * incremental INCR transfer instead. From then on the caller has to pass property events to
 * Continue, which sends one piece per deletion, and destroyed windows to Forget. The transfers
 * list is the state that ties these steps together.
 */
#include "internal/x11_selection_server.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "internal/x11_selection_text.h"

namespace x11 {

SelectionServer::SelectionServer(Display* connection) : display(connection) {
  // The order must match the indexes used below.
  const char* names[] = {"TARGETS", "TIMESTAMP", "UTF8_STRING", "TEXT", "text/plain;charset=utf-8",
                         "INCR"};
  Atom atoms[6] = {};
  XInternAtoms(display, const_cast<char**>(names), 6, False, atoms);
  targets = atoms[0];
  timestamp = atoms[1];
  utf8String = atoms[2];
  text = atoms[3];
  textPlainUtf8 = atoms[4];
  incr = atoms[5];
}

// The largest piece one request carries, a little under the server's limit
// and never more than 256 KiB.
size_t SelectionServer::ChunkSize() const {
  // Xlib counts request sizes in units of 4 bytes and returns 0 here if the server has no extended
  // requests. A limit of 65535 units gives 262140 - 256 = 261884 bytes, which leaves room for the
  // request header.
  long max_request = XExtendedMaxRequestSize(display);
  if (max_request == 0) max_request = XMaxRequestSize(display);
  return std::min<size_t>(static_cast<size_t>(std::max<long>(max_request * 4 - 256, 4096)),
                          256 * 1024);
}

// A null utf8 means that the selection is not owned. A notification is sent in either case, and
// property None in it tells the requestor that it was refused.
void SelectionServer::Answer(const XSelectionRequestEvent& request, const std::string* utf8,
                             Time since) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // Old clients name no property: they mean the target.
  const Atom property = request.property != None ? request.property : request.target;
  // A request stamped before the ownership began was not meant for this text; CurrentTime gives
  // nothing to compare.
  const bool ours = utf8 && (request.time == CurrentTime || request.time >= since);

  if (ours && request.target == targets) {
    Atom offered[] = {targets, timestamp, utf8String, textPlainUtf8, XA_STRING, text};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 6);
    reply.property = property;
  } else if (ours && request.target == timestamp) {
    // Xlib takes format 32 data as an array of long, even where long has 64 bits.
    long time = static_cast<long>(since);
    XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&time), 1);
    reply.property = property;
  } else if (ours && (request.target == utf8String || request.target == textPlainUtf8 ||
                      request.target == text || request.target == XA_STRING)) {
    const bool latin1 = request.target == XA_STRING;
    // TEXT leaves the encoding to the owner, so the reply names the one used, UTF8_STRING.
    const Atom type = latin1 ? XA_STRING : request.target == text ? utf8String : request.target;
    std::string latin1_text = latin1 ? Utf8ToLatin1(*utf8) : std::string();
    const std::string& data = latin1 ? latin1_text : *utf8;
    if (data.size() <= ChunkSize()) {
      XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(data.data()),
                      static_cast<int>(data.size()));
    } else {
      // Announced with its size; the pieces follow as the requestor deletes
      // the property, and its destruction ends the transfer.
      long size = static_cast<long>(data.size());
      // Selected before the property is written: the requestor may delete it at once, and that
      // event starts the first piece.
      XSelectInput(display, request.requestor, PropertyChangeMask | StructureNotifyMask);
      XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&size), 1);
      // The transfer keeps its own copy, so the owner's text may change before it ends.
      transfers.push_back(
          Transfer{request.requestor, property, type, latin1 ? std::move(latin1_text) : *utf8, 0});
    }
    reply.property = property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

void SelectionServer::Continue(const XPropertyEvent& property) {
  if (property.state != PropertyDelete) return;
  for (auto it = transfers.begin(); it != transfers.end(); ++it) {
    if (it->requestor != property.window || it->property != property.atom) continue;
    // With pieces of 261884 bytes, a text of 600000 goes out as 261884, 261884, 76232 and then 0.
    const size_t n = std::min(ChunkSize(), it->data.size() - it->offset);
    XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data.data() + it->offset),
                    static_cast<int>(n));
    it->offset += n;
    // The empty piece ends the transfer.
    if (n == 0) {
      // Copied first, because erase destroys the transfer that holds it.
      const Window requestor = it->requestor;
      transfers.erase(it);
      // Another transfer to the same window still needs its notices.
      if (std::none_of(transfers.begin(), transfers.end(),
                       [&](const Transfer& t) { return t.requestor == requestor; }))
        XSelectInput(display, requestor, NoEventMask);
    }
    XFlush(display);
    return;
  }
}

// The window no longer exists, so its transfers are dropped without any X request.
void SelectionServer::Forget(Window window) {
  std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == window; });
}

}  // namespace x11
