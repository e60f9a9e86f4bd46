/*
 * Supplies two defaults for drivers: the column count of a text and a monotonic millisecond clock.
 */
#include "platform/display/driver.h"

#include <algorithm>
#include <string_view>

#include "text/character.h"

#include <chrono>

namespace display {

int32_t CellColumns(const char* bytes, size_t length) {
  if (bytes == nullptr) return 0;
  const size_t columns = text::TextColumns(text::RunCodePage(), std::string_view(bytes, length));
  // Clamped before the cast, since a larger count would not fit the return type.
  return static_cast<int32_t>(std::min<size_t>(columns, INT32_MAX));
}

uint64_t DisplayDriver::NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace display
