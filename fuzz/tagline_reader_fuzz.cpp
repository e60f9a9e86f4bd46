// Input: three control bytes (line bound, chunk size, answers), then the
// file's contents. The taglines read must equal those of a plain text-mode
// model of the file, for every chunking of it.
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/tagline_reader.h"
#include "text/utf8.h"

namespace {

struct Event {
  bool tooLong;
  uint64_t line;  // for too_long
  std::string text;
  bool operator==(const Event&) const = default;
};

struct Script {
  size_t stopAfter;   // 0: never
  uint8_t goOnBits;  // answer to the n-th too-long line: bit n % 8
};

// Plays the reader's caller: it notes each call as an Event and answers from the script, so Model,
// given the same script, must yield the same list. A tagline has to arrive non-empty, with a NUL
// at text[length] and no LF or NUL before it.
class RecordingSink : public TaglineSink {
 public:
  explicit RecordingSink(Script s) : script(s) {}
  ReadAnswer AppendTagline(const char* text, size_t length) override {
    if (length == 0 || text[length] != '\0') std::abort();
    for (size_t i = 0; i < length; ++i)
      if (text[i] == '\n' || text[i] == '\0') std::abort();
    events.push_back({false, 0, std::string(text, length)});
    ++taglines;
    // The count is at least 1 here, so a stopAfter of 0 never matches.
    return taglines == script.stopAfter ? ReadAnswer::Stop : ReadAnswer::GoOn;
  }
  ReadAnswer LineTooLong(uint64_t line) override {
    events.push_back({true, line, {}});
    return (script.goOnBits >> (tooLong++ % 8)) & 1 ? ReadAnswer::GoOn : ReadAnswer::Stop;
  }
  std::vector<Event> events;

 private:
  Script script;
  size_t taglines = 0;
  size_t tooLong = 0;
};

// Applies the rules to the whole contents at once. A tagline that stops the run is still counted
// in lines; a too-long line that stops it is not, though its event carries its number.
void Model(const std::string& contents, size_t max, Script script, std::vector<Event>& events, uint64_t& lines) {
  std::string text;
  // A CR is dropped only when LF follows; one elsewhere, or at the end of the file, belongs to its
  // line.
  for (size_t i = 0; i < contents.size(); ++i)
    if (!(contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')) text += contents[i];
  size_t taglines = 0, too_long = 0;
  lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(start, lf - start);
    start = lf + 1;
    // Tested before the bound, so an empty line passes even when max is 0. With max 4, abc fits
    // and abcd is too long.
    if (line.empty()) {
      ++lines;
    } else if (line.size() >= max) {  // NULs and what follows them count
      events.push_back({true, lines + 1, {}});
      if (!((script.goOnBits >> (too_long++ % 8)) & 1)) return;
      ++lines;
    } else if ((line = line.substr(0, line.find('\0'))).empty()) {
      ++lines;
    } else {
      events.push_back({false, 0, line});
      ++lines;
      if (++taglines == script.stopAfter) return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  size_t max = data[0] == 0 ? kDefaultMaxLineBytes : data[0] % 64;
  // Chunks of 1 to 15 bytes make lines and CR LF pairs fall across two reads.
  size_t chunk = data[1] % 16 == 0 ? kDefaultReadChunkBytes : data[1] % 16;
  // For example, 0x0A stops at the second tagline (0x0A & 7 is 2) and goes on after the first
  // too-long line but not the second (0x0A >> 3 is 1).
  Script script{static_cast<size_t>(data[2] & 7), static_cast<uint8_t>(data[2] >> 3 | 0x80)};
  std::string contents(reinterpret_cast<const char*>(data) + 3, size - 3);

  int fd = memfd_create("tagline_reader_fuzz", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  if (!contents.empty() && write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
    std::abort();
  char name[64];
  // Opening this name starts at offset 0 whatever fd's own offset, so the write needs no rewind;
  // fd must stay open until both reads are done.
  snprintf(name, sizeof name, "/proc/self/fd/%d", fd);

  RecordingSink sink(script);
  TaglineReadResult r = ReadTaglineFile(name, sink, text::CodePage::kCp850, {max, chunk});
  // In UTF-8 every tagline comes out valid UTF-8, converted or not, and
  // within the bound.
  RecordingSink utf8(script);
  ReadTaglineFile(name, utf8, text::CodePage::kUtf8, {max, chunk});
  close(fd);
  if (!r.opened) std::abort();
  for (const Event& e : utf8.events) {
    if (!e.tooLong && (!text::IsValidUtf8(e.text) || e.text.size() >= max)) std::abort();
  }

  std::vector<Event> expected;
  uint64_t lines = 0;
  Model(contents, max, script, expected, lines);
  if (sink.events != expected || r.lines != lines) std::abort();
  return 0;
}
