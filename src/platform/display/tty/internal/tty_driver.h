#pragma once
// The terminal display driver: the window system on a character terminal
// through ncursesw on /dev/tty. One cell is one device unit. Surfaces are
// composed into one cell screen, and only the cells that changed since the
// last refresh are written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "internal/cell_buffer.h"
#include "internal/surface_stack.h"
#include "internal/tty_keys.h"
#include "internal/tty_terminal.h"

namespace tty {

class TtyDisplayDriver : public display::DisplayDriver {
 public:
  TtyDisplayDriver();
  ~TtyDisplayDriver() override;

  const char* Name() const override { return "tty"; }
  bool Open() override;
  void Close() override;

  bool IsCellUnit() const override { return true; }
  display::FontMetrics QueryFontMetrics(const display::DisplayFont& font) override;
  int32_t TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) override;
  display::DisplaySize ScreenSize() const override { return stack.Screen(); }

  display::SurfaceId CreateSurface(const display::SurfaceRequest& request) override;
  void DestroySurface(display::SurfaceId surface) override;
  void ShowSurface(display::SurfaceId surface, bool visible) override;
  void SetSurfaceRect(display::SurfaceId surface, const display::DisplayRect& rect) override;
  void SetSurfaceTitle(display::SurfaceId surface, std::string_view title) override;
  void RaiseSurface(display::SurfaceId surface) override;
  void SetActiveSurface(display::SurfaceId surface) override;
  void SetSurfaceModal(display::SurfaceId surface, display::SurfaceId owner) override;
  display::Canvas& SurfaceCanvas(display::SurfaceId surface) override;
  void Present(display::SurfaceId surface, const display::DisplayRect* rects, size_t count) override;

  display::WaitResult WaitEvents(int32_t timeout_ms, display::EventSink& sink) override;
  void Wake() override;

  bool GetClipboardText(std::string& utf8) override;
  bool SetClipboardText(std::string_view utf8) override;
  void Bell(uint32_t frequency_hz, uint32_t duration_ms) override;

 private:
  // Writes the changed cells and places the cursor.
  void Refresh();
  // wide: the cell to the right is this character's right half.
  void DrawCell(int column, int row, const display::Cell& cell, bool wide);
  short PairFor(display::Rgb foreground, display::Rgb background);
  void NoteMoved(display::SurfaceId surface);
  bool DeliverPending(display::EventSink& sink);
  void HandleResize(display::EventSink& sink);
  // Decodes what input holds; true when an event went to the sink.
  bool DecodePending(bool timed_out, display::EventSink& sink);
  void Deliver(const TtyInput& received, display::EventSink& sink);
  void DeliverMouse(const MouseReport& report, display::EventSink& sink);

  TtyTerminal terminal;
  KeyDecoderOptions keyOptions;
  SurfaceStack stack;
  CellBuffer shown;  // what the terminal shows
  CellBuffer next;
  bool dirty = false;
  display::SurfaceId active = 0;
  std::vector<display::SurfaceId> moved;  // surfaces whose placement the core must hear of
  std::string input;                      // bytes read but not decoded yet
  uint64_t partialSinceMs = 0;          // when input_ began to wait for more
  display::Canvas nullCanvas;
  std::string clipboard;
  int colours = 0;
  unsigned mnemonicAttribute = 0;  // underline where the terminal shows it, else bold
  std::vector<uint32_t> pairs;  // pair n + 1: (foreground index + 1) << 16 | (background index + 1)

  // The pointer: the surface a held button sends to, and the last press for
  // double clicks.
  display::SurfaceId grab = 0;
  int grabButton = 0;
  int lastPressButton = 0;
  int lastPressColumn = -1;
  int lastPressRow = -1;
  uint64_t lastPressMs = 0;
};

// Adds "tty" to the display-driver registry. The registration also runs at
// static initialisation when this library's object is linked in; calling it
// makes sure of that.
void RegisterTtyDisplayDriver();

}  // namespace tty
