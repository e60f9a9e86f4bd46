#pragma once

// What the process's exit status tells its caller.
enum ExitStatus : int {
  kExitWritten = 0,  // a tagline was written, and every write succeeded
  kExitClosed = 1,   // the window was closed without writing
  kExitError = 2,    // a bad command line, nothing to show, or a failed /AUTO run
};
