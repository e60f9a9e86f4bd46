#pragma once
// The window manager calls: anchor blocks and queues, classes, windows,
// procedures, messages, the window tree, positions, text, window words,
// presentation parameters, painting, focus and activation, capture, timers.
#include "platform/pm/pm_messages.h"
#include "platform/pm/pm_styles.h"
#include "platform/pm/pm_types.h"

// Anchor blocks and message queues. One anchor block and one queue per thread.
// The first WinInitialize opens the display; it fails with
// PMERR_NOT_IN_A_PM_SESSION when there is none to show windows on, and with
// PMERR_RESOURCE_NOT_FOUND when the display asked for (PM_DRIVER) could not
// be loaded, which has already been said on standard error.
HAB WinInitialize(ULONG flOptions);
// Ours, for a run that shows nothing, called before the first WinInitialize:
// no display device is opened. Windows live in memory, each message box is
// written to standard error as one line, TITLE: TEXT, and answered with its
// default button, and a window that waits for input is closed.
void WinUseNoDisplay();
BOOL WinTerminate(HAB hab);
ERRORID WinGetLastError(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinCancelShutdown(HMQ hmq, BOOL fCancelAlways);
// The code page of the text a queue's windows exchange: the process's,
// 850 or 1208 (DosQueryCp), the same for every queue.
ULONG WinQueryCp(HMQ hmq);
HAB WinQueryAnchorBlock(HWND hwnd);

// Window classes. Class names are strings or predefined names (WC_*).
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
BOOL WinQueryClassInfo(HAB hab, PCSZ pszClassName, PCLASSINFO pClassInfo);
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);

// Windows.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                     LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
// A frame with the controls named by *pflCreateFlags and a client of the given class.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinQueryWindowProcess(HWND hwnd, PULONG ppid, PULONG ptid);

// Procedures.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Messages.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
               ULONG msgFilterLast);
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                ULONG msgFilterLast, ULONG fl);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
BOOL WinWaitMsg(HAB hab, ULONG msgFirst, ULONG msgLast);
ULONG WinQueryQueueStatus(HWND hwndDesktop);
BOOL WinInSendMsg(HAB hab);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
// Milliseconds since the window system started.
ULONG WinGetCurrentTime(HAB hab);

// The window tree, z-order and enumeration.
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
BOOL WinIsChild(HWND hwnd, HWND hwndParent);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinQueryDesktopWindow(HAB hab, ULONG hdc);
HWND WinQueryObjectWindow(HWND hwndDesktop);
HENUM WinBeginEnumWindows(HWND hwnd);
HWND WinGetNextWindow(HENUM henum);
BOOL WinEndEnumWindows(HENUM henum);
HWND WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);

// Positions, visibility and enabling.
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG fl);
BOOL WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowShowing(HWND hwnd);
BOOL WinFlashWindow(HWND hwnd, BOOL fFlash);

// Text. These go through WM_QUERYWINDOWPARAMS / WM_SETWINDOWPARAMS so that a
// control can answer with text it keeps elsewhere.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);

// Window words: QWL_STYLE, QWS_ID, QWL_HWNDFOCUSSAVE and the class's own words
// (byte offsets). Pointer-sized words (QWP_PFNWP, QWP_USER) go through the
// Ptr calls.
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
BOOL WinSetWindowBits(HWND hwnd, LONG index, ULONG flData, ULONG flMask);

// Presentation parameters. Found on the window, or (unless QPF_NOINHERIT) on
// its owners in turn; a change is announced with WM_PRESPARAMCHANGED to the
// window and to the windows that inherit it.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                        PVOID pbBuf, ULONG fs);

// System values and colours (RGB 0x00RRGGBB).
LONG WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);
BOOL WinSetSysColors(HWND hwndDesktop, ULONG flOptions, ULONG flFormat, LONG clrFirst,
                     ULONG cclr, PLONG pclr);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);
constexpr ULONG WA_WARNING = 0;
constexpr ULONG WA_NOTE = 1;
constexpr ULONG WA_ERROR = 2;

// Painting. Update rectangles and drawing are in window coordinates, origin
// bottom-left; drawing is clipped to the window.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinQueryUpdateRect(HWND hwnd, PRECTL prcl);
BOOL WinUpdateWindow(HWND hwnd);
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
LONG WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore,
                 LONG clrBack, ULONG flCmd);
BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack,
                   ULONG flCmd);
constexpr ULONG DB_PATCOPY = 0x0000;
constexpr ULONG DB_INTERIOR = 0x0008;
constexpr ULONG DB_AREAMIXMODE = 0x0010;
constexpr ULONG DB_STANDARD = 0x0100;
constexpr ULONG DB_DLGBORDER = 0x0200;

// Rectangles.
BOOL WinSetRect(HAB hab, PRECTL prcl, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop);
BOOL WinSetRectEmpty(HAB hab, PRECTL prcl);
BOOL WinIsRectEmpty(HAB hab, const RECTL* prcl);
BOOL WinPtInRect(HAB hab, const RECTL* prcl, const POINTL* pptl);
BOOL WinOffsetRect(HAB hab, PRECTL prcl, LONG cx, LONG cy);
BOOL WinInflateRect(HAB hab, PRECTL prcl, LONG cx, LONG cy);
BOOL WinIntersectRect(HAB hab, PRECTL prclDst, const RECTL* prclSrc1, const RECTL* prclSrc2);
BOOL WinUnionRect(HAB hab, PRECTL prclDst, const RECTL* prclSrc1, const RECTL* prclSrc2);
BOOL WinCopyRect(HAB hab, PRECTL prclDst, const RECTL* prclSrc);

// Focus, activation, selection.
HWND WinQueryFocus(HWND hwndDesktop);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndFocus);
BOOL WinFocusChange(HWND hwndDesktop, HWND hwndFocus, ULONG flFocusChange);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);

// Mouse capture and pointer.
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);
HWND WinQueryCapture(HWND hwndDesktop);
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);

// Timers: WM_TIMER with the id as mp1, posted when nothing else waits.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// Clipboard text (code page 850 bytes).
BOOL WinOpenClipbrd(HAB hab);
BOOL WinCloseClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
// Ours: text in and out of the clipboard in one call each.
BOOL WinSetClipbrdText(HAB hab, PCSZ pszText);
// Puts the text on the system clipboard so that it stays there after the
// program has ended; FALSE where the display has no such clipboard.
BOOL WinKeepClipbrdText(HAB hab, PCSZ pszText);
LONG WinQueryClipbrdText(HAB hab, LONG cchMax, PCH pch);  // the length; pch may be null
// Ours: the primary selection, apart from the clipboard: the text the user
// selected last, which a middle click pastes (X11's PRIMARY). FALSE and 0
// where the display has none (a terminal).
BOOL WinSetPrimaryText(HAB hab, PCSZ pszText);
LONG WinQueryPrimaryText(HAB hab, LONG cchMax, PCH pch);  // the length; pch may be null
