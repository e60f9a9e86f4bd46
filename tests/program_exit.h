#pragma once

// The exit statuses the program promises its callers, for every test that
// runs the built program.
namespace program_exit {

constexpr int kWritten = 0;  // a tagline was written
constexpr int kClosed = 1;   // the window was closed without writing
constexpr int kError = 2;    // an error: bad command line, nothing to show, a failed /AUTO run

}  // namespace program_exit
