#pragma once

// Effects that double the length of a NUL-terminated text in place. The
// buffer must hold 2 * strlen(text) + 1 bytes.

// Inserts a space after every byte, the last one included.
void WideScreen(char* text);

// Writes every byte twice in a row.
void LocalEcho(char* text);
