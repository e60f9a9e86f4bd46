#include "text/character_scanner.h"

#include <utf8proc.h>

namespace text {

namespace {

bool IsControl(int32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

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
// code points join while utf8proc finds no
// grapheme break, with the break state starting afresh at each character.
void CharacterScanner::ScanCluster() {
  size_t length;
  if (pending_at_ == start_) {
    first_ = pending_;
    length = pending_length_;
  } else {
    first_ = CodePointAt(text_, start_, length);
  }
  end_ = start_ + length;
  if (first_ < 0 || IsControl(first_)) return;
  utf8proc_int32_t state = 0;
  int32_t previous = first_;
  while (end_ < text_.size()) {
    const int32_t next = CodePointAt(text_, end_, length);
    if (next < 0 || IsControl(next) || utf8proc_grapheme_break_stateful(previous, next, &state)) {
      pending_at_ = end_;
      pending_ = next;
      pending_length_ = length;
      return;
    }
    previous = next;
    end_ += length;
  }
}

}  // namespace text
