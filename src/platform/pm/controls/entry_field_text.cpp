/*
 * Keeps an editable text as bytes with a trailing terminator, plus a cursor and an anchor that
 * bound the selection as byte offsets. Typing, insertion and deletion each work out a byte range
 * and pass it to ReplaceRange, which changes the buffer and collapses the selection behind the new
 * bytes. Positions are moved back to character starts in the running code page, so that edits take
 * whole characters.
 */
#include "internal/entry_field_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/character.h"

namespace pmcontrols {
namespace {

std::string_view View(const EntryText& t) { return std::string_view(t.Data(), t.Length()); }

}  // namespace

EntryText::EntryText() {
  // An empty text still holds its terminator; if even that fails, data()
  // falls back to a static empty string.
  text.PushBack('\0');
}

bool EntryText::SetText(const char* bytes, size_t n, PodBuffer<char>* replaced) {
  PodBuffer<char> fresh;
  // The new buffer is filled before the old one is touched, so a failed allocation leaves text,
  // cursor and anchor as they were.
  if (!fresh.Resize(n + 1)) return false;
  if (n) std::memcpy(fresh.Data(), bytes, n);
  fresh[n] = '\0';
  text.Swap(fresh);
  cursor = anchor = 0;
  if (replaced) {
    // After the swap fresh holds the old bytes. "abc" has size 4 and is handed over with size 3;
    // the check for empty keeps the size from wrapping below zero.
    if (!fresh.Empty()) fresh.Resize(fresh.Size() - 1);  // the terminator
    replaced->Swap(fresh);
  }
  return true;
}

void EntryText::Select(size_t newAnchor, size_t newCursor) {
  const text::CodePage cp = text::RunCodePage();
  anchor = text::CharacterStartAtOrBefore(cp, View(*this), std::min(newAnchor, Length()));
  cursor = text::CharacterStartAtOrBefore(cp, View(*this), std::min(newCursor, Length()));
}

void EntryText::MoveCursor(size_t to, bool extend) {
  cursor = text::CharacterStartAtOrBefore(text::RunCodePage(), View(*this), std::min(to, Length()));
  if (!extend) anchor = cursor;
}

size_t EntryText::CharacterStart(size_t pos) const {
  return text::CharacterStartAtOrBefore(text::RunCodePage(), View(*this), std::min(pos, Length()));
}

size_t EntryText::PreviousCharacter(size_t from) const {
  return text::PreviousCharacterStart(text::RunCodePage(), View(*this), std::min(from, Length()));
}

size_t EntryText::NextCharacter(size_t from) const {
  // At or past the end there is no character to measure.
  if (from >= Length()) return Length();
  return from + text::CharacterLength(text::RunCodePage(), View(*this), from);
}

bool EntryText::ReplaceRange(size_t start, size_t end, const char* bytes, size_t n) {
  // The constructor may have failed to store the terminator, so it is tried again before anything
  // is put in front of it.
  if (text.Empty() && !text.PushBack('\0')) return false;
  if (!text.Replace(start, end - start, bytes, n)) return false;
  // The edge may now fall inside a character: a combining mark typed before
  // an accent's letter, a flag formed when what parted its halves goes. The
  // cursor then stands after that character.
  size_t after = start + n;
  // With start 2 and n 1, after is 3; if a character now spans 2 to 5, the cursor goes to 5.
  if (CharacterStart(after) != after) after = NextCharacter(CharacterStart(after));
  cursor = anchor = after;
  return true;
}

bool EntryText::Type(const char* bytes, size_t n, bool* overflow) {
  *overflow = false;
  size_t start = SelectionStart(), end = SelectionEnd();
  // Overtyping widens the range to the whole character under the cursor; at the end of the text it
  // simply appends.
  if (!HasSelection() && !insert && cursor < Length()) end = NextCharacter(cursor);
  // With limit 10 and length 12, typing one byte over one selected byte gives 12 again and is
  // allowed.
  size_t newLength = Length() - (end - start) + n;
  // A text already over the limit (set as a whole) may still be edited
  // without growing.
  if (limit && newLength > limit && newLength > Length()) {
    *overflow = true;
    return false;
  }
  return ReplaceRange(start, end, bytes, n);
}

bool EntryText::InsertText(const char* bytes, size_t n, bool* overflow) {
  *overflow = false;
  size_t start = SelectionStart(), end = SelectionEnd();
  size_t kept = Length() - (end - start);
  if (limit) {
    // Limit 10 with 8 bytes kept leaves room for 2; a text already over its limit gives 0 instead
    // of wrapping.
    size_t room = limit > kept ? limit - kept : 0;
    if (n > room) {
      n = text::CharacterStartAtOrBefore(text::RunCodePage(), std::string_view(bytes, n), room);
      *overflow = true;
    }
  }
  // Even when nothing fits, a selection is still removed.
  if (n == 0 && start == end) return false;
  return ReplaceRange(start, end, bytes, n);
}

bool EntryText::DeleteSelection() {
  if (!HasSelection()) return false;
  return ReplaceRange(SelectionStart(), SelectionEnd(), nullptr, 0);
}

bool EntryText::Backspace() {
  if (HasSelection()) return DeleteSelection();
  if (cursor == 0) return false;
  return ReplaceRange(PreviousCharacter(cursor), cursor, nullptr, 0);
}

bool EntryText::Delete() {
  if (HasSelection()) return DeleteSelection();
  if (cursor >= Length()) return false;
  return ReplaceRange(cursor, NextCharacter(cursor), nullptr, 0);
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t EntryText::PreviousWordStart(size_t from) const {
  const char* t = Data();
  // In "one two", 7 leads to 4, and 4 leads over the blank to 0.
  size_t p = std::min(from, Length());
  while (p > 0 && IsBlank(t[p - 1])) --p;
  while (p > 0 && !IsBlank(t[p - 1])) --p;
  return p;
}

size_t EntryText::NextWordStart(size_t from) const {
  const char* t = Data();
  size_t n = Length(), p = std::min(from, n);
  while (p < n && !IsBlank(t[p])) ++p;
  while (p < n && IsBlank(t[p])) ++p;
  return p;
}

}  // namespace pmcontrols
