// Reads the input as a help library and lays out every paragraph: no crash,
// every panel found by its number, wrapping keeps every word's bytes in
// order and ends with non-empty lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "internal/help_library.h"

using namespace pmhelp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the layout width.
  const long width = 1 + data[0] % 90;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  HelpLibrary library;
  if (!library.Parse(text)) {
    if (!library.Empty()) std::abort();
    return 0;
  }
  const auto measure = [](const char*, size_t length) { return static_cast<long>(length); };
  for (const HelpPanel& panel : library.Panels()) {
    const HelpPanel* found = library.Find(panel.id);
    if (found == nullptr || found->id != panel.id) std::abort();
    for (const HelpBlock& block : panel.blocks) {
      if (block.preformatted) continue;
      for (const std::string& paragraph : block.lines) {
        std::string joined, expected;
        for (const std::string& line : WrapParagraph(paragraph, width, measure)) {
          if (line.empty()) std::abort();
          if (static_cast<long>(line.size()) > width && line.find(' ') != std::string::npos) std::abort();
          for (char c : line)
            if (c != ' ') joined += c;
        }
        for (char c : paragraph)
          if (c != ' ') expected += c;
        if (joined != expected) std::abort();
      }
    }
  }
  return 0;
}
