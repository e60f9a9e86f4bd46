// The file dialog's names: a typed request splits into an absolute, folded
// directory and a pattern; a joined path is absolute and normalised; pattern
// matching ends quickly whatever the stars.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "internal/file_dialog_paths.h"

using namespace pmdialogs;

namespace {

bool Normalised(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.size() > 1 && path.back() == '/') return false;
  return path.find("//") == std::string::npos && path.find("/./") == std::string::npos &&
         path.find("/../") == std::string::npos && !path.ends_with("/.") && !path.ends_with("/..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\n');
  const std::string first = input.substr(0, cut);
  const std::string second = cut == std::string::npos ? std::string() : input.substr(cut + 1);
  // Not a real directory, so nothing is listed; names without a NUL only.
  if (first.find('\0') != std::string::npos || second.find('\0') != std::string::npos) return 0;
  const DirectoryAndPattern split = SplitDirectoryAndPattern(first, "/fuzz/cwd");
  if (!Normalised(split.directory) || split.pattern.empty()) std::abort();
  if (!split.name.empty() && HasWildcards(split.name)) std::abort();
  if (!Normalised(JoinPath("/fuzz/cwd", first))) std::abort();
  PatternMatches(first, second);
  if (!HasWildcards(second) && !PatternMatches(second, second)) std::abort();
  return 0;
}
