#include "text/character.h"

#include "text/character_scanner.h"

#include <utf8proc.h>

#include <cstdint>

namespace text {
namespace {

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

bool IsControl(int32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

size_t CharacterLength(CodePage code_page, std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (code_page != CodePage::kUtf8) return 1;
  // Fast path: an ASCII byte followed by ASCII (or the end) is a character.
  if (IsAscii(text[pos]) && (pos + 1 == text.size() || IsAscii(text[pos + 1]))) return 1;
  CharacterScanner scan(text, pos);
  scan.Next();
  return scan.size();
}

size_t CharacterStartAtOrBefore(CodePage code_page, std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  if (code_page != CodePage::kUtf8) return pos;
  // Back up to a certain boundary: the start, or an ASCII byte after an ASCII
  // byte (nothing joins an ASCII character to what follows but CR LF, which
  // are two characters here), then walk forward.
  size_t start = pos;
  while (start > 0 && !(IsAscii(text[start]) && IsAscii(text[start - 1]))) --start;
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
    const int columns = c < 0 || IsControl(c) ? 1 : utf8proc_charwidth(c);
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
