#pragma once
#include <string_view>

// Effects that delete bytes from a NUL-terminated text in place; the
// remaining bytes close up in their order, so the text only gets shorter.

// Deletes every white-space byte (HT, LF, VT, FF, CR, space).
void RemoveSpaces(char* text);

// Deletes every vowel: the bytes of "AEIOUYaeiouy". Accented vowels stay.
void RemoveVowels(char* text);

// The same on UTF-8 text, by character: white space is Unicode white space
// (so a no-break space goes too), a vowel any character whose base letter is
// one of "AEIOUYaeiouy" (so é and Ö go too). The result goes to out.
class TextOutput;
void RemoveSpacesCharacters(std::string_view text, TextOutput& out);
void RemoveVowelsCharacters(std::string_view text, TextOutput& out);
