// The help library reader. The format is described in help_library.h.
#include "platform/pm/help/help_library.h"

#include <algorithm>
#include <cstdio>
#include <new>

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

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

bool HelpLibrary::Parse(std::string_view text) {
  panels_.clear();
  try {
    std::vector<HelpPanel> panels;
    std::vector<bool> seen(65536, false);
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
        if (ParsePanelLine(line, id, title) && !seen[id]) {
          seen[id] = true;
          panels.emplace_back();
          current = &panels.back();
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
    if (panels.empty()) return false;
    panels_ = std::move(panels);
    return true;
  } catch (const std::bad_alloc&) {
    panels_.clear();
    return false;
  }
}

bool HelpLibrary::Load(const char* path) {
  panels_.clear();
  if (!path) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::string text;
  bool ok = true;
  try {
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    ok = !std::ferror(f);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::fclose(f);
  return ok && Parse(text);
}

const HelpPanel* HelpLibrary::Find(USHORT id) const {
  for (const HelpPanel& panel : panels_)
    if (panel.id == id) return &panel;
  return nullptr;
}

const HelpPanel* HelpLibrary::FindByName(const char* name) const {
  if (!name) return nullptr;
  std::string_view wanted = Trim(name);
  if (wanted.empty()) return nullptr;
  size_t pos = 0;
  USHORT id = 0;
  if (ReadNumber(wanted, pos, id) && pos == wanted.size()) return Find(id);
  for (const HelpPanel& panel : panels_)
    if (EqualIgnoringCase(panel.title, wanted)) return &panel;
  return nullptr;
}

std::vector<std::string> WrapParagraph(std::string_view text, long width,
                                       const std::function<long(const char*, size_t)>& measure) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);

    std::string candidate = line;
    if (!candidate.empty()) candidate.push_back(' ');
    candidate.append(word);
    if (measure(candidate.data(), candidate.size()) <= width) {
      line = std::move(candidate);
      pos = end;
      continue;
    }
    if (!line.empty()) {
      // The word starts the next line.
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    // A word wider than the whole line: as many bytes as fit, at least one.
    size_t fit = 1;
    while (fit < word.size() && measure(word.data(), fit + 1) <= width) ++fit;
    lines.emplace_back(word.substr(0, fit));
    pos += fit;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}
