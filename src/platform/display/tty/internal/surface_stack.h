#pragma once
// The terminal's window manager: top-level surfaces with their cell buffers,
// where they are placed on the screen, their stacking order, and the
// composition of all of them into one screen of cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "internal/cell_buffer.h"

namespace tty {

struct TtySurface {
  display::SurfaceId id = 0;
  display::SurfaceKind kind = display::SurfaceKind::Frame;
  display::SurfaceId owner = 0;
  display::SurfaceId modalFor = 0;  // the owner this surface blocks while shown
  display::DisplayRect requested;    // what the window system asked for
  display::DisplayRect placed;       // where it is on the screen
  std::string title;
  bool visible = false;
  display::CellGrid back;  // the canvas: drawing goes here
  CellBuffer front;        // what was presented, top down
};

class SurfaceStack {
 public:
  explicit SurfaceStack(display::DisplaySize size) : screen(size) {}

  display::DisplaySize Screen() const { return screen; }
  // Places every surface again; returns the ids whose placed rectangle changed.
  std::vector<display::SurfaceId> SetScreenSize(display::DisplaySize size);

  display::SurfaceId Create(const display::SurfaceRequest& request);
  void Destroy(display::SurfaceId id);
  TtySurface* Find(display::SurfaceId id);
  const TtySurface* Find(display::SurfaceId id) const;

  // Each returns whether the surface's placed rectangle changed.
  bool Show(display::SurfaceId id, bool visible);
  bool SetRect(display::SurfaceId id, const display::DisplayRect& rect);
  void Raise(display::SurfaceId id);
  void SetModal(display::SurfaceId id, display::SurfaceId owner);

  // Copies the presented rectangles (surface coordinates, bottom-up) from the
  // back buffer to the front; count 0 presents everything.
  void Present(display::SurfaceId id, const display::DisplayRect* rects, size_t count);

  // Bottom to top, as drawn: frames and dialogs in their order, each owned
  // surface above its owner, pop-ups above all.
  std::vector<const TtySurface*> DrawingOrder() const;

  // The screen as the user sees it: a blank desktop and the visible surfaces'
  // front buffers in drawing order. The cursor is the one of the active
  // surface, if that cell is not covered by another surface.
  void Compose(CellBuffer& buffer, display::SurfaceId active) const;

  // The topmost visible surface under a cell of the screen (top-down); 0 if none.
  display::SurfaceId SurfaceAt(int column, int row) const;
  // Whether input to the surface is refused because a modal one is shown for it.
  bool Blocked(display::SurfaceId id) const;

  // Converts between screen cells (top-down) and surface coordinates (bottom-up).
  display::DisplayPoint ToSurface(const TtySurface& s, int column, int row) const;

 private:
  display::DisplayRect Place(const TtySurface& s) const;

  display::DisplaySize screen;
  display::SurfaceId lastId = 0;
  std::vector<std::unique_ptr<TtySurface>> surfaces;
  std::vector<display::SurfaceId> zOrder;  // bottom to top, all surfaces
};

}  // namespace tty
