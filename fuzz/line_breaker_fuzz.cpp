// Input: width byte, prefix byte, then the text. The lines must match a plain
// step-by-step breaker, join back to the text, and be written with the prefix
// and CR LF.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/line_breaker.h"

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the line starting at at, which must lie before the end of s; the result is then at
// least 1, even for w 0. White space at a break stays with the line before it. With "ab cd" and w
// 4, t[4] is d, the search back finds c after a space at n 3, and the lines are "ab " and "cd".
size_t ModelLineLength(const std::string& s, size_t at, uint32_t w) {
  size_t r = s.size() - at;
  if (r <= w) return r;
  const char* t = s.data() + at;
  if (IsWhite(t[w])) {
    size_t n = w;
    while (n < r && IsWhite(t[n])) ++n;
    return n;
  }
  for (size_t n = w; n >= 1; --n)
    if (!IsWhite(t[n]) && IsWhite(t[n - 1])) return n;
  // No break fits within w, so the word is longer than w: it goes whole, with the white space
  // after it.
  size_t n = 0;
  while (n < r && !IsWhite(t[n])) ++n;
  while (n < r && IsWhite(t[n])) ++n;
  return n;
}

std::string TextMode(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Bytes from 0xf0 give the sixteen largest widths, where adding to the width would wrap around;
  // the others give 0 to 39.
  uint32_t width = data[0] >= 0xf0 ? 4294967295u - (data[0] & 0x0f) : data[0] % 40;
  int wordwrap = data[0] == 0xef ? 0 : 1;
  const char* prefixes[] = {nullptr, "", "> ", "\n|"};
  const char* prefix = prefixes[data[1] % 4];
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string expected, joined;
  std::string pre = prefix != nullptr ? TextMode(prefix) : std::string();
  if (wordwrap == 0) {
    // Unwrapped, an empty text still gives one line of prefix and CR LF; wrapped, it gives none.
    expected = pre + TextMode(text) + "\r\n";
  } else {
    for (size_t at = 0; at < text.size();) {
      size_t n = WrappedLineLength(text::CodePage::kCp850, text.data() + at, text.size() - at, width);
      if (n == 0 || n > text.size() - at || n != ModelLineLength(text, at, width)) std::abort();
      std::string line = text.substr(at, n);
      joined += line;
      expected += pre + TextMode(line) + "\r\n";
      at += n;
    }
    if (joined != text) std::abort();
  }
  std::ostringstream out;
  WriteTaglineLines(out, text::CodePage::kCp850, text.data(), text.size(), wordwrap, width, prefix, LineEnd::kCrLf);
  std::string got = out.str();
  if (got != expected) std::abort();
  if (!got.empty() && got.compare(got.size() - 2, 2, "\r\n") != 0) std::abort();
  return 0;
}
