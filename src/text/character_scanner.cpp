#include "text/character_scanner.h"

#include <utf8proc.h>

namespace text {

namespace {

// The grapheme break class of a code point (utf8proc's boundclass).
int BreakClass(int32_t c) {
  return c < 0x80 ? int{UTF8PROC_BOUNDCLASS_OTHER} : static_cast<int>(utf8proc_get_property(c)->boundclass);
}

// Whether a printable ASCII character may join the code point c: only after
// a Prepend character (GB9b), and there are none below U+0600; every other
// rule that keeps two code points together needs a class ASCII has not.
bool AsciiMayFollow(int32_t c, int& c_class) {
  if (c < 0x600) return false;
  if (c_class < 0) c_class = BreakClass(c);
  return c_class == UTF8PROC_BOUNDCLASS_PREPEND;
}

}  // namespace

bool IsOtherBreakClass(int32_t c) { return BreakClass(c) == UTF8PROC_BOUNDCLASS_OTHER; }

int32_t CodePointAt(std::string_view text, size_t pos, size_t& length) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    length = 1;
    return byte;
  }
  utf8proc_int32_t c = -1;
  const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                              static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  if (n <= 0) {
    length = 1;
    return -1;
  }
  length = static_cast<size_t>(n);
  return c;
}

// A control character or a byte that is no UTF-8 stands alone; otherwise
// code points join while utf8proc finds no grapheme break, with the break
// state starting afresh at each character. Two code points of class Other
// always break (GB999), which spares the library's rules for most letters
// of most scripts.
void CharacterScanner::ScanCluster() {
  size_t length;
  int first_class = -1;
  if (pendingAt == start) {
    first = pending;
    length = pendingLength;
    first_class = pendingClass;
  } else {
    first = CodePointAt(text, start, length);
  }
  end = start + length;
  if (first < 0 || IsControlCodePoint(first)) return;
  utf8proc_int32_t state = 0;
  int32_t previous = first;
  int previous_class = first_class;
  while (end < text.size()) {
    const auto byte = static_cast<unsigned char>(text[end]);
    if (byte < 0x80 && (IsControlCodePoint(byte) || !AsciiMayFollow(previous, previous_class))) {
      pendingAt = end;
      pending = byte;
      pendingLength = 1;
      pendingClass = UTF8PROC_BOUNDCLASS_OTHER;
      return;
    }
    const int32_t next = CodePointAt(text, end, length);
    int next_class = -1;
    bool breaks = next < 0 || IsControlCodePoint(next);
    if (!breaks) {
      next_class = BreakClass(next);
      if (previous_class < 0) previous_class = BreakClass(previous);
      breaks = (previous_class == UTF8PROC_BOUNDCLASS_OTHER && next_class == UTF8PROC_BOUNDCLASS_OTHER) ||
               utf8proc_grapheme_break_stateful(previous, next, &state);
    }
    if (breaks) {
      pendingAt = end;
      pending = next;
      pendingLength = length;
      pendingClass = next_class;
      return;
    }
    previous = next;
    previous_class = next_class;
    end += length;
  }
}

}  // namespace text
