#pragma once
// Characters as the user sees them, in the run's code page: one byte in
// code page 850; in UTF-8 an extended grapheme cluster (so e + U+0301, a flag
// or an emoji with skin tone stays whole), except that a control character
// is always a character of its own (CR LF is two, as in 850). Bytes that are
// not valid UTF-8 count as one character each.
//
// Widths are display columns: a wide character (East Asian Wide or
// Fullwidth, most emoji) takes two, a combining mark none, a cluster never
// more than its widest code point, a control character one.
#include <cstddef>
#include <string_view>

#include "text/code_page.h"

namespace text {

// The length in bytes of the character that starts at `pos`; 0 at the end.
size_t CharacterLength(CodePage code_page, std::string_view text, size_t pos);

// Where the character before `pos` starts (`pos` itself at 0). `pos` must be
// a character boundary.
size_t PreviousCharacterStart(CodePage code_page, std::string_view text, size_t pos);

// The boundary at or before `pos`, so an offset that falls inside a
// character is moved back to its start.
size_t CharacterStartAtOrBefore(CodePage code_page, std::string_view text, size_t pos);

// Display columns of one character (as CharacterLength delimits it).
int CharacterColumns(CodePage code_page, std::string_view character);

// Display columns of a text.
size_t TextColumns(CodePage code_page, std::string_view text);

// The number of characters in a text.
size_t CharacterCount(CodePage code_page, std::string_view text);

}  // namespace text
