// Editing, formatting, import/export, clipboard, search and painting of the
// multi-line entry field.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/pm/controls/control_support.h"
#include "internal/mle_state.h"
#include "platform/pm/look/mle_look.h"
#include "text/character.h"
#include "text/code_page.h"

namespace pmcontrols {
namespace {

LONG Width(const RECTL& r) { return r.xRight - r.xLeft; }
LONG Height(const RECTL& r) { return r.yTop - r.yBottom; }

// In these two formats a line end is CR LF outside the field and a lone LF inside it. Counting,
// export and import all ask here, so their byte counts agree.
bool CrLf(ULONG format) { return format == MLFIE_CFTEXT || format == MLFIE_WINFMT; }

}  // namespace

Mle* MleOf(HWND hwnd) { return ControlStateOf<Mle>(hwnd); }

LONG MleSelMin(const Mle* m) { return std::min(m->anchor, m->cursor); }
LONG MleSelMax(const Mle* m) { return std::max(m->anchor, m->cursor); }

// Measures all 256 single bytes in the current font, then marks the layout as out of date without
// redoing it. MleReformat does that later, so call this when the font or look changes and let the
// next reformat pick it up.
void MleUpdateMetrics(Mle* m) {
  HPS hps = WinGetPS(m->hwnd);
  pmlook::MleLook& look = pmlook::CurrentLook().Mle();
  m->lineHeight = std::max<LONG>(look.LineHeight(hps), 1);
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    POINTL box[TXTBOX_COUNT] = {};
    // TXTBOX_CONCAT is the point where the next character would start, so its x is the advance and
    // not the width of the inked box. A failed query counts as 1.
    m->widths[c] = GpiQueryTextBox(hps, 1, &ch, TXTBOX_COUNT, box) ? box[TXTBOX_CONCAT].x : 1;
    if (m->widths[c] < 0) m->widths[c] = 0;
  }
  // A tab stop the application set itself survives a font change; otherwise it follows the font at
  // eight blanks, so a blank of 7 gives 56. The floor of 1 keeps the tab width above zero, since
  // the layout divides by it.
  if (!m->tabStopSet) m->tabStop = 8 * std::max<LONG>(m->widths[static_cast<unsigned char>(' ')], 1);
  WinReleasePS(hps);
  // The remembered widths belong to the old font and would put text and cursor in the wrong
  // columns.
  m->characterWidths.clear();
  m->metricsValid = true;
  m->layoutValid = false;
}

// The width of a character of more than one byte on a pixel display, as the
// look draws it, measured once per character and font.
static LONG MeasureCharacter(Mle* m, std::string_view character) {
  // The bound on remembered characters. When it is reached the whole table is dropped and refilled
  // from use, which needs no record of age.
  constexpr size_t kRemembered = 4096;
  try {
    const std::string key(character);
    if (auto it = m->characterWidths.find(key); it != m->characterWidths.end()) return it->second;
    HPS hps = WinGetPS(m->hwnd);
    const LONG width = std::max<LONG>(
        pmlook::CurrentLook().TextWidth(hps, character.data(), static_cast<LONG>(character.size())), 0);
    WinReleasePS(hps);
    if (m->characterWidths.size() >= kRemembered) m->characterWidths.clear();
    m->characterWidths.emplace(key, width);
    return width;
  } catch (const std::bad_alloc&) {
    // Memory ran out for the key or the table entry, so the character is measured again and not
    // remembered. Layout can go on, just more slowly.
    HPS hps = WinGetPS(m->hwnd);
    const LONG width = pmlook::CurrentLook().TextWidth(hps, character.data(), static_cast<LONG>(character.size()));
    WinReleasePS(hps);
    return std::max<LONG>(width, 0);
  }
}

// The window less its border, the scroll bars that exist and, if set, a smaller format rectangle.
// Coordinates grow upwards, so the horizontal bar raises yBottom.
RECTL MleTextRect(Mle* m) {
  RECTL r{};
  WinQueryWindowRect(m->hwnd, &r);
  LONG b = m->border ? pmlook::CurrentLook().Mle().BorderWidth() : 0;
  r.xLeft += b;
  r.yBottom += b;
  r.xRight -= b;
  r.yTop -= b;
  LONG bar = pmlook::CurrentLook().ScrollBarWidth();
  if (m->vscroll) r.xRight -= bar;
  if (m->hscroll) r.yBottom += pmlook::CurrentLook().ScrollBarHeight();
  if (!(m->formatFlags & MLFFMTRECT_MATCHWINDOW)) {
    // A format size cuts from the right and from the bottom, so the text keeps its top left
    // corner. A size of zero or less in one direction leaves that direction alone.
    if (m->formatSize.cx > 0) r.xRight = std::min(r.xRight, r.xLeft + m->formatSize.cx);
    if (m->formatSize.cy > 0) r.yBottom = std::max(r.yBottom, r.yTop - m->formatSize.cy);
  }
  // In a window smaller than its borders and bars the edges would cross; they are made to meet, so
  // width and height come out as zero and not negative.
  if (r.xRight < r.xLeft) r.xRight = r.xLeft;
  if (r.yTop < r.yBottom) r.yTop = r.yBottom;
  return r;
}

