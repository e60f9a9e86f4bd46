#pragma once
// The canvas of one X11 surface: draws into the surface's back buffer (a
// pixmap) with the core protocol for rectangles and lines and Xft for text.
// Surface coordinates have their origin at the bottom left; X's at the top
// left, so every y is flipped here.
#include <X11/Xlib.h>
#include <X11/Xft/Xft.h>

#include "platform/display/driver.h"

namespace x11 {

class X11Driver;

class X11Canvas : public display::Canvas {
 public:
  X11Canvas(X11Driver& owner, Pixmap pixmap, XftDraw* xft_draw, int pixel_width, int pixel_height);

  display::DisplaySize Size() const override { return {width, height}; }
  void FillRect(const display::DisplayRect& rect, display::Rgb colour) override;
  void Line(display::DisplayPoint from, display::DisplayPoint to, display::Rgb colour) override;
  void TextRun(int32_t x, int32_t y, const char* bytes, size_t length,
               const display::DisplayFont& font, display::Rgb colour) override;
  void SetClip(const display::DisplayRect& rect) override;
  void ResetClip() override;

 private:
  // The GC's clip follows this canvas's; the GC is shared by all surfaces.
  void ApplyClip();
  // A PM rectangle as an X rectangle, cut to the surface; false when empty.
  bool ToXRect(const display::DisplayRect& rect, XRectangle& out) const;

  X11Driver& driver;
  Pixmap target;
  XftDraw* draw;
  int width;
  int height;
  bool clipped = false;
  XRectangle clip{};
};

}  // namespace x11
