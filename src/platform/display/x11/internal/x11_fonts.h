#pragma once
// Fonts by the window system's names, at the screen's resolution. Pure
// functions: which fontconfig family a face name stands for, and the DPI
// arithmetic.
#include <cstdint>
#include <string_view>

namespace x11 {

struct FontChoice {
  const char* family = "sans-serif";  // a fontconfig family or alias
  bool bold = false;
};

// "System Monospaced" (and the other fixed-pitch faces) -> monospace,
// "Times New Roman"/"Tms Rmn" -> serif, "System Proportional", "Helv" and
// anything else -> sans-serif. A trailing " Bold" asks for the bold weight.
FontChoice ChooseFont(std::string_view face, bool bold);

// The value of Xft.dpi in an X resource database string, 0 when it is not
// set or not a usable number.
double XftDpiFromResources(std::string_view resources);

// The screen's resolution: Xft.dpi when set, else from the screen's size in
// pixels and millimetres; 96 when neither gives a plausible value.
double ScreenDpi(double xft_dpi, int width_px, int width_mm);

// A size in points as pixels at dpi, rounded, at least 1.
int32_t PointsToPixels(double points, double dpi);

}  // namespace x11
