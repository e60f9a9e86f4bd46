/*
 * Works out where the program's files lie by cutting the last component off the executable's path
 * and applying a relative path to the rest. Nothing here checks that a resulting directory exists.
 * When the executable's path is unknown, the empty string from the first step becomes an empty
 * list in the last.
 */
#include "platform/base/program_files.h"

#include <string_view>

#include "platform/base/module_name.h"
#include "platform/base/resource_module.h"

// Set by the build from the install directories; the usual layout otherwise.
#ifndef QUIPSY_DATA_FROM_BINARY
#define QUIPSY_DATA_FROM_BINARY "../share/quipsy"
#endif

const char* DataDirectoryFromBinary() { return QUIPSY_DATA_FROM_BINARY; }

std::string ExecutableDirectory() {
  char path[4096];
  if (DosQueryModuleName(kExecutableModule, sizeof path, path) != NO_ERROR) return {};
  std::string_view p(path);
  const size_t slash = p.rfind('/');
  if (slash == std::string_view::npos) return {};
  // A slash at index 0 is kept, so "/prog" gives "/" and not the empty string that means failure.
  return std::string(p.substr(0, slash == 0 ? 1 : slash));
}

std::string JoinRelativePath(const std::string& dir, const std::string& relative) {
  std::string out = dir;
  std::string_view rest(relative);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // "/opt/bin" with "../share/quipsy" is first cut to "/opt" and then grows to
      // "/opt/share/quipsy". At "/" a ".." changes nothing.
      const size_t last = out.rfind('/');
      if (last == std::string::npos) out.clear();
      else out.resize(last == 0 ? 1 : last);
      continue;
    }
    if (out.empty() || out.back() != '/') out.push_back('/');
    out.append(part);
  }
  return out;
}

std::vector<std::string> ProgramDataDirectories() {
  std::vector<std::string> dirs;
  std::string exe = ExecutableDirectory();
  if (exe.empty()) return dirs;
  dirs.push_back(JoinRelativePath(exe, DataDirectoryFromBinary()));
  // exe goes in front to be searched first; it is moved from only now, after the join above has
  // read it.
  dirs.insert(dirs.begin(), std::move(exe));
  return dirs;
}
