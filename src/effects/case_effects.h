#pragma once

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
