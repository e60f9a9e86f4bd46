// Write and exit to the clipboard: the text standard output would get.
#include <new>
#include <sstream>

#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"

bool Frame1_WINDOW::WriteToClipboard() {
  // Short of memory, the text goes the way of standard output, which says so.
  try {
    std::ostringstream text;
    if (!WriteTagline(text, LineEnd::kLf)) return false;
    return WinKeepClipbrdText(WinQueryAnchorBlock(Frame().handle()), text.str().c_str()) != FALSE;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
