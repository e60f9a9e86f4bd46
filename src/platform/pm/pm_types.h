#pragma once
// Handles, records and parameter packing of the window system.
// Window handles are 32-bit; message parameters and results are pointer-sized
// so that a parameter can carry a pointer. "Low" and "high" 16 bits are taken
// from the low 32 bits of a parameter.
#include <cstddef>
#include <cstdint>

#include "platform/base/os2_types.h"

using HAB = LHANDLE;       // anchor block: one per thread that uses the window system
using HMQ = LHANDLE;       // message queue: one per thread that owns windows
using HWND = uint32_t;
using HPS = LHANDLE;       // presentation space
using HPOINTER = LHANDLE;  // pointer or icon
using HACCEL = LHANDLE;    // accelerator table
using HENUM = LHANDLE;     // window enumeration
using HSTR = LHANDLE;      // drag string handle
using HBITMAP = LHANDLE;
using HLIB = HMODULE;
using ERRORID = ULONG;
using PHWND = HWND*;
using PULONG = ULONG*;
using PLONG = LONG*;
using PUSHORT = USHORT*;
using PSHORT = SHORT*;
using PCH = char*;
using PCCH = const char*;
using PCHAR = char*;
using PBYTE = BYTE*;
using PBOOL = BOOL*;
using PCVOID = const void*;

using MPARAM = void*;
using MRESULT = void*;
using PMPARAM = MPARAM*;

using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

struct POINTL {
  LONG x;
  LONG y;
};
using PPOINTL = POINTL*;

struct POINTS {
  SHORT x;
  SHORT y;
};

struct SIZEL {
  LONG cx;
  LONG cy;
};
using PSIZEL = SIZEL*;

// Rectangles are inclusive-exclusive: xLeft/yBottom inside, xRight/yTop outside.
struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};
using PRECTL = RECTL*;

struct QMSG {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;  // milliseconds since the window system started
  POINTL ptl;  // pointer position in desktop coordinates when the message was queued
  ULONG reserved;
};
using PQMSG = QMSG*;

// Window position record (WinQueryWindowPos, WinSetMultWindowPos, WM_ADJUSTWINDOWPOS).
struct SWP {
  ULONG fl;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
  ULONG ulReserved1;
  ULONG ulReserved2;
};
using PSWP = SWP*;

// What a frame answers to WM_QUERYTRACKINFO: how it may be moved and sized.
struct TRACKINFO {
  LONG cxBorder;
  LONG cyBorder;
  LONG cxGrid;
  LONG cyGrid;
  LONG cxKeyboard;
  LONG cyKeyboard;
  RECTL rclTrack;
  RECTL rclBoundary;
  POINTL ptlMinTrackSize;
  POINTL ptlMaxTrackSize;
  ULONG fs;
};
using PTRACKINFO = TRACKINFO*;

// The second parameter of WM_CREATE.
struct CREATESTRUCT {
  PVOID pPresParams;
  PVOID pCtlData;
  ULONG id;
  HWND hwndInsertBehind;
  HWND hwndOwner;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  ULONG flStyle;
  PCSZ pszText;
  PCSZ pszClass;
  HWND hwndParent;
};
using PCREATESTRUCT = CREATESTRUCT*;

struct CLASSINFO {
  ULONG flClassStyle;
  PFNWP pfnWindowProc;
  ULONG cbWindowData;
};
using PCLASSINFO = CLASSINFO*;

// WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS record; fsStatus holds WPM_* bits.
struct WNDPARAMS {
  ULONG fsStatus;
  ULONG cchText;
  PSZ pszText;
  ULONG cbPresParams;
  PVOID pPresParams;
  ULONG cbCtlData;
  PVOID pCtlData;
};
using PWNDPARAMS = WNDPARAMS*;

// Presentation parameters as passed to WinCreateWindow: cb is the number of
// bytes of PARAM records that follow; each PARAM is id, cb and cb value bytes.
struct PARAM {
  ULONG id;
  ULONG cb;
  BYTE ab[1];
};
using PPARAM = PARAM*;

struct PRESPARAMS {
  ULONG cb;
  PARAM aparam[1];
};
using PPRESPARAMS = PRESPARAMS*;

// Control data records. The packing of the 16-bit fields follows the
// window system's own layout (a frame's record is 10 bytes, a button's 10).
#pragma pack(push, 2)
struct FRAMECDATA {
  USHORT cb;
  ULONG flCreateFlags;
  USHORT hmodResources;
  USHORT idResources;
};
struct BTNCDATA {
  USHORT cb;
  USHORT fsCheckState;
  USHORT fsHiliteState;
  LHANDLE hImage;
};
#pragma pack(pop)
using PFRAMECDATA = FRAMECDATA*;
using PBTNCDATA = BTNCDATA*;

struct ENTRYFDATA {
  USHORT cb;
  USHORT cchEditLimit;
  USHORT ichMinSel;
  USHORT ichMaxSel;
};
using PENTRYFDATA = ENTRYFDATA*;

struct SBCDATA {
  USHORT cb;
  USHORT sHilite;
  SHORT posFirst;
  SHORT posLast;
  SHORT posThumb;
  SHORT cVisible;
  SHORT cTotal;
};
using PSBCDATA = SBCDATA*;

