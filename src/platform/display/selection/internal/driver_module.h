#pragma once
// Display drivers that need libraries of their own (X11, ncursesw) are
// shared objects loaded when chosen, so a run that shows nothing maps none
// of them. A module registers its driver while it loads. The module is
// looked for beside the executable (a build folder), then in the installed
// module directory (bin/../lib/quipsy).
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The file names to try for the named driver's module, in order.
std::vector<std::string> DriverModulePaths(std::string_view name);

// Loads the named driver's module unless it is already registered (built
// in, or loaded before). Empty on success, else why it could not be loaded.
std::string LoadDriverModule(std::string_view name);

}  // namespace display
