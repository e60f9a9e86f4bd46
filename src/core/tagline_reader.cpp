#include "core/tagline_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "internal/chunk_scan.h"
#include "text/cp850.h"
#include "text/cpu_features.h"
#include "text/utf8.h"

namespace {

using chunk_scan::ChunkBytes;
using chunk_scan::MaskWords;
using chunk_scan::ScanChunk;

// The line feeds of a scanned chunk, in order, read off its masks.
class LineFeeds {
 public:
  LineFeeds(char* chunk, const uint64_t* chunkMasks, size_t words)
      : block(chunk), masks(chunkMasks), end(chunkMasks + words), mask(words > 0 ? *chunkMasks : 0) {}

  // The next line feed, or null past the last.
  char* Next() {
    while (mask == 0) {
      if (end - masks <= 1) return nullptr;
      ++masks;
      block += 64;
      mask = *masks;
    }
    char* lf = block + __builtin_ctzll(mask);
    mask &= mask - 1;
    return lf;
  }

 private:
  friend class LineSplitter;  // its loop over the lines of a chunk takes the state in locals
  char* block;
  const uint64_t* masks;
  const uint64_t* end;
  uint64_t mask;
};

// Splits the bytes of the file into lines and hands each tagline to the sink.
// Lines that lie wholly in one chunk are passed straight from the chunk, many
// to a call; only a line that spans chunks is assembled in the line buffer
// (and goes alone, as does a converted line), which grows
// geometrically up to its bound and is reused without shrinking. Every byte
// of a line counts toward the bound, those after a NUL too, so no line is
// read for ever; a line being dropped is skipped up to the skip bound.
class LineSplitter {
 public:
  LineSplitter(TaglineSink& taglineSink, text::CodePage code_page, const TaglineReaderLimits& limits)
      : sink(taglineSink), utf8(code_page == text::CodePage::kUtf8), max(limits.maxLineBytes),
        maxSkip(limits.maxSkipBytes) {}
  ~LineSplitter() {
    std::free(lineBuffer);
    std::free(converted);
  }
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;

  // Consumes one chunk, using room for MaskWords(end - p) masks; false
  // once reading must stop.
  bool Feed(char* p, char* end, uint64_t* masks) {
    const ChunkBytes bytes = ScanChunk(p, static_cast<size_t>(end - p), masks);
    chunkStart = p;
    chunkMasks = masks;
    chunkLines = lines;
    chunkHasNul = bytes.hasNul;
    chunkHasHigh = bytes.hasHigh;
    LineFeeds line_feeds(p, masks, MaskWords(static_cast<size_t>(end - p)));
    while (p < end) {
      if (raw == 0 && !pendingCr && !chunkHasNul) {
        if (!WholeLines(p, line_feeds)) return false;
        break;
      }
      char* lf = line_feeds.Next();
      if (lf == nullptr) break;
      if (!EndLine(p, lf, true)) return false;
      p = lf + 1;
    }
    if (p < end && !AddPartial(p, end)) return false;
    return Flush();  // the chunk is read over next
  }

  // A last line without line break.
  void Finish() {
    if (raw > 0 || pendingCr) EndLine(nullptr, nullptr, false);
  }

  uint64_t Lines() const { return lines; }

 private:
  // [p, end) is the rest of the line up to its LF (by_lf) or up to the end of
  // the file.
  bool EndLine(char* p, char* end, bool by_lf) {
    if (pendingCr) {
      pendingCr = false;
      // Only a CR directly before the LF belongs to the line end.
      if ((p != end || !by_lf) && !AddBytes("\r", 1)) return false;
    }
    size_t n = static_cast<size_t>(end - p);
    if (by_lf && n > 0 && p[n - 1] == '\r') --n;
    if (raw == 0 && n > 0) {
      // The whole line lies in the chunk: handed over without a copy.
      if (!Count(n)) return false;
      if (!skipping) {
        if (chunkHasNul) {
          if (const void* nul = std::memchr(p, '\0', n)) n = static_cast<size_t>(static_cast<const char*>(nul) - p);
        }
        if (n > 0) {
          p[n] = '\0';  // over the CR, LF or NUL, which are not needed any more
          NextLine();
          return Take(p, n, lines, !chunkHasHigh);
        }
      }
    } else if (!AddBytes(p, n)) {
      return false;
    }
    bool go_on = true;
    if (!skipping && length > 0) {
      if (!Flush()) return false;
      lineBuffer[length] = '\0';
      go_on = Deliver(lineBuffer, length, lines + 1, false);
    }
    NextLine();
    return go_on;
  }

