/*
 * Resolves a help library name to the path of a regular file, trying the exact name before a
 * case-blind scan in each directory. FindHelpLibraryFile builds the directory list and
 * FindInDirectory searches one directory at a time, so an earlier directory wins even with a match
 * that differs in case.
 */
#include "internal/help_library_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "platform/base/program_files.h"
#include "text/case_fold.h"

namespace pmhelp {
namespace {

bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file is accepted.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty directory adds no slash, which leaves the name relative to the current directory.
std::string JoinPath(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// dir/name as given, else the first entry of dir that matches without regard to case.
std::string FindInDirectory(const std::string& dir, std::string_view name) {
  std::string exact = JoinPath(dir, name);
  if (IsRegularFile(exact)) return exact;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* entry = readdir(d)) {
    if (text::EqualIgnoringAsciiCase(entry->d_name, name)) {
      std::string candidate = JoinPath(dir, entry->d_name);
      // A directory whose name matches is passed over and the scan goes on.
      if (IsRegularFile(candidate)) {
        found = std::move(candidate);
        break;
      }
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string FindHelpLibraryFile(const char* name) {
  if (!name || !*name) return {};
  try {
    std::string_view n(name);
    const size_t slash = n.rfind('/');
    if (slash != std::string_view::npos) {
      // The root keeps its slash: "/A.HLP" is looked up in "/", and "help/A.HLP" in "help".
      std::string dir(n.substr(0, slash == 0 ? 1 : slash));
      return FindInDirectory(dir, n.substr(slash + 1));
    }
    std::vector<std::string> dirs;
    if (const char* help = std::getenv("HELP")) {
      std::string_view list(help);
      size_t start = 0;
      while (start <= list.size()) {
        size_t end = list.find_first_of(";:", start);
        if (end == std::string_view::npos) end = list.size();
        // Empty parts are skipped, so "a;;b" gives two directories and an empty part does not mean
        // the current one.
        if (end > start) dirs.emplace_back(list.substr(start, end - start));
        start = end + 1;
      }
    }
    for (std::string& dir : ProgramDataDirectories()) dirs.push_back(std::move(dir));
    for (const std::string& dir : dirs)
      if (std::string found = FindInDirectory(dir, n); !found.empty()) return found;
  } catch (const std::bad_alloc&) {
  }
  return {};
}

}  // namespace pmhelp
