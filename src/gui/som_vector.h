#pragma once
// A growable array of object references. It never creates or destroys the
// objects it lists. Failures leave it unchanged and sound the system beep:
// 1000 Hz for a bad index, 2000 Hz when growing fails, 500 Hz when an
// assignment cannot allocate.
#include "gui/som_object.h"
#include "platform/base/os2_types.h"

class SOMVector : public SOMObject {
 public:
  SOMVector();
  SOMVector(const SOMVector& other);
  ~SOMVector() override;

  virtual SOMVector& operator=(const SOMVector& other);
  // Element i, or null when i is not below the count.
  virtual SOMObject* operator[](ULONG index) const;
  virtual ULONG Count() const;
  // Stores object at index, moving the elements from there on up by one.
  // An index past the count is refused. Returns object, or null on failure.
  virtual SOMObject* Insert(ULONG index, SOMObject* object);
  // Returns object, or null when there was no room.
  virtual SOMObject* Append(SOMObject* object);
  // Returns the removed element, or null for an index not below the count.
  virtual SOMObject* Remove(ULONG index);
  // Makes room for n more elements, in steps of 32.
  virtual void Increase(ULONG n);

  // Slots allocated; for tests of the growth steps.
  ULONG Capacity() const { return capacity; }

 private:
  ULONG count = 0;
  ULONG capacity = 0;
  SOMObject** items = nullptr;
};
