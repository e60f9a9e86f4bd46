/*
 * Allocates drag-information blocks and counts their uses in one table for the whole process,
 * keyed by address. A pointer is looked up there before it is read through, so an unknown one is
 * refused. The lock guards the table, not a block's contents: a caller needs a use of its own for
 * as long as it works on a block.
 */
#include "internal/drag_blocks.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace pmdrag {
namespace {

struct BlockTable {
  std::mutex lock;
  std::map<PDRAGINFO, ULONG> uses;
};

// The table is never destroyed, so it can still be used while static objects are torn down at
// exit.
BlockTable& Blocks() {
  static BlockTable* table = new BlockTable;
  return *table;
}

PDRAGITEM ItemsOf(PDRAGINFO pdinfo) {
  return reinterpret_cast<PDRAGITEM>(reinterpret_cast<char*>(pdinfo) + sizeof(DRAGINFO));
}

}  // namespace

bool IsLiveDraginfo(PDRAGINFO pdinfo) {
  BlockTable& t = Blocks();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.uses.count(pdinfo) != 0;
}

}  // namespace pmdrag

using namespace pmdrag;

PDRAGINFO DrgAllocDraginfo(ULONG cditem) {
  // The block keeps the count in a USHORT, hence the upper limit.
  if (cditem == 0 || cditem > 0xFFFF) return nullptr;
  const size_t size = sizeof(DRAGINFO) + static_cast<size_t>(cditem) * sizeof(DRAGITEM);
  // Zeroed memory leaves unset items with string handles of 0, which DrgDeleteDraginfoStrHandles
  // passes over.
  auto* block = static_cast<PDRAGINFO>(std::calloc(1, size));
  if (!block) return nullptr;
  block->cbDraginfo = static_cast<ULONG>(size);
  block->cbDragitem = sizeof(DRAGITEM);
  block->usOperation = DO_DEFAULT;
  block->cditem = static_cast<USHORT>(cditem);
  BlockTable& t = Blocks();
  std::lock_guard<std::mutex> guard(t.lock);
  // Adding the entry can throw; the block is then freed, as nothing else knows it yet.
  try {
    t.uses[block] = 1;
  } catch (...) {
    std::free(block);
    return nullptr;
  }
  return block;
}

BOOL DrgAccessDraginfo(PDRAGINFO pdinfo) {
  BlockTable& t = Blocks();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.uses.find(pdinfo);
  if (it == t.uses.end()) return FALSE;
  ++it->second;
  return TRUE;
}

BOOL DrgFreeDraginfo(PDRAGINFO pdinfo) {
  BlockTable& t = Blocks();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.uses.find(pdinfo);
  if (it == t.uses.end()) return FALSE;
  if (--it->second == 0) {
    // The entry goes before the memory does, so a later allocation at the same address meets no
    // old count.
    t.uses.erase(it);
    std::free(pdinfo);
  }
  return TRUE;
}

ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo) {
  return IsLiveDraginfo(pdinfo) ? pdinfo->cditem : 0;
}

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i) {
  if (!IsLiveDraginfo(pdinfo) || i >= pdinfo->cditem) return nullptr;
  return ItemsOf(pdinfo) + i;
}

BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
  if (!pditem || cbBuffer < sizeof(DRAGITEM)) return FALSE;
  PDRAGITEM slot = DrgQueryDragitemPtr(pdinfo, iItem);
  if (!slot) return FALSE;
  // String handles are copied as plain values, with no use added for them.
  std::memcpy(slot, pditem, sizeof(DRAGITEM));
  return TRUE;
}

BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo) {
  if (!IsLiveDraginfo(pdinfo)) return FALSE;
  // Cleared as they go, so a second call cannot drop a use that belongs to
  // another holder of the same string.
  for (ULONG i = 0; i < pdinfo->cditem; ++i) {
    DRAGITEM& item = ItemsOf(pdinfo)[i];
    for (HSTR* h : {&item.hstrType, &item.hstrRMF, &item.hstrContainerName, &item.hstrSourceName,
                    &item.hstrTargetName}) {
      if (*h) DrgDeleteStrHandle(*h);
      *h = 0;
    }
  }
  return TRUE;
}