// Brings the line table up to date and costs little when nothing changed, so callers may use it
// freely before they depend on lines. Metrics come first because the wrap width and tab stop must
// match the font.
void MleReformat(Mle* m) {
  if (!m->metricsValid) MleUpdateMetrics(m);
  // Zero tells the text not to wrap. A wrapping field too narrow to show anything therefore gets
  // 1, or it would turn into an unwrapped one.
  const LONG wrapWidth = m->wrap ? std::max<LONG>(Width(MleTextRect(m)), 1) : 0;
  const MleText::Metrics& current = m->text.FormatMetrics();
  if (m->layoutValid && current.wrapWidth == wrapWidth && current.tabWidth == m->tabStop) return;
  MleText::Metrics metrics;
  metrics.widths = m->widths;
  // Without a measure function the text counts a character of several bytes in columns, which
  // suits a look whose widths are columns already.
  if (!pmlook::CurrentLook().TextWidthIsColumns()) {
    metrics.measure = [m](std::string_view character) { return MeasureCharacter(m, character); };
  }
  metrics.tabWidth = m->tabStop;
  metrics.wrapWidth = wrapWidth;
  // On failure the old lines stay, clamped, and the next call tries again.
  m->layoutValid = m->text.Format(metrics);
}

// Counts whole lines, so a rectangle 105 high with lines of 20 gives 5. At least 1 is returned, so
// scrolling has a line to keep the cursor in even in a tiny window.
LONG MleVisibleLines(Mle* m) {
  return std::max<LONG>(Height(MleTextRect(m)) / std::max<LONG>(m->lineHeight, 1), 1);
}

void MleLayoutScrollBars(Mle* m) {
  RECTL r{};
  WinQueryWindowRect(m->hwnd, &r);
  LONG b = m->border ? pmlook::CurrentLook().Mle().BorderWidth() : 0;
  LONG bar = pmlook::CurrentLook().ScrollBarWidth();
  LONG hbar = pmlook::CurrentLook().ScrollBarHeight();
  if (m->vscroll) {
    // The vertical bar stands above the horizontal one and the horizontal one stops to its left,
    // so the corner where they meet is covered by neither.
    WinSetWindowPos(m->vscroll, 0, r.xRight - b - bar, r.yBottom + b + (m->hscroll ? hbar : 0), bar,
                    std::max<LONG>(Height(r) - 2 * b - (m->hscroll ? hbar : 0), 0),
                    SWP_MOVE | SWP_SIZE);
  }
  if (m->hscroll) {
    WinSetWindowPos(m->hscroll, 0, r.xLeft + b, r.yBottom + b,
                    std::max<LONG>(Width(r) - 2 * b - (m->vscroll ? bar : 0), 0), hbar,
                    SWP_MOVE | SWP_SIZE);
  }
}

// Sends position, range and thumb size to the bars present. Range and thumb values are capped at
// 0x7FFF because the messages carry them in 16 bits.
static void UpdateScrollBars(Mle* m) {
  LONG lines = m->text.LineCount();
  LONG visible = MleVisibleLines(m);
  if (m->vscroll) {
    // The highest first line that still fills the window: 100 lines with 20 visible give a range
    // of 0 to 80. Text that fits gives 0.
    LONG last = std::max<LONG>(lines - visible, 0);
    WinSendMsg(m->vscroll, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(m->firstLine)),
               MPFROM2SHORT(0, static_cast<USHORT>(std::min<LONG>(last, 0x7FFF))));
    WinSendMsg(m->vscroll, SBM_SETTHUMBSIZE,
               MPFROM2SHORT(static_cast<USHORT>(std::min<LONG>(visible, 0x7FFF)),
                            static_cast<USHORT>(std::min<LONG>(lines, 0x7FFF))),
               nullptr);
  }
  if (m->hscroll) {
    LONG width = Width(MleTextRect(m));
    // A wrapped text has nothing to scroll sideways, so its widest line is not even looked up.
    LONG widest = m->wrap ? 0 : m->text.WidestLine();
    LONG last = std::max<LONG>(widest - width, 0);
    WinSendMsg(m->hscroll, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<USHORT>(m->xOffset)),
               MPFROM2SHORT(0, static_cast<USHORT>(std::min<LONG>(last, 0x7FFF))));
    WinSendMsg(m->hscroll, SBM_SETTHUMBSIZE,
               MPFROM2SHORT(static_cast<USHORT>(std::min<LONG>(width, 0x7FFF)),
                            static_cast<USHORT>(std::min<LONG>(std::max(widest, 1), 0x7FFF))),
               nullptr);
  }
}

