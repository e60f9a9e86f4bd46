#include "text/character.h"

#include "text/character_scanner.h"

#include <utf8proc.h>

#include <cstdint>

namespace text {
namespace {

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Whether pos (0 < pos < size) is a character boundary whatever came before
// it: an ASCII byte after an ASCII byte, or a valid code point of grapheme
// break class Other right after another one, which the scanner always
// parts. Found from a few bytes around pos, so stepping back costs the
// distance to the nearest such place, not to the start of the text.
bool CertainBoundary(std::string_view text, size_t pos) {
  const auto here = static_cast<unsigned char>(text[pos]);
  if (IsAscii(text[pos - 1]) && here < 0x80) return true;
  if ((here & 0xC0) == 0x80) return false;  // inside a sequence
  // The code point before: a lead byte and its continuation bytes that end
  // exactly at pos (a valid sequence is never part of another).
  size_t before = pos - 1;
  while (before > 0 && pos - before < 4 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
  size_t before_length = 0, here_length = 0;
  const int32_t a = CodePointAt(text, before, before_length);
  if (a < 0 || before + before_length != pos) return false;
  const int32_t b = CodePointAt(text, pos, here_length);
  return b >= 0 && IsOtherBreakClass(a) && IsOtherBreakClass(b);
}

}  // namespace

size_t CharacterLength(CodePage code_page, std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (code_page != CodePage::kUtf8) return 1;
  // Fast path: an ASCII byte followed by ASCII (or the end) is a character.
  if (IsAscii(text[pos]) && (pos + 1 == text.size() || IsAscii(text[pos + 1]))) return 1;
  CharacterScanner scan(text, pos);
  scan.Next();
  return scan.Size();
}

size_t CharacterStartAtOrBefore(CodePage code_page, std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (code_page != CodePage::kUtf8) return pos;
  // Back up to a certain boundary (or the start), then walk forward.
  size_t start = pos;
  while (start > 0 && !CertainBoundary(text, start)) --start;
  while (true) {
    const size_t next = start + CharacterLength(code_page, text, start);
    if (next > pos) return start;
    start = next;
  }
}

size_t PreviousCharacterStart(CodePage code_page, std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  return CharacterStartAtOrBefore(code_page, text, pos - 1);
}

int CharacterColumns(CodePage code_page, std::string_view character) {
  if (code_page != CodePage::kUtf8 || character.size() == 1) return character.empty() ? 0 : 1;
  int widest = 0;
  for (size_t pos = 0; pos < character.size();) {
    size_t length = 0;
    const int32_t c = CodePointAt(character, pos, length);
    const int columns = c < 0 || IsControlCodePoint(c) ? 1 : utf8proc_charwidth(c);
    if (columns > widest) widest = columns;
    pos += length;
  }
  return widest;
}

size_t TextColumns(CodePage code_page, std::string_view text) {
  if (code_page != CodePage::kUtf8) return text.size();
  size_t columns = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = CharacterLength(code_page, text, pos);
    columns += length == 1 ? 1 : static_cast<size_t>(CharacterColumns(code_page, text.substr(pos, length)));
    pos += length;
  }
  return columns;
}

size_t CharacterCount(CodePage code_page, std::string_view text) {
  if (code_page != CodePage::kUtf8) return text.size();
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += CharacterLength(code_page, text, pos)) ++count;
  return count;
}

}  // namespace text
