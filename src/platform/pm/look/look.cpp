#include "platform/pm/look/look.h"

#include "platform/pm/look/cell_look.h"
#include "platform/pm/look/pixel_look.h"

namespace {
CellLook& TheCellLook() {
  static CellLook look;
  return look;
}
}  // namespace

Look& CurrentLook() {
  if (WinQuerySysValue(HWND_DESKTOP, SV_CELLUNITS)) return TheCellLook();
  return ThePixelLook();
}
