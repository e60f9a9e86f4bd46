#pragma once
// What the layers built on the core (dialogs, look, tests) may ask of the
// display, always through the core: installing a driver, the kind of
// surface a top-level window gets, modality, message-box notes and direct
// canvas drawing for the look.
#include <cstdint>
#include <string>

#include "platform/pm/pm_types.h"

namespace display {
class DisplayDriver;
class Canvas;
}  // namespace display

namespace pmcore {

// Uses driver (not owned) from the next first WinInitialize on, instead of
// choosing one; nullptr goes back to choosing.
void InstallDisplayDriver(display::DisplayDriver* driver);

// Top-level windows created on this thread while the hint stands get a
// surface of this kind (the dialog manager uses it for message boxes).
// Without it a CS_FRAME class gives a frame (a dialog with FS_DLGBORDER),
// anything else a pop-up.
enum class SurfaceHint { kNone, kFrame, kDialog, kMessageBox, kPopup };
void SetNextSurfaceHint(SurfaceHint hint);

// The top-level window of hwnd is modal for the top-level window of owner
// (owner 0 ends it).
void SetWindowModal(HWND hwnd, HWND owner);

// Every message box shown is told to the driver (the headless one logs it).
void NoteMessageBox(const std::string& title, const std::string& text);

// The driver surface of a top-level window (0 for others), for tests and
// tools that inspect what a driver shows.
ULONG SurfaceOfWindow(HWND hwnd);

// Whether one unit is one character cell (the cell look is used then).
bool IsCellDisplay();

// Changes whenever a display opens or closes: what a layer above decides
// once for a display (the look) it keeps with the generation it saw.
uint64_t DisplayGeneration();

// Direct drawing for the look: the canvas of the space's surface, with the
// space's clip set on it, and the window origin on that canvas. Draw in
// canvas coordinates (add origin to window coordinates); EndCanvasDrawing
// takes the clip off and marks damaged (window coordinates) for presenting.
struct CanvasTarget {
  display::Canvas* canvas = nullptr;
  POINTL origin{0, 0};
  RECTL clip{0, 0, 0, 0};  // window coordinates
};
bool BeginCanvasDrawing(HPS hps, CanvasTarget* target);
void EndCanvasDrawing(HPS hps, const RECTL& damaged);

}  // namespace pmcore
