#include "gui/som_vector.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/beep.h"

namespace {

constexpr ULONG kBadIndexTone = 1000;
constexpr ULONG kGrowFailedTone = 2000;
constexpr ULONG kAssignFailedTone = 500;
constexpr ULONG kToneDuration = 1000;
constexpr ULONG kGrowthStep = 32;

SOMObject** AllocateSlots(ULONG slots) {
  return static_cast<SOMObject**>(std::calloc(slots, sizeof(SOMObject*)));
}

}  // namespace

// Most vectors (the handler lists of window objects) stay empty: the slots
// come with the first element.
SOMVector::SOMVector() = default;

SOMVector::SOMVector(const SOMVector& other) : SOMObject(other) {
  if (other.capacity == 0) return;
  items = AllocateSlots(other.capacity);
  if (items == nullptr) {
    DosBeep(kAssignFailedTone, kToneDuration);
    return;  // an empty vector with no slots
  }
  std::memcpy(items, other.items, other.capacity * sizeof(SOMObject*));
  count = other.count;
  capacity = other.capacity;
}

SOMVector::~SOMVector() { std::free(items); }

SOMVector& SOMVector::operator=(const SOMVector& other) {
  SOMObject** copy = other.capacity != 0 ? AllocateSlots(other.capacity) : nullptr;
  if (other.capacity != 0 && copy == nullptr) {
    DosBeep(kAssignFailedTone, kToneDuration);
    return *this;
  }
  // Copying before freeing makes self-assignment harmless.
  if (other.capacity != 0) std::memcpy(copy, other.items, other.capacity * sizeof(SOMObject*));
  std::free(items);
  items = copy;
  count = other.count;
  capacity = other.capacity;
  return *this;
}

SOMObject* SOMVector::operator[](ULONG index) const { return index < count ? items[index] : nullptr; }

ULONG SOMVector::Count() const { return count; }

SOMObject* SOMVector::Insert(ULONG index, SOMObject* object) {
  // Nothing may be stored beyond the elements in use: refused like a bad
  // Remove.
  if (index > count) {
    DosBeep(kBadIndexTone, kToneDuration);
    return nullptr;
  }
  Increase(1);
  if (count >= capacity) return nullptr;  // growing failed and has beeped
  std::memmove(items + index + 1, items + index, (count - index) * sizeof(SOMObject*));
  items[index] = object;
  ++count;
  return object;
}

SOMObject* SOMVector::Append(SOMObject* object) {
  Increase(1);
  if (count >= capacity) return nullptr;  // growing failed and has beeped
  items[count++] = object;
  return object;
}

SOMObject* SOMVector::Remove(ULONG index) {
  if (index >= count) {
    DosBeep(kBadIndexTone, kToneDuration);
    return nullptr;
  }
  SOMObject* removed = items[index];
  std::memmove(items + index, items + index + 1, (count - index - 1) * sizeof(SOMObject*));
  --count;
  return removed;
}

void SOMVector::Increase(ULONG n) {
  // Round up to the growth step; a request whose rounding or new capacity
  // would not fit in 32 bits is a failed allocation, not a wrap-around.
  if (n > 0xFFFFFFFFu - (kGrowthStep - 1)) {
    DosBeep(kGrowFailedTone, kToneDuration);
    return;
  }
  ULONG rounded = (n + kGrowthStep - 1) & ~(kGrowthStep - 1);
  if (static_cast<uint64_t>(count) + rounded < capacity) return;
  uint64_t grown = static_cast<uint64_t>(capacity) + rounded;
  SOMObject** slots = grown > 0xFFFFFFFFu ? nullptr : AllocateSlots(static_cast<ULONG>(grown));
  if (slots == nullptr) {
    DosBeep(kGrowFailedTone, kToneDuration);
    return;
  }
  if (count != 0) std::memcpy(slots, items, count * sizeof(SOMObject*));
  std::free(items);
  items = slots;
  capacity = static_cast<ULONG>(grown);
}
