#pragma once
#include <cstddef>
#include <cstdint>

#include "effects/text_bound.h"
#include "text/code_page.h"

// Reading a tagline file: one tagline per line, in text mode (CR LF is LF, a
// lone CR is an ordinary byte), empty lines skipped, a NUL ending the text of
// its line (the bytes after it still count toward the line bound). The reader
// knows nothing of windows: each tagline goes to a sink, which decides where
// it is kept and when enough is enough. Any input, /dev/zero included, is
// read in bounded time and memory.

enum class ReadAnswer { GoOn, Stop };

class TaglineSink {
 public:
  virtual ~TaglineSink() = default;

  // One tagline in file order. length >= 1, the text holds no LF and no NUL,
  // and text[length] is '\0'. The text is valid only during the call.
  virtual ReadAnswer AppendTagline(const char* text, size_t length) = 0;

  // Taglines in file order, each as AppendTagline takes it: text i is
  // texts[i][0 .. lengths[i]). Valid only during the call. Answers count to
  // read on, or the index of the tagline that stops reading, as Stop from
  // AppendTagline for that tagline would. By default each goes to
  // AppendTagline in turn.
  virtual size_t AppendTaglines(const char* const* texts, const uint32_t* lengths, size_t count);

  // The file holds bytes bytes, where that is known (a regular file):
  // said once, before anything else, so that room for the taglines can be
  // made at once.
  virtual void ExpectBytes(uint64_t /*bytes*/) {}

  // The line numbered line_number (every line counts from 1, empty ones
  // included) does not fit into the line buffer. GoOn drops that line and
  // reads on; Stop ends reading and keeps what was handed over so far.
  virtual ReadAnswer LineTooLong(uint64_t line_number) = 0;

  // The line numbered line_number, being dropped as too long, ran past the
  // skip bound without a line break. Reading stops; what was handed over
  // stays.
  virtual void LineHasNoEnd(uint64_t /*line_number*/) {}
};

// Default bound of the line buffer: a tagline's text plus its NUL.
inline constexpr size_t kDefaultMaxLineBytes = kMaxTaglineBytes;
inline constexpr size_t kDefaultReadChunkBytes = size_t{64} << 10;
inline constexpr uint64_t kDefaultMaxSkipBytes = uint64_t{1} << 30;

struct TaglineReaderLimits {
  // A line whose text plus NUL needs more than this is "too long"; so is a
  // line for which the buffer cannot be allocated.
  size_t maxLineBytes = kDefaultMaxLineBytes;
  // Size of each read() from the file; at most 1 GiB is read at once.
  size_t readChunkBytes = kDefaultReadChunkBytes;
  // A line dropped as too long is skipped up to this many bytes; past it
  // the line has no end and reading stops.
  uint64_t maxSkipBytes = kDefaultMaxSkipBytes;
};

struct TaglineReadResult {
  bool opened = false;
  int error = 0;       // errno of the failed open when !opened
  uint64_t lines = 0;  // lines consumed, counted as in the sink's line numbers
};

// Opens the existing file filename read-only (never creates it) and hands its
// taglines to sink. A read error ends reading like the end of the file. A
// directory does not open (EISDIR).
//
// The taglines are handed over in code_page. In 850 they are the file's
// bytes. In UTF-8 a line that is valid UTF-8 is handed over as it is, any
// other line is taken as code page 850 and converted (so older collections
// read right), and a byte-order mark at the start of the file is skipped; a
// converted line is too long when its UTF-8 and NUL pass the line bound.
TaglineReadResult ReadTaglineFile(const char* filename, TaglineSink& sink, text::CodePage code_page,
                                  const TaglineReaderLimits& limits = {});
