/*
 * Allocates drag blocks, fills their slots and checks how long the blocks and their string handles
 * stay valid. An item is built on the stack, copied into a slot by DrgSetDragitem and read back
 * through DrgQueryDragitemPtr. The block and its strings are counted apart: the string handles are
 * given back through the block, so that has to happen before the block's last free.
 */
#include "internal/drag_blocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Adds five string uses per item. The source text is added twice, for source and target name, so
// both fields hold one handle with two uses.
DRAGITEM Item(ULONG id, const char* type, const char* rmf, const char* source) {
  DRAGITEM item{};
  item.hwndItem = 0x10001;
  item.ulItemID = id;
  item.hstrType = DrgAddStrHandle(type);
  item.hstrRMF = DrgAddStrHandle(rmf);
  item.hstrContainerName = DrgAddStrHandle("/tmp/");
  item.hstrSourceName = DrgAddStrHandle(source);
  item.hstrTargetName = DrgAddStrHandle(source);
  item.cxOffset = -3;
  item.cyOffset = 4;
  item.fsControl = DC_REF;
  item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
  return item;
}

TEST(DragBlocks, AllocateFillAndQuery) {
  PDRAGINFO info = DrgAllocDraginfo(2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cbDraginfo, sizeof(DRAGINFO) + 2 * sizeof(DRAGITEM));
  EXPECT_EQ(info->cbDragitem, 36);
  EXPECT_EQ(info->usOperation, DO_DEFAULT);
  EXPECT_EQ(info->hwndSource, 0u);
  EXPECT_EQ(DrgQueryDragitemCount(info), 2u);

  DRAGITEM first = Item(7, "DRT_TEXT", "<DRM_OS2FILE,DRF_TEXT>", "a.txt");
  DRAGITEM second = Item(8, "DRT_TEXT", "<DRM_OS2FILE,DRF_TEXT>", "b.txt");
  EXPECT_TRUE(DrgSetDragitem(info, &first, sizeof first, 0));
  EXPECT_TRUE(DrgSetDragitem(info, &second, sizeof second, 1));
  EXPECT_FALSE(DrgSetDragitem(info, &second, sizeof second, 2)) << "past the last slot";
  EXPECT_FALSE(DrgSetDragitem(info, &second, sizeof second - 1, 1)) << "short buffer";
  EXPECT_FALSE(DrgSetDragitem(info, nullptr, sizeof second, 1));

  PDRAGITEM p0 = DrgQueryDragitemPtr(info, 0);
  PDRAGITEM p1 = DrgQueryDragitemPtr(info, 1);
  ASSERT_NE(p0, nullptr);
  EXPECT_EQ(reinterpret_cast<char*>(p1) - reinterpret_cast<char*>(p0), 36);
  EXPECT_EQ(std::memcmp(p0, &first, sizeof first), 0);
  EXPECT_EQ(p1->ulItemID, 8u);
  EXPECT_EQ(DrgQueryDragitemPtr(info, 2), nullptr);

  // The items share their type, RMF and container strings: deleting the block's
  // handles drops one use per field, and a second call drops nothing more.
  HSTR sharedType = first.hstrType;
  // The two items hold one use each of "DRT_TEXT" and this makes three. The first delete below
  // leaves one; if the second did not find the fields zeroed, it would take this use too.
  HSTR kept = DrgAddStrHandle("DRT_TEXT");
  EXPECT_TRUE(DrgDeleteDraginfoStrHandles(info));
  EXPECT_EQ(p0->hstrSourceName, 0u);
  EXPECT_EQ(DrgQueryStrNameLen(first.hstrSourceName), 0u);
  EXPECT_TRUE(DrgDeleteDraginfoStrHandles(info));
  EXPECT_EQ(DrgQueryStrNameLen(sharedType), 8u) << "our own use survives";
  EXPECT_TRUE(DrgDeleteStrHandle(kept));
  EXPECT_TRUE(DrgFreeDraginfo(info));
}

TEST(DragBlocks, BlocksLiveUntilEveryUseIsFreed) {
  PDRAGINFO info = DrgAllocDraginfo(1);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(DrgAccessDraginfo(info));  // the target's use
  EXPECT_TRUE(DrgFreeDraginfo(info));    // the source lets go first
  EXPECT_TRUE(pmdrag::IsLiveDraginfo(info));
  EXPECT_EQ(DrgQueryDragitemCount(info), 1u);
  EXPECT_TRUE(DrgFreeDraginfo(info));
  EXPECT_FALSE(pmdrag::IsLiveDraginfo(info));

  // Freed blocks and foreign addresses are refused, not touched.
  EXPECT_FALSE(DrgFreeDraginfo(info));
  EXPECT_FALSE(DrgAccessDraginfo(info));
  DRAGINFO fake{};
  // A plausible count, so the refusals below must come from the address, which DrgAllocDraginfo
  // never returned.
  fake.cditem = 1;
  EXPECT_FALSE(DrgAccessDraginfo(&fake));
  EXPECT_EQ(DrgQueryDragitemCount(&fake), 0u);
  EXPECT_EQ(DrgQueryDragitemPtr(&fake, 0), nullptr);
  EXPECT_FALSE(DrgDeleteDraginfoStrHandles(nullptr));

  EXPECT_EQ(DrgAllocDraginfo(0), nullptr);
  EXPECT_EQ(DrgAllocDraginfo(0x10000), nullptr) << "the count is 16-bit";
}

}  // namespace
