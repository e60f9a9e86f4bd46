#pragma once
// WC_SCROLLBAR: a slider over a 16-bit signed range with a page-sized thumb.
// It does not scroll anything itself: every arrow, page and slider action is
// sent to the owner as WM_VSCROLL / WM_HSCROLL (mp1 the bar's id, mp2 the
// slider position and the SB_* command), and the owner moves the slider with
// SBM_SETPOS. Only a slider dragged and let go stays where it was dropped.
#include "platform/pm/pm.h"

MRESULT ScrollBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
