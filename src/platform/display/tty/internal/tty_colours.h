#pragma once
// The terminal's palette: window-system colours (0xRRGGBB) become the nearest
// colour a terminal with 8, 16 or 256 colours has.
#include "platform/display/driver.h"

namespace tty {

// The nearest palette index for a terminal with that many colours (8, 16,
// 256; more counts as 256). For 256 colours the 16 themable colours are
// avoided, so the result does not depend on the user's theme.
int NearestTerminalColour(display::Rgb colour, int colours);

// The palette index for text of colour fg on the palette colour bgIndex:
// the nearest one that keeps the contrast the two colours had, up to 4.5:1,
// measured in xterm's default palette (greys stay greys).
int TextColourOn(display::Rgb fg, display::Rgb bg, int bgIndex, int colours);

// xterm's default value of a palette index (8- and 256-colour palettes).
display::Rgb XtermPaletteColour(int index);

// The contrast ratio of two colours (1 to 21), as WCAG defines it.
double ContrastRatio(display::Rgb a, display::Rgb b);

// Whether a colour is dark (for monochrome terminals: light text on a dark
// background is shown reversed).
bool IsDark(display::Rgb colour);

}  // namespace tty
