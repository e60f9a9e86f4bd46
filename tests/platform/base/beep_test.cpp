/*
 * Checks DosBeep by installing a sink that records the tones it is given, and restores the
 * previous sink after each test. Accepted tones must arrive in call order with their duration;
 * refused ones must return an error and leave the record empty.
 */
#include "platform/base/beep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tone {
  ULONG frequency;
  ULONG duration;
  bool operator==(const Tone&) const = default;
};

std::vector<Tone> heard;

void Record(ULONG frequency, ULONG duration) { heard.push_back({frequency, duration}); }

class BeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heard.clear();
    previous = SetBeepSink(Record);
  }
  void TearDown() override { SetBeepSink(previous); }
  BeepSink previous = nullptr;
};

TEST_F(BeepTest, SinkGetsEachToneInTheAcceptedRange) {
  EXPECT_EQ(DosBeep(1000, 1000), NO_ERROR);
  // 0x25 and 0x7FFF are the inclusive ends of the range; the next test tries their outer
  // neighbours 0x24 and 0x8000.
  EXPECT_EQ(DosBeep(0x25, 0), NO_ERROR);
  EXPECT_EQ(DosBeep(0x7FFF, 7), NO_ERROR);
  const std::vector<Tone> expected = {{1000, 1000}, {0x25, 0}, {0x7FFF, 7}};
  EXPECT_EQ(heard, expected);
}

TEST_F(BeepTest, FrequencyOutsideTheRangeIsRefusedSilently) {
  for (ULONG frequency : {0u, 0x24u, 0x8000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(DosBeep(frequency, 100), ERROR_INVALID_FREQUENCY) << frequency;
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(BeepTest, NullSinkRestoresSilence) {
  // The call returns the sink it replaces, here the one SetUp installed.
  EXPECT_EQ(SetBeepSink(nullptr), &Record);
  EXPECT_EQ(DosBeep(440, 10), NO_ERROR);
  EXPECT_TRUE(heard.empty());
  EXPECT_NE(SetBeepSink(Record), nullptr) << "the silent default is a real sink";
}

}  // namespace
