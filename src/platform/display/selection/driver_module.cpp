#include "internal/driver_module.h"

#include <dlfcn.h>

#include "platform/base/program_files.h"
#include "platform/display/driver_registry.h"

// Set by the build from the install directories; the usual layout otherwise.
#ifndef QUIPSY_MODULES_FROM_BINARY
#define QUIPSY_MODULES_FROM_BINARY "../lib/quipsy"
#endif

namespace display {

std::vector<std::string> DriverModulePaths(std::string_view name) {
  std::vector<std::string> paths;
  const std::string exe = ExecutableDirectory();
  if (exe.empty()) return paths;
  const std::string file = "quipsy-driver-" + std::string(name) + ".so";
  paths.push_back(JoinRelativePath(exe, file));
  paths.push_back(JoinRelativePath(JoinRelativePath(exe, QUIPSY_MODULES_FROM_BINARY), file));
  return paths;
}

std::string LoadDriverModule(std::string_view name) {
  if (FindDisplayDriver(name) != nullptr) return {};
  const std::vector<std::string> paths = DriverModulePaths(name);
  if (paths.empty()) return "the program's own location is unknown";
  std::string why;
  for (const std::string& path : paths) {
    // Kept loaded for the rest of the run: the driver's code and the
    // registration point into it.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr) {
      if (FindDisplayDriver(name) != nullptr) return {};
      return path + " registers no " + std::string(name) + " driver";
    }
    // The first failure that is not a missing file says most.
    const char* error = dlerror();
    if (why.empty() || why.find("No such file") != std::string::npos) why = error ? error : path;
  }
  return why;
}

}  // namespace display
