#include "platform/pm/look/look.h"

#include <atomic>
#include <cstdint>

#include "internal/cell_look.h"
#include "internal/pixel_look.h"
#include "platform/pm/core/display_control.h"

namespace pmlook {
namespace {

// The choice for the display of one generation: (generation + 1) * 2, plus
// 1 for the cell look; 0 before the first choice. One word, so that a
// thread never sees the generation of one choice with the look of another.
std::atomic<uint64_t> chosen{0};

}  // namespace

Look& TheCellLook() {
  static CellLook look;
  return look;
}

Look& ThePixelLook() {
  static PixelLook look;
  return look;
}

Look& CurrentLook() {
  const uint64_t generation = pmcore::DisplayGeneration();
  uint64_t choice = chosen.load(std::memory_order_acquire);
  if (choice == 0 || choice / 2 != generation + 1) {
    choice = (generation + 1) * 2 + (pmcore::IsCellDisplay() ? 1 : 0);
    chosen.store(choice, std::memory_order_release);
  }
  return (choice & 1) ? TheCellLook() : ThePixelLook();
}

}  // namespace pmlook
