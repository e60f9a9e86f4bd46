#pragma once
// Typed handles for the records a process hands out (presentation spaces,
// accelerator tables, semaphores ...). A handle is 32 bits:
//
//   bits 28-31  kind      which table it belongs to (HandleKind, never 0)
//   bits 16-27  generation of its slot, 1..4095, bumped each time the slot is
//               given out again
//   bits  0-15  slot      index into the table
//
// The kind is never 0, so no handle is 0, 1 (HWND_DESKTOP) or 3 (HWND_TOP),
// and a handle of one table is refused by every other. Freed slots are given
// out again oldest first, and only once a reserve has built up, so a stale
// handle comes back only after its slot has gone round every generation.
// The table does not lock: each owner keeps the lock it has always had.
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <utility>
#include <vector>

enum class HandleKind : uint32_t {
  kPresentationSpace = 1,
  kAcceleratorTable = 2,
  kWindowEnumeration = 3,
  kDragString = 4,
  kMutexSemaphore = 5,
  kLast = kMutexSemaphore,
};

constexpr uint32_t kHandleKindShift = 28;
constexpr uint32_t kHandleGenerationShift = 16;
constexpr uint32_t kHandleSlotMask = (1u << kHandleGenerationShift) - 1;
constexpr uint32_t kHandleMaxGeneration = (1u << (kHandleKindShift - kHandleGenerationShift)) - 1;
static_assert(static_cast<uint32_t>(HandleKind::kLast) < 1u << (32 - kHandleKindShift));

// Records are held by shared_ptr only so that a table can be emptied where
// the record's type is not known (its deleter is fixed when it is made);
// the table is the one owner.
template <typename Record>
class HandleTable {
 public:
  explicit HandleTable(HandleKind handle_kind) : kind(static_cast<uint32_t>(handle_kind)) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // 0 when every slot is taken or memory is short.
  uint32_t Add(std::shared_ptr<Record> record) {
    if (!record) return 0;
    try {
      uint32_t slot;
      if (free.size() > kReserve || (slots.size() > kHandleSlotMask && !free.empty())) {
        slot = free.front();
        free.pop_front();
      } else if (slots.size() <= kHandleSlotMask) {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
      } else {
        return 0;
      }
      Slot& entry = slots[slot];
      entry.generation = entry.generation >= kHandleMaxGeneration ? 1 : entry.generation + 1;
      entry.record = std::move(record);
      ++live;
      return kind << kHandleKindShift | entry.generation << kHandleGenerationShift | slot;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }

  template <typename... Args>
  uint32_t Make(Args&&... args) {
    try {
      return Add(std::make_shared<Record>(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }

  // Null for 0, a stale handle or one of another kind.
  Record* Find(uint32_t handle) const {
    const Slot* entry = SlotOf(handle);
    return entry ? entry->record.get() : nullptr;
  }

  // Takes the record out of the table; null when the handle names nothing.
  std::shared_ptr<Record> Take(uint32_t handle) {
    Slot* entry = const_cast<Slot*>(SlotOf(handle));
    if (!entry) return nullptr;
    return Free(*entry, handle & kHandleSlotMask);
  }

  // False when the handle names nothing.
  bool Remove(uint32_t handle) { return Take(handle) != nullptr; }

  // Removes every record for which drop(handle, record) is true.
  template <typename Predicate>
  void RemoveIf(Predicate drop) {
    for (uint32_t slot = 0; slot < slots.size(); ++slot) {
      Slot& entry = slots[slot];
      if (entry.record && drop(HandleOf(slot), *entry.record)) Free(entry, slot);
    }
  }

  // Generations stay, so handles from before are refused afterwards too.
  void Clear() {
    RemoveIf([](uint32_t, const Record&) { return true; });
  }

  size_t size() const { return live; }

 private:
  struct Slot {
    std::shared_ptr<Record> record;
    uint32_t generation = 0;
  };
  static constexpr size_t kReserve = 64;

  const Slot* SlotOf(uint32_t handle) const {
    if (handle >> kHandleKindShift != kind) return nullptr;
    const uint32_t slot = handle & kHandleSlotMask;
    if (slot >= slots.size()) return nullptr;
    const Slot& entry = slots[slot];
    if (!entry.record || entry.generation != (handle >> kHandleGenerationShift & kHandleMaxGeneration))
      return nullptr;
    return &entry;
  }
  uint32_t HandleOf(uint32_t slot) const {
    return kind << kHandleKindShift | slots[slot].generation << kHandleGenerationShift | slot;
  }
  // The record is handed back, not destroyed here: its destructor may come
  // back to the table.
  std::shared_ptr<Record> Free(Slot& entry, uint32_t slot) {
    std::shared_ptr<Record> record = std::move(entry.record);
    entry.record.reset();
    --live;
    try {
      free.push_back(slot);
    } catch (const std::bad_alloc&) {
      // The slot is lost; its handle stays refused.
    }
    return record;
  }

  uint32_t kind;
  std::vector<Slot> slots;
  std::deque<uint32_t> free;
  size_t live = 0;
};
