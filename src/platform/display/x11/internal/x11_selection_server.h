#pragma once
// Serving a selection's text to other clients, for the program's own
// connection and for the keeper's alike: TARGETS, TIMESTAMP and the text
// targets are answered; a text too big for one request goes in INCR pieces
// as the requestor takes them, and a requestor that goes away ends its
// transfer.
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace x11 {

class SelectionServer {
 public:
  // The display must stay open while the server is used.
  explicit SelectionServer(Display* connection);

  // Answers a request with utf8, the text of a selection we have owned
  // since the given time; null (not ours) refuses it, as does a request
  // from before that time.
  void Answer(const XSelectionRequestEvent& request, const std::string* utf8, Time since);
  // The requestor took a piece: the next one goes, and the empty one ends.
  void Continue(const XPropertyEvent& property);
  // A window was destroyed: a transfer to it ends.
  void Forget(Window window);

 private:
  struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::string data;
    size_t offset = 0;
  };
  size_t ChunkSize() const;

  Display* display;
  Atom targets = 0, timestamp = 0, utf8String = 0, text = 0, textPlainUtf8 = 0, incr = 0;
  std::vector<Transfer> transfers;
};

}  // namespace x11
