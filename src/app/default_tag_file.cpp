/*
 * Finds a tag file in three steps: gather the environment, turn it into an ordered list of paths,
 * and take the first that exists. Only the first step reads the process's variables and the
 * executable's place; the list is built from the struct alone, so a caller can fill in its own.
 * The disk is checked for candidates only in the last step.
 */
#include "internal/default_tag_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/base/program_files.h"

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// stat follows symbolic links, so a dangling link does not count. Permission to read is not
// checked: an unreadable file is still chosen, and later candidates are not tried.
bool ExistsAsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Given a null buffer, realpath allocates the result with malloc, hence the free; a path that
// cannot be resolved gives an empty string.
std::string RealPath(const char* path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

TagFileEnvironment ProcessTagFileEnvironment() {
  TagFileEnvironment environment;
  // getenv's pointers are kept, not copied, so use the struct before anything changes the
  // environment.
  environment.quipsyTagfile = std::getenv("QUIPSY_TAGFILE");
  environment.xdgDataHome = std::getenv("XDG_DATA_HOME");
  environment.home = std::getenv("HOME");
  const std::string executable_directory = ExecutableDirectory();
  if (executable_directory.empty()) return environment;
  environment.bundled.push_back(
      JoinRelativePath(executable_directory, std::string(DataDirectoryFromBinary()) + "/taglines.txt"));
#if defined(QUIPSY_BUILD_DIR) && defined(QUIPSY_SOURCE_DIR)
  // Only the build folder's own programs reach into the source tree.
  if (executable_directory == RealPath(QUIPSY_BUILD_DIR)) {
    // Added second, so a collection found beside the executable wins.
    environment.bundled.emplace_back(QUIPSY_SOURCE_DIR "/examples/taglines.txt");
  }
#endif
  return environment;
}

std::vector<std::string> DefaultTagFileCandidates(const TagFileEnvironment& environment) {
  std::vector<std::string> candidates;
  if (IsSet(environment.quipsyTagfile)) candidates.emplace_back(environment.quipsyTagfile);
  // A relative XDG_DATA_HOME is invalid and is ignored.
  if (IsSet(environment.xdgDataHome) && environment.xdgDataHome[0] == '/') {
    // Takes the place of the HOME path rather than preceding it: with XDG_DATA_HOME /d and HOME
    // /h, only /d/quipsy/taglines.txt is listed, even if it does not exist.
    candidates.push_back(std::string(environment.xdgDataHome) + "/quipsy/taglines.txt");
  } else if (IsSet(environment.home)) {
    candidates.push_back(std::string(environment.home) + "/.local/share/quipsy/taglines.txt");
  }
  candidates.insert(candidates.end(), environment.bundled.begin(), environment.bundled.end());
  return candidates;
}

std::string FindDefaultTagFile(const TagFileEnvironment& environment) {
  for (const std::string& candidate : DefaultTagFileCandidates(environment)) {
    if (ExistsAsFile(candidate)) return candidate;
  }
  return {};
}
