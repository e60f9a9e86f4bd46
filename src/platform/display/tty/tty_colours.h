#pragma once
// The terminal's palette: window-system colours (0xRRGGBB) become the nearest
// colour a terminal with 8, 16 or 256 colours has.
#include "platform/display/driver.h"

namespace tty {

// The nearest palette index for a terminal with that many colours (8, 16,
// 256; more counts as 256). For 256 colours the 16 themable colours are
// avoided, so the result does not depend on the user's theme.
int NearestTerminalColour(display::Rgb colour, int colours);

// Whether a colour is dark (for monochrome terminals: light text on a dark
// background is shown reversed).
bool IsDark(display::Rgb colour);

}  // namespace tty
