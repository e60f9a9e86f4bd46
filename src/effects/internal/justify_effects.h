#pragma once
#include <string_view>

// Justify effects: move the tagline within its line by moving white space from
// one end to the other. Each works in place on a NUL-terminated buffer and
// never changes its length; white space that is moved arrives as spaces, white
// space that stays keeps its bytes. All run in linear time.
//
// Centre and Right move the room still free on the line, so the caller fills
// a shorter text with spaces up to the line width first; they take the text
// as they find it.

// Drops the leading white space and appends as many spaces. A text of white
// space only is left as it is.
void JustifyLeft(char* text);

// Balances leading and trailing white space so that they differ by at most
// one byte; the odd byte stays at the end that had more.
void JustifyCentre(char* text);

// Drops the trailing white space and puts as many spaces in front. A text of
// white space only becomes the same number of spaces.
void JustifyRight(char* text);

// The same on UTF-8 text, by character: white space is Unicode white space,
// and each white-space character moved arrives as one space. The caller fills
// a text narrower than the line with spaces up to the line's display
// columns. The result goes to out.
class TextOutput;
void JustifyLeftCharacters(std::string_view text, TextOutput& out);
void JustifyCentreCharacters(std::string_view text, TextOutput& out);
void JustifyRightCharacters(std::string_view text, TextOutput& out);
