#pragma once
// Tests that need a frozen clock preload libfaketime directly, with
// FAKETIME set to an absolute time without '@' (which stands still). The
// faketime wrapper is not used: it keeps a named semaphore per process id,
// and one left behind by a killed run makes a later run with the same id
// fail.
#include <unistd.h>

#include <string>

// The library to preload, or empty when it is not installed.
inline std::string FaketimeLibrary() {
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/faketime/libfaketime.so.1", "/usr/local/lib/faketime/libfaketime.so.1"}) {
    if (access(candidate, R_OK) == 0) return candidate;
  }
  return {};
}
