#pragma once
// Text as the X selections carry it: the STRING target is Latin-1,
// UTF8_STRING is UTF-8. The program's text is UTF-8 at this edge.
#include <string>
#include <string_view>

namespace x11 {

// Latin-1 (STRING) as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

// UTF-8 as Latin-1, for the STRING target; what Latin-1 lacks becomes '?'.
std::string Utf8ToLatin1(std::string_view utf8);

// A pasted selection's bytes as the program's text: Latin-1 made UTF-8, and
// cut at the first NUL, where a C string of the clipboard ends.
std::string PastedText(std::string data, bool latin1);

}  // namespace x11
