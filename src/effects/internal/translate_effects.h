#pragma once
#include <string_view>

// Translate effects: replace the ASCII letters of a NUL-terminated text by
// look-alike or spelled-out forms from fixed code page 850 tables. Every other
// byte, accented letters included, is kept. Each works in place in linear time.

// Each letter becomes a Greek-looking byte (B -> 0xE1, D -> 0xD0, R -> P).
void TranslateGreek(char* text);

// The "k00l dud3" spelling: C/c -> K/k, E/e -> 3, I/i -> 1, O/o -> 0, S/s -> Z/z.
void TranslateKoolDude(char* text);

// Each letter becomes one to three bytes of letter art. The buffer must hold
// 3 * strlen(text) + 1 bytes.
void TranslateLetterArt(char* text);

// Each letter becomes its two-byte spoken name ("Ay", "Be", ...). The buffer
// must hold 2 * strlen(text) + 1 bytes.
void TranslateSpellIt(char* text);

// The same effects on UTF-8 text: the ASCII letters are translated by the
// same tables, whose code page 850 bytes become their characters in UTF-8
// (so 0xD5 is U+0131, as the displays show it); every other character is
// kept. The result goes to out.
class TextOutput;
void TranslateGreekCharacters(std::string_view text, TextOutput& out);
void TranslateKoolDudeCharacters(std::string_view text, TextOutput& out);
void TranslateLetterArtCharacters(std::string_view text, TextOutput& out);
void TranslateSpellItCharacters(std::string_view text, TextOutput& out);