// Puts the text cursor at m->cursor when the field has the focus. There is one cursor for the
// whole screen, so doing it without the focus would take it from another window. With create false
// it is moved and keeps its shape.
void MlePlaceCursor(Mle* m, bool create) {
  if (WinQueryFocus(HWND_DESKTOP) != m->hwnd) return;
  if (!m->metricsValid) MleReformat(m);
  RECTL tr = MleTextRect(m);
  const LONG h = m->lineHeight;
  LONG line = m->text.LineFromChar(m->cursor);
  // Lines above the first visible one land above the rectangle: clipped.
  LONG y = tr.yTop - (line - m->firstLine + 1) * h;
  // XOfChar counts from the start of the display line, so the scrolled distance comes off here.
  LONG x = tr.xLeft + m->text.XOfChar(m->cursor) - m->xOffset;
  if (!create) {
    WinCreateCursor(m->hwnd, x, y, 0, 0, CURSOR_SETPOS, nullptr);
    return;
  }
  // A width of 0 asks the system for its thin default bar, which is the insert mode shape.
  LONG cx = 0;
  if (m->overwrite) {
    // As wide as the character it replaces (a blank at a line end or a tab).
    const bool character = m->cursor < m->text.Length() && m->text.At(m->cursor) != '\n' &&
                           m->text.At(m->cursor) != '\t';
    cx = std::max<LONG>(character ? m->text.CharacterWidth(m->cursor, 0) : m->widths[static_cast<unsigned char>(' ')], 1);
  }
  WinCreateCursor(m->hwnd, x, y, cx, h, CURSOR_SOLID | CURSOR_FLASH, &tr);
  WinShowCursor(m->hwnd, TRUE);
}

// The common end of a change to text, selection or scroll position: cursor, bars, then a repaint
// of the whole window.
void MleChanged(Mle* m) {
  MlePlaceCursor(m, false);
  // With refresh off the need is noted instead of painted, so a series of changes costs one
  // repaint once it is turned on again.
  if (!m->refresh) {
    m->repaintPending = true;
    return;
  }
  UpdateScrollBars(m);
  WinInvalidateRect(m->hwnd, nullptr, FALSE);
}

// Scrolls by the least amount that brings the cursor into view, tells the owner about each
// direction that moved, then repaints. It needs a current line table.
void MleShowCursor(Mle* m) {
  LONG line = m->text.LineFromChar(m->cursor);
  LONG visible = MleVisibleLines(m);
  LONG first = m->firstLine;
  if (line < first) first = line;
  if (line >= first + visible) first = line - visible + 1;
  first = std::clamp<LONG>(first, 0, std::max<LONG>(m->text.LineCount() - 1, 0));
  LONG x = m->text.XOfChar(m->cursor);
  LONG width = Width(MleTextRect(m));
  LONG xOffset = m->xOffset;
  if (m->wrap) {
    xOffset = 0;
  } else if (x < xOffset) {
    xOffset = x;
  } else if (x >= xOffset + width) {
    // Going right, the view moves one M further than needed, so the cursor is not drawn on the
    // edge itself. At x 500 in a width of 300 with an M of 10 the offset becomes 210, and the
    // cursor stands at 290.
    xOffset = x - width + std::max<LONG>(m->widths[static_cast<unsigned char>('M')], 1);
  }
  bool vmove = first != m->firstLine;
  bool hmove = xOffset != m->xOffset;
  // Stored before the owner is told, so an owner that asks for the position from its handler gets
  // the new one.
  m->firstLine = first;
  m->xOffset = std::max<LONG>(xOffset, 0);
  if (vmove) NotifyOwner(m->hwnd, MLN_VSCROLL, nullptr);
  if (hmove) NotifyOwner(m->hwnd, MLN_HSCROLL, nullptr);
  MleChanged(m);
}

