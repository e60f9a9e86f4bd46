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

#include "internal/chunk_scan.h"
#include "text/cp850.h"
#include "text/utf8.h"

namespace {

using chunk_scan::ChunkBytes;
using chunk_scan::MaskWords;
using chunk_scan::ScanChunk;

// The line feeds of a scanned chunk, in order, read off its masks.
class LineFeeds {
 public:
  LineFeeds(char* chunk, const uint64_t* masks, size_t words)
      : block_(chunk), masks_(masks), end_(masks + words), mask_(words > 0 ? *masks : 0) {}

  // The next line feed, or null past the last.
  char* Next() {
    while (mask_ == 0) {
      if (end_ - masks_ <= 1) return nullptr;
      ++masks_;
      block_ += 64;
      mask_ = *masks_;
    }
    char* lf = block_ + __builtin_ctzll(mask_);
    mask_ &= mask_ - 1;
    return lf;
  }

  // Calls on_line_feed(lf) for each line feed left, in order, until it
  // answers false; whether it saw them all. The loop keeps its state in
  // locals, which stores through the line's bytes cannot touch.
  template <class OnLineFeed>
  bool Each(OnLineFeed on_line_feed) {
    uint64_t mask = mask_;
    const uint64_t* masks = masks_;
    char* block = block_;
    bool all = true;
    for (;;) {
      while (mask != 0) {
        char* lf = block + __builtin_ctzll(mask);
        mask &= mask - 1;
        if (!on_line_feed(lf)) {
          all = false;
          break;
        }
      }
      if (!all || end_ - masks <= 1) break;
      ++masks;
      block += 64;
      mask = *masks;
    }
    mask_ = mask;
    masks_ = masks;
    block_ = block;
    return all;
  }

 private:
  char* block_;
  const uint64_t* masks_;
  const uint64_t* end_;
  uint64_t mask_;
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
  LineSplitter(TaglineSink& sink, text::CodePage code_page, const TaglineReaderLimits& limits)
      : sink_(sink), utf8_(code_page == text::CodePage::kUtf8), max_(limits.max_line_bytes),
        max_skip_(limits.max_skip_bytes) {}
  ~LineSplitter() {
    std::free(line_);
    std::free(converted_);
  }
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;

