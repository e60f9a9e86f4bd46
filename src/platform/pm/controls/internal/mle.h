#pragma once
// WC_MLE, the multi-line entry field: text with LF line ends, optional word
// wrapping, an anchor/cursor selection, a text limit, tab stops, read-only
// mode, the changed flag, refresh on and off, colours, the clipboard, one
// level of undo, import/export through a buffer and search/replace
// (MLM_SEARCH with MLE_SEARCHDATA). Records and flags: platform/pm/pm_mle.h.
//
// Replies beyond the usual ones: MLM_SETREADONLY and MLM_SETCHANGED reply the
// previous state, MLM_SETTEXTCOLOR / MLM_SETBACKCOLOR the previous colour;
// MLM_CUT, MLM_COPY, MLM_PASTE, MLM_CLEAR, MLM_INSERT, MLM_DELETE and
// MLM_IMPORT the number of bytes affected. MLM_QUERYSELTEXT takes the buffer
// size in mp2 (0: the caller promises room for the whole selection and a NUL).
// MLM_QUERYFONT / MLM_SETFONT reply FALSE: fonts go through PP_FONTNAMESIZE.
#include "platform/pm/pm.h"
#include "platform/pm/pm_mle.h"

MRESULT MleWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