// Where the cursor stands after an edit that ends at pos: an edit may join
// the characters around it (flag halves, a letter and a lone accent), and
// the cursor then goes after the joined one.
static LONG AfterEdit(const MleText& t, LONG pos) {
  const LONG start = t.CharacterStart(pos);
  return start == pos ? pos : t.NextCharacter(start);
}

// The anchor stays put while the cursor is the moving end; either may be the larger. Out of range
// values are pulled to the nearest end of the text.
void MleSetSelection(Mle* m, LONG anchor, LONG cursor) {
  LONG len = m->text.Length();
  // A place inside a character moves to its start.
  m->anchor = m->text.CharacterStart(std::clamp<LONG>(anchor, 0, len));
  m->cursor = m->text.CharacterStart(std::clamp<LONG>(cursor, 0, len));
  MleShowCursor(m);
}

// Must run before the text changes, because it copies the bytes about to be removed. One record
// holds one edit: what was removed, where, and how many bytes took its place.
static void RecordUndo(Mle* m, LONG pos, LONG remove, LONG inserted, USHORT kind) {
  MleUndo& u = m->undo;
  if (!m->undoEnabled) return;
  // Typing extends the last typed run, so one undo takes back a word typed.
  if (u.valid && !u.redo && kind == WM_CHAR && u.kind == WM_CHAR && remove == 0 &&
      pos == u.pos + u.inserted) {
    // Typing a at 10 and b at 11 ends as one record with position 10 and 2 bytes inserted. A
    // deletion, a move elsewhere or an undo in between breaks the run.
    u.inserted += inserted;
    return;
  }
  // If the removed bytes cannot be saved, the record becomes invalid and the edit itself still
  // goes ahead.
  u.valid = u.removed.Assign(m->text.Data() + pos, static_cast<size_t>(remove));
  u.redo = false;
  u.kind = kind;
  u.pos = pos;
  u.inserted = inserted;
}

// The path for edits that are not an undo: limit, undo record, text, selection, then notices to
// the owner. It returns the bytes inserted, or the bytes removed for a pure deletion, and 0 when
// nothing was done. It does not scroll to the cursor; callers that want this call MleShowCursor
// afterwards.
LONG MleReplace(Mle* m, LONG pos, LONG remove, const char* s, LONG n, USHORT kind, bool user) {
  LONG len = m->text.Length();
  pos = std::clamp<LONG>(pos, 0, len);
  remove = std::clamp<LONG>(remove, 0, len - pos);
  if (n < 0) n = 0;
  // A negative limit means no limit. With limit 10, length 8, 2 bytes removed and 6 inserted, the
  // result would be 12, so there is room for 4.
  if (m->limit >= 0 && len - remove + n > m->limit) {
    LONG room = std::max<LONG>(m->limit - (len - remove), 0);
    NotifyOwner(m->hwnd, MLN_OVERFLOW, nullptr);
    // A deletion that still leaves the text above the limit gets this far with n at 0. It causes
    // no alarm and is carried out in full.
    if (user && room < n) WinAlarm(HWND_DESKTOP, WA_WARNING);
    // What fits, in whole characters.
    if (room < n) {
      n = static_cast<LONG>(text::CharacterStartAtOrBefore(
          text::RunCodePage(), std::string_view(s, static_cast<size_t>(n)), static_cast<size_t>(room)));
    }
  }
  if (remove == 0 && n == 0) return 0;
  RecordUndo(m, pos, remove, n, kind);
  if (!m->text.Replace(pos, remove, s, n)) {
    NotifyOwner(m->hwnd, MLN_MEMERROR, nullptr);
    // The record just written describes an edit that did not take place; undoing it would damage
    // the text.
    m->undo.valid = false;
    return 0;
  }
  // Points after the change move with it.
  auto shift = [&](LONG& p) {
    // With 3 bytes at 5 replaced by 1, a point at 10 goes to 8 and one at 6 goes to 5. For a plain
    // insertion a point exactly at pos moves behind the new text, as typing needs.
    if (p >= pos + remove) {
      p += n - remove;
    } else if (p > pos) {
      p = pos;
    }
  };
  shift(m->anchor);
  shift(m->cursor);
  // The change may have joined characters around a point (a flag and a skin
  // tone once apart): it goes to the start of the one it now falls in.
  m->anchor = m->text.CharacterStart(m->anchor);
  m->cursor = m->text.CharacterStart(m->cursor);
  m->changed = true;
  NotifyOwner(m->hwnd, MLN_CHANGE, nullptr);
  MleChanged(m);
  return n > 0 ? n : remove;
}

