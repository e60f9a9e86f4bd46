/*
 * Keeps the field's text together with a table of display lines, their starts and widths, and
 * answers where a byte position lies on a line and which position lies at an x. Format lays out
 * the whole text; after that Replace changes the bytes and repairs the table, by adjusting one
 * long unwrapped line in place or by laying out the lines around the edit again. Lookups walk
 * whole characters, and on long lines they begin at a remembered place. Those places and the
 * widest width are caches filled by const calls, so an edit must drop what it makes wrong.
 * Positions are bytes; x is counted from the start of the display line.
 */
#include "internal/mle_text.h"

#include <algorithm>
#include <cstring>

#include "text/character.h"
#include "text/code_page.h"

namespace pmcontrols {
namespace {

// Only A to Z fold, so a search that ignores case still compares accented letters byte for byte.
unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Punctuation counts as part of a word; blanks, tabs and line ends separate.
bool IsWordByte(unsigned char c) { return c != ' ' && c != '\t' && c != '\n'; }

// An edit can change the break decisions of the lines above it, back to the
// line whose overflowing character it touched: at most this many when every
// line between was wrapped.
constexpr LONG kSoftLinesAboveAnEdit = 3;

// Lines of fewer bytes are walked from their start; on longer ones places
// about kIndexStep bytes apart are remembered.
constexpr LONG kLongLine = 4096;
constexpr LONG kIndexStep = 1024;

}  // namespace

// Changes the bytes and then the line table. The old widths around the edit have to be measured
// before the bytes change, which is why the short way is split into Prepare and Finish. False
// means the bytes could not be changed, and the lines are then left alone; a layout that runs out
// of memory does not fail the call.
bool MleText::Replace(LONG pos, LONG remove, const char* s, LONG n) {
  if (pos < 0) pos = 0;
  if (pos > Length()) pos = Length();
  if (remove < 0) remove = 0;
  if (remove > Length() - pos) remove = Length() - pos;
  if (n < 0) n = 0;
  InLineEdit edit;
  const bool in_line = PrepareInLineEdit(pos, remove, s, n, &edit);
  if (!text.Replace(static_cast<size_t>(pos), static_cast<size_t>(remove), s, static_cast<size_t>(n))) {
    return false;
  }
  ForgetPlacesFrom(pos);
  if (!in_line || !FinishInLineEdit(edit, n - remove)) Relayout(pos, remove, n);
  // The index belongs to a line start; one that is none any more goes.
  if (index.start >= 0 && !std::binary_search(starts.Data(), starts.Data() + starts.Size(), index.start)) {
    index.start = -1;
  }
  return true;
}

// Decides whether an edit can be handled by correcting one width. That holds for a formatted,
// unwrapped line of at least kLongLine bytes when no line end comes or goes. Shorter lines are
// cheap to lay out again.
bool MleText::PrepareInLineEdit(LONG pos, LONG remove, const char* s, LONG n, InLineEdit* edit) const {
  if (!formatted || metrics.wrapWidth > 0) return false;
  if ((n > 0 && std::memchr(s, '\n', static_cast<size_t>(n))) ||
      (remove > 0 && std::memchr(Data() + pos, '\n', static_cast<size_t>(remove)))) {
    return false;
  }
  const LONG line = LineFromChar(pos);
  const LONG start = LineStart(line), limit = LineLimit(line);
  if (line < 0 || limit - start < kLongLine) return false;
  const LONG stop = At(limit - 1) == '\n' ? limit - 1 : limit;
  const LONG after = pos + remove;
  // A tab after the edit would take up a shift of what stands before it.
  if (after < stop && std::memchr(Data() + after, '\t', static_cast<size_t>(stop - after))) return false;
  // From the character before the one pos falls in to the character after
  // the one `after` falls in: the edit may join them to what it inserts.
  edit->line = line;
  const LONG at = CharacterStart(pos);
  edit->from = at > start ? PreviousCharacter(at) : start;
  edit->x = XOfChar(edit->from);
  LONG end = 0;
  edit->oldWidth = StretchWidth(edit->from, after, edit->x, &end);
  // end can already lie past `after` when the edit stops inside a character. One more whole
  // character is taken in, in case it joins the new text.
  if (end < stop) {
    const LONG next = CharacterEnd(end);
    edit->oldWidth += Width(end, next - end, edit->x + edit->oldWidth);
    end = next;
  }
  edit->oldEnd = end;
  return true;
}

// Measures the same stretch in the new text and adds the difference: a stretch that went from 30
// to 37 makes a line of 50000 one of 50007. Nothing has been changed when it returns false, so
// Relayout can start from an intact table.
bool MleText::FinishInLineEdit(const InLineEdit& edit, LONG delta) {
  const LONG new_end = edit.oldEnd + delta;
  LONG end = 0;
  const LONG width = StretchWidth(edit.from, new_end, edit.x, &end);
  if (end != new_end) return false;  // a character now reaches past it: lay out as usual
  LONG& line_width = widths[static_cast<size_t>(edit.line)];
  const LONG old = line_width;
  line_width += width - edit.oldWidth;
  if (widestKnown) {
    // If the widest line shrank, another may now be the widest, so the value is found again when
    // next asked for. Otherwise comparing with this line is enough.
    if (old == widest && line_width < old) {
      widestKnown = false;
    } else {
      widest = std::max(widest, line_width);
    }
  }
  for (size_t line = static_cast<size_t>(edit.line) + 1; line < starts.Size(); ++line) starts[line] += delta;
  return true;
}

// Adds up whole characters from `from` until `to` is reached or passed, and reports where it
// stopped. x is where the stretch begins on its line, needed for tabs. `from` must be the start of
// a character.
LONG MleText::StretchWidth(LONG from, LONG to, LONG x, LONG* end) const {
  LONG width = 0;
  LONG i = from;
  while (i < to) {
    const LONG next = CharacterEnd(i);
    width += Width(i, next - i, x + width);
    i = next;
  }
  if (end) *end = i;
  return width;
}

// Extends the remembered places of one line for as long as `more` says the last of them is not far
// enough. A single line is remembered at a time, so asking for another long one starts over.
void MleText::IndexLine(LONG line, const std::function<bool(LONG, LONG)>& more) const {
  const LONG start = LineStart(line), limit = LineLimit(line);
  LineIndex& cache = index;
  if (cache.start != start || cache.places.Empty()) {
    cache.places.Clear();
    cache.xs.Clear();
    cache.start = -1;
    // start is set after both lists have their first entry, so a failure leaves the index marked
    // as belonging to no line.
    if (!cache.places.PushBack(start) || !cache.xs.PushBack(0)) return;
    cache.start = start;
  }
  while (true) {
    const LONG place = cache.places[cache.places.Size() - 1];
    const LONG x = cache.xs[cache.xs.Size() - 1];
    if (place >= limit || !more(place, x)) return;
    LONG end = 0;
    const LONG width = StretchWidth(place, std::min(place + kIndexStep, limit), x, &end);
    if (!cache.places.PushBack(end)) return;
    if (!cache.xs.PushBack(x + width)) {
      // Both lists must stay the same length, since an entry in one is the x of the same entry in
      // the other.
      cache.places.Resize(cache.xs.Size());
      return;
    }
  }
}

// Gives a character start at or before pos from which a walk is short, and its x. For pos 5000 on
// a line of single bytes starting at 0, the places are 0, 1024, 2048, 3072 and 4096, and 4096 is
// returned. Short lines and a failed index give the line start with x 0.
LONG MleText::PlaceBefore(LONG line, LONG pos, LONG* x) const {
  const LONG start = LineStart(line);
  *x = 0;
  if (LineLimit(line) - start < kLongLine) return start;
  IndexLine(line, [pos](LONG place, LONG) { return place + kIndexStep <= pos; });
  if (index.start != start) return start;
  const LONG* places = index.places.Data();
  // The list may reach beyond pos from an earlier lookup, so the last entry not after pos is
  // searched for.
  const size_t k = static_cast<size_t>(std::upper_bound(places, places + index.places.Size(), pos) - places);
  if (k == 0) return start;
  *x = index.xs[k - 1];
  return places[k - 1];
}

// The same search by x. It relies on the remembered xs not decreasing, so a measure function must
// not return a negative width.
LONG MleText::PlaceBeforeX(LONG line, LONG x, LONG* place_x) const {
  const LONG start = LineStart(line);
  *place_x = 0;
  if (LineLimit(line) - start < kLongLine) return start;
  IndexLine(line, [x](LONG, LONG place_x) { return place_x <= x; });
  if (index.start != start) return start;
  const LONG* xs = index.xs.Data();
  const size_t k = static_cast<size_t>(std::upper_bound(xs, xs + index.xs.Size(), x) - xs);
  if (k == 0) return start;
  *place_x = xs[k - 1];
  return index.places[k - 1];
}

void MleText::ForgetPlacesFrom(LONG pos) const {
  if (index.start < 0) return;
  if (pos < index.start) {
    index.start = -1;
    return;
  }
  const LONG* places = index.places.Data();
  const size_t keep = static_cast<size_t>(std::lower_bound(places, places + index.places.Size(), pos) - places);
  // Places before the edit stay valid. One at pos itself goes, as the edit may have joined its
  // character to the one before. The first entry is the line start and stays.
  index.places.Resize(std::max<size_t>(keep, 1));
  index.xs.Resize(std::max<size_t>(keep, 1));
}

LONG MleText::CharacterEnd(LONG pos) const {
  if (pos >= Length()) return Length();
  // At least one byte, so a loop over characters moves on whatever the code page says about the
  // bytes.
  return pos + std::max<LONG>(1, static_cast<LONG>(text::CharacterLength(text::RunCodePage(), View(),
                                                                          static_cast<size_t>(pos))));
}

// A line end takes no room. Without a width table a single byte counts as one column, and without
// a measure function a longer character counts its columns.
LONG MleText::Width(LONG pos, LONG length, LONG x) const {
  if (length == 1) {
    const unsigned char c = At(pos);
    if (c == '\n') return 0;
    if (c == '\t') {
      const LONG tab = metrics.tabWidth;
      if (tab <= 0) return metrics.widths ? metrics.widths[static_cast<unsigned char>(' ')] : 1;
      // Up to the next tab stop: with 64, a tab at x 20 is 44 wide and one at x 64 takes the full
      // 64.
      return tab - (x % tab);
    }
    return metrics.widths ? metrics.widths[c] : 1;
  }
  const std::string_view character = View().substr(static_cast<size_t>(pos), static_cast<size_t>(length));
  if (metrics.measure) return metrics.measure(character);
  return text::CharacterColumns(text::RunCodePage(), character);
}

// Lays out from a line start to the end of the text, or until `stop` accepts a new line start. It
// adds a width for every line finished but a start only for those after the first, since the
// caller has that one. False means memory ran out.
bool MleText::LayOut(LONG from, PodBuffer<LONG>& lineStarts, PodBuffer<LONG>& lineWidths,
                     const std::function<bool(LONG)>& stop) const {
  const LONG len = Length();
  const LONG wrap_width = metrics.wrapWidth;
  const bool wrap = wrap_width > 0;
  LONG line_start = from;
  LONG x = 0;
  LONG blank_end = -1;  // just after the last blank on this line
  LONG blank_x = 0;     // and x there
  enum { kGoOn, kStopped, kNoMemory };
  auto end_line = [&](LONG next, LONG width) {
    if (!lineWidths.PushBack(width)) return kNoMemory;
    // The width goes in before the question and the start after it: the line that ended is new,
    // while an accepted start already stands in the caller's old table.
    if (stop && stop(next)) return kStopped;
    return lineStarts.PushBack(next) ? kGoOn : kNoMemory;
  };
  for (LONG i = from; i < len;) {
    const unsigned char c = At(i);
    if (c == '\n') {
      if (const int r = end_line(i + 1, x); r != kGoOn) return r == kStopped;
      line_start = ++i;
      x = 0;
      blank_end = -1;
      continue;
    }
    const LONG n = CharacterEnd(i) - i;
    const bool blank = n == 1 && (c == ' ' || c == '\t');
    LONG w = Width(i, n, x);
    // Blanks hang at the end of a line; anything else that passes the
    // width starts the next line after the last blank, or here.
    if (wrap && !blank && x + w > wrap_width && i > line_start) {
      const bool at_blank = blank_end > line_start;
      const LONG brk = at_blank ? blank_end : i;
      if (const int r = end_line(brk, at_blank ? blank_x : x); r != kGoOn) return r == kStopped;
      line_start = brk;
      blank_end = -1;
      x = 0;
      // The characters carried over now begin at x 0 and are measured again from there; in the
      // example that is d, which brings x to 10.
      for (LONG j = brk; j < i;) {
        const LONG k = CharacterEnd(j);
        x += Width(j, k - j, x);
        j = k;
      }
      w = Width(i, n, x);
    }
    x += w;
    i += n;
    if (blank) {
      blank_end = i;
      blank_x = x;
    }
  }
  return lineWidths.PushBack(x);
}

// Lays out everything into new tables and swaps them in when complete, so a failure keeps the old
// lines.
bool MleText::Format(const Metrics& m) {
  metrics = m;
  PodBuffer<LONG> newStarts, newWidths;
  if (!newStarts.PushBack(0) || !LayOut(0, newStarts, newWidths, nullptr)) return false;
  starts.Swap(newStarts);
  widths.Swap(newWidths);
  widestKnown = false;
  formatted = true;
  // The remembered xs were measured with the old widths and tabs.
  index.start = -1;
  return true;
}

// Runs after the bytes have changed while the table still holds old positions. Starts up to pos
// are right in both; later ones are off by delta.
void MleText::Relayout(LONG pos, LONG removed, LONG inserted) {
  if (!formatted || starts.Empty()) return;
  const LONG delta = inserted - removed;
  const LONG* begin = starts.Data();
  const LONG* end = begin + starts.Size();
  const LONG edited = static_cast<LONG>(std::upper_bound(begin, end, pos) - begin) - 1;
  LONG first = edited;  // the first line laid out again
  for (LONG k = 0; k < kSoftLinesAboveAnEdit && first > 0 && At(starts[static_cast<size_t>(first)] - 1) != '\n'; ++k) {
    --first;
  }
  // The old lines from `resync` on start where the new ones do, shifted by
  // delta: from a line start on, the layout depends only on the text after it.
  size_t resync = starts.Size();
  auto stop = [&](LONG next) {
    // Line starts inside the inserted text have no old counterpart. With 5 bytes inserted at 10
    // and old starts 0, 8, 20 and 30, a new start at 25 matches the old 20, and layout can end
    // there.
    if (next <= pos + inserted) return false;
    const LONG* at = std::lower_bound(begin + edited + 1, end, next - delta);
    if (at == end || *at != next - delta) return false;
    resync = static_cast<size_t>(at - begin);
    return true;
  };
  // The results are gathered apart because `stop` searches the old starts through pointers that a
  // change to the table could invalidate.
  PodBuffer<LONG> newStarts, newWidths;
  const size_t keep = static_cast<size_t>(first) + 1;
  bool ok = LayOut(starts[keep - 1], newStarts, newWidths, stop);
  if (ok && widestKnown) {
    // If one of the replaced lines had the greatest width, that width may be gone from the text,
    // and WidestLine has to look through the table again.
    for (size_t line = keep - 1; line < resync; ++line) widestKnown &= widths[line] != widest;
    for (size_t i = 0; i < newWidths.Size(); ++i) widest = std::max(widest, newWidths[i]);
  }
  // Widths are replaced from one line earlier than starts: the first line laid out again keeps its
  // start but may have a new width.
  ok = ok && widths.Replace(keep - 1, resync - (keep - 1), newWidths.Data(), newWidths.Size()) &&
       starts.Replace(keep, resync - keep, newStarts.Data(), newStarts.Size());
  if (!ok) {
    // Out of memory: one line, so every place still has a line.
    starts.Resize(1);
    widths.Resize(1);
    widths[0] = 0;
    widestKnown = false;
    return;
  }
  for (size_t line = keep + newStarts.Size(); line < starts.Size(); ++line) starts[line] += delta;
}

LONG MleText::LineStart(LONG line) const {
  if (line < 0 || line >= LineCount()) return -1;
  // The table can be older than the text after a failed layout, so positions are held within the
  // text.
  return std::min(starts[static_cast<size_t>(line)], Length());
}

// Where the next line starts, so the limit takes in the LF of a line that has one.
LONG MleText::LineLimit(LONG line) const {
  if (line < 0 || line >= LineCount()) return -1;
  if (line + 1 < LineCount()) return std::min(starts[static_cast<size_t>(line + 1)], Length());
  return Length();
}

LONG MleText::LineCursorEnd(LONG line) const {
  LONG limit = LineLimit(line);
  if (limit < 0) return -1;
  // The last line has no next line to claim the position after its last character, so the cursor
  // may stand there.
  if (line + 1 >= LineCount()) return limit;
  if (limit > 0 && At(limit - 1) == '\n') return limit - 1;
  // A soft break: the line's limit is the next line's start, so the cursor
  // stops before the line's last character.
  return limit > LineStart(line) ? PreviousCharacter(limit) : limit;
}

LONG MleText::LineFromChar(LONG ipt) const {
  if (ipt < 0) return -1;
  if (ipt > Length()) ipt = Length();
  const LONG* begin = starts.Data();
  const LONG* end = begin + starts.Size();
  const LONG* it = std::upper_bound(begin, end, ipt);
  return static_cast<LONG>(it - begin) - 1;
}

LONG MleText::CharacterStart(LONG pos) const {
  if (pos <= 0) return 0;
  if (pos >= Length()) return Length();
  // Display lines start between characters, and so do the places remembered
  // along a long one: search from the last of them before pos.
  const LONG line = LineFromChar(pos);
  LONG x = 0;
  const LONG from = line >= 0 ? PlaceBefore(line, pos, &x) : 0;
  return from + static_cast<LONG>(text::CharacterStartAtOrBefore(
                    text::RunCodePage(), View().substr(static_cast<size_t>(from)), static_cast<size_t>(pos - from)));
}

// One byte back lies in the character before, and its start is the answer. At or before the start
// of the text this is 0.
LONG MleText::PreviousCharacter(LONG pos) const { return pos <= 0 ? 0 : CharacterStart(std::min(pos, Length()) - 1); }

LONG MleText::NextCharacter(LONG pos) const { return pos < 0 ? 0 : CharacterEnd(pos); }

// x affects only tabs; callers measuring any other character may pass 0.
LONG MleText::CharacterWidth(LONG pos, LONG x) const {
  if (pos < 0 || pos >= Length()) return 0;
  return Width(pos, CharacterEnd(pos) - pos, x);
}

// A position inside a character counts that character in full, because the walk moves by whole
// characters.
LONG MleText::XOfChar(LONG ipt) const {
  LONG line = LineFromChar(ipt);
  if (line < 0) return 0;
  LONG x = 0;
  const LONG from = PlaceBefore(line, ipt, &x);
  return x + StretchWidth(from, std::min(ipt, Length()), x, nullptr);
}

// The character that covers x, with its left edge in *at. With one from 20 to 30, x 29 gives it
// and x 30 the next. Painting begins its lines here.
LONG MleText::CharacterAtX(LONG line, LONG x, LONG* at) const {
  *at = 0;
  const LONG start = LineStart(line);
  if (start < 0) return -1;
  const LONG end = LineCursorEnd(line);
  LONG cx = 0;
  // The last remembered place may be the line's limit, which can lie after the last position the
  // cursor may take.
  LONG i = std::min(PlaceBeforeX(line, x, &cx), end);
  while (i < end) {
    const LONG next = CharacterEnd(i);
    const LONG w = Width(i, next - i, cx);
    if (cx + w > x) break;
    cx += w;
    i = next;
  }
  *at = cx;
  return i;
}

LONG MleText::CharAtX(LONG line, LONG x) const {
  LONG start = LineStart(line);
  if (start < 0) return -1;
  LONG end = LineCursorEnd(line);
  LONG cx = 0;
  for (LONG i = std::min(PlaceBeforeX(line, x, &cx), end); i < end;) {
    const LONG next = CharacterEnd(i);
    const LONG w = Width(i, next - i, cx);
    // Picks the nearer side of a character, as a click expects: from 20 to 30, x 24 gives the
    // position before it and x 25 the one after.
    if (x < cx + (w + 1) / 2) return i;
    cx += w;
    i = next;
  }
  return end;
}

LONG MleText::LineWidth(LONG line) const {
  if (line < 0 || static_cast<size_t>(line) >= widths.Size()) return 0;
  return widths[static_cast<size_t>(line)];
}

// Computed when asked for and kept until an edit or a new layout puts it in doubt, so wrapped
// fields that do not ask do not pay for it.
LONG MleText::WidestLine() const {
  if (!widestKnown) {
    widest = 0;
    for (size_t line = 0; line < widths.Size(); ++line) widest = std::max(widest, widths[line]);
    widestKnown = true;
  }
  return widest;
}

// The first match that lies wholly between from and stop, or -1; an empty search text finds
// nothing. Upper and lower case differ only when case_sensitive is set.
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
    // A match that begins or ends inside a character is none.
    if (k == n && CharacterStart(i) == i && CharacterStart(i + n) == i + n) return i;
  }
  return -1;
}

// Goes back to the start of the word that ipt is in or just behind. In ab cd, 4 gives 3 and 2
// gives 0, while 3 stays because a blank stands before it.
LONG MleText::WordStart(LONG ipt) const {
  if (ipt > Length()) ipt = Length();
  while (ipt > 0 && IsWordByte(At(ipt - 1))) --ipt;
  return ipt;
}

// The counterpart going forward: in ab cd, 3 gives 5, and 2 stays because it is on the blank.
LONG MleText::WordEnd(LONG ipt) const {
  if (ipt < 0) ipt = 0;
  while (ipt < Length() && IsWordByte(At(ipt))) ++ipt;
  return ipt;
}

}  // namespace pmcontrols
