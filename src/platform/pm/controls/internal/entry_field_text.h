#pragma once
// The editing model of a one-line entry field, without any window: the
// bytes, the cursor and the selection anchor, insert or overwrite, the text
// limit for typing. Positions are byte offsets (0 .. length) that always lie
// between characters of the run's code page (a UTF-8 character is a grapheme
// cluster); the limit counts bytes.
//
// A text that is set as a whole is kept whole whatever the limit; only typing
// and pasting respect the limit. Every change that can fail for memory
// returns false and leaves the text as it was.
#include <cstddef>

#include "platform/pm/controls/pod_buffer.h"

namespace pmcontrols {

class EntryText {
 public:
  EntryText();

  const char* Data() const { return text.Empty() ? "" : text.Data(); }  // NUL-terminated
  size_t Length() const { return text.Empty() ? 0 : text.Size() - 1; }
  size_t Cursor() const { return cursor; }
  size_t Anchor() const { return anchor; }
  size_t SelectionStart() const { return cursor < anchor ? cursor : anchor; }
  size_t SelectionEnd() const { return cursor < anchor ? anchor : cursor; }
  bool HasSelection() const { return cursor != anchor; }

  // 0: no limit.
  size_t Limit() const { return limit; }
  void SetLimit(size_t newLimit) { limit = newLimit; }
  bool InsertMode() const { return insert; }
  void SetInsertMode(bool on) { insert = on; }

  // Replaces everything; cursor and anchor go to the start. `replaced`, when
  // given, receives the text that was there (without a terminator), so a
  // caller that keeps it need not copy it.
  bool SetText(const char* bytes, size_t n, PodBuffer<char>* replaced = nullptr);

  // Selection: anchor and cursor, clamped to the text and moved back to the
  // start of the character they fall in.
  void Select(size_t newAnchor, size_t newCursor);
  void MoveCursor(size_t to, bool extend);

  // The start of the character a position falls in (clamped to the text).
  size_t CharacterStart(size_t pos) const;
  // The character boundaries before and after a position.
  size_t PreviousCharacter(size_t from) const;
  size_t NextCharacter(size_t from) const;

  // Typing one character (its bytes): replaces the selection, or in
  // overwrite mode the character at the cursor. *overflow is set (and
  // nothing changes) when the limit does not allow it.
  bool Type(const char* bytes, size_t n, bool* overflow);
  // Inserting text as typed (paste): replaces the selection; what the limit
  // does not allow is dropped, whole characters, and *overflow set.
  bool InsertText(const char* bytes, size_t n, bool* overflow);
  // Deletes the selection, or the character before (backspace) / at (delete)
  // the cursor. True when something was deleted.
  bool DeleteSelection();
  bool Backspace();
  bool Delete();

  // Word movement: the start of the previous / next word from a position.
  size_t PreviousWordStart(size_t from) const;
  size_t NextWordStart(size_t from) const;

 private:
  bool ReplaceRange(size_t start, size_t end, const char* bytes, size_t n);

  PodBuffer<char> text;  // always NUL-terminated
  size_t cursor = 0;
  size_t anchor = 0;
  size_t limit = 0;
  bool insert = true;
};

}  // namespace pmcontrols
