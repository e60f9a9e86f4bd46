#pragma once
// Paint timestamps for measuring, written when QUIPSY_TIMING names a file:
// "first-present T" for the first present, "input T" for each key or button
// press, and "present T" for the first present after an input. T is
// CLOCK_MONOTONIC in microseconds, so a measuring script can compare it with
// the moment it started the program.
class X11Timing {
 public:
  X11Timing();
  ~X11Timing();
  X11Timing(const X11Timing&) = delete;
  X11Timing& operator=(const X11Timing&) = delete;

  void Input();
  void Presented();

 private:
  void Write(const char* what);
  int fd = -1;
  bool presented = false;
  bool inputPending = false;
};
