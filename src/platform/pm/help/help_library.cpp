// The help library reader. The format is described in help_library.h.
#include "internal/help_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "text/character.h"
#include "text/code_page.h"
#include "text/code_page_text.h"
#include "text/case_fold.h"

namespace pmhelp {
namespace {

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// A directive word at the start of the line, followed by a blank or the end.
bool StartsWithDirective(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

// Reads a decimal number 0..65535 at pos; advances pos past it.
bool ReadNumber(std::string_view line, size_t& pos, USHORT& value) {
  size_t digits = 0;
  unsigned long n = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
    n = n * 10 + static_cast<unsigned long>(line[pos] - '0');
    if (n > 65535) return false;
    ++pos;
    ++digits;
  }
  if (digits == 0) return false;
  value = static_cast<USHORT>(n);
  return true;
}

// ".panel NUMBER TITLE"; false when the line is not well formed.
bool ParsePanelLine(std::string_view line, USHORT& id, std::string_view& title) {
  size_t pos = 6;
  const size_t afterWord = pos;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos == afterWord) return false;
  if (!ReadNumber(line, pos, id)) return false;
  if (pos < line.size() && line[pos] != ' ') return false;
  title = Trim(line.substr(pos));
  return true;
}

// ".see NUMBER ...": numbers are appended; words that are not numbers are skipped.
void ParseSeeLine(std::string_view line, std::vector<USHORT>& see) {
  size_t pos = 4;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    size_t p = 0;
    USHORT id = 0;
    std::string_view word = line.substr(start, pos - start);
    if (!word.empty() && ReadNumber(word, p, id) && p == word.size()) see.push_back(id);
  }
}

// The characters of a word, so that it is cut only between them (in UTF-8
// a character is a grapheme cluster of one or more bytes).
class WordCharacters {
 public:
  explicit WordCharacters(std::string_view wordText) : word(wordText) {
    const text::CodePage code_page = text::RunCodePage();
    bool ascii = true;
    for (char c : wordText) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (code_page != text::CodePage::kUtf8 || ascii) return;
    for (size_t pos = 0; pos < wordText.size();) {
      pos += text::CharacterLength(code_page, wordText, pos);
      ends.push_back(pos);
    }
  }
  size_t count() const { return ends.empty() ? word.size() : ends.size(); }
  // The byte offset after the first n characters.
  size_t Bytes(size_t n) const { return n == 0 ? 0 : ends.empty() ? n : ends[n - 1]; }

 private:
  std::string_view word;
  std::vector<size_t> ends;  // empty: one byte a character
};

// The most characters of word, from character `first` on, no wider than
// room; 0 when not even one fits. The search starts at hint and widens by
// doubling steps before it halves, so the pieces measured are never much
// longer than the answer.
size_t FittingCharacters(std::string_view word, const WordCharacters& chars, size_t first, long room,
                         const std::function<long(const char*, size_t)>& measure, size_t hint = 1) {
  const size_t total = chars.count() - first;
  if (total == 0) return 0;
  const size_t from = chars.Bytes(first);
  auto fits = [&](size_t n) { return measure(word.data() + from, chars.Bytes(first + n) - from) <= room; };
  size_t good = 0, bad = std::clamp<size_t>(hint, 1, total);
  if (fits(bad)) {
    good = bad;
    bad = 0;
    for (size_t step = 1; good < total; step *= 2) {
      const size_t next = step < total - good ? good + step : total;
      if (!fits(next)) {
        bad = next;
        break;
      }
      good = next;
    }
    if (bad == 0) return good;
  }
  while (bad - good > 1) {
    const size_t middle = good + (bad - good) / 2;
    if (fits(middle)) good = middle;
    else bad = middle;
  }
  return good;
}

// The library's text in the run's code page, from the encoding its first
// line declares.
std::string InRunCodePage(std::string_view library) {
  const std::string_view first = library.substr(0, library.find('\n'));
  const bool utf8 = !first.empty() && first[0] == '#' && first.find("encoding: UTF-8") != std::string_view::npos;
  const text::CodePage run = text::RunCodePage();
  if (utf8) return text::Utf8ToCodePageReplacing(run, library, '?');
  return text::Cp850ToCodePage(run, library);
}

}  // namespace