  // The common case: the lines from p to the chunk's last LF, in a chunk
  // without NUL, p at the start of a line. In ASCII, those that fit join the
  // batch in FitLines; any other line goes the general way (OtherLine).
  // Leaves p after the last LF.
  bool WholeLines(char*& p, LineFeeds& line_feeds) {
    if (utf8 && chunkHasHigh) return GeneralLines(p, line_feeds);
    FitState state{p, line_feeds.block, line_feeds.masks, line_feeds.mask, batched, lines - batched};
    // 1 <= n < max as 0 <= n - 1 < max - 1 (none for a bound below 2).
    const size_t fit = max > 0 ? max - 1 : 0;
    while (char* lf = FitLines(state, line_feeds.end - 1, fit, batchTexts, batchLengths)) {
      char* const start = state.next;
      state.next = lf + 1;
      batched = state.filled;
      lines = state.skew + state.filled;
      if (!OtherLine(start, lf)) return false;
      state.filled = batched;
      state.skew = lines - batched;
    }
    batched = state.filled;
    lines = state.skew + state.filled;
    p = state.next;
    return true;
  }

  // Where FitLines is: the start of the next line, the line feeds not yet
  // seen (bits of the mask at word, for the block at base), the taglines in
  // the batch, and the lines counted less those.
  struct FitState {
    char* next;
    char* base;
    const uint64_t* word;
    uint64_t bits;
    size_t filled;
    uint64_t skew;
  };

  // Adds the lines that fit to the batch, up to one that does not (too
  // long, or the batch full) or to the last line feed (of the mask at
  // last); that line's LF, or null. Empty lines are counted. A function
  // that calls none, so that its state stays in registers.
  [[gnu::always_inline]] static char* FitLinesIn(FitState& state, const uint64_t* last, size_t fit,
                                                 const char** texts, uint32_t* lengths) {
    char* next = state.next;
    char* base = state.base;
    const uint64_t* word = state.word;
    uint64_t bits = state.bits;
    size_t filled = state.filled;
    uint64_t skew = state.skew;
    char* stop = nullptr;
    // The lines whose LF is in this word of the mask; false at one that
    // does not fit. A batch with room for a whole word's needs no test of
    // it for each line.
    auto word_lines = [&](auto room_known) __attribute__((always_inline)) {
      while (bits != 0) {
        char* const lf = base + static_cast<unsigned>(__builtin_ctzll(bits));
        bits &= bits - 1;
        size_t n = static_cast<size_t>(lf - next);
        if (__builtin_expect(n - 1 < fit && (room_known || filled < kBatch), 1)) {
          char* end = lf;
          if (__builtin_expect(*--end != '\r', 1)) {
            ++end;
          } else if (--n == 0) {
            ++skew;
            next = lf + 1;
            continue;
          }
          *end = '\0';  // over the CR or LF
          texts[filled] = next;
          lengths[filled] = static_cast<uint32_t>(n);
          ++filled;
          next = lf + 1;
        } else if (n == 0) {
          ++skew;
          next = lf + 1;
        } else {
          stop = lf;
          return false;
        }
      }
      return true;
    };
    // A word of the mask ends at most 32 taglines (each has a byte before
    // its LF).
    for (;;) {
      const bool all = filled <= kBatch - 32 ? word_lines(std::true_type()) : word_lines(std::false_type());
      if (!all || word >= last) break;
      ++word;
      base += 64;
      bits = *word;
    }
    state = FitState{next, base, word, bits, filled, skew};
    return stop;
  }

