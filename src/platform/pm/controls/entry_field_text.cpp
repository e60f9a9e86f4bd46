#include "internal/entry_field_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/character.h"

namespace pmcontrols {
namespace {

std::string_view View(const EntryText& t) { return std::string_view(t.data(), t.length()); }

}  // namespace

EntryText::EntryText() {
  // An empty text still holds its terminator; if even that fails, data()
  // falls back to a static empty string.
  text_.PushBack('\0');
}

bool EntryText::SetText(const char* bytes, size_t n, PodBuffer<char>* replaced) {
  PodBuffer<char> fresh;
  if (!fresh.Resize(n + 1)) return false;
  if (n) std::memcpy(fresh.data(), bytes, n);
  fresh[n] = '\0';
  text_.Swap(fresh);
  cursor_ = anchor_ = 0;
  if (replaced) {
    if (!fresh.empty()) fresh.Resize(fresh.size() - 1);  // the terminator
    replaced->Swap(fresh);
  }
  return true;
}

void EntryText::Select(size_t anchor, size_t cursor) {
  const text::CodePage cp = text::RunCodePage();
  anchor_ = text::CharacterStartAtOrBefore(cp, View(*this), std::min(anchor, length()));
  cursor_ = text::CharacterStartAtOrBefore(cp, View(*this), std::min(cursor, length()));
}

void EntryText::MoveCursor(size_t to, bool extend) {
  cursor_ = text::CharacterStartAtOrBefore(text::RunCodePage(), View(*this), std::min(to, length()));
  if (!extend) anchor_ = cursor_;
}

size_t EntryText::CharacterStart(size_t pos) const {
  return text::CharacterStartAtOrBefore(text::RunCodePage(), View(*this), std::min(pos, length()));
}

size_t EntryText::PreviousCharacter(size_t from) const {
  return text::PreviousCharacterStart(text::RunCodePage(), View(*this), std::min(from, length()));
}

size_t EntryText::NextCharacter(size_t from) const {
  if (from >= length()) return length();
  return from + text::CharacterLength(text::RunCodePage(), View(*this), from);
}

bool EntryText::ReplaceRange(size_t start, size_t end, const char* bytes, size_t n) {
  if (text_.empty() && !text_.PushBack('\0')) return false;
  if (!text_.Replace(start, end - start, bytes, n)) return false;
  // The edge may now fall inside a character: a combining mark typed before
  // an accent's letter, a flag formed when what parted its halves goes. The
  // cursor then stands after that character.
  size_t cursor = start + n;
  if (CharacterStart(cursor) != cursor) cursor = NextCharacter(CharacterStart(cursor));
  cursor_ = anchor_ = cursor;
  return true;
}

bool EntryText::Type(const char* bytes, size_t n, bool* overflow) {
  *overflow = false;
  size_t start = selectionStart(), end = selectionEnd();
  if (!hasSelection() && !insert_ && cursor_ < length()) end = NextCharacter(cursor_);
  size_t newLength = length() - (end - start) + n;
  // A text already over the limit (set as a whole) may still be edited
  // without growing.
  if (limit_ && newLength > limit_ && newLength > length()) {
    *overflow = true;
    return false;
  }
  return ReplaceRange(start, end, bytes, n);
}

bool EntryText::InsertText(const char* bytes, size_t n, bool* overflow) {
  *overflow = false;
  size_t start = selectionStart(), end = selectionEnd();
  size_t kept = length() - (end - start);
  if (limit_) {
    size_t room = limit_ > kept ? limit_ - kept : 0;
    if (n > room) {
      n = text::CharacterStartAtOrBefore(text::RunCodePage(), std::string_view(bytes, n), room);
      *overflow = true;
    }
  }
  if (n == 0 && start == end) return false;
  return ReplaceRange(start, end, bytes, n);
}

bool EntryText::DeleteSelection() {
  if (!hasSelection()) return false;
  return ReplaceRange(selectionStart(), selectionEnd(), nullptr, 0);
}

bool EntryText::Backspace() {
  if (hasSelection()) return DeleteSelection();
  if (cursor_ == 0) return false;
  return ReplaceRange(PreviousCharacter(cursor_), cursor_, nullptr, 0);
}

bool EntryText::Delete() {
  if (hasSelection()) return DeleteSelection();
  if (cursor_ >= length()) return false;
  return ReplaceRange(cursor_, NextCharacter(cursor_), nullptr, 0);
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t EntryText::PreviousWordStart(size_t from) const {
  const char* t = data();
  size_t p = std::min(from, length());
  while (p > 0 && IsBlank(t[p - 1])) --p;
  while (p > 0 && !IsBlank(t[p - 1])) --p;
  return p;
}

size_t EntryText::NextWordStart(size_t from) const {
  const char* t = data();
  size_t n = length(), p = std::min(from, n);
  while (p < n && !IsBlank(t[p])) ++p;
  while (p < n && IsBlank(t[p])) ++p;
  return p;
}

}  // namespace pmcontrols
