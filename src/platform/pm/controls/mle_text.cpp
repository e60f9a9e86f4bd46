#include "platform/pm/controls/mle_text.h"

#include <algorithm>
#include <string_view>

#include "text/character.h"
#include "text/code_page.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool IsWordByte(unsigned char c) { return c != ' ' && c != '\t' && c != '\n'; }

}  // namespace

bool MleText::Replace(LONG pos, LONG remove, const char* s, LONG n) {
  if (pos < 0) pos = 0;
  if (pos > Length()) pos = Length();
  if (remove < 0) remove = 0;
  if (n < 0) n = 0;
  return text_.Replace(static_cast<size_t>(pos), static_cast<size_t>(remove), s,
                       static_cast<size_t>(n));
}

LONG MleText::Advance(unsigned char c, LONG x) const {
  if (c == '\n') return 0;
  LONG blank = metrics_.widths ? metrics_.widths[static_cast<unsigned char>(' ')] : 1;
  if (c == '\t') {
    LONG tab = metrics_.tab_width;
    if (tab <= 0) return blank;
    return tab - (x % tab);
  }
  return metrics_.widths ? metrics_.widths[c] : 1;
}

bool MleText::Format(const Metrics& m) {
  metrics_ = m;
  PodBuffer<LONG> starts;
  if (!starts.PushBack(0)) return false;
  const LONG len = Length();
  const bool wrap = m.wrap_width > 0;
  LONG line_start = 0;
  LONG x = 0;
  LONG last_blank_end = -1;  // position just after the last blank on this line
  for (LONG i = 0; i < len; ++i) {
    unsigned char c = At(i);
    if (c == '\n') {
      if (!starts.PushBack(i + 1)) return false;
      line_start = i + 1;
      x = 0;
      last_blank_end = -1;
      continue;
    }
    LONG w = Advance(c, x);
    // A line breaks only between characters.
    if (wrap && x + w > m.wrap_width && i > line_start && c != ' ' && c != '\t' &&
        text::CharacterStartAtOrBefore(text::RunCodePage(), std::string_view(Data(), static_cast<size_t>(Length())), static_cast<size_t>(i)) ==
            static_cast<size_t>(i)) {
      LONG brk = last_blank_end > line_start ? last_blank_end : i;
      if (!starts.PushBack(brk)) return false;
      line_start = brk;
      last_blank_end = -1;
      x = 0;
      for (LONG j = brk; j < i; ++j) x += Advance(At(j), x);
      w = Advance(c, x);
    }
    x += w;
    if (c == ' ' || c == '\t') last_blank_end = i + 1;
  }
  starts_.Swap(starts);
  return true;
}

LONG MleText::LineStart(LONG line) const {
  if (line < 0 || line >= LineCount()) return -1;
  return std::min(starts_[static_cast<size_t>(line)], Length());
}

LONG MleText::LineLimit(LONG line) const {
  if (line < 0 || line >= LineCount()) return -1;
  if (line + 1 < LineCount()) return std::min(starts_[static_cast<size_t>(line + 1)], Length());
  return Length();
}

LONG MleText::LineCursorEnd(LONG line) const {
  LONG limit = LineLimit(line);
  if (limit < 0) return -1;
  if (line + 1 >= LineCount()) return limit;
  if (limit > 0 && At(limit - 1) == '\n') return limit - 1;
  // A soft break: stop before the first byte of the next line.
  return limit > LineStart(line) ? limit - 1 : limit;
}

LONG MleText::LineFromChar(LONG ipt) const {
  if (ipt < 0) return -1;
  if (ipt > Length()) ipt = Length();
  const LONG* begin = starts_.data();
  const LONG* end = begin + starts_.size();
  const LONG* it = std::upper_bound(begin, end, ipt);
  return static_cast<LONG>(it - begin) - 1;
}

LONG MleText::XOfChar(LONG ipt) const {
  LONG line = LineFromChar(ipt);
  if (line < 0) return 0;
  LONG x = 0;
  for (LONG i = LineStart(line); i < ipt && i < Length(); ++i) x += Advance(At(i), x);
  return x;
}

LONG MleText::CharAtX(LONG line, LONG x) const {
  LONG start = LineStart(line);
  if (start < 0) return -1;
  LONG end = LineCursorEnd(line);
  LONG cx = 0;
  // By whole characters, so the place found is never inside one.
  for (LONG i = start; i < end;) {
    const LONG n = std::max<LONG>(
        1, static_cast<LONG>(text::CharacterLength(text::RunCodePage(), std::string_view(Data(), static_cast<size_t>(Length())), static_cast<size_t>(i))));
    LONG w = 0;
    for (LONG j = i; j < i + n && j < Length(); ++j) w += Advance(At(j), cx + w);
    if (x < cx + (w + 1) / 2) return i;
    cx += w;
    i += n;
  }
  return end;
}

LONG MleText::LineWidth(LONG line) const {
  LONG start = LineStart(line);
  if (start < 0) return 0;
  LONG x = 0;
  for (LONG i = start, end = LineLimit(line); i < end; ++i) x += Advance(At(i), x);
  return x;
}

LONG MleText::WidestLine() const {
  LONG widest = 0;
  for (LONG l = 0; l < LineCount(); ++l) widest = std::max(widest, LineWidth(l));
  return widest;
}

LONG MleText::Find(const char* s, LONG n, LONG from, LONG stop, bool case_sensitive) const {
  if (!s || n <= 0) return -1;
  if (from < 0) from = 0;
  if (stop < 0 || stop > Length()) stop = Length();
  const unsigned char* needle = reinterpret_cast<const unsigned char*>(s);
  for (LONG i = from; i + n <= stop; ++i) {
    LONG k = 0;
    if (case_sensitive) {
      while (k < n && At(i + k) == needle[k]) ++k;
    } else {
      while (k < n && FoldAscii(At(i + k)) == FoldAscii(needle[k])) ++k;
    }
    if (k == n) return i;
  }
  return -1;
}

LONG MleText::WordStart(LONG ipt) const {
  if (ipt > Length()) ipt = Length();
  while (ipt > 0 && IsWordByte(At(ipt - 1))) --ipt;
  return ipt;
}

LONG MleText::WordEnd(LONG ipt) const {
  if (ipt < 0) ipt = 0;
  while (ipt < Length() && IsWordByte(At(ipt))) ++ipt;
  return ipt;
}
