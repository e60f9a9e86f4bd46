#pragma once
// What a terminal is sent for the character of one cell. Pure functions
// over Unicode characters and the C library's view of the terminal's
// locale (wcwidth, wcrtomb), so they are testable without a terminal.
#include <cstdint>
#include <string>
#include <string_view>

namespace tty {

// Box-drawing and shading characters that terminals without UTF-8 draw
// with their own line graphics; so too the look's two marks, the square of
// the system menu and the pointer of a menu's current item, where the
// terminal's character set lacks them (a '?' there reads as help).
enum class LineGraphic : uint8_t {
  kNone, kHorizontal, kVertical, kUpperLeft, kUpperRight, kLowerLeft, kLowerRight,
  kLeftTee, kRightTee, kTopTee, kBottomTee, kCross, kShade, kBlock, kSquare, kPointer,
};
LineGraphic LineGraphicOf(char32_t character);

// The wide characters for setcchar: the character's first code point and the
// combining marks that follow it (at most `room` code points in all), as
// the terminal's locale can show them and taking `columns` cells (1, or 2
// for a wide character). A character the locale cannot encode, or whose
// width there is not `columns`, is '?', which takes one cell: the caller
// blanks the other, so what follows stays in its column.
std::wstring CellText(std::u32string_view character, int columns, size_t room);

}  // namespace tty
