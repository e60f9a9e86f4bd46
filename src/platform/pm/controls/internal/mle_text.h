#pragma once
// The text of a multi-line entry field and its display lines. Text is bytes
// in the run's code page with LF as the only line end; an insertion point
// (IPT) is a byte offset 0..Length(). Layout, widths and cursor places go by
// character (text/character.h: a byte in code page 850, a grapheme cluster
// in UTF-8), so a display line starts and every place found lies between
// characters. Display lines come from Format(): hard lines end after an LF,
// and with wrapping on, long lines break after the last blank that fits (or
// inside a word that alone is wider than the format width). After that,
// Replace() lays out again only the lines around the change, and within a
// long unwrapped line only the characters around it; x on a long line is
// found from places remembered along it, so neither an edit nor a repaint
// walks the whole text.
#include <functional>
#include <string_view>

#include "platform/base/os2_types.h"
#include "platform/pm/controls/pod_buffer.h"

namespace pmcontrols {

class MleText {
 public:
  struct Metrics {
    const LONG* widths = nullptr;  // advance widths of the 256 bytes; null: every byte is 1 wide
    // The width of a character of more than one byte; null: its display
    // columns.
    std::function<LONG(std::string_view)> measure;
    LONG tabWidth = 8;  // tab stops every tab_width units (<= 0: a tab is one blank)
    LONG wrapWidth = 0;  // break lines wider than this; <= 0: no wrapping
  };

  LONG Length() const { return static_cast<LONG>(text.Size()); }
  // Never null, so an empty text can be copied from.
  const char* Data() const { return text.Data() ? text.Data() : ""; }
  unsigned char At(LONG i) const { return static_cast<unsigned char>(text[static_cast<size_t>(i)]); }

  // Replaces `remove` bytes at `pos` by `n` bytes of `s` (positions are
  // clamped to the text). False when memory ran out; the text is unchanged.
  // Once formatted, the display lines follow the change.
  bool Replace(LONG pos, LONG remove, const char* s, LONG n);
  bool Assign(const char* s, LONG n) { return Replace(0, Length(), s, n); }

  // Lays the whole text out again; false when memory ran out (the old lines
  // stay, clamped to the text).
  bool Format(const Metrics& m);
  const Metrics& FormatMetrics() const { return metrics; }

  LONG LineCount() const { return static_cast<LONG>(starts.Size()); }
  LONG LineStart(LONG line) const;  // -1 when there is no such line
  // The first position after the line (the next line's start, or Length()).
  LONG LineLimit(LONG line) const;
  // The last position the cursor may take on the line: before its LF, or at
  // its end for the last line; a wrapped line's end belongs to the next line.
  LONG LineCursorEnd(LONG line) const;
  LONG LineFromChar(LONG ipt) const;

  // Characters: the start of the one a position falls in, and the
  // boundaries before and after a position.
  LONG CharacterStart(LONG pos) const;
  LONG PreviousCharacter(LONG pos) const;
  LONG NextCharacter(LONG pos) const;
  // The width of the character at pos when it is drawn at x (a tab reaches
  // the next stop, an LF has none).
  LONG CharacterWidth(LONG pos, LONG x) const;

  LONG XOfChar(LONG ipt) const;           // x of ipt within its display line
  LONG CharAtX(LONG line, LONG x) const;  // nearest cursor position on the line
  // The start of the character of the line that covers x (the line's cursor
  // end past its last one); *at gets that character's x.
  LONG CharacterAtX(LONG line, LONG x, LONG* at) const;
  LONG LineWidth(LONG line) const;
  LONG WidestLine() const;

  // First match of s[0..n) starting at or after `from` and ending at or
  // before `stop`, on character boundaries; -1 when none. Without case
  // sensitivity ASCII letters fold.
  LONG Find(const char* s, LONG n, LONG from, LONG stop, bool case_sensitive) const;

  LONG WordStart(LONG ipt) const;  // start of the word at or before ipt
  LONG WordEnd(LONG ipt) const;    // end of the word at or after ipt

 private:
  std::string_view View() const { return std::string_view(Data(), text.Size()); }
  LONG CharacterEnd(LONG pos) const;
  LONG Width(LONG pos, LONG length, LONG x) const;
  // Lays lines out from the line start `from`: the starts of the lines after
  // it go to `starts` and the width of each line to `widths`, until the end
  // of the text or until stop(next start) says so (that start is then left
  // out). False when memory ran out.
  bool LayOut(LONG from, PodBuffer<LONG>& lineStarts, PodBuffer<LONG>& lineWidths,
              const std::function<bool(LONG)>& stop) const;
  // Lays out again the lines that a replacement of `removed` bytes at pos by
  // `inserted` bytes may have changed.
  void Relayout(LONG pos, LONG removed, LONG inserted);

  // An edit inside one long unwrapped line, with no line end in what it
  // removes or inserts and no tab after it on the line, changes only that
  // line's width, by what the characters around it now measure: `from` is
  // where the measured stretch starts (x there: `x`), `old_end` where it
  // ended before the edit and `old_width` what it measured.
  struct InLineEdit {
    LONG line = -1;
    LONG from = 0;
    LONG x = 0;
    LONG oldEnd = 0;
    LONG oldWidth = 0;
  };
  bool PrepareInLineEdit(LONG pos, LONG remove, const char* s, LONG n, InLineEdit* edit) const;
  bool FinishInLineEdit(const InLineEdit& edit, LONG delta);
  // Widths of the characters from `from` up to `to` when `from` is drawn at
  // x; *end gets where the last one ends (past `to` when one straddles it).
  LONG StretchWidth(LONG from, LONG to, LONG x, LONG* end) const;

  // Places remembered along one long line: character boundaries about
  // kIndexStep bytes apart and their x, found as they are needed.
  struct LineIndex {
    LONG start = -1;  // the line's start; -1: none
    PodBuffer<LONG> places;
    PodBuffer<LONG> xs;
  };
  // The last remembered place of the line at or before pos (x: *x); the
  // line's start on a short line.
  LONG PlaceBefore(LONG line, LONG pos, LONG* x) const;
  // The last remembered place of the line whose x is at or before x.
  LONG PlaceBeforeX(LONG line, LONG x, LONG* place_x) const;
  // Makes the index the line's, extended while more(last place, its x) asks
  // for more and the line goes on.
  void IndexLine(LONG line, const std::function<bool(LONG, LONG)>& more) const;
  // An edit at pos: places after it are forgotten; a line that no longer
  // starts where it did loses its index.
  void ForgetPlacesFrom(LONG pos) const;

  PodBuffer<char> text;
  PodBuffer<LONG> starts;  // display-line starts; starts_[0] == 0 once formatted
  PodBuffer<LONG> widths;  // the width of each display line
  mutable LineIndex index;
  mutable LONG widest = 0;
  mutable bool widestKnown = true;
  bool formatted = false;
  Metrics metrics;
};

}  // namespace pmcontrols
