/*
 * Checks DosQuerySysInfo, which takes a first and a last ordinal and writes one ULONG for each
 * value between them. A failing call must leave the buffer as it was.
 */
#include "platform/base/system_info.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <time.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(SystemInfo, SingleValues) {
  ULONG value = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_MAX_PATH_LENGTH, &value, sizeof value), NO_ERROR);
  EXPECT_EQ(value, static_cast<ULONG>(PATH_MAX));

  // The clock is read on both sides of the call, so the check needs no tolerance.
  const time_t before = time(nullptr);
  ASSERT_EQ(DosQuerySysInfo(QSV_TIME_LOW, QSV_TIME_LOW, &value, sizeof value), NO_ERROR);
  const time_t after = time(nullptr);
  EXPECT_GE(value, static_cast<ULONG>(before));
  EXPECT_LE(value, static_cast<ULONG>(after));
}

TEST(SystemInfo, RangeFillsOneElementPerOrdinal) {
  // Odd placement: the caller's buffer need not be aligned.
  unsigned char raw[2 * sizeof(ULONG) + 1];
  ASSERT_EQ(DosQuerySysInfo(QSV_TIME_LOW, QSV_TIME_HIGH, raw + 1, 2 * sizeof(ULONG)), NO_ERROR);
  ULONG v[2];
  // Copied out bytewise, since reading a ULONG through a misaligned pointer is undefined.
  std::memcpy(v, raw + 1, sizeof v);
  // The high word supplies the upper 32 bits of the seconds.
  const int64_t seconds = static_cast<int64_t>((uint64_t{v[1]} << 32) | v[0]);
  EXPECT_LE(std::llabs(seconds - static_cast<int64_t>(time(nullptr))), 2);

  ULONG ms[2];
  ASSERT_EQ(DosQuerySysInfo(QSV_MS_COUNT, QSV_TIME_LOW, ms, sizeof ms), NO_ERROR);
  // The subtraction is unsigned, so a time earlier than v[0] would wrap to a huge number and fail
  // too.
  EXPECT_LE(ms[1] - v[0], 2u) << "the time follows the millisecond count";
}

TEST(SystemInfo, Failures) {
  ULONG buf[20];
  std::memset(buf, 0xAB, sizeof buf);
  // Two ordinals are asked for with room for one.
  EXPECT_EQ(DosQuerySysInfo(QSV_TIME_LOW, QSV_TIME_HIGH, buf, sizeof(ULONG)), ERROR_BUFFER_OVERFLOW);
  // The first ordinal lies after the last.
  EXPECT_EQ(DosQuerySysInfo(QSV_TIME_HIGH, QSV_TIME_LOW, buf, sizeof buf), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosQuerySysInfo(QSV_TIME_LOW, QSV_TIME_LOW, nullptr, sizeof buf), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosQuerySysInfo(0, 0, buf, sizeof buf), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosQuerySysInfo(1000, 1000, buf, sizeof buf), ERROR_INVALID_PARAMETER);
  // An ordinal without a value inside the range fails the whole call.
  EXPECT_EQ(DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_TIME_HIGH, buf, sizeof buf), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(buf[0], 0xABABABABu) << "nothing written on failure";
}

}  // namespace
