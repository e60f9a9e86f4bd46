/*
 * Declares the records and Drg functions through which a drag source describes what it drags and a
 * target reads it. A DRAGINFO heads a block of DRAGITEM records, reached by index through the
 * query and set functions. Names and types are held in the items as HSTR string handles, not as
 * pointers, and are turned back into text with DrgQueryStrName.
 */
#pragma once
// Direct manipulation: drag-information blocks, items, string handles and the
// drag loop.
#include "platform/pm/pm_types.h"

struct DRAGITEM {
  HWND hwndItem;
  ULONG ulItemID;
  HSTR hstrType;
  HSTR hstrRMF;
  HSTR hstrContainerName;
  HSTR hstrSourceName;
  HSTR hstrTargetName;
  SHORT cxOffset;
  SHORT cyOffset;
  USHORT fsControl;
  USHORT fsSupportedOps;
};
using PDRAGITEM = DRAGITEM*;
// Seven 4-byte fields and four 2-byte ones make 36. The records lie one after another behind
// DRAGINFO, so a changed field size would shift every later item.
static_assert(sizeof(DRAGITEM) == 36);

// Followed in memory by cditem DRAGITEM records.
struct DRAGINFO {
  ULONG cbDraginfo;
  USHORT cbDragitem;
  USHORT usOperation;
  HWND hwndSource;
  SHORT xDrop;
  SHORT yDrop;
  // The number of items that follow: with a 20-byte header, three items make a block of 20 + 3 *
  // 36 = 128 bytes.
  USHORT cditem;
  USHORT usReserved;
};
using PDRAGINFO = DRAGINFO*;

struct DRAGIMAGE {
  USHORT cb;
  USHORT cptl;
  LHANDLE hImage;
  SIZEL sizlStretch;
  ULONG fl;
  SHORT cxOffset;
  SHORT cyOffset;
};
using PDRAGIMAGE = DRAGIMAGE*;

struct DRAGTRANSFER {
  ULONG cb;
  HWND hwndClient;
  PDRAGITEM pditem;
  HSTR hstrSelectedRMF;
  HSTR hstrRenderToName;
  ULONG ulTargetInfo;
  USHORT usOperation;
  USHORT fsReply;
};
using PDRAGTRANSFER = DRAGTRANSFER*;

// The DC_ bits combine in DRAGITEM's fsControl, the DRG_ bits in DRAGIMAGE's fl.
constexpr USHORT DC_OPEN = 0x0001;
constexpr USHORT DC_REF = 0x0002;
constexpr USHORT DC_GROUP = 0x0004;
constexpr USHORT DC_CONTAINER = 0x0008;
constexpr USHORT DC_PREPARE = 0x0010;
constexpr USHORT DC_REMOVEABLEMEDIA = 0x0020;
constexpr ULONG DRG_ICON = 0x00000001;
constexpr ULONG DRG_BITMAP = 0x00000002;
constexpr ULONG DRG_POLYGON = 0x00000004;
constexpr ULONG DRG_STRETCH = 0x00000008;
constexpr ULONG DRG_TRANSPARENT = 0x00000010;
constexpr ULONG DRG_CLOSED = 0x00000020;

PDRAGINFO DrgAllocDraginfo(ULONG cditem);
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
BOOL DrgAccessDraginfo(PDRAGINFO pdinfo);
// Finds the handles through the block's items, so it must be called before DrgFreeDraginfo.
BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo);
ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo);
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i);
BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);
// pdimg points to an array of cdimg images.
HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate,
             PVOID pRsvd);
HSTR DrgAddStrHandle(PCSZ psz);
BOOL DrgDeleteStrHandle(HSTR hstr);
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);
ULONG DrgQueryStrNameLen(HSTR hstr);
BOOL DrgQueryNativeRMF(PDRAGITEM pditem, ULONG cbBuffer, PCHAR pBuffer);
ULONG DrgQueryNativeRMFLen(PDRAGITEM pditem);
MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL DrgVerifyNativeRMF(PDRAGITEM pditem, PCSZ pszRMF);
BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt);
BOOL DrgVerifyTrueType(PDRAGITEM pditem, PCSZ pszType);
BOOL DrgVerifyType(PDRAGITEM pditem, PCSZ pszType);
BOOL DrgVerifyTypeSet(PDRAGITEM pditem, PCSZ pszType, ULONG cbMatch, PSZ pszMatch);
