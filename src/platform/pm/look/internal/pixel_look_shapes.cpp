/*
 * Paints rounded boxes, discs and line segments as rows of filled rectangles. The three shape
 * methods differ in the distance function they hand to Shape, which turns distance into coverage,
 * coverage into a blended colour, and runs of one colour into calls of Fill. While a painter lives
 * the space is in RGB mode, so system colour indexes must go through Rgb first.
 */
#include "internal/pixel_look_shapes.h"

#include <algorithm>
#include <cmath>

namespace pmlook {

namespace {

// Negative inside the box, positive outside. For a box from 0 to 10 with radius 2, the corner
// pixel's centre (0.5, 0.5) gives qx = qy = 1.5 and a distance of about 0.12, which Shape turns
// into a coverage of about 0.38.
double RoundedBoxDistance(double px, double py, double l, double b, double r, double t,
                          double radius) {
  double cx = (l + r) / 2, cy = (b + t) / 2, hx = (r - l) / 2, hy = (t - b) / 2;
  radius = std::clamp(radius, 0.0, std::min(hx, hy));
  double qx = std::fabs(px - cx) - (hx - radius), qy = std::fabs(py - cy) - (hy - radius);
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0;
  double len2 = dx * dx + dy * dy;
  // The clamp keeps the nearest point between the two ends, which makes them round; a segment of
  // no length counts as the point (x0, y0).
  double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

LONG BlendRgb(LONG a, LONG b, double amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  auto channel = [&](int shift) {
    double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<LONG>(std::lround(x + (y - x) * amount)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

PixelPainter::PixelPainter(HPS presentationSpace) : hps(presentationSpace) {
  // In RGB mode an index is its own value; in index mode CLR_BLUE is blue.
  wasRgb = GpiQueryRGBColor(hps, 0, CLR_BLUE) == CLR_BLUE;
  // If the space is already in RGB mode, neither this nor the destructor changes it, so an inner
  // painter does not end the mode for an outer one.
  if (!wasRgb) GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
}

PixelPainter::~PixelPainter() {
  // Back to indexes, keeping whatever table the space had.
  if (!wasRgb) GpiCreateLogColorTable(hps, 0, LCOLF_CONSECRGB, 0, 0, nullptr);
}

// The mask keeps the result from being negative; Shape uses -1 for pixels it leaves untouched.
LONG PixelPainter::Rgb(LONG colour) const { return GpiQueryRGBColor(hps, 0, colour) & 0xFFFFFF; }

void PixelPainter::Fill(const RECTL& r, LONG rgb) {
  if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
  WinFillRect(hps, &r, rgb);
}

template <class Distance>
void PixelPainter::Shape(LONG left, LONG bottom, LONG right, LONG top, Distance distance, LONG rgb,
                         LONG backRgb) {
  for (LONG y = bottom; y < top; ++y) {
    LONG runStart = left, runColour = -1;
    auto flush = [&](LONG end) {
      if (runColour >= 0 && end > runStart) Fill(RECTL{runStart, y, end, y + 1}, runColour);
    };
    for (LONG x = left; x < right; ++x) {
      // Measured at the pixel's centre, so the edge is a ramp one pixel wide: a distance of -0.2
      // gives a coverage of 0.7.
      double coverage = std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0);
      LONG colour = coverage <= 0.0   ? -1
                    : coverage >= 1.0 ? rgb
                                      : BlendRgb(backRgb, rgb, coverage);
      if (colour != runColour) {
        flush(x);
        runStart = x;
        runColour = colour;
      }
    }
    // The row's last run has no colour change after it to flush it.
    flush(right);
  }
}

void PixelPainter::RoundedBox(const RECTL& r, double radius, double border, LONG borderRgb,
                              LONG fillRgb, LONG backRgb) {
  double l = r.xLeft, b = r.yBottom, rt = r.xRight, t = r.yTop;
  if (rt - l < 1 || t - b < 1) return;
  if (border > 0) {
    Shape(r.xLeft, r.yBottom, r.xRight, r.yTop,
          [&](double x, double y) { return RoundedBoxDistance(x, y, l, b, rt, t, radius); },
          borderRgb, backRgb);
  }
  double in = std::max(border, 0.0);
  // The inside is painted over the full box of border colour, so its edge blends with the border.
  // Taking the border's width off the radius keeps both corners concentric: radius 3 with border 1
  // leaves 2.
  Shape(r.xLeft, r.yBottom, r.xRight, r.yTop,
        [&](double x, double y) {
          return RoundedBoxDistance(x, y, l + in, b + in, rt - in, t - in,
                                    std::max(radius - in, 0.0));
        },
        fillRgb, border > 0 ? borderRgb : backRgb);
}

void PixelPainter::Disc(const RECTL& r, double inset, LONG rgb, LONG backRgb) {
  double cx = (r.xLeft + r.xRight) / 2.0, cy = (r.yBottom + r.yTop) / 2.0;
  double radius = std::min(r.xRight - r.xLeft, r.yTop - r.yBottom) / 2.0 - inset;
  if (radius <= 0) return;
  Shape(r.xLeft, r.yBottom, r.xRight, r.yTop,
        [&](double x, double y) { return std::hypot(x - cx, y - cy) - radius; }, rgb, backRgb);
}

void PixelPainter::Segment(double x0, double y0, double x1, double y1, double width, LONG rgb,
                           LONG backRgb) {
  double half = width / 2;
  // The extra pixel on each side leaves room for the blended edge: x from 2 to 5 at width 2 scans
  // from 0 to 7.
  LONG left = static_cast<LONG>(std::floor(std::min(x0, x1) - half - 1));
  LONG right = static_cast<LONG>(std::ceil(std::max(x0, x1) + half + 1));
  LONG bottom = static_cast<LONG>(std::floor(std::min(y0, y1) - half - 1));
  LONG top = static_cast<LONG>(std::ceil(std::max(y0, y1) + half + 1));
  Shape(left, bottom, right, top,
        [&](double x, double y) { return SegmentDistance(x, y, x0, y0, x1, y1) - half; }, rgb,
        backRgb);
}

void PixelPainter::Text(LONG x, LONG baseline, const char* text, LONG length, LONG rgb) {
  if (length <= 0) return;
  GpiSetColor(hps, rgb);
  POINTL p{x, baseline};
  GpiCharStringAt(hps, &p, length, text);
}

}  // namespace pmlook