bool HelpLibrary::Parse(std::string_view library) {
  panels.clear();
  try {
    const std::string converted = InRunCodePage(library);
    const std::string_view text = converted;
    std::vector<HelpPanel> parsed;
    std::vector<uint32_t> panelIndex(65536, 0);
    HelpPanel* current = nullptr;  // null before the first panel and while skipping
    enum class Open { kNone, kParagraph, kPreformatted } open = Open::kNone;

    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

      if (!line.empty() && line[0] == '#') continue;
      if (StartsWithDirective(line, ".panel")) {
        USHORT id = 0;
        std::string_view title;
        open = Open::kNone;
        current = nullptr;
        if (ParsePanelLine(line, id, title) && panelIndex[id] == 0) {
          parsed.emplace_back();
          panelIndex[id] = static_cast<uint32_t>(parsed.size());
          current = &parsed.back();
          current->id = id;
          current->title.assign(title);
        }
        continue;
      }
      if (!current) continue;
      if (StartsWithDirective(line, ".see")) {
        ParseSeeLine(line, current->see);
        open = Open::kNone;
        continue;
      }
      if (IsBlankLine(line)) {
        open = Open::kNone;
        continue;
      }
      if (line.size() >= 2 && line[0] == ' ' && line[1] == ' ') {
        if (open != Open::kPreformatted) {
          current->blocks.push_back(HelpBlock{true, {}});
          open = Open::kPreformatted;
        }
        current->blocks.back().lines.emplace_back(line);
      } else {
        std::string_view words = Trim(line);
        if (open != Open::kParagraph) {
          current->blocks.push_back(HelpBlock{false, {std::string()}});
          open = Open::kParagraph;
        } else {
          current->blocks.back().lines[0].push_back(' ');
        }
        current->blocks.back().lines[0].append(words);
      }
    }
    if (parsed.empty()) return false;
    panels = std::move(parsed);
    index = std::move(panelIndex);
    return true;
  } catch (const std::bad_alloc&) {
    panels.clear();
    index.clear();
    return false;
  }
}

namespace {

// The library file opened for reading, when it is no larger than the bound.
int OpenLibrary(const char* path) {
  if (!path) return -1;
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
      (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kMaxHelpLibraryBytes)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Up to n bytes, fewer only at the end of the file; -1 on a read error.
ssize_t ReadSome(int fd, char* buffer, size_t n) {
  for (;;) {
    const ssize_t got = read(fd, buffer, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

bool HelpLibrary::Probe(const char* path) {
  const int fd = OpenLibrary(path);
  if (fd < 0) return false;
  // Small reads, so no more than the chunk that ends the first line is read.
  char buffer[256];
  bool readable = false, first = true;
  for (uint64_t total = 0; total <= kMaxHelpLibraryBytes;) {
    const ssize_t got = ReadSome(fd, buffer, sizeof buffer);
    if (got < 0) break;
    // An empty file holds no panel.
    if (got == 0 || std::memchr(buffer, '\n', static_cast<size_t>(got)) != nullptr) {
      readable = !first || got > 0;
      break;
    }
    first = false;
    total += static_cast<uint64_t>(got);
  }
  close(fd);
  return readable;
}

bool HelpLibrary::Load(const char* path) {
  panels.clear();
  index.clear();
  const int fd = OpenLibrary(path);
  if (fd < 0) return false;
  std::string text;
  bool ok = true;
  try {
    char buffer[65536];
    for (;;) {
      const ssize_t got = ReadSome(fd, buffer, sizeof buffer);
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      // What grows while it is read is refused like a file that is too large.
      if (text.size() + static_cast<size_t>(got) > kMaxHelpLibraryBytes) {
        ok = false;
        break;
      }
      text.append(buffer, static_cast<size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  close(fd);
  return ok && Parse(text);
}

const HelpPanel* HelpLibrary::Find(USHORT id) const {
  if (index.empty() || index[id] == 0) return nullptr;
  return &panels[index[id] - 1];
}

const HelpPanel* HelpLibrary::FindByName(const char* name) const {
  if (!name) return nullptr;
  std::string_view wanted = Trim(name);
  if (wanted.empty()) return nullptr;
  size_t pos = 0;
  USHORT id = 0;
  if (ReadNumber(wanted, pos, id) && pos == wanted.size()) return Find(id);
  for (const HelpPanel& panel : panels)
    if (text::EqualIgnoringAsciiCase(panel.title, wanted)) return &panel;
  return nullptr;
}

std::vector<std::string> WrapParagraph(std::string_view text, long width,
                                       const std::function<long(const char*, size_t)>& measure) {
  // Widths add up word by word, and each byte is looked at and measured a
  // bounded number of times, so a page of any content lays out in linear
  // time.
  std::vector<std::string> lines;
  std::string line;
  long line_width = 0;
  const long blank = measure(" ", 1);
  size_t last_cut = 1;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    const WordCharacters chars(word);
    if (!line.empty()) {
      // Only as much of the word as could still fit is measured.
      const long room = width - line_width - blank;
      if (room > 0 && FittingCharacters(word, chars, 0, room, measure) == chars.count()) {
        line.push_back(' ');
        line.append(word);
        line_width += blank + measure(word.data(), word.size());
        continue;
      }
      // The word starts the next line.
      lines.push_back(std::move(line));
      line.clear();
      line_width = 0;
    }
    size_t first = 0;  // characters of the word already on lines of their own
    for (;;) {
      const size_t fit = std::max<size_t>(FittingCharacters(word, chars, first, width, measure, last_cut), 1);
      if (first + fit >= chars.count()) break;
      // A word wider than the whole line: as many characters as fit, at
      // least one.
      lines.emplace_back(word.substr(chars.Bytes(first), chars.Bytes(first + fit) - chars.Bytes(first)));
      last_cut = fit;  // the next piece of the word most likely fits as many
      first += fit;
    }
    const std::string_view rest = word.substr(chars.Bytes(first));
    line.assign(rest);
    line_width = measure(rest.data(), rest.size());
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace pmhelp
