/*
 * Checks the table that gives out 32-bit handles for shared records, where a handle combines a
 * slot, a generation and a kind. The tests make, find, remove and take records, and check that a
 * handle stops working once its record is gone or when it belongs to a table of another kind. They
 * also drive the table to its limits: a slot's generations running out, and all slots being in
 * use.
 */
#include "platform/base/handle_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Table = HandleTable<std::string>;

TEST(HandleTable, HandlesAreNeverSpecialAndCarryTheirKind) {
  Table table(HandleKind::kAcceleratorTable);
  std::set<uint32_t> live;
  for (int i = 0; i < 200; ++i) {
    const uint32_t h = table.Make("x");
    ASSERT_NE(h, 0u);
    EXPECT_NE(h, 1u);
    EXPECT_NE(h, 3u);
    EXPECT_EQ(h >> kHandleKindShift, static_cast<uint32_t>(HandleKind::kAcceleratorTable));
    // The insertion fails if a handle that is still live is given out a second time.
    EXPECT_TRUE(live.insert(h).second);
    // Removing every third record mixes freed and live slots. Of 200 records 67 go (i = 0, 3, ...
    // 198) and 133 stay. Erasing the handle from the set keeps it equal to what the table should
    // hold.
    if (i % 3 == 0) {
      ASSERT_TRUE(table.Remove(h));
      live.erase(h);
    }
  }
  EXPECT_EQ(table.size(), live.size());
  for (uint32_t h : live) EXPECT_NE(table.Find(h), nullptr);
}

TEST(HandleTable, StaleForeignAndMadeUpHandlesAreRefused) {
  Table spaces(HandleKind::kPresentationSpace);
  Table strings(HandleKind::kDragString);
  const uint32_t space = spaces.Make("space");
  const uint32_t string = strings.Make("string");
  // Same slot and generation in both tables: only the kind tells them apart.
  ASSERT_EQ(space & ~(0xFu << kHandleKindShift), string & ~(0xFu << kHandleKindShift));
  // Besides small numbers and all bits set, these are near misses of a live handle: the other
  // table's kind, the neighbouring slot, one generation bit flipped, and the bare slot number.
  const uint32_t cases[] = {0, 1, 3, string, space + 1, space ^ (1u << kHandleGenerationShift),
                            0xFFFFFFFFu, space & kHandleSlotMask};
  for (uint32_t h : cases) {
    EXPECT_EQ(spaces.Find(h), nullptr) << std::hex << h;
    EXPECT_FALSE(spaces.Remove(h)) << std::hex << h;
  }
  EXPECT_EQ(*spaces.Find(space), "space");
  ASSERT_TRUE(spaces.Remove(space));
  EXPECT_EQ(spaces.Find(space), nullptr) << "stale after removal";
  EXPECT_FALSE(spaces.Remove(space)) << "removed twice";
  EXPECT_EQ(*strings.Find(string), "string");
}

TEST(HandleTable, AFreedHandleComesBackOnlyAfterEveryGeneration) {
  Table table(HandleKind::kWindowEnumeration);
  const uint32_t first = table.Make("first");
  ASSERT_TRUE(table.Remove(first));
  const uint32_t slot = first & kHandleSlotMask;
  // Round and round until the first slot has been given out in every
  // generation; the freed reserve keeps it from coming back at once.
  uint32_t uses = 1, again = 0;
  std::set<uint32_t> seen{first};
  while (!again) {
    const uint32_t h = table.Make("again");
    ASSERT_NE(h, 0u);
    if ((h & kHandleSlotMask) == slot) {
      // The first Make counts as use 1. With a highest generation of G, uses 2 to G must all give
      // new handles, and use G + 1 is the first that may repeat.
      if (++uses > kHandleMaxGeneration) {
        again = h;
      } else {
        ASSERT_TRUE(seen.insert(h).second) << "generation repeated early: " << std::hex << h;
      }
    }
    // The repeated handle is removed too, so the table is empty at the end and the lookup of first
    // must fail.
    ASSERT_TRUE(table.Remove(h));
  }
  EXPECT_EQ(again, first) << "the generation wraps to 1, never to 0";
  EXPECT_EQ(table.Find(first), nullptr) << "removed again";
  EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, ClearRefusesEveryEarlierHandle) {
  Table table(HandleKind::kDragString);
  std::set<uint32_t> before;
  for (int i = 0; i < 10; ++i) before.insert(table.Make(std::to_string(i)));
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  for (uint32_t h : before) EXPECT_EQ(table.Find(h), nullptr);
  for (int i = 0; i < 10; ++i) {
    const uint32_t h = table.Make("new");
    // Clearing must not restart the generations: a slot reused with its old generation would let
    // an earlier handle find the new record.
    EXPECT_EQ(before.count(h), 0u) << "an old handle named a new record";
  }
}

TEST(HandleTable, RemoveIfAndTakeHandTheRecordsOver) {
  Table table(HandleKind::kMutexSemaphore);
  const uint32_t keep = table.Make("keep");
  const uint32_t drop = table.Make("drop");
  table.RemoveIf([](uint32_t, const std::string& s) { return s == "drop"; });
  EXPECT_EQ(table.Find(drop), nullptr);
  // Take removes the record and passes it to the caller, who can still read it; a second Take
  // finds nothing.
  std::shared_ptr<std::string> taken = table.Take(keep);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, "keep");
  EXPECT_EQ(table.Take(keep), nullptr);
  EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, AFullTableRefusesWithZero) {
  Table table(HandleKind::kPresentationSpace);
  // Slot numbers run from 0 to the mask, so the loop makes mask + 1 records and the next Make has
  // no slot left.
  for (uint32_t i = 0; i <= kHandleSlotMask; ++i) ASSERT_NE(table.Make(""), 0u) << i;
  EXPECT_EQ(table.Make(""), 0u);
  EXPECT_EQ(table.Add(nullptr), 0u);
}

}  // namespace
