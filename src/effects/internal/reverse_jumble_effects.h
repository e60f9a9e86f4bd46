#pragma once
#include <cstddef>
#include <string_view>

// The Reverse and Jumble effects. Each reorders the bytes of a NUL-terminated
// text in place and never changes its length. Words and white space are those
// of effects/text_model.h. The jumbles draw from NextRandom in a fixed order,
// so a result is reproducible from the seed.

// Mirrors the n bytes at start. A count of 0 or 1 changes nothing.
void ReverseRange(char* start, size_t n);

// Mirrors the whole text.
void ReverseText(char* text);

// Mirrors each word where it stands; white space keeps its place.
void ReverseEachWord(char* text);

// Mirrors the letters of the first len bytes among themselves. Every other
// byte keeps its position, and each position keeps its own letter case.
void ReverseAlphaOnly(char* text, size_t len);

// Shuffles the n bytes at start by random swaps: one draw r gives the number
// of swaps r mod n, then each swap draws the first and then the second
// position, each reduced mod n. A count of 0 draws nothing; a count of 1
// draws once and changes nothing.
void JumbleRange(char* start, size_t n);

// JumbleRange over each word in turn, from the first to the last; white
// space keeps its place.
void JumbleEachWord(char* text);

// Jumble, Words: the words trade places while the runs of white space stay
// where they are in the sequence, each with its own bytes.
//
// The text is seen as  S0 W0 S1 W1 ... Sw-1 Ww-1 Sw, where the Wi are the w
// words (maximal runs of bytes that are not white space, never empty) and the
// Si the runs of white space between them (S0 and Sw may be empty). The
// result is  S0 Wp(0) S1 Wp(1) ... Sw-1 Wp(w-1) Sw: the i-th run of white
// space stays the i-th run, so the leading and trailing runs keep their exact
// byte positions, and the runs between the words keep their order and bytes
// but move when neighbouring words differ in length. The length of the text
// never changes.
//
// The permutation p is drawn like JumbleRange, over word slots instead of
// bytes: it starts as the identity; one draw r gives the number of swaps
// r mod w; each swap draws r1 and then r2 and exchanges the words in slots
// r1 mod w and r2 mod w. A text of fewer than two words is left unchanged
// and draws nothing. The rebuild needs scratch memory of the text's length
// plus three indices per word; when that cannot be allocated the text is
// left unchanged and nothing is drawn.
void JumbleWords(char* text);

// The same effects on UTF-8 text, by character: characters (grapheme
// clusters) move whole, so e + U+0301, a flag or an emoji with skin tone stays
// one piece; words and letters are those of internal/utf8_characters.h. The
// jumbles draw as above with character counts and positions; a jumble that
// cannot get the memory for its character index changes nothing and draws
// nothing. Each result goes to out.
class TextOutput;
void ReverseTextCharacters(std::string_view text, TextOutput& out);
void ReverseEachWordCharacters(std::string_view text, TextOutput& out);
// Reverse, Words: each word reversed, then the whole text, in one go.
void ReverseWordOrderCharacters(std::string_view text, TextOutput& out);
void ReverseAlphaOnlyCharacters(std::string_view text, TextOutput& out);
// Jumble, All: the whole text when it holds more than one character.
void JumbleTextCharacters(std::string_view text, TextOutput& out);
void JumbleEachWordCharacters(std::string_view text, TextOutput& out);
void JumbleWordsCharacters(std::string_view text, TextOutput& out);
