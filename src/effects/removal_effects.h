#pragma once

// Effects that delete bytes from a NUL-terminated text in place; the
// remaining bytes close up in their order, so the text only gets shorter.

// Deletes every white-space byte (HT, LF, VT, FF, CR, space).
void RemoveSpaces(char* text);

// Deletes every vowel: the bytes of "AEIOUYaeiouy". Accented vowels stay.
void RemoveVowels(char* text);
