#pragma once
// Multi-line entry field records and values beyond the message numbers: the
// control data given at creation and the format-rectangle flags.
#include "platform/pm/pm_types.h"

// WinCreateWindow control data of WC_MLE.
struct MLECTLDATA {
  USHORT cbCtlData;      // sizeof(MLECTLDATA)
  USHORT afIEFormat;     // MLFIE_* import/export format
  ULONG cchText;         // text limit in bytes; -1 (0xFFFFFFFF): no limit
  IPT iptAnchor;         // the selection's anchor and cursor points
  IPT iptCursor;
  LONG cxFormat;         // format rectangle, when not following the window
  LONG cyFormat;
  ULONG afFormatFlags;   // MLFFMTRECT_*
  PVOID pHWXCtlData;     // reserved
};
using PMLECTLDATA = MLECTLDATA*;

// Format rectangle flags (MLECTLDATA.afFormatFlags, MLM_SETFORMATRECT mp2).
constexpr ULONG MLFFMTRECT_LIMITHORZ = 0x00000001;  // lines wrap at the rectangle's width
constexpr ULONG MLFFMTRECT_LIMITVERT = 0x00000002;  // no more lines than fit its height
constexpr ULONG MLFFMTRECT_MATCHWINDOW = 0x00000004;  // the rectangle follows the window
constexpr ULONG MLFFMTRECT_FORMATRECT = 0x00000007;

// The text limit that means "none".
constexpr LONG MLE_NOLIMIT = -1;

// MLM_SETTEXTLIMIT replies 0 when the limit was set and the text fits it, and
// MLE_TXTLIMITEXCEEDED when the text is already longer (the limit is set all
// the same; no text is removed).
constexpr ULONG MLE_TXTLIMITEXCEEDED = 1;