  // FitLinesIn compiled for the processor: with BMI1 a line feed is found
  // and cleared from its mask in fewer steps.
  [[gnu::noinline]] static char* FitLinesPlain(FitState& state, const uint64_t* last, size_t fit,
                                               const char** texts, uint32_t* lengths) {
    return FitLinesIn(state, last, fit, texts, lengths);
  }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  [[gnu::noinline, gnu::target("bmi")]] static char* FitLinesBmi(FitState& state, const uint64_t* last, size_t fit,
                                                                 const char** texts, uint32_t* lengths) {
    return FitLinesIn(state, last, fit, texts, lengths);
  }
#endif
  static char* FitLines(FitState& state, const uint64_t* last, size_t fit, const char** texts, uint32_t* lengths) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (text::CpuHasBmi1()) return FitLinesBmi(state, last, fit, texts, lengths);
#endif
    return FitLinesPlain(state, last, fit, texts, lengths);
  }

  // A line of WholeLines' that is empty, too long, or finds the batch full;
  // out of line, so that FitLines' loop keeps its registers.
  [[gnu::noinline]] bool OtherLine(char* p, char* lf) { return ChunkLine(p, lf, true); }

  // The line [p, lf) of a chunk: the CR before its LF dropped, an empty one
  // only counted.
  bool ChunkLine(char* p, char* lf, bool known_ascii) {
    size_t n = static_cast<size_t>(lf - p);
    if (n > 0 && p[n - 1] == '\r') --n;
    if (n == 0) {
      ++lines;
      return true;
    }
    return OneLine(p, lf, n, known_ascii);
  }

  // WholeLines for a chunk whose lines need their code page checked.
  bool GeneralLines(char*& p, LineFeeds& line_feeds) {
    for (char* lf; (lf = line_feeds.Next()) != nullptr; p = lf + 1) {
      if (!ChunkLine(p, lf, false)) return false;
    }
    return true;
  }

  // The line [p, lf) without its CR, n > 0 bytes of text, lines not yet
  // counting it.
  bool OneLine(char* p, char* lf, size_t n, bool known_ascii) {
    if (n >= max) return EndLine(p, lf, true);
    p[n] = '\0';
    ++lines;
    return Take(p, n, lines, known_ascii);
  }

  // What the text of a line is in the code page of the run.
  enum class Form { AsIs, Empty, Converted, TooLong };

  // Readies the tagline text[0 .. n) of the line numbered line_number. In
  // UTF-8 a byte-order mark at the start of the file is dropped, and a line
  // that is not valid UTF-8 is taken as code page 850 and converted into
  // the conversion buffer; the converted line must fit the bound too. A line known to
  // be ASCII is valid as it is.
  Form Ready(const char*& text, size_t& n, uint64_t line_number, bool known_ascii) {
    if (!utf8 || known_ascii) return Form::AsIs;
    if (line_number == 1 && n >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
      text += 3;
      n -= 3;
      if (n == 0) return Form::Empty;  // a line of nothing but the mark
    }
    const std::string_view view(text, n);
    if (text::IsAscii(view) || text::IsValidUtf8(view)) return Form::AsIs;
    return Convert(text, n) ? Form::Converted : Form::TooLong;
  }

  // Hands the tagline text[0 .. n) (NUL-terminated) of the line numbered
  // line_number to the sink at once, alone.
  bool Deliver(const char* text, size_t n, uint64_t line_number, bool known_ascii) {
    switch (Ready(text, n, line_number, known_ascii)) {
      case Form::AsIs: return sink.AppendTagline(text, n) == ReadAnswer::GoOn;
      case Form::Empty: return true;
      case Form::Converted: return sink.AppendTagline(converted, convertedLength) == ReadAnswer::GoOn;
      case Form::TooLong: break;
    }
    return sink.LineTooLong(line_number) == ReadAnswer::GoOn;
  }

  // As Deliver for a tagline that lies in the chunk: it joins the batch,
  // which goes to the sink when full and before anything else does.
  bool Take(const char* text, size_t n, uint64_t line_number, bool known_ascii) {
    if (!utf8 || known_ascii) return Batch(text, n);
    const Form form = Ready(text, n, line_number, known_ascii);
    if (form == Form::AsIs) return Batch(text, n);
    if (form == Form::Empty) return true;
    if (!Flush()) return false;
    if (form == Form::Converted) return sink.AppendTagline(converted, convertedLength) == ReadAnswer::GoOn;
    return sink.LineTooLong(line_number) == ReadAnswer::GoOn;
  }

