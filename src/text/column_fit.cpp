/*
 * Measures how much text fits a width: bytes in code page 850, whole characters by display width
 * in UTF-8.
 */
#include "text/column_fit.h"

#include <algorithm>

#include "text/character.h"

namespace text {

size_t BytesWithinColumns(CodePage code_page, std::string_view text, size_t max_columns, size_t* columns) {
  if (code_page != CodePage::kUtf8) {
    const size_t n = std::min(text.size(), max_columns);
    if (columns) *columns = n;
    return n;
  }
  size_t used = 0, pos = 0;
  while (pos < text.size()) {
    const size_t n = CharacterLength(code_page, text, pos);
    const size_t w = n == 1 ? 1 : static_cast<size_t>(CharacterColumns(code_page, text.substr(pos, n)));
    // Tested before adding, so with max_columns 3 and two double-width characters, one fits and
    // used stays 2.
    if (used + w > max_columns) break;
    used += w;
    pos += n;
  }
  if (columns) *columns = used;
  return pos;
}

}  // namespace text
