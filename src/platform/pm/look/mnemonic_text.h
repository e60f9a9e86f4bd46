#pragma once
// Control texts mark their mnemonic letter with a tilde ("~Write and exit");
// "~~" stands for a tilde itself. These helpers show the text without the
// marks and find the letter.
#include <cstddef>

// The text as shown: tildes removed, "~~" as one tilde. Writes at most
// capacity - 1 bytes and a NUL; returns the shown length (which may exceed
// what fitted). *mnemonicAt gets the shown index of the mnemonic letter, or
// -1 when there is none.
size_t ShownText(const char* text, char* out, size_t capacity, long* mnemonicAt);

// The mnemonic letter (the byte after the first single tilde), 0 when none.
unsigned char MnemonicOf(const char* text);

// Whether a typed character selects this mnemonic, ignoring case for the
// letters of code page 850's ASCII half.
bool MnemonicMatches(const char* text, unsigned char typed);
