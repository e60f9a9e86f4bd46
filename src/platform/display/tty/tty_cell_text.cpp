#include "internal/tty_cell_text.h"

#include <utf8proc.h>

#include <wchar.h>

#include <climits>
#include <cwchar>

namespace tty {
namespace {

// Whether the terminal's character set has the code point.
bool Encodable(char32_t c) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<size_t>(-1);
}

// Combining marks, but not the variation selectors that are marks too.
bool IsMark(char32_t c) {
  const utf8proc_property_t* p = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
  return (p->category == UTF8PROC_CATEGORY_MN || p->category == UTF8PROC_CATEGORY_ME) &&
         !p->ignorable;
}

}  // namespace

LineGraphic LineGraphicOf(char32_t c) {
  switch (c) {
    case U'─': case U'═': return LineGraphic::kHorizontal;
    case U'│': case U'║': return LineGraphic::kVertical;
    case U'┌': case U'╔': return LineGraphic::kUpperLeft;
    case U'┐': case U'╗': return LineGraphic::kUpperRight;
    case U'└': case U'╚': return LineGraphic::kLowerLeft;
    case U'┘': case U'╝': return LineGraphic::kLowerRight;
    case U'├': case U'╠': return LineGraphic::kLeftTee;
    case U'┤': case U'╣': return LineGraphic::kRightTee;
    case U'┬': case U'╦': return LineGraphic::kTopTee;
    case U'┴': case U'╩': return LineGraphic::kBottomTee;
    case U'┼': case U'╬': return LineGraphic::kCross;
    case U'░': case U'▒': case U'▓': return LineGraphic::kShade;
    case U'█': return LineGraphic::kBlock;
    case U'■': return Encodable(c) ? LineGraphic::kNone : LineGraphic::kSquare;
    case U'»': return Encodable(c) ? LineGraphic::kNone : LineGraphic::kPointer;
    default: return LineGraphic::kNone;
  }
}

std::wstring CellText(std::u32string_view character, int columns, size_t room) {
  std::wstring out;
  char32_t first = character.empty() ? U' ' : character.front();
  if (::wcwidth(static_cast<wchar_t>(first)) != columns || !Encodable(first)) return L"?";
  out.push_back(static_cast<wchar_t>(first));
  // Joiners and the characters they join, flags' second letters and
  // variation selectors are left out: terminals disagree on their widths.
  for (size_t i = 1; i < character.size() && out.size() < room; ++i) {
    char32_t c = character[i];
    if (IsMark(c) && ::wcwidth(static_cast<wchar_t>(c)) == 0 && Encodable(c))
      out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

}  // namespace tty
