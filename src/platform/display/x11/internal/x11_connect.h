#pragma once
#include <X11/Xlib.h>

namespace x11 {

// Xlib blocks until the server answers, and a server that accepts the
// connection and never answers (stopped, or not a server at all) would hold
// the program for ever.
inline constexpr int kConnectTimeoutMs = 3000;

struct ConnectResult {
  Display* display = nullptr;
  bool timedOut = false;  // no answer within the bound: go on without it
};

// XOpenDisplay(name), given at most timeout_ms. The connection is made on a
// helper thread; one that overstays is left behind and closes what it gets,
// should the server ever answer.
ConnectResult OpenDisplayWithin(const char* name, int timeout_ms = kConnectTimeoutMs);

}  // namespace x11
