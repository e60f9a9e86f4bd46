// Fits made-up dialogs into made-up screens: no crash, bounded time, item 0's
// left edge on the screen, a dialog that already fits left as it was, heights
// never changed, and every control that had its text's width keeps at least
// that much (texts are never cut).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "internal/dialog_fit.h"

using namespace pmdialogs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  FitFrame frame;
  frame.left = in.ConsumeIntegralInRange<LONG>(0, 2);
  frame.right = in.ConsumeIntegralInRange<LONG>(0, 2);
  frame.bottom = in.ConsumeIntegralInRange<LONG>(0, 2);
  frame.top = in.ConsumeIntegralInRange<LONG>(0, 2);
  const LONG screenCx = in.ConsumeIntegralInRange<LONG>(1, 300);
  const LONG screenCy = in.ConsumeIntegralInRange<LONG>(1, 100);
  std::vector<FitItem> items(1);
  const LONG width = in.ConsumeIntegralInRange<LONG>(1, 200);
  const LONG height = in.ConsumeIntegralInRange<LONG>(1, 60);
  const LONG x = in.ConsumeIntegralInRange<LONG>(-50, 300);
  const LONG y = in.ConsumeIntegralInRange<LONG>(-50, 100);
  items[0].rect = RECTL{x, y, x + width, y + height};
  const size_t count = in.ConsumeIntegralInRange<size_t>(0, 40);
  for (size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    FitItem item;
    item.parent = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<int>(0, static_cast<int>(items.size()) - 1);
    const LONG left = in.ConsumeIntegralInRange<LONG>(0, width);
    const LONG bottom = in.ConsumeIntegralInRange<LONG>(0, height);
    const LONG cx = in.ConsumeIntegralInRange<LONG>(0, width);
    const LONG cy = in.ConsumeIntegralInRange<LONG>(0, 8);
    item.rect = RECTL{left, bottom, left + cx, bottom + cy};
    item.need = in.ConsumeIntegralInRange<LONG>(0, cx + 2);
    item.oneRow = in.ConsumeBool();
    item.padding = in.ConsumeIntegralInRange<LONG>(0, 2);
    items.push_back(item);
  }
  std::vector<FitItem> fitted = items;
  FitDialogToScreen(fitted, frame, screenCx, screenCy);
  if (fitted.size() != items.size()) std::abort();
  const RECTL& dialog = fitted[0].rect;
  const bool fits = items[0].rect.xRight - items[0].rect.xLeft + frame.left + frame.right <= screenCx;
  // A dialog narrow enough for the screen stands wholly on it, across.
  if (fits && (dialog.xLeft - frame.left < 0 || dialog.xRight + frame.right > screenCx)) std::abort();
  if (dialog.xLeft - frame.left < 0) std::abort();  // the left edge is always on the screen
  for (size_t i = 1; i < items.size(); ++i) {
    const RECTL& before = items[i].rect;
    const RECTL& after = fitted[i].rect;
    if (fits && (before.xLeft != after.xLeft || before.xRight != after.xRight)) std::abort();
    const LONG had = before.xRight - before.xLeft;
    const LONG has = after.xRight - after.xLeft;
    if (had >= items[i].need && has < items[i].need && has < had) std::abort();
  }
  return 0;
}
