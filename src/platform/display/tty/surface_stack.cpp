/*
 * Keeps the surfaces in one list and their stacking as ids in zOrder; both change together, so
 * code walking zOrder uses Find's result unchecked. Requested rectangles pass through Place to
 * become screen positions, which are worked out again when a surface is shown or resized or the
 * screen changes size. Drawing reaches the screen in two steps: Present copies a surface's back
 * canvas to its front buffer, and Compose paints the visible fronts from bottom to top. Surface
 * and placement coordinates run bottom-up while cell buffers run top-down, so the methods that
 * cross over flip the row using the screen height.
 */
#include "internal/surface_stack.h"

#include <algorithm>
#include <string>

namespace tty {

using display::DisplayRect;
using display::DisplaySize;
using display::SurfaceId;
using display::SurfaceKind;

namespace {

// An inverted rectangle counts as empty, so buffers never get a negative size.
int Width(const DisplayRect& r) { return std::max(r.xRight - r.xLeft, 0); }
int Height(const DisplayRect& r) { return std::max(r.yTop - r.yBottom, 0); }

bool SameRect(const DisplayRect& a, const DisplayRect& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

// Keeps a window on the screen; one too big for it shows its left and top,
// where the title and the menu bar are.
int Fit(int position, int size, int screen_size, bool keep_high_end) {
  // With the high end kept, a window 30 high on a 25-row screen gets y -5: its top edge stays at
  // 25 and its lowest five rows fall off the screen.
  if (size > screen_size) return keep_high_end ? screen_size - size : 0;
  return std::clamp(position, 0, screen_size - size);
}

}  // namespace

// Only the position is adjusted, never the size, so the placed rectangle matches the surface's
// buffers. On an 80x25 screen a 40x10 dialog without a visible owner gets x (80 - 40) / 2 = 20 and
// y (25 - 10) / 2 = 7, giving {20, 7, 60, 17}. The position requested for a dialog or message box
// is ignored.
DisplayRect SurfaceStack::Place(const TtySurface& s) const {
  int w = Width(s.requested), h = Height(s.requested);
  int x = s.requested.xLeft, y = s.requested.yBottom;
  if (s.kind == SurfaceKind::Dialog || s.kind == SurfaceKind::MessageBox) {
    // Dialogs and message boxes come up centred over their owner, or the screen.
    DisplayRect area{0, 0, screen.cx, screen.cy};
    const TtySurface* owner = Find(s.owner);
    // A hidden or destroyed owner is passed over, and the surface centres on the screen.
    if (owner != nullptr && owner->visible) area = owner->placed;
    x = area.xLeft + (Width(area) - w) / 2;
    y = area.yBottom + (Height(area) - h) / 2;
  }
  x = Fit(x, w, screen.cx, false);
  y = Fit(y, h, screen.cy, true);
  return {x, y, x + w, y + h};
}

std::vector<SurfaceId> SurfaceStack::SetScreenSize(DisplaySize size) {
  screen = size;
  std::vector<SurfaceId> moved;
  // Owners first, so that dialogs centre over where their owner now is.
  for (const TtySurface* s : DrawingOrder()) {
    // DrawingOrder hands out const pointers, so the surface is looked up again to be changed.
    TtySurface* m = Find(s->id);
    DisplayRect placed = Place(*m);
    if (!SameRect(placed, m->placed)) {
      m->placed = placed;
      moved.push_back(m->id);
    }
  }
  return moved;
}

SurfaceId SurfaceStack::Create(const display::SurfaceRequest& request) {
  auto s = std::make_unique<TtySurface>();
  // Ids start at 1 and are not reused on destruction, which leaves 0 free to mean no surface.
  s->id = ++lastId;
  s->kind = request.kind;
  s->owner = request.owner;
  s->requested = request.rect;
  s->title.assign(request.title.data(), request.title.size());
  s->back.Resize(Width(request.rect), Height(request.rect));
  s->front.Resize(Width(request.rect), Height(request.rect));
  s->placed = Place(*s);
  // A new surface goes on top of the order but stays hidden until Show.
  zOrder.push_back(s->id);
  surfaces.push_back(std::move(s));
  return lastId;
}

void SurfaceStack::Destroy(SurfaceId id) {
  zOrder.erase(std::remove(zOrder.begin(), zOrder.end(), id), zOrder.end());
  surfaces.erase(std::remove_if(surfaces.begin(), surfaces.end(),
                                 [id](const std::unique_ptr<TtySurface>& s) { return s->id == id; }),
                  surfaces.end());
  // Surfaces that were modal for the destroyed one stop blocking it. Those it owned keep its id as
  // owner, which Find no longer resolves.
  for (auto& s : surfaces)
    if (s->modalFor == id) s->modalFor = 0;
}

TtySurface* SurfaceStack::Find(SurfaceId id) {
  for (auto& s : surfaces)
    if (s->id == id) return s.get();
  return nullptr;
}

const TtySurface* SurfaceStack::Find(SurfaceId id) const {
  for (auto& s : surfaces)
    if (s->id == id) return s.get();
  return nullptr;
}

bool SurfaceStack::Show(SurfaceId id, bool visible) {
  TtySurface* s = Find(id);
  if (s == nullptr) return false;
  bool was = s->visible;
  s->visible = visible;
  // Only the change from hidden to visible raises and places the surface; hiding, or showing it
  // again, reports no move.
  if (!visible || was) return false;
  Raise(id);
  DisplayRect placed = Place(*s);  // the owner may have moved meanwhile
  bool changed = !SameRect(placed, s->placed);
  s->placed = placed;
  return changed;
}

bool SurfaceStack::SetRect(SurfaceId id, const DisplayRect& rect) {
  TtySurface* s = Find(id);
  if (s == nullptr) return false;
  s->requested = rect;
  s->back.Resize(Width(rect), Height(rect));
  s->front.Resize(Width(rect), Height(rect));
  DisplayRect placed = Place(*s);
  // The comparison is with the rectangle asked for, not with the previous placement: true means
  // the surface landed somewhere other than requested.
  bool changed = !SameRect(placed, rect);
  s->placed = placed;
  return changed;
}

void SurfaceStack::Raise(SurfaceId id) {
  if (Find(id) == nullptr) return;
  // The surface goes to the top, and whatever it owns (at any depth) above it.
  std::vector<SurfaceId> lifted{id};
  // The list grows while it is walked, which reaches owned surfaces at any depth. The check for
  // ids already in it also ends the walk if ownership forms a loop.
  for (size_t i = 0; i < lifted.size(); ++i)
    for (SurfaceId z : zOrder) {
      const TtySurface* s = Find(z);
      if (s->owner == lifted[i] && std::find(lifted.begin(), lifted.end(), z) == lifted.end())
        lifted.push_back(z);
    }
  // The rest keep their order, then come the surface and its owned ones in their former relative
  // order. With 1, 2, 3 stacked and 3 owned by 1, raising 1 gives 2, 1, 3.
  std::vector<SurfaceId> order;
  for (SurfaceId z : zOrder)
    if (std::find(lifted.begin(), lifted.end(), z) == lifted.end()) order.push_back(z);
  order.push_back(id);
  for (SurfaceId z : zOrder)
    if (z != id && std::find(lifted.begin(), lifted.end(), z) != lifted.end()) order.push_back(z);
  zOrder.swap(order);
}

void SurfaceStack::SetModal(SurfaceId id, SurfaceId owner) {
  if (TtySurface* s = Find(id)) s->modalFor = owner;
}

void SurfaceStack::Present(SurfaceId id, const DisplayRect* rects, size_t count) {
  TtySurface* s = Find(id);
  if (s == nullptr) return;
  display::DisplaySize size = s->back.Size();
  if (count == 0 || rects == nullptr) {
    s->front.CopyFrom(s->back, {0, 0, size.cx, size.cy});
    return;
  }
  // Each copy also brings the canvas's current cursor, even if the cursor lies outside the
  // rectangle.
  for (size_t i = 0; i < count; ++i) s->front.CopyFrom(s->back, rects[i]);
}

std::vector<const TtySurface*> SurfaceStack::DrawingOrder() const {
  std::vector<const TtySurface*> order;
  // Two passes over zOrder, pop-ups in the second, keep pop-ups above everything else whatever
  // their place in zOrder.
  for (int popups = 0; popups < 2; ++popups)
    for (SurfaceId z : zOrder) {
      const TtySurface* s = Find(z);
      if ((s->kind == SurfaceKind::Popup) == (popups == 1)) order.push_back(s);
    }
  return order;
}

void SurfaceStack::Compose(CellBuffer& buffer, SurfaceId active) const {
  buffer.Resize(screen.cx, screen.cy);
  buffer.Clear();
  buffer.cursorVisible = false;
  // Which screen cells hold the left half of a wide character.
  std::vector<bool> wide(static_cast<size_t>(buffer.Width()) * buffer.Height());
  auto index = [&](int column, int row) { return static_cast<size_t>(row) * buffer.Width() + column; };
  for (const TtySurface* s : DrawingOrder()) {
    if (!s->visible) continue;
    // Converts the top edge to a screen row: with 25 rows and yTop 17, the surface starts at row
    // 8. The result is negative when the top lies above the screen.
    int row0 = screen.cy - s->placed.yTop;
    for (int r = 0; r < s->front.Height(); ++r)
      for (int c = 0; c < s->front.Width(); ++c) {
        int sc = s->placed.xLeft + c, sr = row0 + r;
        if (!buffer.Contains(sc, sr)) continue;
        buffer.At(sc, sr) = s->front.At(c, r);
        // Rewritten with every cell painted, so a mark left by a covered surface cannot survive
        // under the one above it.
        wide[index(sc, sr)] = c + 1 < s->front.Width() && s->front.At(c + 1, r).ch == display::kWideCharacterTail;
      }
  }
  // A wide character that lost a half to the screen's edge or to a window
  // above it shows as blanks, so no cell of the screen is left undrawn.
  for (int r = 0; r < buffer.Height(); ++r)
    for (int c = 0; c < buffer.Width(); ++c) {
      display::Cell& cell = buffer.At(c, r);
      bool tail = cell.ch == display::kWideCharacterTail;
      // If a wide character fills columns 4 and 5 and a window above starts at column 5, column 4
      // has lost its tail and becomes a space. If the window ends at column 4 instead, the tail in
      // column 5 does. Only the character changes, so the colours stay.
      if (tail && !(c > 0 && wide[index(c - 1, r)])) {
        cell.ch = ' ';
      } else if (wide[index(c, r)] &&
                 !(c + 1 < buffer.Width() && buffer.At(c + 1, r).ch == display::kWideCharacterTail)) {
        cell.ch = ' ';
        wide[index(c, r)] = false;
      }
    }
  // A window larger than the screen shows clipped, and says so on the
  // bottom row instead of squeezing its controls over each other.
  int needCx = 0, needCy = 0;
  for (const TtySurface* s : DrawingOrder()) {
    if (!s->visible || s->kind == display::SurfaceKind::Popup) continue;
    needCx = std::max(needCx, s->placed.xRight - s->placed.xLeft);
    needCy = std::max(needCy, s->placed.yTop - s->placed.yBottom);
  }
  if ((needCx > screen.cx || needCy > screen.cy) && screen.cy > 0) {
    // A dimension that fits is reported as the screen's own: an 80x10 window on a 60x20 screen
    // yields 80x20.
    const std::string notice = " Terminal too small: the window needs " + std::to_string(std::max(needCx, screen.cx)) +
                               "x" + std::to_string(std::max(needCy, screen.cy)) + " ";
    const int row = screen.cy - 1;
    // The whole row is overwritten, after the repair of wide characters, so no half of one can
    // remain in it. Text beyond the screen's width is cut off.
    for (int c = 0; c < screen.cx; ++c)
      buffer.At(c, row) = display::Cell{static_cast<uint8_t>(c < static_cast<int>(notice.size()) ? notice[c] : ' '),
                                        display::kCellReverse, 0x000000, 0xFFFFFF};
  }
  const TtySurface* a = Find(active);
  if (a != nullptr && a->visible && a->front.cursorVisible) {
    int sc = a->placed.xLeft + a->front.cursorColumn;
    int sr = screen.cy - a->placed.yTop + a->front.cursorRow;
    // SurfaceAt applies the same stacking as the painting above, so a cursor under another window
    // stays hidden.
    if (buffer.Contains(sc, sr) && SurfaceAt(sc, sr) == active) {
      buffer.cursorVisible = true;
      buffer.cursorColumn = sc;
      buffer.cursorRow = sr;
    }
  }
}

SurfaceId SurfaceStack::SurfaceAt(int column, int row) const {
  int y = screen.cy - 1 - row;
  auto order = DrawingOrder();
  // Walks from the top down, so the first hit is what the user sees. Right and top edges are
  // exclusive, which keeps adjoining surfaces from sharing a cell.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const TtySurface* s = *it;
    if (!s->visible) continue;
    const DisplayRect& p = s->placed;
    if (column >= p.xLeft && column < p.xRight && y >= p.yBottom && y < p.yTop) return s->id;
  }
  return 0;
}

bool SurfaceStack::Blocked(SurfaceId id) const {
  // A modalFor of 0 means the surface blocks nothing, so id 0 must not match it. Only the surface
  // named directly is blocked, not others it owns.
  for (const auto& s : surfaces)
    if (s->visible && s->modalFor == id && id != 0) return true;
  return false;
}

display::DisplayPoint SurfaceStack::ToSurface(const TtySurface& s, int column, int row) const {
  // Nothing is clamped, so a cell outside the surface gives negative or too large coordinates. For
  // a surface placed at {20, 7, 60, 17} on 25 rows, column 25 and row 10 become (5, 7).
  return {column - s.placed.xLeft, (screen.cy - 1 - row) - s.placed.yBottom};
}

}  // namespace tty
