/*
 * Draws fills, lines and text into a surface's back pixmap; nothing shows until the driver's
 * Present copies it to the window. Callers count y upwards from the bottom edge, X downwards from
 * the top, so each drawing call flips y against the canvas height. The clip is kept here and
 * applied anew before drawing, because the driver's graphics context is shared with other canvases
 * and with the driver's own copying.
 */
#include "internal/x11_canvas.h"

#include <algorithm>

#include "internal/x11_driver.h"

namespace x11 {

// The pixmap and the XftDraw are borrowed: the driver makes them and frees them in MakeBackBuffer
// and FreeSurface.
X11Canvas::X11Canvas(X11Driver& owner, Pixmap pixmap, XftDraw* xft_draw, int pixel_width, int pixel_height)
    : driver(owner), target(pixmap), draw(xft_draw), width(pixel_width), height(pixel_height) {}

// Trims to the canvas and flips; right and top edges are exclusive. At height 100, yBottom 10 and
// yTop 30 give y 70 and height 20. False means nothing is left to draw.
bool X11Canvas::ToXRect(const display::DisplayRect& rect, XRectangle& out) const {
  int32_t left = std::max<int32_t>(rect.xLeft, 0);
  int32_t right = std::min<int32_t>(rect.xRight, width);
  int32_t bottom = std::max<int32_t>(rect.yBottom, 0);
  int32_t top = std::min<int32_t>(rect.yTop, height);
  if (right <= left || top <= bottom) return false;
  out.x = static_cast<short>(left);
  out.y = static_cast<short>(height - top);
  out.width = static_cast<unsigned short>(right - left);
  out.height = static_cast<unsigned short>(top - bottom);
  return true;
}

void X11Canvas::ApplyClip() {
  Display* d = driver.display;
  if (clipped) {
    XSetClipRectangles(d, driver.gc, 0, 0, &clip, 1, Unsorted);
  } else {
    XSetClipMask(d, driver.gc, None);
  }
}

void X11Canvas::FillRect(const display::DisplayRect& rect, display::Rgb colour) {
  XRectangle r;
  if (!driver.display || !ToXRect(rect, r)) return;
  ApplyClip();
  XSetForeground(driver.display, driver.gc, driver.PixelOf(colour));
  XFillRectangle(driver.display, target, driver.gc, r.x, r.y, r.width, r.height);
}

void X11Canvas::Line(display::DisplayPoint from, display::DisplayPoint to, display::Rgb colour) {
  if (!driver.display) return;
  ApplyClip();
  XSetForeground(driver.display, driver.gc, driver.PixelOf(colour));
  // A point names a pixel, not an edge, hence the extra 1: at height 100, y 0 is row 99.
  int x0 = from.x, y0 = height - 1 - from.y, x1 = to.x, y1 = height - 1 - to.y;
  if (x0 == x1 && y0 == y1) {
    XDrawPoint(driver.display, target, driver.gc, x0, y0);
    return;
  }
  // Thin lines leave out no end point with the default cap style.
  XDrawLine(driver.display, target, driver.gc, x0, y0, x1, y1);
}

void X11Canvas::TextRun(int32_t x, int32_t y, const char* bytes, size_t length,
                        const display::DisplayFont& font, display::Rgb colour) {
  if (!driver.display || !draw || length == 0) return;
  XRenderColor rc;
  // Multiplying by 0x101 spreads 8 bits over 16, so 0xFF becomes 0xFFFF.
  rc.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 0x101);
  rc.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 0x101);
  rc.blue = static_cast<unsigned short>((colour & 0xFF) * 0x101);
  rc.alpha = 0xFFFF;
  XftColor xft_colour;
  if (!XftColorAllocValue(driver.display, driver.visual, driver.colormap, &rc, &xft_colour))
    return;
  if (clipped) {
    XftDrawSetClipRectangles(draw, 0, 0, &clip, 1);
  } else {
    XftDrawSetClip(draw, nullptr);
  }
  // (x, y) is the left end of the baseline; X puts the baseline on the row
  // below the glyphs' bottom pixel, PM on the row of it.
  int baseline = height - y;
  // What lies past the right edge is not even converted: a long text costs
  // what shows of it.
  const int32_t right = clipped ? clip.x + clip.width : width;
  driver.fonts.ForEachRun(
      font, bytes, length,
      [&](XftFont* f, const FcChar32* chars, int count, int32_t dx) {
        XftDrawString32(draw, &xft_colour, f, x + dx, baseline, chars, count);
      },
      std::max<int32_t>(right - x, 0));
  XftColorFree(driver.display, driver.visual, driver.colormap, &xft_colour);
}

void X11Canvas::SetClip(const display::DisplayRect& rect) {
  clipped = true;
  // A clip wholly outside the canvas becomes an empty rectangle, so nothing is drawn rather than
  // everything.
  if (!ToXRect(rect, clip)) clip = XRectangle{0, 0, 0, 0};
}

void X11Canvas::ResetClip() { clipped = false; }

}  // namespace x11
