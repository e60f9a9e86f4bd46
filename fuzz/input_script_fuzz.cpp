// Reads every line of the input as a headless input script line: no crash,
// a line is of one kind, key events come in press/release pairs and typing
// never makes more than a pair of events per byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "internal/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    const size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    const display::ScriptLine read = display::ReadScriptLine(line);
    if (read.kind != display::ScriptLine::Kind::Keys && !read.keys.empty()) std::abort();
    if (read.kind == display::ScriptLine::Kind::Unknown && read.error.empty()) std::abort();
    if (read.keys.size() % 2 != 0 || read.keys.size() > 2 * (line.size() + 1)) std::abort();
    std::vector<display::KeyEvent> typed;
    display::AppendTypedKeys(line, typed);
    if (typed.size() % 2 != 0 || typed.size() > 2 * line.size()) std::abort();
  }
  return 0;
}
