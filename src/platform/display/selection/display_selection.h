#pragma once
// Choosing the display driver at start-up: PM_DRIVER=x11|tty|headless when
// set; otherwise x11 when DISPLAY names a server that answers (its driver
// opens), else tty when /dev/tty opens and TERM is set, else headless.
// A driver that is not built in, or does not open, gives way to the next;
// headless always opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver.h"

namespace display {

// The drivers to try, in order, for the given environment (pm_driver and
// display: the variables' values, nullptr when unset). Always ends in
// "headless". An unknown PM_DRIVER is reported and the automatic order used.
std::vector<std::string> DisplayDriverCandidates(const char* pm_driver, const char* display,
                                                 bool terminal_usable);

// Whether /dev/tty opens and TERM is set (and is not "dumb").
bool TerminalUsable();

// The first candidate that is built in and opens, already opened.
std::unique_ptr<DisplayDriver> OpenDisplayDriver();

}  // namespace display