  // Consumes one chunk, using room for MaskWords(end - p) masks; false
  // once reading must stop.
  bool Feed(char* p, char* end, uint64_t* masks) {
    const ChunkBytes bytes = ScanChunk(p, static_cast<size_t>(end - p), masks);
    chunk_has_nul_ = bytes.has_nul;
    chunk_has_high_ = bytes.has_high;
    LineFeeds line_feeds(p, masks, MaskWords(static_cast<size_t>(end - p)));
    while (p < end) {
      if (raw_ == 0 && !pending_cr_ && !chunk_has_nul_) {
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
    if (raw_ > 0 || pending_cr_) EndLine(nullptr, nullptr, false);
  }

  uint64_t lines() const { return lines_; }

 private:
  // [p, end) is the rest of the line up to its LF (by_lf) or up to the end of
  // the file.
  bool EndLine(char* p, char* end, bool by_lf) {
    if (pending_cr_) {
      pending_cr_ = false;
      // Only a CR directly before the LF belongs to the line end.
      if ((p != end || !by_lf) && !AddBytes("\r", 1)) return false;
    }
    size_t n = static_cast<size_t>(end - p);
    if (by_lf && n > 0 && p[n - 1] == '\r') --n;
    if (raw_ == 0 && n > 0) {
      // The whole line lies in the chunk: handed over without a copy.
      if (!Count(n)) return false;
      if (!skipping_) {
        if (chunk_has_nul_) {
          if (const void* nul = std::memchr(p, '\0', n)) n = static_cast<size_t>(static_cast<const char*>(nul) - p);
        }
        if (n > 0) {
          p[n] = '\0';  // over the CR, LF or NUL, which are not needed any more
          NextLine();
          return Take(p, n, lines_, !chunk_has_high_);
        }
      }
    } else if (!AddBytes(p, n)) {
      return false;
    }
    bool go_on = true;
    if (!skipping_ && length_ > 0) {
      if (!Flush()) return false;
      line_[length_] = '\0';
      go_on = Deliver(line_, length_, lines_ + 1, false);
    }
    NextLine();
    return go_on;
  }

  // The common case: the lines from p to the chunk's last LF, in a chunk
  // without NUL, p at the start of a line. In ASCII, those that fit join the
  // batch with the state held in locals; any other line goes the general
  // way. Leaves p after the last LF.
  bool WholeLines(char*& p, LineFeeds& line_feeds) {
    if (utf8_ && chunk_has_high_) return GeneralLines(p, line_feeds);
    const size_t max = max_;
    char* line = p;
    uint64_t lines = lines_;
    size_t batched = batched_;
    const bool go_on = line_feeds.Each([&](char* lf) {
      ++lines;
      size_t n = static_cast<size_t>(lf - line);
      char* const start = line;
      line = lf + 1;
      if (n == 0) return true;
      n -= start[n - 1] == '\r';
      if (n == 0) return true;
      if (n < max && batched < kBatch) {
        start[n] = '\0';  // over the CR or LF
        batch_texts_[batched] = start;
        batch_lengths_[batched] = static_cast<uint32_t>(n);
        batch_lines_[batched] = lines;
        ++batched;
        return true;
      }
      batched_ = batched;
      lines_ = lines - 1;
      if (!OneLine(start, lf, n, true)) return false;
      batched = batched_;
      lines = lines_;
      return true;
    });
    if (!go_on) return false;
    batched_ = batched;
    lines_ = lines;
    p = line;
    return true;
  }

  // WholeLines for a chunk whose lines need their code page checked.
  bool GeneralLines(char*& p, LineFeeds& line_feeds) {
    for (char* lf; (lf = line_feeds.Next()) != nullptr; p = lf + 1) {
      size_t n = static_cast<size_t>(lf - p);
      if (n > 0 && p[n - 1] == '\r') --n;
      if (n == 0) {
        ++lines_;
        continue;
      }
      if (!OneLine(p, lf, n, false)) return false;
    }
    return true;
  }

  // The line [p, lf) without its CR, n > 0 bytes of text, lines_ not yet
  // counting it.
  bool OneLine(char* p, char* lf, size_t n, bool known_ascii) {
    if (n >= max_) return EndLine(p, lf, true);
    p[n] = '\0';
    ++lines_;
    return Take(p, n, lines_, known_ascii);
  }

  // What the text of a line is in the code page of the run.
  enum class Form { AsIs, Empty, Converted, TooLong };

  // Readies the tagline text[0 .. n) of the line numbered line_number. In
  // UTF-8 a byte-order mark at the start of the file is dropped, and a line
  // that is not valid UTF-8 is taken as code page 850 and converted into
  // converted_; the converted line must fit the bound too. A line known to
  // be ASCII is valid as it is.
  Form Ready(const char*& text, size_t& n, uint64_t line_number, bool known_ascii) {
    if (!utf8_ || known_ascii) return Form::AsIs;
    if (line_number == 1 && n >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
      text += 3;
      n -= 3;
      if (n == 0) return Form::Empty;  // a line of nothing but the mark
    }
    const std::string_view line(text, n);
    if (text::IsAscii(line) || text::IsValidUtf8(line)) return Form::AsIs;
    return Convert(text, n) ? Form::Converted : Form::TooLong;
  }

  // Hands the tagline text[0 .. n) (NUL-terminated) of the line numbered
  // line_number to the sink at once, alone.
  bool Deliver(const char* text, size_t n, uint64_t line_number, bool known_ascii) {
    switch (Ready(text, n, line_number, known_ascii)) {
      case Form::AsIs: return sink_.AppendTagline(text, n) == ReadAnswer::GoOn;
      case Form::Empty: return true;
      case Form::Converted: return sink_.AppendTagline(converted_, converted_length_) == ReadAnswer::GoOn;
      case Form::TooLong: break;
    }
    return sink_.LineTooLong(line_number) == ReadAnswer::GoOn;
  }

  // As Deliver for a tagline that lies in the chunk: it joins the batch,
  // which goes to the sink when full and before anything else does.
  bool Take(const char* text, size_t n, uint64_t line_number, bool known_ascii) {
    if (!utf8_ || known_ascii) return Batch(text, n, line_number);
    const Form form = Ready(text, n, line_number, known_ascii);
    if (form == Form::AsIs) return Batch(text, n, line_number);
    if (form == Form::Empty) return true;
    if (!Flush()) return false;
    if (form == Form::Converted) return sink_.AppendTagline(converted_, converted_length_) == ReadAnswer::GoOn;
    return sink_.LineTooLong(line_number) == ReadAnswer::GoOn;
  }

  // n is below the chunk size, so it fits the batch's lengths.
  bool Batch(const char* text, size_t n, uint64_t line_number) {
    if (batched_ == kBatch && !Flush()) return false;
    batch_texts_[batched_] = text;
    batch_lengths_[batched_] = static_cast<uint32_t>(n);
    batch_lines_[batched_] = line_number;
    ++batched_;
    return true;
  }

  // Hands the batch to the sink; false, with the line count at the tagline
  // that stopped reading, once it is to end.
  bool Flush() {
    if (batched_ == 0) return true;
    const size_t count = batched_;
    batched_ = 0;
    const size_t stop = sink_.AppendTaglines(batch_texts_, batch_lengths_, count);
    if (stop >= count) return true;
    lines_ = batch_lines_[stop];
    return false;
  }

  // Code page 850 to UTF-8 into the conversion buffer; false when the result
  // and its NUL pass the bound or the buffer cannot grow.
  bool Convert(const char* text, size_t n) {
    size_t need = 1;
    for (size_t i = 0; i < n; ++i) {
      char bytes[4];
      need += text::EncodeUtf8(text::Cp850ToUnicode(static_cast<uint8_t>(text[i])), bytes);
    }
    if (need > max_) return false;
    if (need > converted_capacity_) {
      size_t grown = converted_capacity_ > max_ / 2 ? max_ : converted_capacity_ * 2;
      if (grown < need) grown = need;
      void* bigger = std::realloc(converted_, grown);
      if (bigger == nullptr) return false;
      converted_ = static_cast<char*>(bigger);
      converted_capacity_ = grown;
    }
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
      out += text::EncodeUtf8(text::Cp850ToUnicode(static_cast<uint8_t>(text[i])), converted_ + out);
    }
    converted_[out] = '\0';
    converted_length_ = out;
    return true;
  }

  void NextLine() {
    ++lines_;
    raw_ = 0;
    length_ = 0;
    truncated_ = skipping_ = false;
  }

  // [p, end) is non-empty and holds no LF: the line goes on in the next chunk.
  bool AddPartial(const char* p, const char* end) {
    if (pending_cr_) {
      pending_cr_ = false;
      if (!AddBytes("\r", 1)) return false;
    }
    size_t n = static_cast<size_t>(end - p);
    if (p[n - 1] == '\r') {
      // Whether this CR ends the line is known only from the next byte.
      pending_cr_ = true;
      --n;
    }
    return AddBytes(p, n);
  }

  // Counts n more bytes of the line and keeps those before a NUL.
  bool AddBytes(const char* p, size_t n) {
    if (n == 0) return true;
    if (!Count(n)) return false;
    if (skipping_ || truncated_) return true;
    if (const void* nul = std::memchr(p, '\0', n)) {
      n = static_cast<size_t>(static_cast<const char*>(nul) - p);
      truncated_ = true;
    }
    if (n == 0 || Append(p, n)) return true;
    return StartSkipping() && WithinSkipBound();
  }

  // The line has n more bytes; false once reading must stop.
  bool Count(size_t n) {
    raw_ += n;
    // The text and its NUL must fit into the bound.
    if (!skipping_ && raw_ >= max_ && !StartSkipping()) return false;
    return WithinSkipBound();
  }

  bool WithinSkipBound() {
    if (!skipping_ || raw_ <= max_skip_) return true;
    if (!Flush()) return false;
    sink_.LineHasNoEnd(lines_ + 1);
    return false;
  }

  // The line buffer cannot take the current line: the sink says whether to
  // drop it and go on.
  bool StartSkipping() {
    if (!Flush() || sink_.LineTooLong(lines_ + 1) != ReadAnswer::GoOn) return false;
    length_ = 0;
    skipping_ = true;
    return true;
  }

  // Keeps room for the NUL after the text.
  bool Append(const char* p, size_t n) {
    if (max_ == 0 || length_ > max_ - 1 || n > max_ - 1 - length_) return false;
    size_t need = length_ + n + 1;
    if (need > capacity_) {
      size_t grown = capacity_ > max_ / 2 ? max_ : capacity_ * 2;
      if (grown < need) grown = need;
      if (grown < 256 && max_ >= 256) grown = 256;
      void* bigger = std::realloc(line_, grown);
      if (bigger == nullptr) return false;
      line_ = static_cast<char*>(bigger);
      capacity_ = grown;
    }
    std::memcpy(line_ + length_, p, n);
    length_ += n;
    return true;
  }

  TaglineSink& sink_;
  const bool utf8_;
  const size_t max_;
  const uint64_t max_skip_;
  char* line_ = nullptr;
  size_t length_ = 0;        // text bytes kept in line_
  size_t capacity_ = 0;
  uint64_t raw_ = 0;         // bytes of the current line so far, NULs and all
  uint64_t lines_ = 0;
  bool truncated_ = false;   // a NUL was seen: the rest of the line is dropped
  bool skipping_ = false;    // the line was too long: the rest of it is dropped
  bool pending_cr_ = false;  // a CR ended the last chunk and is held back
  // What the chunk being fed holds: lines wholly in a chunk without NUL
  // need no search for one, in one of ASCII no UTF-8 check.
  bool chunk_has_nul_ = true;
  bool chunk_has_high_ = true;
  char* converted_ = nullptr;  // a code page 850 line in UTF-8
  size_t converted_length_ = 0;
  size_t converted_capacity_ = 0;
  // Taglines of the chunk not yet handed over, with their line numbers.
  static constexpr size_t kBatch = 512;
  const char* batch_texts_[kBatch];
  uint32_t batch_lengths_[kBatch];
  uint64_t batch_lines_[kBatch];
  size_t batched_ = 0;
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
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    result.error = EISDIR;
    return result;
  }
  // Lines within a chunk are shorter than it, so their lengths fit 32 bits.
  const size_t chunk_size = limits.read_chunk_bytes == 0 ? kDefaultReadChunkBytes
                            : std::min(limits.read_chunk_bytes, size_t{1} << 30);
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
    result.lines = splitter.lines();
  }
  delete[] chunk;
  delete[] masks;
  close(fd);
  return result;
}
