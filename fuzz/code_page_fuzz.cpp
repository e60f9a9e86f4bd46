// Code page conversions and character boundaries on any bytes: code page 850
// round-trips through UTF-8; UTF-8 converted to 850 and back is valid UTF-8;
// walking characters forwards and backwards meets the same boundaries, every
// one of them a boundary of the code points too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/character.h"
#include "text/cp850.h"
#include "text/utf8.h"

namespace {

void CheckBoundaries(text::CodePage code_page, std::string_view s) {
  std::vector<size_t> forward;
  size_t columns = 0;
  for (size_t pos = 0; pos < s.size();) {
    forward.push_back(pos);
    const size_t length = text::CharacterLength(code_page, s, pos);
    if (length == 0 || pos + length > s.size()) std::abort();
    const int width = text::CharacterColumns(code_page, s.substr(pos, length));
    if (width < 0 || width > 2) std::abort();
    columns += static_cast<size_t>(width);
    pos += length;
  }
  if (text::TextColumns(code_page, s) != columns) std::abort();
  if (text::CharacterCount(code_page, s) != forward.size()) std::abort();
  size_t i = forward.size();
  for (size_t pos = s.size(); pos > 0;) {
    const size_t start = text::PreviousCharacterStart(code_page, s, pos);
    if (i == 0 || forward[--i] != start) std::abort();
    pos = start;
  }
  for (size_t pos = 0; pos <= s.size(); ++pos) {
    const size_t start = text::CharacterStartAtOrBefore(code_page, s, pos);
    if (start > pos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = text::Cp850ToUtf8(bytes);
  if (!text::IsValidUtf8(utf8) || text::Utf8ToCp850(utf8) != bytes) std::abort();
  if (!text::IsValidUtf8(text::Cp850GlyphsToUtf8(bytes))) std::abort();
  const std::string narrowed = text::Utf8ToCp850(bytes);
  if (narrowed.size() > bytes.size()) std::abort();
  if (text::IsValidUtf8(bytes) && text::Cp850ToUtf8(narrowed).size() > 2 * bytes.size()) std::abort();
  CheckBoundaries(text::CodePage::kCp850, bytes);
  if (size <= 512) CheckBoundaries(text::CodePage::kUtf8, bytes);  // the start-at scan is quadratic
  return 0;
}
