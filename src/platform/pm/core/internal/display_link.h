#pragma once
// The one road from the window manager to the display driver. Coordinates
// are the window system's and the driver's alike: screen (desktop) and
// surface rectangles with the origin at the bottom left.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pm/pm_types.h"

namespace display {
class DisplayDriver;
class Canvas;
}  // namespace display

namespace pmcore {

enum class SurfaceKind { kFrame, kDialog, kMessageBox, kPopup };

// Opened by the first WinInitialize unless a driver was installed: the
// chosen driver, or the device-free display once UseDeviceFreeDisplay was
// called. False when there is nothing to show on.
bool OpenDisplay();
void UseDeviceFreeDisplay();
void CloseDisplay();
display::DisplayDriver* CurrentDriver();

SIZEL ScreenSize();
bool CellUnits();
uint64_t NowMs();

ULONG CreateSurface(HWND hwnd, SurfaceKind kind, ULONG ownerSurface, const RECTL& desktopRect,
                    const std::string& title);
void DestroySurface(ULONG surface);
void ShowSurface(ULONG surface, bool show);
void PlaceSurface(ULONG surface, const RECTL& desktopRect);
void SetSurfaceTitle(ULONG surface, const std::string& title);
void RaiseSurface(ULONG surface);
void SetActiveSurface(ULONG surface);
void SetSurfaceAttention(ULONG surface, bool wanted);
void SetSurfaceModal(ULONG surface, ULONG ownerSurface);
void SetSurfaceMinimumSize(ULONG surface, SIZEL minimum);
void SetSurfaceOwner(ULONG surface, ULONG ownerSurface);
HWND WindowOfSurface(ULONG surface);
display::Canvas* CanvasOf(ULONG surface);

// Drawing on a surface in surface (top-level window) coordinates, clipped.
void SurfaceFill(ULONG surface, const RECTL& r, LONG rgb, const RECTL& clip);
void SurfaceLine(ULONG surface, POINTL a, POINTL b, LONG rgb, const RECTL& clip);
// Text whose baseline starts at (x, y); on cells (x, y) is the first cell.
void SurfaceText(ULONG surface, LONG x, LONG y, const char* text, size_t length,
                 const std::string& font, LONG rgb, const RECTL& clip);
void SurfacePresent(ULONG surface, const RECTL& r);

struct FontInfo {
  LONG ascent = 1;
  LONG descent = 0;
  LONG averageWidth = 1;
  LONG maxWidth = 1;
  LONG height = 1;
  bool fixed = true;
};
FontInfo FontMetricsOf(const std::string& font);
LONG TextWidth(const std::string& font, const char* text, size_t length);

enum class WaitOutcome { kEvents, kTimeout, kWoken, kNoMoreInput };
// Waits up to timeoutMs (negative: no limit) and feeds events into the input
// entry points.
WaitOutcome WaitDisplayEvents(long timeoutMs);
void WakeDisplay();
void DisplayBell(ULONG frequency, ULONG duration);
void NoteMessageBoxShown(const std::string& title, const std::string& text);
bool SetClipboardText(const std::string& utf8);
bool KeepClipboardText(const std::string& utf8);
bool QueryClipboardText(std::string& utf8);
bool SetPrimaryText(const std::string& utf8);
bool QueryPrimaryText(std::string& utf8);

}  // namespace pmcore
