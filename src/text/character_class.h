#pragma once
// What kind of character a Unicode code point is. In UTF-8 text a character
// (a grapheme cluster, text/character.h) takes the classes of its first code
// point; the rest of the cluster rides along.
namespace text {

// General category L* (letters of every script; digits are not letters).
bool IsLetterCodePoint(char32_t c);

// Unicode White_Space: the categories Zs, Zl and Zp, and the controls
// U+0009..U+000D and U+0085.
bool IsWhiteSpaceCodePoint(char32_t c);

// Upper case: it has a simple lower-case mapping and no upper-case one;
// lower case the other way round. Title-case letters (U+01C5) are neither.
bool IsUpperCodePoint(char32_t c);
bool IsLowerCodePoint(char32_t c);

// Simple (one code point to one) case mappings; unmapped code points are
// returned unchanged, so U+00DF stays U+00DF in upper case.
char32_t UpperCodePoint(char32_t c);
char32_t LowerCodePoint(char32_t c);
char32_t TitleCodePoint(char32_t c);

// The first code point of the canonical decomposition: e for U+00E9, O for
// U+00D6; the code point itself when it does not decompose.
char32_t BaseCodePoint(char32_t c);

}  // namespace text
