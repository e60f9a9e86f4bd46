#pragma once
// System values by ordinal. One call fills an array of ULONG, one element per
// ordinal from start to last.
#include "platform/base/os2_types.h"

constexpr ULONG QSV_MAX_PATH_LENGTH = 1;  // longest path, NUL excluded
constexpr ULONG QSV_PAGE_SIZE = 10;
constexpr ULONG QSV_MS_COUNT = 14;        // milliseconds of a monotonic clock, wrapping
constexpr ULONG QSV_TIME_LOW = 15;        // seconds since 1970-01-01 UTC, low 32 bits
constexpr ULONG QSV_TIME_HIGH = 16;       // and high 32 bits
constexpr ULONG QSV_MAX_COMP_LENGTH = 23; // longest name within a directory

// ERROR_INVALID_PARAMETER when start > last, buf is null or an ordinal in the
// range is not one of the above; ERROR_BUFFER_OVERFLOW when size (bytes) is
// less than 4 * (last - start + 1). All values of one call come from one
// reading of the clocks.
APIRET DosQuerySysInfo(ULONG start, ULONG last, PVOID buf, ULONG size);
