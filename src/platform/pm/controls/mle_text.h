#pragma once
// The text of a multi-line entry field and its display lines. Text is bytes
// with LF as the only line end; an insertion point (IPT) is a byte offset
// 0..Length(). Display lines come from Format(): hard lines end after an LF,
// and with wrapping on, long lines break after the last blank that fits (or
// inside a word that alone is wider than the format width).
#include "platform/base/os2_types.h"
#include "platform/pm/controls/pod_buffer.h"

class MleText {
 public:
  struct Metrics {
    const LONG* widths = nullptr;  // 256 advance widths; null: every byte is 1 wide
    LONG tab_width = 8;            // tab stops every tab_width units (<= 0: a tab is one blank)
    LONG wrap_width = 0;           // break lines wider than this; <= 0: no wrapping
  };

  LONG Length() const { return static_cast<LONG>(text_.size()); }
  // Never null, so an empty text can be copied from.
  const char* Data() const { return text_.data() ? text_.data() : ""; }
  unsigned char At(LONG i) const { return static_cast<unsigned char>(text_[static_cast<size_t>(i)]); }

  // Replaces `remove` bytes at `pos` by `n` bytes of `s` (positions are
  // clamped to the text). False when memory ran out; the text is unchanged.
  // Display lines are stale until the next Format().
  bool Replace(LONG pos, LONG remove, const char* s, LONG n);
  bool Assign(const char* s, LONG n) { return Replace(0, Length(), s, n); }

  // Rebuilds the display lines; false when memory ran out (the old lines
  // stay, clamped to the text).
  bool Format(const Metrics& m);
  const Metrics& metrics() const { return metrics_; }

  LONG LineCount() const { return static_cast<LONG>(starts_.size()); }
  LONG LineStart(LONG line) const;  // -1 when there is no such line
  // The first position after the line (the next line's start, or Length()).
  LONG LineLimit(LONG line) const;
  // The last position the cursor may take on the line: before its LF, or at
  // its end for the last line; a wrapped line's end belongs to the next line.
  LONG LineCursorEnd(LONG line) const;
  LONG LineFromChar(LONG ipt) const;

  LONG Advance(unsigned char c, LONG x) const;  // width of c drawn at x
  LONG XOfChar(LONG ipt) const;                  // x of ipt within its display line
  LONG CharAtX(LONG line, LONG x) const;         // nearest cursor position on the line
  LONG LineWidth(LONG line) const;
  LONG WidestLine() const;

  // First match of s[0..n) starting at or after `from` and ending at or
  // before `stop`; -1 when none. Without case sensitivity ASCII letters fold.
  LONG Find(const char* s, LONG n, LONG from, LONG stop, bool case_sensitive) const;

  LONG WordStart(LONG ipt) const;  // start of the word at or before ipt
  LONG WordEnd(LONG ipt) const;    // end of the word at or after ipt

 private:
  PodBuffer<char> text_;
  PodBuffer<LONG> starts_;  // display-line starts; starts_[0] == 0
  Metrics metrics_;
};
