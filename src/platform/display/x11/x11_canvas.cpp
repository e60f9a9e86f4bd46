#include "internal/x11_canvas.h"

#include <algorithm>

#include "internal/x11_driver.h"

namespace x11 {

X11Canvas::X11Canvas(X11Driver& driver, Pixmap target, XftDraw* draw, int width, int height)
    : driver_(driver), target_(target), draw_(draw), width_(width), height_(height) {}

bool X11Canvas::ToXRect(const display::DisplayRect& rect, XRectangle& out) const {
  int32_t left = std::max<int32_t>(rect.x_left, 0);
  int32_t right = std::min<int32_t>(rect.x_right, width_);
  int32_t bottom = std::max<int32_t>(rect.y_bottom, 0);
  int32_t top = std::min<int32_t>(rect.y_top, height_);
  if (right <= left || top <= bottom) return false;
  out.x = static_cast<short>(left);
  out.y = static_cast<short>(height_ - top);
  out.width = static_cast<unsigned short>(right - left);
  out.height = static_cast<unsigned short>(top - bottom);
  return true;
}

void X11Canvas::ApplyClip() {
  Display* d = driver_.display_;
  if (clipped_) {
    XSetClipRectangles(d, driver_.gc_, 0, 0, &clip_, 1, Unsorted);
  } else {
    XSetClipMask(d, driver_.gc_, None);
  }
}

void X11Canvas::FillRect(const display::DisplayRect& rect, display::Rgb colour) {
  XRectangle r;
  if (!driver_.display_ || !ToXRect(rect, r)) return;
  ApplyClip();
  XSetForeground(driver_.display_, driver_.gc_, driver_.PixelOf(colour));
  XFillRectangle(driver_.display_, target_, driver_.gc_, r.x, r.y, r.width, r.height);
}

void X11Canvas::Line(display::DisplayPoint from, display::DisplayPoint to, display::Rgb colour) {
  if (!driver_.display_) return;
  ApplyClip();
  XSetForeground(driver_.display_, driver_.gc_, driver_.PixelOf(colour));
  int x0 = from.x, y0 = height_ - 1 - from.y, x1 = to.x, y1 = height_ - 1 - to.y;
  if (x0 == x1 && y0 == y1) {
    XDrawPoint(driver_.display_, target_, driver_.gc_, x0, y0);
    return;
  }
  // Thin lines leave out no end point with the default cap style.
  XDrawLine(driver_.display_, target_, driver_.gc_, x0, y0, x1, y1);
}

void X11Canvas::TextRun(int32_t x, int32_t y, const char* bytes, size_t length,
                        const display::DisplayFont& font, display::Rgb colour) {
  if (!driver_.display_ || !draw_ || length == 0) return;
  XRenderColor rc;
  rc.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 0x101);
  rc.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 0x101);
  rc.blue = static_cast<unsigned short>((colour & 0xFF) * 0x101);
  rc.alpha = 0xFFFF;
  XftColor xft_colour;
  if (!XftColorAllocValue(driver_.display_, driver_.visual_, driver_.colormap_, &rc, &xft_colour))
    return;
  if (clipped_) {
    XftDrawSetClipRectangles(draw_, 0, 0, &clip_, 1);
  } else {
    XftDrawSetClip(draw_, nullptr);
  }
  // (x, y) is the left end of the baseline; X puts the baseline on the row
  // below the glyphs' bottom pixel, PM on the row of it.
  int baseline = height_ - y;
  // What lies past the right edge is not even converted: a long text costs
  // what shows of it.
  const int32_t right = clipped_ ? clip_.x + clip_.width : width_;
  driver_.fonts_.ForEachRun(
      font, bytes, length,
      [&](XftFont* f, const FcChar32* chars, int count, int32_t dx) {
        XftDrawString32(draw_, &xft_colour, f, x + dx, baseline, chars, count);
      },
      std::max<int32_t>(right - x, 0));
  XftColorFree(driver_.display_, driver_.visual_, driver_.colormap_, &xft_colour);
}

void X11Canvas::SetClip(const display::DisplayRect& rect) {
  clipped_ = true;
  if (!ToXRect(rect, clip_)) clip_ = XRectangle{0, 0, 0, 0};
}

void X11Canvas::ResetClip() { clipped_ = false; }

}  // namespace x11
