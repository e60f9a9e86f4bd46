#pragma once
// Drawing on a presentation space. A presentation space of a window draws in
// that window's coordinates (origin bottom-left), clipped to the window, onto
// the surface of its top-level window. Colours are indexes (CLR_*, SYSCLR_*)
// until GpiCreateLogColorTable switches the space to RGB (LCOLF_RGB).
#include "platform/pm/pm_styles.h"
#include "platform/pm/pm_types.h"

struct FONTMETRICS {
  char szFamilyname[32];
  char szFacename[32];
  LONG lEmHeight;
  LONG lXHeight;
  LONG lMaxAscender;
  LONG lMaxDescender;
  LONG lLowerCaseAscent;
  LONG lLowerCaseDescent;
  LONG lInternalLeading;
  LONG lExternalLeading;
  LONG lAveCharWidth;
  LONG lMaxCharInc;
  LONG lEmInc;
  LONG lMaxBaselineExt;
  SHORT sNominalPointSize;
  USHORT fsType;
};
using PFONTMETRICS = FONTMETRICS*;
constexpr USHORT FM_TYPE_FIXED = 0x0001;

// GpiQueryTextBox points.
constexpr LONG TXTBOX_TOPLEFT = 0;
constexpr LONG TXTBOX_BOTTOMLEFT = 1;
constexpr LONG TXTBOX_TOPRIGHT = 2;
constexpr LONG TXTBOX_BOTTOMRIGHT = 3;
constexpr LONG TXTBOX_CONCAT = 4;
constexpr LONG TXTBOX_COUNT = 5;

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount,
                            PLONG alTable);
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex);
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiSetBackColor(HPS hps, LONG lColor);
LONG GpiQueryBackColor(HPS hps);
BOOL GpiMove(HPS hps, const POINTL* pptl);
BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptl);
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
// A rectangle from the current position to pptlPoint (both corners inside).
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
// Text with its baseline origin at pptl; the current position moves past it.
LONG GpiCharStringAt(HPS hps, const POINTL* pptl, LONG lCount, PCCH pchString);
LONG GpiCharString(HPS hps, LONG lCount, PCCH pchString);
// aptl gets 5 points: top-left, bottom-left, top-right, bottom-right, concatenation point.
BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCCH pchString, LONG lCount2, PPOINTL aptlPoints);
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);
// Ours: the font of the space as a presentation-parameter font string
// ("10.System Monospaced"); a window's space starts with the window's font.
BOOL GpiSetFontNameSize(HPS hps, PCSZ pszFontNameSize);