// Puts s in place of the selection, or at the cursor when nothing is selected, and leaves an empty
// selection behind the new text.
LONG MleReplaceSelection(Mle* m, const char* s, LONG n, USHORT kind, bool user) {
  LONG lo = MleSelMin(m), hi = MleSelMax(m);
  LONG before = m->text.Length();
  MleReplace(m, lo, hi - lo, s, n, kind, user);
  // Taken from the lengths because the limit may have shortened s, and because MleReplace returns
  // the removed count when nothing is inserted. Length 20 with 4 selected and 3 put in ends at 19,
  // and 19 - 16 is 3.
  LONG inserted = m->text.Length() - (before - (hi - lo));
  m->anchor = m->cursor = AfterEdit(m->text, lo + inserted);
  MleShowCursor(m);
  return inserted;
}

// Swaps the recorded text with what now stands in its place, so a second call brings the edit
// back. It changes the text directly, since MleReplace would overwrite the very record being used.
bool MleUndoLast(Mle* m) {
  MleUndo& u = m->undo;
  if (!u.valid) return false;
  PodBuffer<char> current;
  // The present bytes must be saved before they are replaced; they become the removed text of the
  // reverse step. A failure here or in the replacement leaves the record as it was.
  if (!current.Assign(m->text.Data() + u.pos, static_cast<size_t>(u.inserted))) return false;
  if (!m->text.Replace(u.pos, u.inserted, u.removed.Data(), static_cast<LONG>(u.removed.Size()))) {
    return false;
  }
  LONG restored = static_cast<LONG>(u.removed.Size());
  u.removed.Swap(current);
  u.inserted = restored;
  u.redo = !u.redo;
  // What came back is selected, with the cursor at its end.
  m->anchor = m->text.CharacterStart(u.pos);
  m->cursor = AfterEdit(m->text, u.pos + restored);
  m->changed = true;
  NotifyOwner(m->hwnd, MLN_CHANGE, nullptr);
  MleShowCursor(m);
  return true;
}

// The number of bytes a stretch takes once exported in the current format, so a caller can size
// its buffer. A negative n means up to the end of the text.
LONG MleFormatLength(const Mle* m, LONG from, LONG n) {
  LONG len = m->text.Length();
  from = std::clamp<LONG>(from, 0, len);
  LONG end = n < 0 ? len : std::min(len, from + n);
  LONG bytes = end - from;
  if (CrLf(m->ieFormat)) {
    // An LF grows by its CR: a, LF, b is 3 bytes in the field and 4 outside.
    for (LONG i = from; i < end; ++i) bytes += m->text.At(i) == '\n';
  }
  return bytes;
}

// Copies text into the buffer the application set and moves start and count on, so repeated calls
// export a long text piece by piece. The return value counts buffer bytes, while start and count
// go by text bytes.
LONG MleExport(Mle* m, IPT* start, ULONG* count) {
  if (!start || !count || !m->ieBuffer) return 0;
  LONG len = m->text.Length();
  LONG i = std::clamp<LONG>(*start, 0, len);
  // Added in 64 bits, since a count as large as a ULONG allows would overflow a LONG.
  LONG end = static_cast<LONG>(std::min<unsigned long long>(static_cast<unsigned long long>(i) + *count, len));
  ULONG out = 0;
  const bool crlf = CrLf(m->ieFormat);
  while (i < end) {
    unsigned char c = m->text.At(i);
    ULONG need = (crlf && c == '\n') ? 2 : 1;
    // CR LF goes in as a pair or not at all. With a buffer of 4, the text a, b, LF, c gives a, b,
    // CR, LF; start moves on by 3 and count falls by 3.
    if (out + need > m->ieSize) break;  // never past the buffer
    if (need == 2) m->ieBuffer[out++] = '\r';
    m->ieBuffer[out++] = static_cast<char>(c);
    ++i;
  }
  *count -= static_cast<ULONG>(i - std::clamp<LONG>(*start, 0, len));
  *start = i;
  return static_cast<LONG>(out);
}

