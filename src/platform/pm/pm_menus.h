#pragma once
// Menus, pop-up menus, accelerator tables and pointers.
#include "platform/pm/pm_types.h"

// Menus. A menu template resource becomes a menu window (WC_MENU) with the
// frame as parent and owner and the identifier FID_MENU.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
HWND WinCreateMenu(HWND hwndParent, PVOID lpmt);
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);

// Accelerator tables. A table set on a frame (or, with hwndFrame 0, on the
// queue) is applied to WM_CHAR before WinGetMsg / WinPeekMsg hand the message
// out, so accelerators work inside modal loops too.
HACCEL WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
BOOL WinDestroyAccelTable(HACCEL haccel);
// The resource (RT_ACCELTABLE) holds an ACCELTABLE record as laid out here.
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
// Turns a WM_CHAR in *pqmsg that matches haccel into WM_COMMAND, WM_SYSCOMMAND
// or WM_HELP for hwnd (source CMDSRC_ACCELERATOR); TRUE when it did.
BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, PQMSG pqmsg);

// Pointers and icons.
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL WinDestroyPointer(HPOINTER hptr);
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fLoad);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
