#pragma once
// How menus are drawn (Look::Menu()): action bars, pull-downs and pop-ups.
// The menu keeps its items and their rectangles; the look gives the sizes it
// needs and draws each item. On cell devices a pull-down is a box of box-drawing
// characters, the selected item is marked with brackets (action bar) or a
// pointer (pull-down) as well as with the highlight colours.
#include "platform/pm/look/look.h"

namespace pmlook {

struct MenuItemView {
  const char* text = "";  // the item text up to the tab, with its tilde
  LONG textLength = 0;
  const char* accel = "";  // the text after the tab, shown at the right
  LONG accelLength = 0;
  bool selected = false;
  bool disabled = false;
  bool checked = false;
  bool framed = false;
  bool submenu = false;
  bool separator = false;
  bool actionBar = false;
};

struct MenuMetrics {
  LONG barItemHeight = 1;   // an action-bar row
  LONG barPadding = 1;      // blank on each side of an action-bar text
  LONG itemHeight = 1;      // a pull-down item
  LONG separatorHeight = 1;
  LONG border = 1;          // around a pull-down
  LONG markColumn = 1;      // left of the text, for the check mark
  LONG arrowColumn = 1;     // right of the text, for the submenu arrow
  LONG padding = 1;         // between the columns and the text
  LONG accelGap = 2;        // between the text and the accelerator text
};

class MenuLook {
 public:
  virtual ~MenuLook() = default;
  virtual MenuMetrics Metrics(HPS hps) = 0;
  virtual void DrawMenuBackground(HPS hps, const RECTL& rect, bool actionBar) = 0;
  virtual void DrawMenuItem(HPS hps, const RECTL& rect, const MenuItemView& item) = 0;
};

}  // namespace pmlook
