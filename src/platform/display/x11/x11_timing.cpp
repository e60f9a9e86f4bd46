/*
 * Appends a line with a name and a monotonic time in microseconds to the file that QUIPSY_TIMING
 * names, for inputs and for the presents that answer them; while fd is negative the calls do
 * nothing.
 */
#include "internal/x11_timing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

X11Timing::X11Timing() {
  const char* path = std::getenv("QUIPSY_TIMING");
  if (path != nullptr && *path != '\0') fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

X11Timing::~X11Timing() {
  if (fd >= 0) ::close(fd);
}

void X11Timing::Input() {
  if (fd < 0) return;
  inputPending = true;
  Write("input");
}

void X11Timing::Presented() {
  if (fd < 0) return;
  if (!presented) {
    presented = true;
    Write("first-present");
  } else if (inputPending) {
    Write("present");
  }
  // Several inputs before one present share its line, and later presents write nothing until the
  // next input.
  inputPending = false;
}

void X11Timing::Write(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", what,
                              static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  if (n > 0 && ::write(fd, line, static_cast<size_t>(n)) < 0) {
    // Measuring only: a full disk just ends the record.
  }
}
