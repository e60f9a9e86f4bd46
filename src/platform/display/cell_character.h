#pragma once
// What one character cell shows, as one 32-bit value a cell buffer can copy
// and compare: a Unicode code point, or a grapheme cluster of several (a
// letter with its accents, an emoji sequence) kept in a process-wide table
// so that equal clusters get equal values on every grid. The right half of a
// wide character is a cell of its own that shows nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace display {

using CellCharacter = uint32_t;

// The right half of the wide character in the cell to its left.
constexpr CellCharacter kWideCharacterTail = 0xFFFFFFFFu;

// The value of one character given as UTF-8 (one grapheme cluster; an empty
// text is a space).
CellCharacter CellCharacterOf(std::string_view utf8);
inline CellCharacter CellCharacterOf(char32_t code_point) { return code_point; }

// Appends what a cell shows as UTF-8 (nothing for a wide character's tail).
void AppendCellCharacter(std::string& out, CellCharacter character);

// The first code point of what a cell shows.
char32_t BaseCodePoint(CellCharacter character);

}  // namespace display
