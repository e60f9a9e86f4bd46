/*
 * Maps 0xRRGGBB colours onto the indices of a terminal palette and back, and picks text colours
 * that stay readable once both colours have been rounded. Nearest matches use a weighted squared
 * distance, while readability uses the contrast of relative luminances. TextColourOn ties the two
 * together: it takes the nearest entry when that has enough contrast and otherwise searches the
 * palette. The functions keep no state, so they can be called in any order.
 */
#include "internal/tty_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tty {
namespace {

// xterm's default values of the 16 basic colours.
constexpr display::Rgb kBasic[16] = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int Red(display::Rgb c) { return (c >> 16) & 0xFF; }
int Green(display::Rgb c) { return (c >> 8) & 0xFF; }
int Blue(display::Rgb c) { return c & 0xFF; }

int64_t Distance(display::Rgb a, display::Rgb b) {
  // Weighted for the eye: green counts most, blue least.
  int64_t dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Only a strictly smaller distance replaces the best, so a tie keeps the lower index. The palette
// must hold at least one entry.
int NearestOf(display::Rgb colour, const display::Rgb* palette, int count) {
  int best = 0;
  int64_t best_distance = Distance(colour, palette[0]);
  for (int i = 1; i < count; ++i) {
    int64_t d = Distance(colour, palette[i]);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

// Ties keep the lower level: 115 lies 20 from both 95 and 135 and gives level 1.
int NearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    int d = v - kCubeLevels[i], bd = v - kCubeLevels[best];
    if (d * d < bd * bd) best = i;
  }
  return best;
}

}  // namespace

int NearestTerminalColour(display::Rgb colour, int colours) {
  colour &= 0xFFFFFF;
  if (colours < 16) {
    // Eight colours: the basic ones, with 7 standing for every light grey.
    display::Rgb eight[8];
    for (int i = 0; i < 8; ++i) eight[i] = kBasic[i];
    // 0x707070 is 57600 away from this grey and 85631 from yellow (3); against 0xE5E5E5 it would
    // be 123201 away and come out yellow.
    eight[7] = 0xC0C0C0;
    return NearestOf(colour, eight, 8);
  }
  if (colours < 256) return NearestOf(colour, kBasic, 16);
  int r = NearestCubeLevel(Red(colour)), g = NearestCubeLevel(Green(colour)), b = NearestCubeLevel(Blue(colour));
  display::Rgb cube = static_cast<display::Rgb>((kCubeLevels[r] << 16) | (kCubeLevels[g] << 8) | kCubeLevels[b]);
  int cube_index = 16 + 36 * r + 6 * g + b;
  // The grey ramp 232-255 is finer for greys than the cube.
  int average = (Red(colour) + Green(colour) + Blue(colour)) / 3;
  // Rounds to the nearest step: 128 gives step 12, value 128, index 244. Without the upper bound
  // 255 would give step 25 and index 257, past the palette.
  int grey_step = average < 8 ? 0 : (average > 238 ? 23 : (average - 3) / 10);
  int grey_value = 8 + 10 * grey_step;
  display::Rgb grey = static_cast<display::Rgb>((grey_value << 16) | (grey_value << 8) | grey_value);
  return Distance(colour, grey) < Distance(colour, cube) ? 232 + grey_step : cube_index;
}

display::Rgb XtermPaletteColour(int index) {
  if (index < 0) return 0;
  if (index < 16) return kBasic[index];
  if (index < 232) {
    int i = index - 16;
    return static_cast<display::Rgb>((kCubeLevels[i / 36] << 16) | (kCubeLevels[(i / 6) % 6] << 8) |
                                     kCubeLevels[i % 6]);
  }
  // An index above 255 is held at the last grey, 238.
  int v = 8 + 10 * std::min(index - 232, 23);
  return static_cast<display::Rgb>((v << 16) | (v << 8) | v);
}

namespace {

double Linear(int channel) {
  double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(display::Rgb c) {
  return 0.2126 * Linear(Red(c)) + 0.7152 * Linear(Green(c)) + 0.0722 * Linear(Blue(c));
}

bool IsGrey(display::Rgb c) {
  int hi = std::max({Red(c), Green(c), Blue(c)}), lo = std::min({Red(c), Green(c), Blue(c)});
  return hi - lo <= 16;
}

}  // namespace

double ContrastRatio(display::Rgb a, display::Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

int TextColourOn(display::Rgb fg, display::Rgb bg, int bgIndex, int colours) {
  fg &= 0xFFFFFF;
  const int nearest = NearestTerminalColour(fg, colours);
  const display::Rgb back = XtermPaletteColour(bgIndex);
  // Text that was faint to begin with needs no more contrast than it had, so 4.5 is only the upper
  // bound.
  const double wanted = std::min(4.5, ContrastRatio(fg, bg & 0xFFFFFF));
  if (ContrastRatio(XtermPaletteColour(nearest), back) >= wanted) return nearest;
  // The palette's entries this terminal may use: for 256 colours the fixed
  // ones, as NearestTerminalColour does.
  const int first = colours >= 256 ? 16 : 0;
  const int last = colours >= 256 ? 255 : (colours >= 16 ? 15 : 7);
  const bool grey = IsGrey(fg);
  int best = -1, most = nearest;
  int64_t best_distance = 0;
  for (int i = first; i <= last; ++i) {
    const display::Rgb c = XtermPaletteColour(i);
    const double ratio = ContrastRatio(c, back);
    // The entry of highest contrast is the fallback when none reaches the wanted ratio. It is
    // chosen before the grey filter, so grey text may then take a coloured entry.
    if (ratio > ContrastRatio(XtermPaletteColour(most), back)) most = i;
    if (ratio < wanted || (grey && !IsGrey(c))) continue;
    const int64_t d = Distance(fg, c);
    if (best < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best >= 0 ? best : most;
}

bool IsDark(display::Rgb colour) {
  int luma = 299 * Red(colour) + 587 * Green(colour) + 114 * Blue(colour);
  return luma < 128 * 1000;
}

}  // namespace tty
