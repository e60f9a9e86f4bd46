/*
 * Picks the display driver from the environment and hands it over already opened.
 * OpenDisplayDriver gets an ordered list of names from DisplayDriverCandidates, then for each one
 * loads its module, creates the driver and opens it, stopping at the first success. A flag shared
 * with AskedDriverUnavailable records why the last call failed, so it has to be read before the
 * next call. OpenDeviceFreeDisplay goes past all of this and builds a headless driver directly.
 */
#include "platform/display/selection/display_selection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/driver_registry.h"
#include "platform/display/headless/headless_driver.h"
#include "internal/driver_module.h"

namespace display {
namespace {

constexpr const char* kHeadless = "headless";

bool IsDriverName(const char* name) {
  return std::strcmp(name, "x11") == 0 || std::strcmp(name, "tty") == 0 ||
         std::strcmp(name, kHeadless) == 0;
}

std::unique_ptr<DisplayDriver> CreateHeadless() {
  return std::make_unique<HeadlessDriver>(HeadlessDriver::OptionsFromEnvironment());
}

bool asked_driver_unavailable = false;

// Headless is always there; x11 and tty join through the registry when
// their module loads (or when they are linked in).
std::unique_ptr<DisplayDriver> Create(const std::string& name) {
  if (DisplayDriverFactory factory = FindDisplayDriver(name)) return factory();
  if (name == kHeadless) return CreateHeadless();
  return nullptr;
}

}  // namespace

// PM_DRIVER=tty gives tty, headless; with PM_DRIVER unset, a DISPLAY and a usable terminal give
// x11, tty. The automatic order never adds headless, so the list can be empty.
std::vector<std::string> DisplayDriverCandidates(const char* pm_driver, const char* display,
                                                 bool terminal_usable) {
  std::vector<std::string> candidates;
  if (pm_driver != nullptr && *pm_driver != '\0') {
    if (IsDriverName(pm_driver)) {
      candidates.emplace_back(pm_driver);
      if (candidates.back() != kHeadless) candidates.emplace_back(kHeadless);
      return candidates;
    }
    std::fprintf(stderr, "PM_DRIVER=%s is not a display driver (x11, tty, headless)\n", pm_driver);
  }
  if (display != nullptr && *display != '\0') candidates.emplace_back("x11");
  if (terminal_usable) candidates.emplace_back("tty");
  return candidates;
}

// TERM can be set without a controlling terminal, so the device is opened as a trial and closed
// again at once.
bool TerminalUsable() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return false;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::unique_ptr<DisplayDriver> OpenDisplayDriver() {
  asked_driver_unavailable = false;
  const char* pm_driver = std::getenv("PM_DRIVER");
  const bool asked = pm_driver != nullptr && *pm_driver != '\0' && IsDriverName(pm_driver);
  // For a driver asked for by name the terminal is not probed, since its answer would not be used.
  const std::vector<std::string> candidates =
      DisplayDriverCandidates(pm_driver, std::getenv("DISPLAY"), !asked && TerminalUsable());
  for (const std::string& name : candidates) {
    const bool named = asked && name == pm_driver;
    if (name != kHeadless) {
      const std::string why = LoadDriverModule(name);
      if (!why.empty()) {
        // A named driver that cannot be loaded ends the search, without the fall back to headless
        // that follows a failed Open. An automatic choice moves on to the next candidate.
        if (named) {
          std::fprintf(stderr, "quipsy: PM_DRIVER=%s: the driver cannot be loaded: %s\n", pm_driver,
                       why.c_str());
          asked_driver_unavailable = true;
          return nullptr;
        }
        std::fprintf(stderr, "quipsy: the %s display driver cannot be loaded (%s)\n", name.c_str(),
                     why.c_str());
        continue;
      }
    }
    std::unique_ptr<DisplayDriver> driver = Create(name);
    if (driver && driver->Open()) return driver;
    // Only a driver the user asked for is worth a word; automatic choices fall through quietly.
    if (named) {
      std::fprintf(stderr, "PM_DRIVER=%s: the display cannot be opened; using the headless driver\n",
                   pm_driver);
    }
  }
  // Nothing to show on: the caller says so.
  return nullptr;
}

bool AskedDriverUnavailable() { return asked_driver_unavailable; }

// The options are filled in here, not taken from OptionsFromEnvironment, so the environment's
// script and screen settings have no effect on this display.
std::unique_ptr<DisplayDriver> OpenDeviceFreeDisplay() {
  // No script: every wait is answered as a user who gives up would.
  HeadlessOptions options;
  options.keepsCells = false;
  auto driver = std::make_unique<HeadlessDriver>(options);
  if (!driver->Open()) return nullptr;
  return driver;
}

}  // namespace display
