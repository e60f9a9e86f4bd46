#pragma once
// The items of a list box: their texts, selection marks and handles, kept so
// that a long list costs little. The texts lie one after another in one
// growable store and an item names its text by offset, so an item is eight
// bytes and appending one costs a copy of its text and no allocation of its
// own. Handles get memory only once one is set. The selected items are
// counted, so that selecting one in a list with none or one selected needs
// no pass over the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/pm/controls/pod_buffer.h"
#include "platform/pm/pm.h"

namespace pmcontrols {

class ListItemStore {
 public:
  ListItemStore() = default;
  ListItemStore(const ListItemStore&) = delete;
  ListItemStore& operator=(const ListItemStore&) = delete;
  ~ListItemStore() { std::free(chars); }

  size_t size() const { return items.Size(); }
  // The item's text, NUL-terminated.
  const char* Text(size_t i) const { return chars + items[i].offset; }
  size_t Length(size_t i) const { return items[i].length; }

  // Appends an unselected item holding a copy of the n bytes at text (which
  // need not end in a NUL); false without memory.
  bool Append(const char* text, size_t n) {
    if ((n >= charRoom - used || n > kMaxLength) && !GrowChars(n)) return false;
    if (!items.Reserve(items.Size() + 1)) return false;
    if (!handles.Empty() && !handles.Reserve(items.Size() + 1)) return false;
    AppendInRoom(text, n);
    return true;
  }
  // What AppendAll's caller expects in all, its texts included: the bytes
  // of the texts (0: not known), and at most how many items; {} expects
  // nothing.
  struct Expected {
    size_t bytes;
    size_t items;
  };
  // Appends unselected items holding copies of texts[k][0 .. lengths[k])
  // (null: empty) for k < n, up to the first without memory; how many.
  // Room for what is expected is made first, as far as memory allows; a
  // batch with a null text makes none.
  size_t AppendAll(const char* const* texts, const ULONG* lengths, size_t n, Expected expected = {});
  // Gives item i a copy of the n bytes at text; false without memory, the
  // old text kept.
  bool SetText(size_t i, const char* text, size_t n);
  void Remove(size_t i);
  // Moves the items from `from` on to `to` (to <= from), keeping their order.
  void MoveTailTo(size_t to, size_t from);
  void Clear();

  bool Selected(size_t i) const { return items[i].selected != 0; }
  void Select(size_t i, bool on);
  size_t SelectedCount() const { return selected; }
  // The first selected item after `after` (-1: from the start), or -1.
  LONG FirstSelectedAfter(LONG after) const;
  // Selects item i alone (-1: none); whether anything changed.
  bool SelectOnly(LONG i);

  ULONG Handle(size_t i) const { return handles.Empty() ? 0 : handles[i]; }
  // False without memory.
  bool SetHandle(size_t i, ULONG handle);

 private:
  struct Item {
    uint32_t offset;  // of the text in chars_
    uint32_t length : 31;
    uint32_t selected : 1;
  };
  static constexpr size_t kMaxLength = (size_t{1} << 31) - 1;
  static constexpr size_t kMaxChars = UINT32_MAX;

  void AppendInRoom(const char* text, size_t n) {
    char* copy = chars + used;
    std::memcpy(copy, text, n);
    copy[n] = '\0';
    items.PushBack(Item{static_cast<uint32_t>(used), static_cast<uint32_t>(n), 0});
    used += n + 1;
    if (!handles.Empty()) handles.PushBack(0);
  }
  // The bytes of n texts with their NULs; all ones when one is null.
  static uint64_t TextBytes(const char* const* texts, const ULONG* lengths, size_t n);
  // Room for the items and texts that AppendAll's caller expects, these n
  // texts of need bytes (NULs included) among them.
  void MakeExpectedRoom(uint64_t need, size_t n, Expected expected);
  // AppendAll's loops: texts, none null, with room made for them all; and
  // texts each tested for room, a null one taken as empty. How many were
  // appended.
  size_t AppendAllInRoom(const char* const* texts, const ULONG* lengths, size_t n, Item* added);
  size_t AppendAllEach(const char* const* texts, const ULONG* lengths, size_t n, Item* added);
  // Room for a text of n bytes and its NUL; false without memory or past
  // the bounds of an offset or a length.
  bool GrowChars(size_t n);
  // Counts a text that no item holds any more; once that is most of the
  // store the texts move to a new one (and stay without the memory for it).
  void DropText(size_t n);
  // Whether `hint_` is known to be the only selected item.
  bool HintIsTheSelected() const {
    return selected == 1 && hint >= 0 && static_cast<size_t>(hint) < items.Size() &&
           items[static_cast<size_t>(hint)].selected;
  }

  PodBuffer<Item> items;
  PodBuffer<ULONG> handles;  // empty until a handle is set, then one per item
  char* chars = nullptr;     // texts, each with its NUL
  size_t used = 0;           // bytes of chars_ filled
  size_t charRoom = 0;       // bytes chars_ holds
  size_t dropped = 0;        // bytes filled that no item holds
  size_t selected = 0;       // items selected
  LONG hint = -1;            // the item selected last
};

}  // namespace pmcontrols
