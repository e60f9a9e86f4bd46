/*
 * Wraps the Presentation Manager drag structures for both ends of a drag. The sending side builds
 * items, copies each into a block allocated for a fixed count and starts the drag; the receiving
 * side wraps the block it was given, asks its items about types, formats and names, and reports
 * the outcome back. Item strings are held as handles, deleted by calls of their own.
 */
#include "internal/gui_drag.h"

// A received block must be accessed before its contents can be read; the destructor's free then
// gives up that access.
GuiDragInfo::GuiDragInfo(PDRAGINFO incoming) : block(incoming) { DrgAccessDraginfo(block); }

GuiDragInfo::GuiDragInfo(ULONG count, USHORT operation) : block(DrgAllocDraginfo(count)) {
  if (block != nullptr) block->usOperation = operation;
}

GuiDragInfo::~GuiDragInfo() {
  if (block != nullptr) DrgFreeDraginfo(block);
}

// The block gets a copy of the item, string handles included, so deleting the handles on one side
// makes them invalid on the other.
BOOL GuiDragInfo::SetItem(const GuiDragItem& item, ULONG index) {
  return DrgSetDragitem(block, const_cast<PDRAGITEM>(item.Item()), sizeof(DRAGITEM), index);
}

PDRAGITEM GuiDragInfo::QueryItemPtr(ULONG index) { return DrgQueryDragitemPtr(block, index); }

ULONG GuiDragInfo::QueryItemCount() { return DrgQueryDragitemCount(block); }

BOOL GuiDragInfo::DeleteStrHandles() { return DrgDeleteDraginfoStrHandles(block); }

HWND GuiDragInfo::Drag(HWND sourceWindow, const void* images, ULONG imageCount,
                       LONG terminateKey) {
  return DrgDrag(sourceWindow, block, static_cast<PDRAGIMAGE>(const_cast<void*>(images)),
                 imageCount, terminateKey, nullptr);
}

GuiDragItem::GuiDragItem(HWND itemWindow, ULONG itemID, PCSZ type, PCSZ rmf,
                         PCSZ containerName, PCSZ sourceName, PCSZ targetName, SHORT xOffset,
                         SHORT yOffset, USHORT control, USHORT supportedOps) {
  item.hwndItem = itemWindow;
  item.ulItemID = itemID;
  item.hstrType = DrgAddStrHandle(type);
  item.hstrRMF = DrgAddStrHandle(rmf);
  item.hstrContainerName = DrgAddStrHandle(containerName);
  item.hstrSourceName = DrgAddStrHandle(sourceName);
  item.hstrTargetName = DrgAddStrHandle(targetName);
  item.cxOffset = xOffset;
  item.cyOffset = yOffset;
  item.fsControl = control;
  item.fsSupportedOps = supportedOps;
}

BOOL GuiDragItem::DeleteStrHandles() {
  // The &= evaluates its right side even after a failure, so all five handles are tried: results
  // 1, 1, 0, 1, 1 give 0.
  BOOL ok = DrgDeleteStrHandle(item.hstrType);
  ok &= DrgDeleteStrHandle(item.hstrRMF);
  ok &= DrgDeleteStrHandle(item.hstrContainerName);
  ok &= DrgDeleteStrHandle(item.hstrSourceName);
  ok &= DrgDeleteStrHandle(item.hstrTargetName);
  return ok;
}

BOOL GuiDragItem::QueryNativeRMF(ULONG length, char* buffer) {
  return DrgQueryNativeRMF(&item, length, buffer);
}

ULONG GuiDragItem::QueryNativeRMFLen() { return DrgQueryNativeRMFLen(&item); }

ULONG GuiDragItem::QuerySourceName(ULONG length, char* buffer) {
  return DrgQueryStrName(item.hstrSourceName, length, buffer);
}

// Counts no terminating NUL: a name of 8 characters needs a buffer length of 9 in QuerySourceName.
ULONG GuiDragItem::QuerySourceNameLen() { return DrgQueryStrNameLen(item.hstrSourceName); }

ULONG GuiDragItem::QueryTargetName(ULONG length, char* buffer) {
  return DrgQueryStrName(item.hstrTargetName, length, buffer);
}

ULONG GuiDragItem::QueryTargetNameLen() { return DrgQueryStrNameLen(item.hstrTargetName); }

MRESULT GuiDragItem::EndConversation(ULONG success) {
  // The item ID tells the source window which of its items is finished; any nonzero success counts
  // as successful.
  return DrgSendTransferMsg(item.hwndItem, DM_ENDCONVERSATION, MPFROMLONG(item.ulItemID),
                            MPFROMLONG(success ? DMFL_TARGETSUCCESSFUL : DMFL_TARGETFAIL));
}

BOOL GuiDragItem::VerifyNativeRMF(PCSZ rmf) { return DrgVerifyNativeRMF(&item, rmf); }

BOOL GuiDragItem::VerifyRMF(PCSZ mechanism, PCSZ format) {
  return DrgVerifyRMF(&item, mechanism, format);
}

// The true type is the first in the item's list: for "C Code,Plain Text", "Plain Text" passes
// VerifyType but not this.
BOOL GuiDragItem::VerifyTrueType(PCSZ type) { return DrgVerifyTrueType(&item, type); }

BOOL GuiDragItem::VerifyType(PCSZ type) { return DrgVerifyType(&item, type); }

BOOL GuiDragItem::VerifyTypeSet(PCSZ types, ULONG length, char* match) {
  return DrgVerifyTypeSet(&item, types, length, match);
}
