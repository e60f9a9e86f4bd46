#include "internal/x11_timing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

X11Timing::X11Timing() {
  const char* path = std::getenv("QUIPSY_TIMING");
  if (path != nullptr && *path != '\0') fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

X11Timing::~X11Timing() {
  if (fd_ >= 0) ::close(fd_);
}

void X11Timing::Input() {
  if (fd_ < 0) return;
  input_pending_ = true;
  Write("input");
}

void X11Timing::Presented() {
  if (fd_ < 0) return;
  if (!presented_) {
    presented_ = true;
    Write("first-present");
  } else if (input_pending_) {
    Write("present");
  }
  input_pending_ = false;
}

void X11Timing::Write(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", what,
                              static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  if (n > 0 && ::write(fd_, line, static_cast<size_t>(n)) < 0) {
    // Measuring only: a full disk just ends the record.
  }
}
