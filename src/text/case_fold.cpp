/*
 * Compares two code points through utf8proc's simple case mappings.
 */
#include "text/case_fold.h"

#include <utf8proc.h>

namespace text {

bool SameIgnoringCase(char32_t a, char32_t b) {
  if (a == b) return true;
  if (a > 0x10FFFF || b > 0x10FFFF) return false;
  const auto x = static_cast<utf8proc_int32_t>(a), y = static_cast<utf8proc_int32_t>(b);
  // U+03C2 and U+03C3 match only in upper case, U+03A3.
  return utf8proc_tolower(x) == utf8proc_tolower(y) || utf8proc_toupper(x) == utf8proc_toupper(y);
}

}  // namespace text
