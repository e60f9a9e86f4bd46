#include "internal/list_item_store.h"

#include <algorithm>

namespace pmcontrols {
namespace {
// The first store; it doubles from there.
constexpr size_t kFirstChars = 4096;

// memcpy for the short texts most items hold, without a call.
void CopyText(char* to, const char* from, size_t n) {
  if (n > 64) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    // Up to four blocks of 16, the last ones overlapping the first.
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
    if (n > 32) {
      std::memcpy(to + 16, from + 16, 16);
      std::memcpy(to + n - 32, from + n - 32, 16);
    }
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}
}  // namespace

size_t ListItemStore::AppendAll(const char* const* texts, const ULONG* lengths, size_t n) {
  const size_t first = items_.size();
  if (!items_.Reserve(first + n) || (!handles_.empty() && !handles_.Resize(first + n))) {
    size_t appended = 0;
    while (appended < n && Append(texts[appended] ? texts[appended] : "", texts[appended] ? lengths[appended] : 0))
      ++appended;
    return appended;
  }
  // The store's state in locals: a text's bytes may be anything in memory.
  Item* items = items_.data() + first;
  char* chars = chars_;
  size_t used = used_, room = charRoom_;
  size_t k = 0;
  for (; k < n; ++k) {
    const char* text = texts[k];
    size_t length = lengths[k];
    if (!text) {
      text = "";
      length = 0;
    }
    if (length >= room - used || length > kMaxLength) {
      used_ = used;
      if (!GrowChars(length)) break;
      chars = chars_;
      room = charRoom_;
    }
    CopyText(chars + used, text, length);
    chars[used + length] = '\0';
    items[k] = Item{static_cast<uint32_t>(used), static_cast<uint32_t>(length), 0};
    used += length + 1;
  }
  used_ = used;
  items_.Resize(first + k);
  if (!handles_.empty()) {
    std::memset(handles_.data() + first, 0, k * sizeof(ULONG));
    handles_.Resize(first + k);
  }
  return k;
}

bool ListItemStore::GrowChars(size_t n) {
  if (n > kMaxLength || n >= kMaxChars - used_) return false;
  size_t room = std::max(charRoom_, kFirstChars);
  while (room - used_ <= n) room = room > kMaxChars / 2 ? kMaxChars : room * 2;
  void* bigger = std::realloc(chars_, room);
  if (!bigger) return false;
  chars_ = static_cast<char*>(bigger);
  charRoom_ = room;
  return true;
}

bool ListItemStore::SetText(size_t i, const char* text, size_t n) {
  const size_t old = items_[i].length;
  if ((n >= charRoom_ - used_ || n > kMaxLength) && !GrowChars(n)) return false;
  char* copy = chars_ + used_;
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  items_[i].offset = static_cast<uint32_t>(used_);
  items_[i].length = static_cast<uint32_t>(n);
  used_ += n + 1;
  DropText(old);
  return true;
}

void ListItemStore::DropText(size_t n) {
  dropped_ += n + 1;
  const size_t kept = used_ - dropped_;
  if (dropped_ <= 4096 || dropped_ <= kept) return;
  auto* packed = static_cast<char*>(std::malloc(std::max(kept, kFirstChars)));
  if (!packed) return;
  size_t filled = 0;
  for (size_t k = 0; k < items_.size(); ++k) {
    Item& item = items_[k];
    std::memcpy(packed + filled, chars_ + item.offset, item.length + 1);
    item.offset = static_cast<uint32_t>(filled);
    filled += item.length + 1;
  }
  std::free(chars_);
  chars_ = packed;
  charRoom_ = std::max(kept, kFirstChars);
  used_ = filled;
  dropped_ = 0;
}

void ListItemStore::Remove(size_t i) {
  const Item gone = items_[i];
  items_.Replace(i, 1, nullptr, 0);
  if (!handles_.empty()) handles_.Replace(i, 1, nullptr, 0);
  if (gone.selected) --selected_;
  DropText(gone.length);
}

void ListItemStore::MoveTailTo(size_t to, size_t from) {
  if (to == from) return;
  std::rotate(items_.data() + to, items_.data() + from, items_.data() + items_.size());
  if (!handles_.empty()) std::rotate(handles_.data() + to, handles_.data() + from, handles_.data() + handles_.size());
}

void ListItemStore::Clear() {
  items_.clear();
  handles_ = PodBuffer<ULONG>();
  std::free(chars_);
  chars_ = nullptr;
  used_ = charRoom_ = dropped_ = selected_ = 0;
  hint_ = -1;
}

void ListItemStore::Select(size_t i, bool selected) {
  Item& item = items_[i];
  if (item.selected == selected) return;
  item.selected = selected;
  if (selected) {
    ++selected_;
    hint_ = static_cast<LONG>(i);
  } else {
    --selected_;
  }
}

LONG ListItemStore::FirstSelectedAfter(LONG after) const {
  if (selected_ == 0) return LIT_NONE;
  if (HintIsTheSelected()) return hint_ > after ? hint_ : LIT_NONE;
  for (size_t k = static_cast<size_t>(std::max<LONG>(after + 1, 0)); k < items_.size(); ++k)
    if (items_[k].selected) return static_cast<LONG>(k);
  return LIT_NONE;
}

bool ListItemStore::SelectOnly(LONG i) {
  const bool wanted = i >= 0 && static_cast<size_t>(i) < items_.size();
  if (selected_ == 0) {
    if (wanted) Select(static_cast<size_t>(i), true);
    return wanted;
  }
  if (HintIsTheSelected()) {
    if (hint_ == i) return false;
    Select(static_cast<size_t>(hint_), false);
    if (wanted) Select(static_cast<size_t>(i), true);
    return true;
  }
  bool changed = false;
  for (size_t k = 0; k < items_.size(); ++k) {
    const bool want = static_cast<LONG>(k) == i;
    if (Selected(k) != want) {
      Select(k, want);
      changed = true;
    }
  }
  return changed;
}

bool ListItemStore::SetHandle(size_t i, ULONG handle) {
  if (handles_.empty()) {
    if (handle == 0) return true;
    if (!handles_.Resize(items_.size())) return false;
    std::memset(handles_.data(), 0, items_.size() * sizeof(ULONG));
  }
  handles_[i] = handle;
  return true;
}

}  // namespace pmcontrols
