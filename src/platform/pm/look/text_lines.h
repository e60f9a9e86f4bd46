#pragma once
// Text broken into lines for drawing, by display columns.
#include <string_view>

#include "platform/pm/pm.h"
#include "text/character.h"
#include "text/code_page.h"
#include "text/column_fit.h"

namespace pmlook {

// Lays out the lines of a text (the run's code page) within a width of
// display columns: breaks at blanks (DT_WORDBREAK), at line ends always; a
// word longer than the width is cut between characters. Calls
// emit(start, length) in bytes for each line. Shared by the looks
// and the message box.
template <class Emit>
void BreakTextLines(const char* text, LONG length, LONG width, bool wordBreak, Emit emit) {
  LONG i = 0;
  if (width < 1) width = 1;
  const text::CodePage cp = text::RunCodePage();
  // The bytes from p that fit in the width, at least one character.
  auto fitting = [&](LONG p, LONG end) {
    const std::string_view rest(text + p, static_cast<size_t>(end - p));
    const auto n = static_cast<LONG>(text::BytesWithinColumns(cp, rest, static_cast<size_t>(width)));
    return n > 0 ? n : static_cast<LONG>(text::CharacterLength(cp, rest, 0));
  };
  while (i < length) {
    LONG end = i;
    while (end < length && text[end] != '\n' && text[end] != '\r') ++end;
    if (!wordBreak || fitting(i, end) == end - i) {
      emit(i, end - i);
    } else {
      // Fill lines from the paragraph [i, end).
      LONG p = i;
      while (p < end) {
        while (p < end && text[p] == ' ') ++p;
        if (p >= end) break;
        const LONG fit = fitting(p, end);
        if (fit == end - p) {
          emit(p, end - p);
          break;
        }
        LONG cut = p + fit;  // first byte that does not fit
        LONG brk = cut;
        while (brk > p && text[brk] != ' ') --brk;
        if (brk == p) {
          emit(p, fit);  // one long word: cut it
          p += fit;
        } else {
          LONG lineEnd = brk;
          while (lineEnd > p && text[lineEnd - 1] == ' ') --lineEnd;
          emit(p, lineEnd - p);
          p = brk + 1;
        }
      }
    }
    i = end;
    if (i < length && text[i] == '\r') ++i;
    if (i < length && text[i] == '\n') ++i;
  }
}

}  // namespace pmlook
