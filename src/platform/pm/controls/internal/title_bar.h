#pragma once
// WC_TITLEBAR: shows the frame's title, highlighted while the frame is
// active (TBM_SETHILITE, which the frame sends on activation). Dragging it
// moves its frame; a double click maximises or restores it.
#include "platform/pm/pm.h"

MRESULT TitleBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
