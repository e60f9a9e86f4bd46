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

  const char* data() const { return text_.empty() ? "" : text_.data(); }  // NUL-terminated
  size_t length() const { return text_.empty() ? 0 : text_.size() - 1; }
  size_t cursor() const { return cursor_; }
  size_t anchor() const { return anchor_; }
  size_t selectionStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
  size_t selectionEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
  bool hasSelection() const { return cursor_ != anchor_; }

  // 0: no limit.
  size_t limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit; }
  bool insertMode() const { return insert_; }
  void SetInsertMode(bool insert) { insert_ = insert; }

  // Replaces everything; cursor and anchor go to the start. `replaced`, when
  // given, receives the text that was there (without a terminator), so a
  // caller that keeps it need not copy it.
  bool SetText(const char* bytes, size_t n, PodBuffer<char>* replaced = nullptr);

  // Selection: anchor and cursor, clamped to the text and moved back to the
  // start of the character they fall in.
  void Select(size_t anchor, size_t cursor);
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

  PodBuffer<char> text_;  // always NUL-terminated
  size_t cursor_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = 0;
  bool insert_ = true;
};

}  // namespace pmcontrols
