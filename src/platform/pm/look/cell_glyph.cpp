#include "platform/pm/look/cell_glyph.h"

#include <array>
#include <string>

#include "text/code_page.h"
#include "text/cp850.h"

namespace {

struct GlyphTable {
  std::array<std::string, 256> cp850;
  std::array<std::string, 256> utf8;
  GlyphTable() {
    for (int byte = 0; byte < 256; ++byte) {
      cp850[byte] = std::string(1, static_cast<char>(byte));
      text::AppendUtf8(utf8[byte], text::Cp850GlyphToUnicode(static_cast<uint8_t>(byte)));
    }
  }
};

}  // namespace

std::string_view CellGlyph(char cp850) {
  static const GlyphTable table;
  const auto byte = static_cast<unsigned char>(cp850);
  return text::RunIsUtf8() ? table.utf8[byte] : table.cp850[byte];
}
