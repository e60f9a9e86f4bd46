#pragma once
// How a scroll bar is drawn (Look::ScrollBar()). The scroll bar computes
// where its arrows, shaft and slider are (window units); the look draws
// them. Cell devices show arrows as ^ v < >, the shaft in light shade and
// the slider as full blocks.
#include "platform/pm/look/look.h"

namespace pmlook {

struct ScrollBarView {
  bool vertical = true;
  bool enabled = true;
  bool hasSlider = true;  // false when there is nothing to scroll
  RECTL arrowBack{};      // line up / left
  RECTL arrowForward{};   // line down / right
  RECTL shaft{};
  RECTL slider{};
  int pressed = 0;  // 0 none, 1 back arrow, 2 forward arrow, 3 slider
  bool focused = false;
};

class ScrollBarLook {
 public:
  virtual ~ScrollBarLook() = default;
  // Length of an arrow along the bar, for a bar of the given thickness.
  virtual LONG ArrowLength(LONG thickness) = 0;
  virtual LONG MinimumSlider(LONG thickness) = 0;
  virtual void DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& view) = 0;
};

}  // namespace pmlook
