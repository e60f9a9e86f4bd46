#pragma once
// Text moving between a code page and the world outside it: UTF-8 from the
// clipboard, the keyboard and file names, code page 850 from the resource
// tables, and back to UTF-8 for a display.
#include <string>
#include <string_view>

#include "text/code_page.h"

namespace text {

// Appends one character (a Unicode code point) in the code page. False, with
// nothing appended, when the code page has no byte for it.
bool AppendCharacter(CodePage code_page, std::string& out, char32_t character);

// UTF-8 into the code page. In UTF-8 valid text stays as it is and a byte
// that is not valid UTF-8 becomes U+FFFD; in code page 850 a character
// without a byte is left out and *lost (when given) is set.
std::string Utf8ToCodePage(CodePage code_page, std::string_view utf8, bool* lost = nullptr);

// UTF-8 into the code page, a character the code page has no byte for (and
// a byte that is not UTF-8) becoming `replacement` in code page 850.
std::string Utf8ToCodePageReplacing(CodePage code_page, std::string_view utf8, char replacement);

// Text in the code page as UTF-8 for a display: a byte that is not valid
// UTF-8 shows as U+FFFD.
std::string CodePageToUtf8(CodePage code_page, std::string_view text);

// Code page 850 text (the resource tables) in the code page.
std::string Cp850ToCodePage(CodePage code_page, std::string_view cp850);

// Makes UTF-8 of any bytes: what is not valid UTF-8 becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);

}  // namespace text
