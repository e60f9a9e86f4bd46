#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>

// Writing a tagline out: optionally broken into lines of a given width at
// white space, every line preceded by a prefix and ended by CR LF.

// Length of the next output line of text[0 .. remaining) at width length
// (remaining > 0). The line breaks before the last word that starts at or
// before byte length and keeps its trailing white space; a word longer than
// length is one line with the white space after it. Always at least 1.
size_t WrappedLineLength(const char* text, size_t remaining, uint32_t length);

// Writes text[0 .. text_length) to out. wordwrap 0: one line holding the whole
// text (even an empty one). Otherwise lines of WrappedLineLength; an empty
// text writes nothing. Each line is prefix (when not null), the line's bytes
// and CR LF, and is flushed; an LF inside the text is written as CR LF as a
// text-mode stream would. Write errors are not reported.
void WriteTaglineLines(std::ostream& out, const char* text, size_t text_length, int wordwrap, uint32_t length,
                       const char* prefix);
