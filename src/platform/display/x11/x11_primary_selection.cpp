// The PRIMARY selection: the text the user selected last, which other
// clients paste with the middle button. Owned by the same hidden window and
// served by the same code as the clipboard, with a text of its own.
#include <X11/Xatom.h>

#include "internal/x11_driver.h"

namespace x11 {

bool X11Driver::SetPrimaryText(std::string_view utf8) {
  if (!display_ || io_failed_) return false;
  primary_.assign(utf8.data(), utf8.size());
  // Each new selection replaces the text; ownership is asked for (a round
  // trip) only when another client has taken it.
  if (!own_primary_) {
    primary_since_ = last_time_;
    XSetSelectionOwner(display_, XA_PRIMARY, hidden_, primary_since_);
    own_primary_ = XGetSelectionOwner(display_, XA_PRIMARY) == hidden_;
  }
  if (!own_primary_) primary_.clear();
  return own_primary_;
}

bool X11Driver::GetPrimaryText(std::string& utf8) {
  if (!display_ || io_failed_) return false;
  if (own_primary_) {
    utf8 = primary_;
    return true;
  }
  return ReadSelectionText(XA_PRIMARY, utf8);
}

}  // namespace x11
