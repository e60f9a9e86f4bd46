// The PRIMARY selection: the text the user selected last, which other
// clients paste with the middle button. Owned by the same hidden window and
// served by the same code as the clipboard, with a text of its own.
#include <X11/Xatom.h>

#include "internal/x11_driver.h"

namespace x11 {

bool X11Driver::SetPrimaryText(std::string_view utf8) {
  if (!display || ioFailed) return false;
  primary.assign(utf8.data(), utf8.size());
  // Each new selection replaces the text; ownership is asked for (a round
  // trip) only when another client has taken it.
  if (!ownPrimary) {
    primarySince = lastTime;
    XSetSelectionOwner(display, XA_PRIMARY, hidden, primarySince);
    ownPrimary = XGetSelectionOwner(display, XA_PRIMARY) == hidden;
  }
  if (!ownPrimary) primary.clear();
  return ownPrimary;
}

bool X11Driver::GetPrimaryText(std::string& utf8) {
  if (!display || ioFailed) return false;
  if (ownPrimary) {
    utf8 = primary;
    return true;
  }
  return ReadSelectionText(XA_PRIMARY, utf8);
}

}  // namespace x11
