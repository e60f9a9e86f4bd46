#pragma once
// The drivers that are built in, by name. A driver's library adds itself at
// static initialisation with a DisplayDriverRegistration, so choosing a
// driver needs no list of them. Static archives drop objects that nothing
// references: link a driver library whole (WHOLE_ARCHIVE) into the program
// or reference its registration from its public header.
#include <memory>
#include <string_view>

#include "platform/display/driver.h"

namespace display {

// A new driver, not yet opened; nullptr when it cannot be made.
using DisplayDriverFactory = std::unique_ptr<DisplayDriver> (*)();

// False when the name is taken (the first registration stays).
bool RegisterDisplayDriver(std::string_view name, DisplayDriverFactory factory);
// nullptr when no driver of that name is built in.
DisplayDriverFactory FindDisplayDriver(std::string_view name);

struct DisplayDriverRegistration {
  DisplayDriverRegistration(std::string_view name, DisplayDriverFactory factory) {
    RegisterDisplayDriver(name, factory);
  }
};

}  // namespace display
