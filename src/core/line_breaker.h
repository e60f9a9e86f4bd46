#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>

#include "text/code_page.h"

// Writing a tagline out: optionally broken into lines of a given width at
// white space, every line preceded by a prefix and ended by a line end.

// Standard output is a Unix stream (LF); a jh?.rep file keeps the CR LF its
// readers expect, and there every LF of the text goes out as CR LF too.
enum class LineEnd { kLf, kCrLf };

// Length in bytes of the next output line of text[0 .. remaining) at width
// length (remaining > 0). The line breaks before the last word that starts at
// or before column length and keeps its trailing white space; a word longer
// than length is one line with the white space after it. Always at least 1.
//
// Only the six white-space bytes (HT, LF, VT, FF, CR, space) break a line.
// In code page 850 a column is a byte; in UTF-8 the width counts display
// columns (a wide character takes two) and a line never ends inside a
// character, so text without white space, such as CJK, is one word.
size_t WrappedLineLength(text::CodePage code_page, const char* text, size_t remaining, uint32_t length);

// Where the written lines go: the bytes of a line in pieces, then the end of
// the line, by which the line is to have reached its destination. Errors
// are the output's own to keep.
class LineOutput {
 public:
  virtual ~LineOutput() = default;
  virtual void Write(const char* bytes, size_t n) = 0;
  virtual void EndLine() = 0;
};

// Writes text[0 .. text_length) to out. wordwrap 0: one line holding the whole
// text (even an empty one). Otherwise lines of WrappedLineLength; an empty
// text writes nothing. Each line is prefix (when not null), the line's bytes
// and the line end, and is ended with EndLine.
void WriteTaglineLines(LineOutput& out, text::CodePage code_page, const char* text, size_t text_length,
                       int wordwrap, uint32_t length, const char* prefix, LineEnd line_end);

// The same to a stream, flushed after each line. Errors are left in the
// stream's state.
void WriteTaglineLines(std::ostream& out, text::CodePage code_page, const char* text, size_t text_length,
                       int wordwrap, uint32_t length, const char* prefix, LineEnd line_end);
