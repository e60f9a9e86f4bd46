// Write and exit to the clipboard: the text standard output would get.
#include <new>
#include <string>

#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"

namespace {

class StringLineOutput final : public LineOutput {
 public:
  void Write(const char* bytes, size_t n) override { text.append(bytes, n); }
  void EndLine() override {}
  std::string text;
};

}  // namespace

bool Frame1_WINDOW::WriteToClipboard() {
  // Short of memory, the text goes the way of standard output, which says so.
  try {
    StringLineOutput out;
    if (!WriteTagline(out, LineEnd::kLf)) return false;
    return WinKeepClipbrdText(WinQueryAnchorBlock(Frame().handle()), out.text.c_str()) != FALSE;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