  // n is below the chunk size, so it fits the batch's lengths.
  bool Batch(const char* text, size_t n) {
    if (batched == kBatch && !Flush()) return false;
    batchTexts[batched] = text;
    batchLengths[batched] = static_cast<uint32_t>(n);
    ++batched;
    return true;
  }

  // Hands the batch to the sink; false, with the line count at the tagline
  // that stopped reading, once it is to end.
  bool Flush() {
    if (batched == 0) return true;
    const size_t count = batched;
    batched = 0;
    const size_t stop = sink.AppendTaglines(batchTexts, batchLengths, count);
    if (stop >= count) return true;
    lines = LineOf(batchTexts[stop]);
    return false;
  }

  // The number of the line in which the byte at text of the chunk being fed
  // lies: the lines before the chunk and its line feeds before text, plus
  // one. Every tagline in the batch lies in that chunk.
  uint64_t LineOf(const char* text) const {
    const size_t at = static_cast<size_t>(text - chunkStart);
    uint64_t line_feeds = 0;
    for (size_t k = 0; k < at / 64; ++k) line_feeds += __builtin_popcountll(chunkMasks[k]);
    if (at % 64 != 0) line_feeds += __builtin_popcountll(chunkMasks[at / 64] & ((uint64_t{1} << (at % 64)) - 1));
    return chunkLines + line_feeds + 1;
  }

  // Code page 850 to UTF-8 into the conversion buffer; false when the result
  // and its NUL pass the bound or the buffer cannot grow.
  bool Convert(const char* text, size_t n) {
    size_t need = 1;
    for (size_t i = 0; i < n; ++i) {
      char bytes[4];
      need += text::EncodeUtf8(text::Cp850ToUnicode(static_cast<uint8_t>(text[i])), bytes);
    }
    if (need > max) return false;
    if (need > convertedCapacity) {
      size_t grown = convertedCapacity > max / 2 ? max : convertedCapacity * 2;
      if (grown < need) grown = need;
      void* bigger = std::realloc(converted, grown);
      if (bigger == nullptr) return false;
      converted = static_cast<char*>(bigger);
      convertedCapacity = grown;
    }
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
      out += text::EncodeUtf8(text::Cp850ToUnicode(static_cast<uint8_t>(text[i])), converted + out);
    }
    converted[out] = '\0';
    convertedLength = out;
    return true;
  }

  void NextLine() {
    ++lines;
    raw = 0;
    length = 0;
    truncated = skipping = false;
  }

  // [p, end) is non-empty and holds no LF: the line goes on in the next chunk.
  bool AddPartial(const char* p, const char* end) {
    if (pendingCr) {
      pendingCr = false;
      if (!AddBytes("\r", 1)) return false;
    }
    size_t n = static_cast<size_t>(end - p);
    if (p[n - 1] == '\r') {
      // Whether this CR ends the line is known only from the next byte.
      pendingCr = true;
      --n;
    }
    return AddBytes(p, n);
  }

  // Counts n more bytes of the line and keeps those before a NUL.
  bool AddBytes(const char* p, size_t n) {
    if (n == 0) return true;
    if (!Count(n)) return false;
    if (skipping || truncated) return true;
    if (const void* nul = std::memchr(p, '\0', n)) {
      n = static_cast<size_t>(static_cast<const char*>(nul) - p);
      truncated = true;
    }
    if (n == 0 || Append(p, n)) return true;
    return StartSkipping() && WithinSkipBound();
  }

  // The line has n more bytes; false once reading must stop.
  bool Count(size_t n) {
    raw += n;
    // The text and its NUL must fit into the bound.
    if (!skipping && raw >= max && !StartSkipping()) return false;
    return WithinSkipBound();
  }

  bool WithinSkipBound() {
    if (!skipping || raw <= maxSkip) return true;
    if (!Flush()) return false;
    sink.LineHasNoEnd(lines + 1);
    return false;
  }

  // The line buffer cannot take the current line: the sink says whether to
  // drop it and go on.
  bool StartSkipping() {
    if (!Flush() || sink.LineTooLong(lines + 1) != ReadAnswer::GoOn) return false;
    length = 0;
    skipping = true;
    return true;
  }

  // Keeps room for the NUL after the text.
  bool Append(const char* p, size_t n) {
    if (max == 0 || length > max - 1 || n > max - 1 - length) return false;
    size_t need = length + n + 1;
    if (need > capacity) {
      size_t grown = capacity > max / 2 ? max : capacity * 2;
      if (grown < need) grown = need;
      if (grown < 256 && max >= 256) grown = 256;
      void* bigger = std::realloc(lineBuffer, grown);
      if (bigger == nullptr) return false;
      lineBuffer = static_cast<char*>(bigger);
      capacity = grown;
    }
    std::memcpy(lineBuffer + length, p, n);
    length += n;
    return true;
  }

  TaglineSink& sink;
  const bool utf8;
  const size_t max;
  const uint64_t maxSkip;
  char* lineBuffer = nullptr;
  size_t length = 0;        // text bytes kept in line
  size_t capacity = 0;
  uint64_t raw = 0;         // bytes of the current line so far, NULs and all
  uint64_t lines = 0;
  bool truncated = false;   // a NUL was seen: the rest of the line is dropped
  bool skipping = false;    // the line was too long: the rest of it is dropped
  bool pendingCr = false;  // a CR ended the last chunk and is held back
  // What the chunk being fed holds: lines wholly in a chunk without NUL
  // need no search for one, in one of ASCII no UTF-8 check.
  bool chunkHasNul = true;
  bool chunkHasHigh = true;
  char* converted = nullptr;  // a code page 850 line in UTF-8
  size_t convertedLength = 0;
  size_t convertedCapacity = 0;
  // The chunk being fed, its masks and the lines before it.
  const char* chunkStart = nullptr;
  const uint64_t* chunkMasks = nullptr;
  uint64_t chunkLines = 0;
  // Taglines of the chunk not yet handed over.
  static constexpr size_t kBatch = 512;
  const char* batchTexts[kBatch];
  uint32_t batchLengths[kBatch];
  size_t batched = 0;
};

}  // namespace

