/*
 * Converts selection text between UTF-8 and Latin-1 and brings pasted data into UTF-8.
 */
#include "internal/x11_selection_text.h"

#include "text/utf8.h"

namespace x11 {

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char c : latin1) text::AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    utf8.remove_prefix(text::DecodeUtf8(utf8, c));
    // Latin-1 ends at U+00FF, so "€5" becomes "?5".
    out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  }
  return out;
}

std::string PastedText(std::string data, bool latin1) {
  // Text ends at the first NUL; the cut comes before the conversion, which would otherwise carry
  // the rest along.
  if (const size_t nul = data.find('\0'); nul != std::string::npos) data.resize(nul);
  return latin1 ? Latin1ToUtf8(data) : data;
}

}  // namespace x11
