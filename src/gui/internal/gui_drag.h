#pragma once
// Wrappers of the window system's drag structures. GuiDragInfo lives on the
// stack for one drag event or one drag; GuiDragItem is laid out exactly as
// DRAGITEM so it can be handed to the drag calls as the item itself.
#include "platform/pm/pm.h"

class GuiDragItem;

class GuiDragInfo {
 public:
  // Around an incoming drag message: gains access to the block.
  explicit GuiDragInfo(PDRAGINFO block);
  // For starting a drag: a new block of count items for operation.
  GuiDragInfo(ULONG count, USHORT operation);
  ~GuiDragInfo();
  GuiDragInfo(const GuiDragInfo&) = delete;
  GuiDragInfo& operator=(const GuiDragInfo&) = delete;

  BOOL SetItem(const GuiDragItem& item, ULONG index);
  PDRAGITEM QueryItemPtr(ULONG index);
  ULONG QueryItemCount();
  PDRAGINFO Pointer() const { return block; }
  BOOL DeleteStrHandles();
  // Runs the drag; the target window, 0 when nothing was dropped.
  HWND Drag(HWND sourceWindow, const void* images, ULONG imageCount, LONG terminateKey);

 private:
  PDRAGINFO block;
};

class GuiDragItem {
 public:
  GuiDragItem(HWND itemWindow, ULONG itemID, PCSZ type, PCSZ rmf, PCSZ containerName,
              PCSZ sourceName, PCSZ targetName, SHORT xOffset, SHORT yOffset, USHORT control,
              USHORT supportedOps);

  BOOL DeleteStrHandles();
  BOOL QueryNativeRMF(ULONG length, char* buffer);
  ULONG QueryNativeRMFLen();
  ULONG QuerySourceName(ULONG length, char* buffer);
  ULONG QuerySourceNameLen();
  ULONG QueryTargetName(ULONG length, char* buffer);
  ULONG QueryTargetNameLen();
  MRESULT EndConversation(ULONG success);
  BOOL VerifyNativeRMF(PCSZ rmf);
  BOOL VerifyRMF(PCSZ mechanism, PCSZ format);
  BOOL VerifyTrueType(PCSZ type);
  BOOL VerifyType(PCSZ type);
  BOOL VerifyTypeSet(PCSZ types, ULONG length, char* match);

  const DRAGITEM* Item() const { return &item; }

 private:
  DRAGITEM item;
};
static_assert(sizeof(GuiDragItem) == sizeof(DRAGITEM));
