#include "platform/display/driver.h"

#include <chrono>

namespace display {

uint64_t DisplayDriver::NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace display