// Converts the buffer to LF line ends, inserts it and moves the insertion point behind it, so the
// next block continues there. Conversion only drops bytes, so the input size is enough room.
LONG MleImport(Mle* m, IPT* at, ULONG count) {
  if (!at || !m->ieBuffer) return 0;
  ULONG n = std::min(count, m->ieSize);
  PodBuffer<char> text;
  if (!text.Reserve(n)) return 0;
  const char* in = m->ieBuffer;
  for (ULONG i = 0; i < n; ++i) {
    char c = in[i];
    if (m->ieFormat == MLFIE_WINFMT && c == '\r' && i + 2 < n && in[i + 1] == '\r' && in[i + 2] == '\n') {
      // Two here and one from the loop skip the whole CR CR LF. Kept as a line end, it would turn
      // a wrapped line into two real ones.
      i += 2;  // a soft line break of the exporting field
      continue;
    }
    if (CrLf(m->ieFormat) && c == '\r' && i + 1 < n && in[i + 1] == '\n') continue;
    text.PushBack(c);
  }
  // A negative position means the cursor.
  LONG pos = *at < 0 ? m->cursor : *at;
  LONG before = m->text.Length();
  MleReplace(m, pos, 0, text.Data(), static_cast<LONG>(text.Size()), MLM_IMPORT, false);
  // The difference in length shows what really went in when the limit cut the import.
  LONG inserted = m->text.Length() - before;
  *at = std::clamp<LONG>(pos, 0, before) + inserted;
  return inserted;
}

namespace {

// The clipboard and the primary selection take and give text alike.
using PutText = BOOL (*)(HAB, PCSZ);
using QueryText = LONG (*)(HAB, LONG, PCH);

// The selected bytes handed to `put`: their count, -1 when it refused them.
LONG PutSelection(Mle* m, PutText put) {
  LONG lo = MleSelMin(m), hi = MleSelMax(m);
  if (hi <= lo) return 0;
  PodBuffer<char> s;
  // The receiving call takes a string ended by a zero byte, which the field's own text does not
  // carry at the end of a selection.
  if (!s.Assign(m->text.Data() + lo, static_cast<size_t>(hi - lo)) || !s.PushBack('\0')) return 0;
  if (!put(WinQueryAnchorBlock(m->hwnd), s.Data())) return -1;
  return hi - lo;
}

// The text of the clipboard or the primary selection, its lines ended by
// LF alone as the field keeps them; false when there is none.
bool FetchText(Mle* m, QueryText query, PodBuffer<char>& s, LONG& length) {
  HAB hab = WinQueryAnchorBlock(m->hwnd);
  // A first call without a buffer asks for the length; the second fetches the text, with one more
  // byte for the closing zero.
  LONG n = query(hab, 0, nullptr);
  if (n <= 0) return false;
  if (!s.Resize(static_cast<size_t>(n) + 1)) return false;
  n = query(hab, n + 1, s.Data());
  if (n <= 0) return false;
  // Clipboard text ends its lines with CR LF.
  LONG k = 0;
  for (LONG i = 0; i < n; ++i) {
    // Lines are closed up within the same buffer, which works because the write place k is at or
    // behind the read place i. A CR without an LF after it stays.
    if (s[static_cast<size_t>(i)] == '\r' && i + 1 < n && s[static_cast<size_t>(i + 1)] == '\n') continue;
    s[static_cast<size_t>(k++)] = s[static_cast<size_t>(i)];
  }
  length = k;
  return true;
}

}  // namespace

// A refusal by the clipboard reaches the owner and counts as nothing copied, which MleCut relies
// on.
LONG MleCopy(Mle* m) {
  LONG copied = PutSelection(m, WinSetClipbrdText);
  if (copied < 0) {
    NotifyOwner(m->hwnd, MLN_CLPBDFAIL, nullptr);
    return 0;
  }
  return copied;
}

// A display without a primary selection refuses it; that is no failure.
void MleOfferSelection(Mle* m) { PutSelection(m, WinSetPrimaryText); }

// With no primary selection (a terminal has none) the click does nothing at all.
LONG MlePastePrimaryAt(Mle* m, LONG at) {
  if (m->readOnly) return 0;
  PodBuffer<char> s;
  LONG n = 0;
  if (!FetchText(m, WinQueryPrimaryText, s, n)) return 0;
  // The text is fetched before focus and selection are touched, so an empty primary selection
  // leaves both alone.
  if (WinQueryFocus(HWND_DESKTOP) != m->hwnd) WinSetFocus(HWND_DESKTOP, m->hwnd);
  m->goalX = -1;
  // An empty selection at the click makes the following call insert there instead of replacing
  // what was selected.
  MleSetSelection(m, at, at);
  return MleReplaceSelection(m, s.Data(), n, MLM_PASTE, true);
}

