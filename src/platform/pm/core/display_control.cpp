// Display services for the layers above the core.
#include "platform/pm/core/display_control.h"

#include "platform/display/driver.h"
#include "internal/display_link.h"
#include "internal/presentation_space.h"
#include "internal/window_manager.h"

namespace pmcore {

namespace {
// Lets higher layers reach driver surfaces by window or presentation space. Window handles are
// resolved to surface ids under the table lock, and the driver is then reached through the display
// link. Direct drawing is a bracket: a successful BeginCanvasDrawing leaves a clip on the canvas
// that EndCanvasDrawing must remove. The surface hint is kept per thread and stands until it is
// set again.
thread_local SurfaceHint nextHint = SurfaceHint::kNone;
}

void SetNextSurfaceHint(SurfaceHint hint) { nextHint = hint; }
SurfaceHint CurrentSurfaceHint() { return nextHint; }

// An owner of 0, or one without a surface, passes owner surface 0. Nothing happens if hwnd has no
// top-level surface.
void SetWindowModal(HWND hwnd, HWND owner) {
  ULONG surface = 0, ownerSurface = 0;
  {
    Lock lock(State().lock);
    HWND top = TopLevelOf(hwnd);
    if (Window* t = top ? Find(top) : nullptr) surface = t->surface;
    HWND ownerTop = owner ? TopLevelOf(owner) : 0;
    if (Window* o = ownerTop ? Find(ownerTop) : nullptr) ownerSurface = o->surface;
  }
  if (surface) SetSurfaceModal(surface, ownerSurface);
}

void NoteMessageBox(const std::string& title, const std::string& text) {
  NoteMessageBoxShown(title, text);
}

bool IsCellDisplay() { return CellUnits(); }

ULONG SurfaceOfWindow(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  return w ? w->surface : 0;
}

bool BeginCanvasDrawing(HPS hps, CanvasTarget* target) {
  PresentationSpaceInfo info;
  if (!target || !QueryPresentationSpace(hps, &info) || !info.surface) return false;
  display::Canvas* canvas = CanvasOf(info.surface);
  if (!canvas) return false;
  target->canvas = canvas;
  target->origin = info.origin;
  target->clip = info.clip;
  // The clip moves from window to canvas coordinates: with origin x 10, a clip from 0 to 20
  // becomes 10 to 30.
  canvas->SetClip(display::DisplayRect{info.clip.xLeft + info.origin.x,
                                       info.clip.yBottom + info.origin.y,
                                       info.clip.xRight + info.origin.x,
                                       info.clip.yTop + info.origin.y});
  return true;
}

void EndCanvasDrawing(HPS hps, const RECTL& damaged) {
  PresentationSpaceInfo info;
  if (!QueryPresentationSpace(hps, &info) || !info.surface) return;
  // The clip comes off before the damage is tested, so drawing that damaged nothing visible still
  // leaves the canvas unclipped.
  if (display::Canvas* canvas = CanvasOf(info.surface)) canvas->ResetClip();
  RECTL r;
  if (!Intersect(r, damaged, info.clip)) return;
  Lock lock(State().lock);
  AddDamage(info.surface, RECTL{r.xLeft + info.origin.x, r.yBottom + info.origin.y,
                                r.xRight + info.origin.x, r.yTop + info.origin.y});
}

}  // namespace pmcore
