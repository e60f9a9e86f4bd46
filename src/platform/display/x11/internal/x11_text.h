#pragma once
// Text of the run's code page as X wants it: the characters to draw, and
// window titles as UTF-8 and Latin-1. Pure functions, testable without a
// server.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace x11 {

// The character drawn for the text at offset, which moves past it. Code
// page 850 takes one byte a character; UTF-8 decodes (a malformed byte is
// U+FFFD). Control characters show as the code page's graphics in both, so
// a text looks the same in either code page.
char32_t NextDrawnCharacter(std::string_view text, size_t& offset);

// How a drawn character is placed and which kind of font it wants.
struct DrawnCharacter {
  char32_t character = 0;
  // A combining mark no precomposed character took up: it sits on the
  // character before it and takes no room of its own.
  bool onPrevious = false;
  // Emoji presentation: by default (PrefersEmojiFont) or asked for with
  // U+FE0F; U+FE0E asks for text.
  bool emoji = false;
};

// The characters of a text as they are drawn: NextDrawnCharacter's, with a
// base and its marks composed where Unicode has one character for them
// (fonts without positioning draw those best), variation selectors applied
// to the character before them and characters that show nothing (joiners,
// the selectors) left out; the soft hyphen shows, as code page 850 always
// showed it.
void AppendDrawnCharacters(std::string_view text, std::vector<DrawnCharacter>& out);

// Where a piece of a long text that starts at `from` may end so that its
// drawn characters are those the whole text has there: at least `least`
// bytes on, before the next character that takes nothing from the one
// before it (an ASCII byte in UTF-8). The end of the text when none comes.
size_t DrawnPieceEnd(std::string_view text, size_t from, size_t least);

// Whether a character is meant to show as a colour emoji by default (wide
// pictographs such as U+1F600), so a colour font is preferred for it even
// when the text font has a plain outline.
bool PrefersEmojiFont(char32_t character);

// A title in the run's code page as valid UTF-8 (_NET_WM_NAME) and as
// Latin-1 for the legacy WM_NAME, '?' where Latin-1 has no character.
std::string TitleUtf8(std::string_view title);
std::string TitleLatin1(std::string_view title);

}  // namespace x11
