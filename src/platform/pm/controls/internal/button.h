#pragma once
// What a BS_USERBUTTON's owner gets with WM_CONTROL BN_PAINT (mp2): the
// button, a presentation space to draw with and its state.
#include "platform/pm/pm.h"

struct USERBUTTON {
  HWND hwnd;
  HPS hps;
  ULONG fsState;
  ULONG fsStateOld;
};
using PUSERBUTTON = USERBUTTON*;

constexpr ULONG BDS_HILITED = 0x0100;
constexpr ULONG BDS_DISABLED = 0x0200;
constexpr ULONG BDS_DEFAULT = 0x0400;