// Deletes the selection without touching the clipboard. An empty selection or a read-only field
// gives 0.
LONG MleClear(Mle* m, bool user) {
  LONG lo = MleSelMin(m), hi = MleSelMax(m);
  if (hi <= lo || m->readOnly) return 0;
  MleReplace(m, lo, hi - lo, nullptr, 0, MLM_CLEAR, user);
  m->anchor = m->cursor = AfterEdit(m->text, lo);
  MleShowCursor(m);
  return hi - lo;
}

LONG MleCut(Mle* m, bool user) {
  if (m->readOnly) return 0;
  LONG copied = MleCopy(m);
  // Text is removed after the clipboard has taken it; if the copy failed, the selection stays and
  // nothing is lost.
  if (copied == 0) return 0;
  LONG lo = MleSelMin(m), hi = MleSelMax(m);
  MleReplace(m, lo, hi - lo, nullptr, 0, MLM_CUT, user);
  m->anchor = m->cursor = AfterEdit(m->text, lo);
  MleShowCursor(m);
  return copied;
}

// With user true, text that does not fit under the limit sounds the alarm as well as notifying the
// owner.
LONG MlePaste(Mle* m, bool user) {
  if (m->readOnly) return 0;
  PodBuffer<char> s;
  LONG n = 0;
  if (!FetchText(m, WinQueryClipbrdText, s, n)) return 0;
  return MleReplaceSelection(m, s.Data(), n, MLM_PASTE, user);
}

// Finds one match, or with MLFSEARCH_CHANGEALL replaces those between start and stop. Negative
// start and stop mean the cursor and the end of the text. The resolved start is written back even
// when nothing is found.
BOOL MleSearch(Mle* m, ULONG options, PMLE_SEARCHDATA sd) {
  if (!sd || !sd->pchFind || sd->cchFind <= 0) return FALSE;
  const bool exact = (options & MLFSEARCH_CASESENSITIVE) != 0;
  LONG len = m->text.Length();
  LONG start = sd->iptStart < 0 ? m->cursor : std::min<LONG>(sd->iptStart, len);
  LONG stop = sd->iptStop < 0 ? len : std::min<LONG>(sd->iptStop, len);
  sd->iptStart = start;
  sd->cchFound = 0;
  if (!(options & MLFSEARCH_CHANGEALL)) {
    LONG at = m->text.Find(sd->pchFind, sd->cchFind, start, stop, exact);
    if (at < 0) return FALSE;
    sd->iptStart = at;
    sd->cchFound = static_cast<USHORT>(sd->cchFind);
    // The match is selected with the cursor at its end, which also scrolls it into view.
    if (options & MLFSEARCH_SELECTMATCH) MleSetSelection(m, at, at + sd->cchFind);
    return TRUE;
  }
  // Replace every match between start and stop; the stop point moves with
  // the replacements before it.
  LONG replacement = sd->pchReplace ? std::max<LONG>(sd->cchReplace, 0) : 0;
  bool any = false;
  LONG at = start;
  while ((at = m->text.Find(sd->pchFind, sd->cchFind, at, stop, exact)) >= 0) {
    LONG before = m->text.Length();
    MleReplace(m, at, sd->cchFind, sd->pchReplace, replacement, MLM_SEARCH, false);
    LONG delta = m->text.Length() - before;
    if (delta != replacement - sd->cchFind) break;  // the limit cut the replacement
    any = true;
    sd->iptStart = at;
    sd->cchFound = static_cast<USHORT>(sd->cchFind);
    stop += delta;
    // Searching goes on behind the replacement, so changing a to aa ends and does not find its own
    // output. The stop moved just before: from 20 to 22 when 3 bytes became 5.
    at += replacement;
  }
  if (any) m->undo.valid = false;  // many changes: one level of undo cannot hold them
  return any ? TRUE : FALSE;
}

