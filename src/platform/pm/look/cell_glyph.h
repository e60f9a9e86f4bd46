#pragma once
// The cell looks draw frames, shades and marks with code page 850's
// graphics; as text they are one byte in 850 and their UTF-8 in a UTF-8 run.
#include <cstdint>
#include <string_view>

#include "platform/pm/pm.h"

std::string_view CellGlyph(char cp850);

// Cell attributes (reverse for focus and selection, underline for the
// mnemonic, bold for the default button) on cells [x0, x1) of row y. Colours
// alone do not show on every terminal.
void MarkCells(HPS hps, LONG x0, LONG y, LONG x1, uint8_t attributes);
