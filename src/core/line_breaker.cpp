/*
 * Writes a tagline to a LineOutput, as one line or, with word wrap, as a run of lines.
 * WrappedLineLength only measures: it returns a byte count, which WriteTaglineLines writes and
 * steps over until the text is used up, so the pieces put together are the whole text, blanks
 * included. UTF-8 is measured by character and display column, any other code page by byte.
 * WriteLine adds the prefix and the line end to each piece.
 */
#include "core/line_breaker.h"

#include <cstring>

#include "effects/text_model.h"
#include "text/character.h"

namespace {

bool IsBlank(char c) { return IsSpace(static_cast<unsigned char>(c)); }

// Bytes as they are, or in text mode: each LF of the data goes out as CR LF.
void WriteText(LineOutput& out, const char* p, size_t n, LineEnd line_end) {
  if (line_end == LineEnd::kLf) {
    out.Write(p, n);
    return;
  }
  const char* end = p + n;
  // "a\nb" goes out as "a", CR LF, "b".
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (lf == nullptr) {
      out.Write(p, static_cast<size_t>(end - p));
      return;
    }
    out.Write(p, static_cast<size_t>(lf - p));
    out.Write("\r\n", 2);
    p = lf + 1;
  }
}

void WriteLine(LineOutput& out, const char* p, size_t n, const char* prefix, LineEnd line_end) {
  // The prefix takes the same path as the text, so its line feeds are turned into CR LF too.
  if (prefix != nullptr) WriteText(out, prefix, std::strlen(prefix), line_end);
  WriteText(out, p, n, line_end);
  if (line_end == LineEnd::kLf) {
    out.Write("\n", 1);
  } else {
    out.Write("\r\n", 2);
  }
  out.EndLine();
}

class StreamLineOutput final : public LineOutput {
 public:
  // Keeps a reference, so the stream must outlive this object.
  explicit StreamLineOutput(std::ostream& stream) : out(stream) {}
  void Write(const char* bytes, size_t n) override { out.write(bytes, static_cast<std::streamsize>(n)); }
  void EndLine() override { out.flush(); }

 private:
  std::ostream& out;
};

// WrappedBytesLength by character and display column.
size_t WrappedCharactersLength(std::string_view text, uint32_t length) {
  constexpr text::CodePage kUtf8 = text::CodePage::kUtf8;
  const auto blank_at = [&text](size_t pos, size_t n) { return n == 1 && IsBlank(text[pos]); };
  // Up to the first character that does not fit, remembering the last word
  // start on the way.
  uint64_t columns = 0;
  size_t pos = 0;
  size_t word_start = 0;  // 0: none yet
  bool after_blank = false;
  while (pos < text.size()) {
    const size_t n = text::CharacterLength(kUtf8, text, pos);
    const int wide = n == 1 ? 1 : text::CharacterColumns(kUtf8, text.substr(pos, n));
    // Tested before the character is counted: at width 5 with 4 columns used, a character of two
    // columns is left for the next line.
    if (columns + static_cast<uint64_t>(wide) > length) break;
    const bool blank = blank_at(pos, n);
    if (!blank && after_blank) word_start = pos;
    after_blank = blank;
    columns += static_cast<uint64_t>(wide);
    pos += n;
  }
  if (pos == text.size()) return pos;
  const size_t first_out = text::CharacterLength(kUtf8, text, pos);
  // The word ends right at the width, and the blanks after it stay on this line even past the
  // width: "hello  world" at 5 gives 7.
  if (blank_at(pos, first_out)) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
  }
  // The character that did not fit starts a word, which the loop never recorded in word_start, so
  // the line ends just before it.
  if (after_blank && pos > 0) return pos;
  // "ab cd efgh" at 7 stops inside the last word and goes back to its start, 6.
  if (word_start > 0) return word_start;
  // No word starts within the width: one long word and its white space.
  while (pos < text.size()) {
    const size_t n = text::CharacterLength(kUtf8, text, pos);
    if (blank_at(pos, n)) break;
    pos += n;
  }
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

size_t WrappedBytesLength(const char* text, size_t remaining, uint32_t length) {
  size_t w = length;
  if (remaining <= w) return remaining;
  // text[w] is the first byte beyond the width; the check above made sure it exists.
  if (IsBlank(text[w])) {
    size_t n = w + 1;
    while (n < remaining && IsBlank(text[n])) ++n;
    return n;
  }
  // Starts at w itself, so a word beginning right after the width moves down whole. "hello world"
  // at 8 walks back to 6. At width 0 the loop does not run and the long-word case below takes at
  // least one byte.
  for (size_t n = w; n >= 1; --n) {
    if (IsBlank(text[n - 1])) return n;  // text[n] is not blank: checked on the way down
  }
  // Bytes 0 .. w hold no white space: one long word and its white space.
  size_t n = w + 1;
  while (n < remaining && !IsBlank(text[n])) ++n;
  while (n < remaining && IsBlank(text[n])) ++n;
  return n;
}

}  // namespace

size_t WrappedLineLength(text::CodePage code_page, const char* text, size_t remaining, uint32_t length) {
  if (code_page == text::CodePage::kUtf8) return WrappedCharactersLength(std::string_view(text, remaining), length);
  return WrappedBytesLength(text, remaining, length);
}

void WriteTaglineLines(LineOutput& out, text::CodePage code_page, const char* text, size_t text_length,
                       int wordwrap, uint32_t length, const char* prefix, LineEnd line_end) {
  if (wordwrap == 0) {
    WriteLine(out, text, text_length, prefix, line_end);
    return;
  }
  size_t done = 0;
  // Ends because each length is at least 1. The width covers the tagline's own text; the prefix
  // comes on top of it.
  while (done < text_length) {
    size_t n = WrappedLineLength(code_page, text + done, text_length - done, length);
    WriteLine(out, text + done, n, prefix, line_end);
    done += n;
  }
}

void WriteTaglineLines(std::ostream& out, text::CodePage code_page, const char* text, size_t text_length,
                       int wordwrap, uint32_t length, const char* prefix, LineEnd line_end) {
  StreamLineOutput stream(out);
  WriteTaglineLines(stream, code_page, text, text_length, wordwrap, length, prefix, line_end);
}
