/*
 * Checks that a tone is in range and passes it to a sink function that can be swapped atomically.
 */
#include "platform/base/beep.h"

#include <atomic>

namespace {

constexpr ULONG kLowestFrequency = 0x25;
constexpr ULONG kHighestFrequency = 0x7FFF;

void Silent(ULONG, ULONG) {}

std::atomic<BeepSink> beep_sink{Silent};

}  // namespace

// Null becomes Silent, so DosBeep can call the sink without a check.
BeepSink SetBeepSink(BeepSink sink) { return beep_sink.exchange(sink != nullptr ? sink : Silent); }

APIRET DosBeep(ULONG frequency, ULONG duration) {
  if (frequency < kLowestFrequency || frequency > kHighestFrequency) return ERROR_INVALID_FREQUENCY;
  beep_sink.load()(frequency, duration);
  return NO_ERROR;
}
