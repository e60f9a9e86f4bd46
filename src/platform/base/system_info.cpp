/*
 * Fills a caller's array with system values for a run of consecutive ordinals. The request is
 * checked first, then the clocks are read once, and each value is looked up into a local array
 * that is copied out whole. An unknown ordinal anywhere in the range fails the call: 14 to 16
 * works, 14 to 17 does not.
 */
#include "platform/base/system_info.h"

#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

struct Clocks {
  uint64_t secondsSince1970;
  uint64_t monotonicMs;
};

Clocks ReadClocks() {
  // time() and not a C++ clock, so that a test run under faketime sees the faked time.
  Clocks clocks{static_cast<uint64_t>(time(nullptr)), 0};
  timespec now{};
  // If this clock cannot be read, monotonicMs stays 0 and the call still succeeds.
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
    clocks.monotonicMs = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  }
  return clocks;
}

bool Value(ULONG ordinal, const Clocks& clocks, ULONG& value) {
  switch (ordinal) {
    case QSV_MAX_PATH_LENGTH: value = PATH_MAX; return true;
    case QSV_PAGE_SIZE: {
      long page = sysconf(_SC_PAGESIZE);
      value = page > 0 ? static_cast<ULONG>(page) : 4096;
      return true;
    }
    case QSV_MS_COUNT: value = static_cast<ULONG>(clocks.monotonicMs); return true;
    case QSV_TIME_LOW: value = static_cast<ULONG>(clocks.secondsSince1970); return true;
    case QSV_TIME_HIGH: value = static_cast<ULONG>(clocks.secondsSince1970 >> 32); return true;
    case QSV_MAX_COMP_LENGTH: value = NAME_MAX; return true;
    default: return false;
  }
}

}  // namespace

APIRET DosQuerySysInfo(ULONG start, ULONG last, PVOID buf, ULONG size) {
  if (buf == nullptr || start > last) return ERROR_INVALID_PARAMETER;
  // Widened to 64 bits before the + 1: in 32 bits, start 0 and last 0xFFFFFFFF would give a count
  // of 0.
  const uint64_t needed = (uint64_t{last} - start + 1) * sizeof(ULONG);
  if (size < needed) return ERROR_BUFFER_OVERFLOW;
  // Keeps the index into values in bounds. It comes after the size test, so a short buffer is
  // reported first.
  if (last > QSV_MAX_COMP_LENGTH) return ERROR_INVALID_PARAMETER;
  const Clocks clocks = ReadClocks();
  ULONG values[QSV_MAX_COMP_LENGTH + 1];
  for (ULONG ordinal = start; ordinal <= last; ++ordinal) {
    if (!Value(ordinal, clocks, values[ordinal])) return ERROR_INVALID_PARAMETER;
  }
  // Nothing is written unless every ordinal is known; the caller's buffer
  // need not be aligned.
  std::memcpy(buf, &values[start], needed);
  return NO_ERROR;
}
