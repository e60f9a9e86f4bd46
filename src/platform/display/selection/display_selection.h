#pragma once
// Choosing the display driver at start-up: PM_DRIVER=x11|tty|headless when
// set; otherwise x11 when DISPLAY names a server that answers (its driver
// opens), else tty when /dev/tty opens and TERM is set, else none. A driver
// whose module does not load (said in one line on standard error), or that
// does not open, gives way to the next; a driver asked for that does not
// open gives way to headless, which always opens, and one whose module does
// not load ends the choice.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver.h"

namespace display {

// The drivers to try, in order, for the given environment (pm_driver and
// display: the variables' values, nullptr when unset); possibly none. An
// unknown PM_DRIVER is reported and the automatic order used.
std::vector<std::string> DisplayDriverCandidates(const char* pm_driver, const char* display,
                                                 bool terminal_usable);

// Whether /dev/tty opens and TERM is set (and is not "dumb").
bool TerminalUsable();

// The first candidate that loads and opens, already opened; nullptr when
// there is none.
std::unique_ptr<DisplayDriver> OpenDisplayDriver();

// Whether the last OpenDisplayDriver failed because the driver PM_DRIVER
// names could not be loaded (already reported on standard error).
bool AskedDriverUnavailable();

// A display that touches no device, for runs that show nothing: windows
// live in memory, each message box is written to standard error as one
// line and answered with its default button, any other window that waits
// for input gets the close request.
std::unique_ptr<DisplayDriver> OpenDeviceFreeDisplay();

}  // namespace display