// Multi-line entry field insertion point and search record.
using IPT = LONG;
using PIPT = IPT*;
struct MLE_SEARCHDATA {
  USHORT cb;
  PCHAR pchFind;
  PCHAR pchReplace;
  SHORT cchFind;
  SHORT cchReplace;
  IPT iptStart;
  IPT iptStop;
  USHORT cchFound;
};
using PMLE_SEARCHDATA = MLE_SEARCHDATA*;

// Menu item record (MM_INSERTITEM, MM_QUERYITEM, MM_SETITEM).
struct MENUITEM {
  SHORT iPosition;
  USHORT afStyle;
  USHORT afAttribute;
  USHORT id;
  HWND hwndSubMenu;
  ULONG hItem;
};
using PMENUITEM = MENUITEM*;

// Owner-draw records (WM_DRAWITEM / WM_MEASUREITEM second parameter).
struct OWNERITEM {
  HWND hwnd;
  HPS hps;
  ULONG fsState;
  ULONG fsAttribute;
  ULONG fsStateOld;
  ULONG fsAttributeOld;
  RECTL rclItem;
  LONG idItem;
  ULONG hItem;
};
using POWNERITEM = OWNERITEM*;

// Accelerator tables: fs holds AF_* bits; key is a character (AF_CHAR) or a
// virtual key (AF_VIRTUALKEY); cmd is the command sent.
struct ACCEL {
  USHORT fs;
  USHORT key;
  USHORT cmd;
};
using PACCEL = ACCEL*;

struct ACCELTABLE {
  USHORT cAccel;
  USHORT codepage;
  ACCEL aaccel[1];
};
using PACCELTABLE = ACCELTABLE*;

// The bytes an accelerator table of n entries needs.
constexpr size_t AcceltableSize(size_t n) {
  return offsetof(ACCELTABLE, aaccel) + (n ? n : 1) * sizeof(ACCEL);
}

// Parameter packing. Values go through the low 32 bits of the pointer-sized
// parameter; a pointer goes through whole.
inline MPARAM MPFROMLONG(ULONG l) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(l)); }
inline MPARAM MPFROMP(const void* p) { return const_cast<void*>(p); }
inline MPARAM MPFROMHWND(HWND h) { return MPFROMLONG(h); }
inline MPARAM MPFROMCHAR(UCHAR c) { return MPFROMLONG(c); }
// A 16-bit value in the low half, the high half zero; a caller that wants the
// sign widened passes MPFROMLONG(static_cast<LONG>(s)).
inline MPARAM MPFROMSHORT(USHORT s) { return MPFROMLONG(s); }
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
  return MPFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2) {
  return MPFROMLONG(static_cast<ULONG>(s) | (static_cast<ULONG>(c1) << 16) |
                    (static_cast<ULONG>(c2) << 24));
}
inline const MPARAM MPVOID = nullptr;

inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mp)); }
inline PVOID PVOIDFROMMP(MPARAM mp) { return mp; }
inline HWND HWNDFROMMP(MPARAM mp) { return LONGFROMMP(mp); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp)); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }
// WM_CHAR's character and virtual key (see WM_CHAR).
static_assert(sizeof(MPARAM) == 8, "WM_CHAR carries characters beyond U+FFFF in bits 32-63");
inline ULONG CHARFROMMP(MPARAM mp) {
  const auto bits = reinterpret_cast<uintptr_t>(mp);
  const auto wide = static_cast<ULONG>(bits >> 32);
  return wide ? wide : static_cast<USHORT>(bits);
}
inline MPARAM MPFROMCHARVK(ULONG character, USHORT vk) {
  const uintptr_t wide = character > 0xFFFF ? character : 0;
  const USHORT low = character > 0xFFFF ? 0xFFFD : static_cast<USHORT>(character);
  return reinterpret_cast<MPARAM>((wide << 32) | (uintptr_t{vk} << 16) | low);
}
inline UCHAR CHAR1FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp)); }
inline UCHAR CHAR2FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 8); }
inline UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 24); }

inline MRESULT MRFROMLONG(ULONG l) { return MPFROMLONG(l); }
inline MRESULT MRFROMP(const void* p) { return const_cast<void*>(p); }
inline MRESULT MRFROMSHORT(USHORT s) { return MPFROMSHORT(s); }
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) { return MPFROM2SHORT(lo, hi); }
inline ULONG LONGFROMMR(MRESULT mr) { return LONGFROMMP(mr); }
inline PVOID PVOIDFROMMR(MRESULT mr) { return mr; }
inline USHORT SHORT1FROMMR(MRESULT mr) { return SHORT1FROMMP(mr); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return SHORT2FROMMP(mr); }

// 16-bit halves of a 32-bit value.
constexpr USHORT LOUSHORT(ULONG l) { return static_cast<USHORT>(l); }
constexpr USHORT HIUSHORT(ULONG l) { return static_cast<USHORT>(l >> 16); }
constexpr ULONG MAKEULONG(USHORT lo, USHORT hi) {
  return static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16);
}
constexpr LONG MAKELONG(USHORT lo, USHORT hi) { return static_cast<LONG>(MAKEULONG(lo, hi)); }

// Error identifiers carry the severity in the high 16 bits.
constexpr USHORT ERRORIDERROR(ERRORID e) { return LOUSHORT(e); }
constexpr USHORT ERRORIDSEV(ERRORID e) { return HIUSHORT(e); }
constexpr ERRORID MAKEERRORID(USHORT sev, USHORT err) { return MAKEULONG(err, sev); }
