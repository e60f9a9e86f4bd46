#pragma once
// Smooth shapes on a presentation space that only fills rectangles: each
// shape is a signed distance, its edge pixels are blended with the colour
// behind it, and runs of equal pixels become one rectangle each. Colours
// here are RGB; SYSCLR_* indexes are resolved first.
#include "platform/pm/pm.h"

namespace pmlook {

class PixelPainter {
 public:
  // Switches the space to RGB colours for the painter's life and back after.
  explicit PixelPainter(HPS hps);
  ~PixelPainter();
  PixelPainter(const PixelPainter&) = delete;
  PixelPainter& operator=(const PixelPainter&) = delete;

  HPS Hps() const { return hps; }
  // A system colour (or an RGB value) as RGB.
  LONG Rgb(LONG colour) const;

  void Fill(const RECTL& r, LONG rgb);
  // A box with rounded corners: border of the given width in borderRgb,
  // inside in fillRgb; backRgb is what shows at the anti-aliased corners.
  void RoundedBox(const RECTL& r, double radius, double border, LONG borderRgb, LONG fillRgb,
                  LONG backRgb);
  // A filled disc centred in r, of diameter min(width, height) - 2 * inset.
  void Disc(const RECTL& r, double inset, LONG rgb, LONG backRgb);
  // A line of the given width between two points (surface pixels, not
  // centres: (0, 0) is the bottom-left corner of the first pixel).
  void Segment(double x0, double y0, double x1, double y1, double width, LONG rgb, LONG backRgb);
  // Text with its baseline at y, in the space's font.
  void Text(LONG x, LONG baseline, const char* text, LONG length, LONG rgb);

 private:
  template <class Distance>
  void Shape(LONG left, LONG bottom, LONG right, LONG top, Distance distance, LONG rgb,
             LONG backRgb);

  HPS hps;
  bool wasRgb;
};

// Mixes two RGB colours: amount 0 gives a, 1 gives b.
LONG BlendRgb(LONG a, LONG b, double amount);

}  // namespace pmlook
