// WinFlashWindow: the frame's flags word keeps the state on every display,
// and the driver is asked for the user's attention for the frame's surface.
#include <utility>
#include <vector>

#include "support/pm_fixture.h"

namespace {

class AttentionDriver : public display::DisplayDriver {
 public:
  void SetSurfaceAttention(display::SurfaceId surface, bool wanted) override {
    calls.emplace_back(surface, wanted);
  }
  std::vector<std::pair<display::SurfaceId, bool>> calls;
};

class FlashTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &attention; }
  AttentionDriver attention;
};

TEST_F(FlashTest, FlashingIsInTheFramesFlagsAndReachesTheDriver) {
  HWND frame = Frame();
  HWND child = Child(frame, 5);
  ASSERT_TRUE(frame && child);
  const ULONG surface = pmcore::SurfaceOfWindow(frame);
  ASSERT_NE(surface, 0u);
  const USHORT before = WinQueryWindowUShort(frame, QWS_FLAGS);

  EXPECT_TRUE(WinFlashWindow(frame, TRUE));
  EXPECT_EQ(WinQueryWindowUShort(frame, QWS_FLAGS), before | FF_FLASHWINDOW);
  EXPECT_TRUE(WinFlashWindow(frame, FALSE));
  EXPECT_EQ(WinQueryWindowUShort(frame, QWS_FLAGS), before & ~FF_FLASHWINDOW);
  const std::vector<std::pair<display::SurfaceId, bool>> expected = {{surface, true}, {surface, false}};
  EXPECT_EQ(attention.calls, expected);

  // A child has no surface of its own and no flags word: nothing to ask.
  attention.calls.clear();
  EXPECT_TRUE(WinFlashWindow(child, TRUE));
  EXPECT_TRUE(attention.calls.empty());
  EXPECT_FALSE(WinFlashWindow(0xDEAD, TRUE));
  EXPECT_EQ(WinGetLastError(hab) & 0xFFFF, PMERR_INVALID_HWND);
}

}  // namespace