size_t TaglineSink::AppendTaglines(const char* const* texts, const uint32_t* lengths, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (AppendTagline(texts[i], lengths[i]) == ReadAnswer::Stop) return i;
  return count;
}

TaglineReadResult ReadTaglineFile(const char* filename, TaglineSink& sink, text::CodePage code_page,
                                  const TaglineReaderLimits& limits) {
  TaglineReadResult result;
  int fd;
  do {
    fd = open(filename, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) st.st_mode = 0;
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    result.error = EISDIR;
    return result;
  }
  // Lines within a chunk are shorter than it, so their lengths fit 32 bits.
  const size_t chunk_size = limits.readChunkBytes == 0 ? kDefaultReadChunkBytes
                            : std::min(limits.readChunkBytes, size_t{1} << 30);
  char* chunk = new (std::nothrow) char[chunk_size];
  uint64_t* masks = new (std::nothrow) uint64_t[MaskWords(chunk_size)];
  if (chunk == nullptr || masks == nullptr) {
    delete[] chunk;
    delete[] masks;
    close(fd);
    result.error = ENOMEM;
    return result;
  }
  result.opened = true;
  if (S_ISREG(st.st_mode) && st.st_size > 0) sink.ExpectBytes(static_cast<uint64_t>(st.st_size));
  {
    LineSplitter splitter(sink, code_page, limits);
    bool go_on = true;
    while (go_on) {
      ssize_t got = read(fd, chunk, chunk_size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      go_on = splitter.Feed(chunk, chunk + got, masks);
    }
    if (go_on) splitter.Finish();
    result.lines = splitter.Lines();
  }
  delete[] chunk;
  delete[] masks;
  close(fd);
  return result;
}
