/*
 * Opens an X display on a detached thread, so that a server that does not answer holds the caller
 * for timeout_ms at most. Under the mutex either the thread delivers its display first or the
 * caller gives up first, and a display that comes too late is closed by the thread itself.
 */
#include "internal/x11_connect.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace x11 {
namespace {

struct Attempt {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  bool abandoned = false;
  Display* display = nullptr;
};

}  // namespace

ConnectResult OpenDisplayWithin(const char* name, int timeout_ms) {
  ConnectResult result;
  // Shared ownership, because after a timeout the thread still needs the mutex and the flag when
  // this function has returned.
  auto attempt = std::make_shared<Attempt>();
  const bool named = name != nullptr;
  const std::string display_name = named ? name : "";
  try {
    std::thread([attempt, named, display_name] {
      Display* display = XOpenDisplay(named ? display_name.c_str() : nullptr);
      std::lock_guard<std::mutex> lock(attempt->mutex);
      if (attempt->abandoned) {
        if (display) XCloseDisplay(display);
        return;
      }
      attempt->display = display;
      attempt->done = true;
      attempt->answered.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the open is made here, unbounded.
    result.display = XOpenDisplay(name);
    return result;
  }
  std::unique_lock<std::mutex> lock(attempt->mutex);
  if (!attempt->answered.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return attempt->done; })) {
    attempt->abandoned = true;
    result.timedOut = true;
    return result;
  }
  result.display = attempt->display;
  return result;
}

}  // namespace x11
