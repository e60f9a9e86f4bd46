#include "platform/display/driver_registry.h"

#include <string>
#include <utility>
#include <vector>

namespace display {
namespace {

// Built on first use, so registrations from any static initialiser find it.
std::vector<std::pair<std::string, DisplayDriverFactory>>& Registry() {
  static std::vector<std::pair<std::string, DisplayDriverFactory>> registry;
  return registry;
}

}  // namespace

bool RegisterDisplayDriver(std::string_view name, DisplayDriverFactory factory) {
  if (factory == nullptr || FindDisplayDriver(name) != nullptr) return false;
  Registry().emplace_back(std::string(name), factory);
  return true;
}

DisplayDriverFactory FindDisplayDriver(std::string_view name) {
  for (const auto& [registered, factory] : Registry()) {
    if (registered == name) return factory;
  }
  return nullptr;
}

}  // namespace display
