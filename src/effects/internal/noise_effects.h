#pragma once
#include <string_view>

// Effects that scramble bytes of a NUL-terminated text in place with draws
// from the process-wide generator. Neither changes the text's length.

// Replaces every byte of one randomly chosen word by a random symbol out of
// "!%$", 0x9C (the pound sign), "&*?@#". One draw picks the word (remainder
// by the word count), then one draw per byte picks its symbol (remainder by
// 9). Leading white space counts as an empty word in front of it; choosing
// that one changes nothing. An empty text draws nothing.
void GrawlixWord(char* text);

// Draws once per byte; when bits 3..7 of the draw are below 4 it flips the
// bit of the byte numbered by bits 0..2. A byte flipped to 0 becomes a space,
// so the text never gets shorter.
void LineNoise(char* text);

// The same on UTF-8 text, by character. Grawlix draws once per character of
// the chosen word and writes the symbols in UTF-8 (the pound sign is U+00A3).
// Line Noise draws once per character; a chosen flip changes the character's
// code page 850 byte and stores the character of the result, while a
// character that has no code page 850 byte stays as it is. The result goes
// to out.
class TextOutput;
void GrawlixWordCharacters(std::string_view text, TextOutput& out);
void LineNoiseCharacters(std::string_view text, TextOutput& out);
