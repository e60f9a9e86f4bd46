#pragma once
#include <string_view>

// The Case effects. Each changes a NUL-terminated text in place, byte by
// byte, and never changes its length; only the ASCII letters are ever mapped.

// Every upper-case letter becomes lower case.
void LowerCase(char* text);

// Every lower-case letter becomes upper case.
void UpperCase(char* text);

// Every letter changes to its other case.
void SwapCase(char* text);

// Every run of letters begins with a capital and continues in lower case;
// any byte that is not a letter (digits, punctuation, accented bytes
// included) ends the run.
void Capitalise(char* text);

// Draws one value r per byte, letter or not: r mod 8 of 2 or more makes the
// byte upper case, 0 or 1 lower case.
void BiffCase(char* text);

// The same effects on UTF-8 text, by character: the first code point of each
// character is mapped by its simple case mapping (so ß stays ß in upper
// case), the rest of the character is kept. The result, whose length may
// change, goes to out. BiFF draws once per character; Capitalise starts each
// run of letters in title case (ǆ becomes ǅ) and ends runs at characters
// that are not letters.
class TextOutput;
void LowerCaseCharacters(std::string_view text, TextOutput& out);
void UpperCaseCharacters(std::string_view text, TextOutput& out);
void SwapCaseCharacters(std::string_view text, TextOutput& out);
void CapitaliseCharacters(std::string_view text, TextOutput& out);
void BiffCaseCharacters(std::string_view text, TextOutput& out);
