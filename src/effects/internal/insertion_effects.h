#pragma once
#include <string_view>

// Effects that double the length of a NUL-terminated text in place. The
// buffer must hold 2 * strlen(text) + 1 bytes.

// Inserts a space after every byte, the last one included.
void WideScreen(char* text);

// Writes every byte twice in a row.
void LocalEcho(char* text);

// The same on UTF-8 text, by character: a space after every character, or
// every character twice. The result goes to out.
class TextOutput;
void WideScreenCharacters(std::string_view text, TextOutput& out);
void LocalEchoCharacters(std::string_view text, TextOutput& out);
