/*
 * Checks how a face name becomes a font family and weight, and how a point size becomes pixels
 * through the screen's DPI. Each function is called on its own, without an X display. Zero links
 * the DPI steps: XftDpiFromResources returns it when there is no usable setting, and ScreenDpi
 * then works from the monitor's width in pixels and millimetres.
 */
#include "internal/x11_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using x11::ChooseFont;

struct FaceCase {
  const char* face;
  bool bold;
  std::string family;
  bool wantBold;
};

// Bold may come from the flag or from a suffix, which is cut off before the family is looked up.
const FaceCase kFaces[] = {
    {"System Monospaced", false, "monospace", false},
    {"system monospaced", false, "monospace", false},
    {"Courier", false, "monospace", false},
    {"System VIO", false, "monospace", false},
    {"System Proportional", false, "sans-serif", false},
    {"Helv", false, "sans-serif", false},
    {"WarpSans", false, "sans-serif", false},
    {"", false, "sans-serif", false},
    {"Tms Rmn", false, "serif", false},
    {"Helv Bold", false, "sans-serif", true},
    {"System Monospaced Bold", false, "monospace", true},
    {"Helv", true, "sans-serif", true},
    {"  System Monospaced  ", false, "monospace", false},
    {"Bold", false, "sans-serif", false},  // a face called Bold, not a weight
};

TEST(X11Fonts, FaceNamesMapToFamilies) {
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(c.face);
    x11::FontChoice choice = ChooseFont(c.face, c.bold);
    EXPECT_EQ(choice.family, c.family);
    EXPECT_EQ(choice.bold, c.wantBold);
  }
}

TEST(X11Fonts, XftDpiResource) {
  EXPECT_EQ(x11::XftDpiFromResources("Xft.dpi:\t192\n"), 192.0);
  EXPECT_EQ(x11::XftDpiFromResources("Xft.antialias:\t1\nXft.dpi:  120.5\nXft.hinting:\t1\n"), 120.5);
  EXPECT_EQ(x11::XftDpiFromResources("Xft.dpi:96"), 96.0);  // no line end
  EXPECT_EQ(x11::XftDpiFromResources(""), 0.0);
  EXPECT_EQ(x11::XftDpiFromResources("Xft.antialias:\t1\n"), 0.0);
  EXPECT_EQ(x11::XftDpiFromResources("Xft.dpi:\tlarge\n"), 0.0);
  EXPECT_EQ(x11::XftDpiFromResources("Xft.dpi:\t0\n"), 0.0);
  // The whole value has to parse, so 96x counts as no setting rather than as 96.
  EXPECT_EQ(x11::XftDpiFromResources("Xft.dpi:\t96x\n"), 0.0);
  EXPECT_EQ(x11::XftDpiFromResources("XTerm*Xft.dpi:\t300\n"), 0.0);  // another program's
}

TEST(X11Fonts, ScreenDpi) {
  // Xft.dpi wins over the monitor's size.
  EXPECT_EQ(x11::ScreenDpi(192, 1920, 508), 192.0);
  // 1920 pixels over 508 mm (20 inches): 96 DPI.
  EXPECT_NEAR(x11::ScreenDpi(0, 1920, 508), 96.0, 1e-9);
  EXPECT_NEAR(x11::ScreenDpi(0, 3840, 508), 192.0, 1e-9);
  // Monitors that report no size, or nonsense, give the common default.
  EXPECT_EQ(x11::ScreenDpi(0, 1024, 0), 96.0);
  // 1024 pixels over 1 mm would be about 26010 DPI, and over 100000 mm about 0.26.
  EXPECT_EQ(x11::ScreenDpi(0, 1024, 1), 96.0);
  EXPECT_EQ(x11::ScreenDpi(0, 1024, 100000), 96.0);
  // An Xft.dpi past any screen is ignored too.
  EXPECT_NEAR(x11::ScreenDpi(5000, 3840, 508), 192.0, 1e-9);
}

// A point is 1/72 inch, so pixels are points * DPI / 72, rounded to nearest.
TEST(X11Fonts, PointsToPixels) {
  EXPECT_EQ(x11::PointsToPixels(10, 96), 13);  // 13.33
  EXPECT_EQ(x11::PointsToPixels(10, 192), 27);  // 26.67
  EXPECT_EQ(x11::PointsToPixels(9, 96), 12);
  EXPECT_EQ(x11::PointsToPixels(12, 72), 12);
  // The result is at least one pixel, even for size zero.
  EXPECT_EQ(x11::PointsToPixels(0, 96), 1);
}

}  // namespace
