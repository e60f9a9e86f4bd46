/*
 * Classifies and maps single code points. ASCII is answered by range tests and the rest by
 * utf8proc, but values above 0x10FFFF never reach the library: the tests return false for them and
 * the mappings give them back unchanged.
 */
#include "text/character_class.h"

#include <utf8proc.h>

namespace text {
namespace {

utf8proc_int32_t Cp(char32_t c) { return static_cast<utf8proc_int32_t>(c); }

bool IsCodePoint(char32_t c) { return c <= 0x10FFFF; }

// utf8proc maps U+00DF to U+1E9E in upper and title case; Unicode's simple
// mappings leave it alone.
constexpr char32_t kSharpS = 0xDF;

}  // namespace

bool IsLetterCodePoint(char32_t c) {
  // Setting bit 0x20 folds upper case onto lower: 0x41 becomes 0x61, while 0x5B becomes 0x7B, just
  // past z.
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  if (!IsCodePoint(c)) return false;
  switch (utf8proc_category(Cp(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool IsWhiteSpaceCodePoint(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  // U+0085 has the control category, so the switch below would miss it.
  if (c == 0x85) return true;
  if (!IsCodePoint(c)) return false;
  switch (utf8proc_category(Cp(c))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

bool IsUpperCodePoint(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return IsCodePoint(c) && utf8proc_isupper(Cp(c));
}

bool IsLowerCodePoint(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z';
  return IsCodePoint(c) && utf8proc_islower(Cp(c));
}

char32_t UpperCodePoint(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
  if (c == kSharpS || !IsCodePoint(c)) return c;
  return static_cast<char32_t>(utf8proc_toupper(Cp(c)));
}

char32_t LowerCodePoint(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  return IsCodePoint(c) ? static_cast<char32_t>(utf8proc_tolower(Cp(c))) : c;
}

char32_t TitleCodePoint(char32_t c) {
  if (c < 0x80) return UpperCodePoint(c);
  if (c == kSharpS || !IsCodePoint(c)) return c;
  return static_cast<char32_t>(utf8proc_totitle(Cp(c)));
}

char32_t BaseCodePoint(char32_t c) {
  if (c < 0x80 || !IsCodePoint(c)) return c;
  // Canonical decompositions are at most four code points long.
  utf8proc_int32_t parts[8];
  const utf8proc_ssize_t n = utf8proc_decompose_char(Cp(c), parts, 8, UTF8PROC_DECOMPOSE, nullptr);
  // A negative count is an error and one above 8 means the buffer was too small; both return c.
  // U+01D5 decomposes to U+0055, U+0308, U+0304 and gives U+0055.
  return n >= 1 && n <= 8 ? static_cast<char32_t>(parts[0]) : c;
}

}  // namespace text
