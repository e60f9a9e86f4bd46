#include "internal/list_item_store.h"

#include <algorithm>
#include <type_traits>

#include "text/cpu_features.h"

namespace pmcontrols {
namespace {
// The first store; it doubles from there.
constexpr size_t kFirstChars = 4096;

// 32 bytes moved as one, where the function it is inlined into has AVX2.
typedef char Bytes32 __attribute__((vector_size(32), may_alias, aligned(1)));

// memcpy for the short texts most items hold, without a call; taglines
// are mostly 33 to 64 bytes, so that case is tested first. Wide: in 32-byte
// moves, for a function compiled for AVX2.
template <bool Wide>
[[gnu::always_inline]] inline void CopyText(char* to, const char* from, size_t n) {
  if (n - 33 < 32) {
    // Two blocks of 32, the second overlapping the first.
    if constexpr (Wide) {
      *reinterpret_cast<Bytes32*>(to) = *reinterpret_cast<const Bytes32*>(from);
      *reinterpret_cast<Bytes32*>(to + n - 32) = *reinterpret_cast<const Bytes32*>(from + n - 32);
    } else {
      std::memcpy(to, from, 32);
      std::memcpy(to + n - 32, from + n - 32, 32);
    }
  } else if (n > 64) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}
}  // namespace

size_t ListItemStore::AppendAll(const char* const* texts, const ULONG* lengths, size_t n, Expected expected) {
  const size_t first = items.Size();
  // The bytes of these texts, UINT64_MAX when one is null.
  const uint64_t need = TextBytes(texts, lengths, n);
  if (expected.bytes > 0 && n > 0 && need != UINT64_MAX) MakeExpectedRoom(need, n, expected);
  if (!items.Reserve(first + n) || (!handles.Empty() && !handles.Resize(first + n))) {
    size_t appended = 0;
    while (appended < n && Append(texts[appended] ? texts[appended] : "", texts[appended] ? lengths[appended] : 0))
      ++appended;
    return appended;
  }
  // The common batch: no null text, and room for all the texts made at
  // once, so that each needs no test of its own.
  size_t k;
  if (need <= kMaxLength && (need <= charRoom - used || GrowChars(need - 1)))
    k = AppendAllInRoom(texts, lengths, n, items.Data() + first);
  else
    k = AppendAllEach(texts, lengths, n, items.Data() + first);
  items.Resize(first + k);
  if (!handles.Empty()) {
    std::memset(handles.Data() + first, 0, k * sizeof(ULONG));
    handles.Resize(first + k);
  }
  return k;
}

namespace {
// The bytes of n texts with their NULs, or all ones when one is null.
[[gnu::always_inline]] inline uint64_t SumBytes(const char* const* texts, const ULONG* lengths, size_t n) {
  uint64_t bytes = n, nulls = 0;
  for (size_t k = 0; k < n; ++k) {
    bytes += lengths[k];
    nulls |= texts[k] == nullptr;
  }
  return nulls ? UINT64_MAX : bytes;
}

// AppendAllInRoom's loop: the texts, none null, at end of store, which has
// room for them all; the items go to added. Where the store ends after them.
template <bool Wide>
[[gnu::always_inline]] inline size_t FillRoom(char* store, size_t end, const char* const* texts, const ULONG* lengths,
                                              size_t n, void* added) {
  // Counting up to 0 from -n, one index for all the arrays.
  texts += n;
  lengths += n;
  char* const items_end = static_cast<char*>(added) + n * sizeof(uint64_t);
  for (ptrdiff_t k = -static_cast<ptrdiff_t>(n); k != 0; ++k) {
    const char* const text = texts[k];
    const size_t length = lengths[k];
    char* const copy = store + end;
    CopyText<Wide>(copy, text, length);
    copy[length] = '\0';
    // An unselected Item: its offset, then its length below 2^31.
    const uint32_t item[2] = {static_cast<uint32_t>(end), static_cast<uint32_t>(length)};
    std::memcpy(items_end + k * static_cast<ptrdiff_t>(sizeof item), item, sizeof item);
    end += length + 1;
  }
  return end;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same with the 32-byte copies in one move each.
[[gnu::target("avx2")]] size_t FillRoomAvx2(char* store, size_t end, const char* const* texts, const ULONG* lengths,
                                            size_t n, void* added) {
  return FillRoom<true>(store, end, texts, lengths, n, added);
}
[[gnu::target("avx2")]] uint64_t SumBytesAvx2(const char* const* texts, const ULONG* lengths, size_t n) {
  return SumBytes(texts, lengths, n);
}
#define QUIPSY_STORE_AVX2 1
#endif
}  // namespace

uint64_t ListItemStore::TextBytes(const char* const* texts, const ULONG* lengths, size_t n) {
#if defined(QUIPSY_STORE_AVX2)
  if (text::CpuHasAvx2()) return SumBytesAvx2(texts, lengths, n);
#endif
  return SumBytes(texts, lengths, n);
}

size_t ListItemStore::AppendAllInRoom(const char* const* texts, const ULONG* lengths, size_t n, Item* added) {
  // Lengths below 2^31 (AppendAll made sure), so an item is its offset in
  // the low word and its length in the high one, unselected.
  static_assert(sizeof(Item) == sizeof(uint64_t) && std::is_trivially_copyable_v<Item>);
#if defined(QUIPSY_STORE_AVX2)
  if (text::CpuHasAvx2()) {
    used = FillRoomAvx2(chars, used, texts, lengths, n, added);
    return n;
  }
#endif
  used = FillRoom<false>(chars, used, texts, lengths, n, added);
  return n;
}

size_t ListItemStore::AppendAllEach(const char* const* texts, const ULONG* lengths, size_t n, Item* added) {
  char* store = chars;
  size_t end = used, room = charRoom;
  size_t k = 0;
  for (; k < n; ++k) {
    const char* text = texts[k];
    size_t length = lengths[k];
    if (!text) {
      text = "";
      length = 0;
    }
    if (length >= room - end || length > kMaxLength) {
      used = end;
      if (!GrowChars(length)) break;
      store = chars;
      room = charRoom;
    }
    CopyText<false>(store + end, text, length);
    store[end + length] = '\0';
    added[k] = Item{static_cast<uint32_t>(end), static_cast<uint32_t>(length), 0};
    end += length + 1;
  }
  used = end;
  return k;
}

void ListItemStore::MakeExpectedRoom(uint64_t need, size_t n, Expected expected) {
  // As many items as the expected bytes make at the bytes per item of
  // these texts, within the bound, and their bytes within the expected.
  const uint64_t per_item = (need + n - 1) / n;
  const size_t count = std::max<size_t>(n, std::min<uint64_t>(expected.items, expected.bytes / per_item));
  const uint64_t bytes = std::min<uint64_t>(expected.bytes, uint64_t{count} * per_item);
  // A hint: without the memory the store grows as it goes.
  items.Reserve(items.Size() + count);
  if (bytes > charRoom - used && bytes - 1 <= kMaxLength) GrowChars(static_cast<size_t>(bytes - 1));
}

bool ListItemStore::GrowChars(size_t n) {
  if (n > kMaxLength || n >= kMaxChars - used) return false;
  size_t room = std::max(charRoom, kFirstChars);
  while (room - used <= n) room = room > kMaxChars / 2 ? kMaxChars : room * 2;
  void* bigger = std::realloc(chars, room);
  if (!bigger) return false;
  chars = static_cast<char*>(bigger);
  charRoom = room;
  return true;
}

bool ListItemStore::SetText(size_t i, const char* text, size_t n) {
  const size_t old = items[i].length;
  if ((n >= charRoom - used || n > kMaxLength) && !GrowChars(n)) return false;
  char* copy = chars + used;
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  items[i].offset = static_cast<uint32_t>(used);
  items[i].length = static_cast<uint32_t>(n);
  used += n + 1;
  DropText(old);
  return true;
}

void ListItemStore::DropText(size_t n) {
  dropped += n + 1;
  const size_t kept = used - dropped;
  if (dropped <= 4096 || dropped <= kept) return;
  auto* packed = static_cast<char*>(std::malloc(std::max(kept, kFirstChars)));
  if (!packed) return;
  size_t filled = 0;
  for (size_t k = 0; k < items.Size(); ++k) {
    Item& item = items[k];
    std::memcpy(packed + filled, chars + item.offset, item.length + 1);
    item.offset = static_cast<uint32_t>(filled);
    filled += item.length + 1;
  }
  std::free(chars);
  chars = packed;
  charRoom = std::max(kept, kFirstChars);
  used = filled;
  dropped = 0;
}

void ListItemStore::Remove(size_t i) {
  const Item gone = items[i];
  items.Replace(i, 1, nullptr, 0);
  if (!handles.Empty()) handles.Replace(i, 1, nullptr, 0);
  if (gone.selected) --selected;
  DropText(gone.length);
}

void ListItemStore::MoveTailTo(size_t to, size_t from) {
  if (to == from) return;
  std::rotate(items.Data() + to, items.Data() + from, items.Data() + items.Size());
  if (!handles.Empty()) std::rotate(handles.Data() + to, handles.Data() + from, handles.Data() + handles.Size());
}

void ListItemStore::Clear() {
  items.Clear();
  handles = PodBuffer<ULONG>();
  std::free(chars);
  chars = nullptr;
  used = charRoom = dropped = selected = 0;
  hint = -1;
}

void ListItemStore::Select(size_t i, bool on) {
  Item& item = items[i];
  if (item.selected == on) return;
  item.selected = on;
  if (on) {
    ++selected;
    hint = static_cast<LONG>(i);
  } else {
    --selected;
  }
}

LONG ListItemStore::FirstSelectedAfter(LONG after) const {
  if (selected == 0) return LIT_NONE;
  if (HintIsTheSelected()) return hint > after ? hint : LIT_NONE;
  for (size_t k = static_cast<size_t>(std::max<LONG>(after + 1, 0)); k < items.Size(); ++k)
    if (items[k].selected) return static_cast<LONG>(k);
  return LIT_NONE;
}

bool ListItemStore::SelectOnly(LONG i) {
  const bool wanted = i >= 0 && static_cast<size_t>(i) < items.Size();
  if (selected == 0) {
    if (wanted) Select(static_cast<size_t>(i), true);
    return wanted;
  }
  if (HintIsTheSelected()) {
    if (hint == i) return false;
    Select(static_cast<size_t>(hint), false);
    if (wanted) Select(static_cast<size_t>(i), true);
    return true;
  }
  bool changed = false;
  for (size_t k = 0; k < items.Size(); ++k) {
    const bool want = static_cast<LONG>(k) == i;
    if (Selected(k) != want) {
      Select(k, want);
      changed = true;
    }
  }
  return changed;
}

bool ListItemStore::SetHandle(size_t i, ULONG handle) {
  if (handles.Empty()) {
    if (handle == 0) return true;
    if (!handles.Resize(items.Size())) return false;
    std::memset(handles.Data(), 0, items.Size() * sizeof(ULONG));
  }
  handles[i] = handle;
  return true;
}

}  // namespace pmcontrols
