#pragma once
// The cell looks draw frames, shades and marks with code page 850's
// graphics; as text they are one byte in 850 and their UTF-8 in a UTF-8 run.
#include <string_view>

std::string_view CellGlyph(char cp850);
