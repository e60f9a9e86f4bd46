/*
 * Checks resizing from the caller's side: a pattern is written into a block, the block is resized
 * within or across the kLargeBlockBytes limit, and the pattern is read back. Fill and Kept have to
 * agree on positions and values for this to work. The second test reads the kernel's list of
 * mappings instead, to see which blocks were advised for large pages.
 */
#include "platform/pm/controls/block_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using pmcontrols::FreeBlock;
using pmcontrols::GrowBlock;
using pmcontrols::kLargeBlockBytes;

// The VmFlags of the mapping that holds p, from /proc/self/smaps; "" when
// none is found.
std::string MappingFlags(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<uintptr_t>(p);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 && line.find('-') < line.find(' ')) {
      // Assigned at each mapping's header, so the next header turns it off again; end is
      // exclusive.
      inside = start <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

void Fill(char* block, size_t n, char seed) {
  // Steps of 4093 leave no 4096-byte page untouched, and the value rises by one per step: with
  // seed 7, offsets 0, 4093 and 8186 hold 7, 8 and 9.
  for (size_t i = 0; i < n; i += 4093) block[i] = static_cast<char>(seed + i / 4093);
}

bool Kept(const char* block, size_t n, char seed) {
  for (size_t i = 0; i < n; i += 4093)
    if (block[i] != static_cast<char>(seed + i / 4093)) return false;
  return true;
}

// Every way a block can grow or shrink between the two kinds keeps what
// the caller asks to keep, and a large block lies on a large-page boundary.
TEST(BlockMemory, GrowingKeepsTheContentsAcrossKinds) {
  const size_t large = kLargeBlockBytes;
  struct Case {
    const char* what;
    size_t from, to;
  } const cases[] = {
      {"small to small", 4096, 65536},
      {"small to large", 65536, large},
      {"large within its mapping", large + 1, 2 * large - 1},
      {"large to larger", large, 3 * large},
      {"large back to small", 2 * large, 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char* block = static_cast<char*>(GrowBlock(nullptr, 0, 0, c.from));
    ASSERT_NE(block, nullptr);
    Fill(block, c.from, 7);
    // Bytes past c.from were never filled and bytes past c.to are not asked for, so the shorter
    // length is what can be compared.
    const size_t keep = std::min(c.from, c.to);
    char* grown = static_cast<char*>(GrowBlock(block, c.from, keep, c.to));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(Kept(grown, keep, 7));
    if (c.to >= large) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % large, 0u);
      std::memset(grown, 1, c.to);  // all of it is there
    }
    FreeBlock(grown, c.to);
  }
  FreeBlock(nullptr, 0);
  FreeBlock(nullptr, large);
}

TEST(BlockMemory, LargeBlocksAreAdvisedForLargePages) {
#if !defined(MADV_HUGEPAGE)
  GTEST_SKIP() << "no large-page advice on this system";
#else
  void* block = GrowBlock(nullptr, 0, 0, 3 * kLargeBlockBytes);
  ASSERT_NE(block, nullptr);
  const std::string flags = MappingFlags(block);
  if (flags.empty()) GTEST_SKIP() << "no /proc/self/smaps";
  // In VmFlags, hg stands for MADV_HUGEPAGE; the space before it ties the match to the start of a
  // flag.
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  FreeBlock(block, 3 * kLargeBlockBytes);

  void* small = GrowBlock(nullptr, 0, 0, kLargeBlockBytes - 1);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(MappingFlags(small).find(" hg"), std::string::npos) << "a small block is the allocator's";
  FreeBlock(small, kLargeBlockBytes - 1);
#endif
}

}  // namespace
