// Write and exit to the clipboard: the text standard output would get.
#include <sstream>

#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"

bool Frame1_WINDOW::WriteToClipboard() {
  std::ostringstream text;
  WriteTagline(text, LineEnd::kLf);
  return WinKeepClipbrdText(WinQueryAnchorBlock(Frame().handle()), text.str().c_str()) != FALSE;
}
