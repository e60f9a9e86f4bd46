#pragma once
// Control texts mark their mnemonic letter with a tilde ("~Write and exit");
// "~~" stands for a tilde itself. These helpers show the text without the
// marks and find the letter.
#include <cstddef>

#include "platform/base/os2_types.h"

namespace pmlook {

// The text as shown: tildes removed, "~~" as one tilde. Writes at most
// capacity - 1 bytes and a NUL; returns the shown length (which may exceed
// what fitted). *mnemonicAt gets the shown index of the mnemonic letter, or
// -1 when there is none.
size_t ShownText(const char* text, char* out, size_t capacity, long* mnemonicAt);

// The mnemonic character (the one after the first single tilde) as a
// Unicode code point, 0 when none. Texts are in the run's code page.
char32_t MnemonicOf(const char* text);

// Whether a typed character (WM_CHAR's: a code page 850 byte, or a code
// point in UTF-8) selects this mnemonic, ignoring case.
bool MnemonicMatches(const char* text, ULONG typed);

}  // namespace pmlook
