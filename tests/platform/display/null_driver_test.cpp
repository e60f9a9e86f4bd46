/*
 * Puts a plain DisplayDriver, with no subclass, through a short session and checks the inert
 * answers it gives.
 */
#include <gtest/gtest.h>

#include "platform/display/driver.h"

namespace display {
namespace {

// The base class is the null driver: safe to run the window system on.
TEST(NullDriver, HandsOutSurfacesDrawsNothingAndHasNoInput) {
  DisplayDriver driver;
  EXPECT_TRUE(driver.Open());
  EXPECT_STREQ(driver.Name(), "null");
  const SurfaceId a = driver.CreateSurface(SurfaceRequest{});
  const SurfaceId b = driver.CreateSurface(SurfaceRequest{});
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  Canvas& canvas = driver.SurfaceCanvas(a);
  canvas.FillRect({0, 0, 10, 10}, 0);
  canvas.TextRun(0, 0, "x", 1, DisplayFont{}, 0);
  EXPECT_EQ(canvas.Size().cx, 0);
  EventSink sink;
  // The wait has no time limit, so the driver must report the end of input by itself or this test
  // would hang.
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::NoMoreInput);
  const FontMetrics metrics = driver.QueryFontMetrics(DisplayFont{});
  EXPECT_EQ(metrics.averageCharWidth, 1);
  // Three bytes at width 1 each.
  EXPECT_EQ(driver.TextWidth(DisplayFont{}, "abc", 3), 3);
  const uint64_t before = driver.NowMs();
  // Two readings may fall in the same millisecond, so equal is accepted.
  EXPECT_GE(driver.NowMs(), before);
  std::string text;
  EXPECT_FALSE(driver.GetClipboardText(text));
}

}  // namespace
}  // namespace display
