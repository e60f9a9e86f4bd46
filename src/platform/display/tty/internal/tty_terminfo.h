#pragma once
// What the terminal description says, kept apart because <term.h> defines
// macros with common names (lines, columns).
#include <string>

namespace tty {

// Whether TERM names a terminal that can address the cursor (not "dumb", not
// a hard-copy terminal). Loads the description for fd and lets it go again.
bool TerminalTypeUsable(const char* term, int fd);

// A string capability of the current (ncurses) terminal, empty when it has none.
std::string TerminalString(const char* capability);
bool TerminalFlag(const char* capability);
// A numeric capability, -1 when it has none.
int TerminalNumber(const char* capability);

}  // namespace tty
