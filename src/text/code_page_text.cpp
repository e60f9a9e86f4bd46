/*
 * Converts text among UTF-8, code page 850 and the code page the caller names. UTF-8 bound for
 * UTF-8 only passes through ValidUtf8; bound for code page 850 it is decoded a character at a time
 * and handed to AppendCharacter, whose false result lets the caller drop or replace the character.
 */
#include "text/code_page_text.h"

#include "text/cp850.h"
#include "text/utf8.h"

namespace text {

bool AppendCharacter(CodePage code_page, std::string& out, char32_t character) {
  if (code_page == CodePage::kUtf8) {
    // AppendUtf8 would write U+FFFD for these values, so they are refused first to keep a false
    // result free of output.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return false;
    AppendUtf8(out, character);
    return true;
  }
  const int byte = UnicodeToCp850(character);
  if (byte < 0) return false;
  out += static_cast<char>(byte);
  return true;
}

std::string ValidUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  // A bad byte grows from one byte to three, so the spare 8 absorbs four of them before the string
  // has to grow.
  out.reserve(bytes.size() + 8);
  while (!bytes.empty()) {
    char32_t character = 0;
    const size_t used = DecodeUtf8(bytes, character);
    AppendUtf8(out, character);
    bytes.remove_prefix(used);
  }
  return out;
}

std::string Utf8ToCodePage(CodePage code_page, std::string_view utf8, bool* lost) {
  if (code_page == CodePage::kUtf8) return ValidUtf8(utf8);
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t character = 0;
    const size_t used = DecodeUtf8(utf8, character);
    utf8.remove_prefix(used);
    // The flag is set but never cleared here, so it can gather losses over several calls.
    if (!AppendCharacter(code_page, out, character) && lost) *lost = true;
  }
  return out;
}

std::string Utf8ToCodePageReplacing(CodePage code_page, std::string_view utf8, char replacement) {
  if (code_page == CodePage::kUtf8) return ValidUtf8(utf8);
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t character = 0;
    const size_t used = DecodeUtf8(utf8, character);
    // A step of one byte is either ASCII or malformed, and the top bit tells which: a lone 0xE9 is
    // malformed, while a real U+FFFD takes three bytes. This must be read before remove_prefix
    // moves utf8[0].
    const bool malformed = used == 1 && static_cast<unsigned char>(utf8[0]) >= 0x80;
    utf8.remove_prefix(used);
    if (malformed || !AppendCharacter(code_page, out, character)) out += replacement;
  }
  return out;
}

std::string CodePageToUtf8(CodePage code_page, std::string_view text) {
  return code_page == CodePage::kUtf8 ? ValidUtf8(text) : Cp850ToUtf8(text);
}

std::string Cp850ToCodePage(CodePage code_page, std::string_view cp850) {
  return code_page == CodePage::kUtf8 ? Cp850ToUtf8(cp850) : std::string(cp850);
}

}  // namespace text