// Draws frame, visible lines and, for looks that ask for it, the cursor. Lines are drawn as runs
// of one colour pair, so a partly selected line takes several calls.
void MlePaint(Mle* m) {
  RECTL update{};
  HPS hps = WinBeginPaint(m->hwnd, 0, &update);
  if (!m->refresh) {
    // Beginning and ending the paint marks the window as up to date, so the skipped work has to be
    // remembered here.
    m->repaintPending = true;
    WinEndPaint(hps);
    return;
  }
  if (!m->metricsValid) {
    WinEndPaint(hps);
    MleUpdateMetrics(m);
    MleReformat(m);
    hps = WinBeginPaint(m->hwnd, 0, &update);
  }
  pmlook::MleLook& look = pmlook::CurrentLook().Mle();
  RECTL r{};
  WinQueryWindowRect(m->hwnd, &r);
  const bool focused = WinQueryFocus(HWND_DESKTOP) == m->hwnd;
  look.DrawMleFrame(hps, r, m->border, focused, m->backColour);
  RECTL tr = MleTextRect(m);
  const LONG lo = MleSelMin(m), hi = MleSelMax(m);
  const LONG h = m->lineHeight;
  const MleText& t = m->text;
  const LONG shownRight = m->xOffset + Width(tr);  // in text coordinates
  for (LONG line = m->firstLine; line < t.LineCount(); ++line) {
    LONG y = tr.yTop - (line - m->firstLine + 1) * h;
    // y is the bottom of the line, so a last line that would fit only partly is not drawn. This
    // matches the whole lines MleVisibleLines counts.
    if (y < tr.yBottom) break;
    const LONG end = t.LineLimit(line);
    LONG x = 0;  // in text coordinates; drawn at tr.xLeft + x - xOffset
    // From the character at the left edge: what lies left of it is not looked at either.
    LONG i = m->xOffset > 0 ? t.CharacterAtX(line, m->xOffset, &x) : t.LineStart(line);
    // Runs of characters of one colour pair; a tab is a run of its own,
    // drawn as its blank space. What lies right of the rectangle is not
    // looked at.
    while (i < end && x < shownRight) {
      const unsigned char c = t.At(i);
      if (c == '\n') break;
      const bool selected = i >= lo && i < hi;
      const LONG runStart = i, runX = x;
      if (c == '\t') {
        // A tab's width depends on x, its distance from the line start, which is why x is kept in
        // text coordinates and not relative to the window.
        x += t.CharacterWidth(i, x);
        ++i;
      } else {
        while (i < end && x < shownRight) {
          const unsigned char d = t.At(i);
          // A run ends at a line end, at a tab and where the selection begins or ends.
          if (d == '\n' || d == '\t' || ((i >= lo && i < hi) != selected)) break;
          const LONG next = std::min(t.NextCharacter(i), end);
          x += t.CharacterWidth(i, x);
          i = next;
        }
      }
      LONG left = tr.xLeft + runX - m->xOffset;
      LONG right = std::min(tr.xLeft + x - m->xOffset, tr.xRight);
      if (right > tr.xLeft && left < tr.xRight) {
        LONG fg = selected ? SYSCLR_HILITEFOREGROUND : m->textColour;
        LONG bg = selected ? SYSCLR_HILITEBACKGROUND : m->backColour;
        // A tab hands over no characters, so its area is just filled with the background, selected
        // or not.
        LONG from = c == '\t' ? i : runStart;
        // Characters that begin left of the rectangle are left out whole.
        for (LONG cx = runX; left < tr.xLeft && from < i;) {
          // With an offset of 100 and a character from 96 to 104, left begins 4 before the
          // rectangle and ends 4 inside it, at the next character.
          const LONG w = t.CharacterWidth(from, cx);
          cx += w;
          left += w;
          from = t.NextCharacter(from);
        }
        look.DrawMleText(hps, std::max(left, tr.xLeft), y, right - std::max(left, tr.xLeft), h,
                         t.Data() + from, i - from, fg, bg);
      }
    }
  }
  // Looks that draw the caret themselves get it here, last, over the text already drawn.
  if (focused && pmlook::CurrentLook().DrawsCaret()) {
    LONG line = t.LineFromChar(m->cursor);
    LONG y = tr.yTop - (line - m->firstLine + 1) * h;
    LONG x = tr.xLeft + t.XOfChar(m->cursor) - m->xOffset;
    if (y >= tr.yBottom && line >= m->firstLine && x >= tr.xLeft && x < tr.xRight) {
      std::string_view under(" ");
      // At a line end, a tab or the end of the text there is no character to show, so a blank is
      // drawn under the cursor.
      if (m->cursor < t.Length() && t.At(m->cursor) != '\n' && t.At(m->cursor) != '\t') {
        under = std::string_view(t.Data() + m->cursor, static_cast<size_t>(t.NextCharacter(m->cursor) - m->cursor));
      }
      look.DrawMleCursor(hps, x, y, h, under, m->textColour, m->backColour);
    }
  }
  WinEndPaint(hps);
}

}  // namespace pmcontrols
