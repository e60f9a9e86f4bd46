#include "core/line_breaker.h"

#include <cstring>

#include "effects/text_model.h"

namespace {

bool IsBlank(char c) { return IsSpace(static_cast<unsigned char>(c)); }

// Bytes as they are, or in text mode: each LF of the data goes out as CR LF.
void WriteText(std::ostream& out, const char* p, size_t n, LineEnd line_end) {
  if (line_end == LineEnd::kLf) {
    out.write(p, static_cast<std::streamsize>(n));
    return;
  }
  const char* end = p + n;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (lf == nullptr) {
      out.write(p, end - p);
      return;
    }
    out.write(p, lf - p);
    out.write("\r\n", 2);
    p = lf + 1;
  }
}

void WriteLine(std::ostream& out, const char* p, size_t n, const char* prefix, LineEnd line_end) {
  if (prefix != nullptr) WriteText(out, prefix, std::strlen(prefix), line_end);
  WriteText(out, p, n, line_end);
  if (line_end == LineEnd::kLf) {
    out.put('\n');
  } else {
    out.write("\r\n", 2);
  }
  out.flush();
}

}  // namespace

size_t WrappedLineLength(const char* text, size_t remaining, uint32_t length) {
  size_t w = length;
  if (remaining <= w) return remaining;
  if (IsBlank(text[w])) {
    size_t n = w + 1;
    while (n < remaining && IsBlank(text[n])) ++n;
    return n;
  }
  for (size_t n = w; n >= 1; --n) {
    if (IsBlank(text[n - 1])) return n;  // text[n] is not blank: checked on the way down
  }
  // Bytes 0 .. w hold no white space: one long word and its white space.
  size_t n = w + 1;
  while (n < remaining && !IsBlank(text[n])) ++n;
  while (n < remaining && IsBlank(text[n])) ++n;
  return n;
}

void WriteTaglineLines(std::ostream& out, const char* text, size_t text_length, int wordwrap, uint32_t length,
                       const char* prefix, LineEnd line_end) {
  if (wordwrap == 0) {
    WriteLine(out, text, text_length, prefix, line_end);
    return;
  }
  size_t done = 0;
  while (done < text_length) {
    size_t n = WrappedLineLength(text + done, text_length - done, length);
    WriteLine(out, text + done, n, prefix, line_end);
    done += n;
  }
}
