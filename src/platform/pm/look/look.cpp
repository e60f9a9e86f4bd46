#include "platform/pm/look/look.h"

#include <atomic>

#include "platform/pm/look/cell_look.h"
#include "platform/pm/look/pixel_look.h"

namespace {
CellLook& TheCellLook() {
  static CellLook look;
  return look;
}
std::atomic<Look*> pixelLook{nullptr};
}  // namespace

Look& CurrentLook() {
  if (WinQuerySysValue(HWND_DESKTOP, SV_CELLUNITS)) return TheCellLook();
  Look* look = pixelLook.load(std::memory_order_acquire);
  return look ? *look : ThePixelLook();
}

void SetPixelLook(Look* look) { pixelLook.store(look, std::memory_order_release); }
