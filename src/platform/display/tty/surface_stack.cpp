#include "internal/surface_stack.h"

#include <algorithm>
#include <string>

namespace tty {

using display::DisplayRect;
using display::DisplaySize;
using display::SurfaceId;
using display::SurfaceKind;

namespace {

int Width(const DisplayRect& r) { return std::max(r.x_right - r.x_left, 0); }
int Height(const DisplayRect& r) { return std::max(r.y_top - r.y_bottom, 0); }

bool SameRect(const DisplayRect& a, const DisplayRect& b) {
  return a.x_left == b.x_left && a.y_bottom == b.y_bottom && a.x_right == b.x_right && a.y_top == b.y_top;
}

// Keeps a window on the screen; one too big for it shows its left and top,
// where the title and the menu bar are.
int Fit(int position, int size, int screen_size, bool keep_high_end) {
  if (size > screen_size) return keep_high_end ? screen_size - size : 0;
  return std::clamp(position, 0, screen_size - size);
}

}  // namespace

DisplayRect SurfaceStack::Place(const TtySurface& s) const {
  int w = Width(s.requested), h = Height(s.requested);
  int x = s.requested.x_left, y = s.requested.y_bottom;
  if (s.kind == SurfaceKind::Dialog || s.kind == SurfaceKind::MessageBox) {
    // Dialogs and message boxes come up centred over their owner, or the screen.
    DisplayRect area{0, 0, screen_.cx, screen_.cy};
    const TtySurface* owner = Find(s.owner);
    if (owner != nullptr && owner->visible) area = owner->placed;
    x = area.x_left + (Width(area) - w) / 2;
    y = area.y_bottom + (Height(area) - h) / 2;
  }
  x = Fit(x, w, screen_.cx, false);
  y = Fit(y, h, screen_.cy, true);
  return {x, y, x + w, y + h};
}

std::vector<SurfaceId> SurfaceStack::SetScreenSize(DisplaySize screen) {
  screen_ = screen;
  std::vector<SurfaceId> moved;
  // Owners first, so that dialogs centre over where their owner now is.
  for (const TtySurface* s : DrawingOrder()) {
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
  s->id = ++last_id_;
  s->kind = request.kind;
  s->owner = request.owner;
  s->requested = request.rect;
  s->title.assign(request.title.data(), request.title.size());
  s->back.Resize(Width(request.rect), Height(request.rect));
  s->front.Resize(Width(request.rect), Height(request.rect));
  s->placed = Place(*s);
  z_order_.push_back(s->id);
  surfaces_.push_back(std::move(s));
  return last_id_;
}

void SurfaceStack::Destroy(SurfaceId id) {
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), id), z_order_.end());
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                 [id](const std::unique_ptr<TtySurface>& s) { return s->id == id; }),
                  surfaces_.end());
  for (auto& s : surfaces_)
    if (s->modal_for == id) s->modal_for = 0;
}

TtySurface* SurfaceStack::Find(SurfaceId id) {
  for (auto& s : surfaces_)
    if (s->id == id) return s.get();
  return nullptr;
}

const TtySurface* SurfaceStack::Find(SurfaceId id) const {
  for (auto& s : surfaces_)
    if (s->id == id) return s.get();
  return nullptr;
}

bool SurfaceStack::Show(SurfaceId id, bool visible) {
  TtySurface* s = Find(id);
  if (s == nullptr) return false;
  bool was = s->visible;
  s->visible = visible;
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
  bool changed = !SameRect(placed, rect);
  s->placed = placed;
  return changed;
}

void SurfaceStack::Raise(SurfaceId id) {
  if (Find(id) == nullptr) return;
  // The surface goes to the top, and whatever it owns (at any depth) above it.
  std::vector<SurfaceId> lifted{id};
  for (size_t i = 0; i < lifted.size(); ++i)
    for (SurfaceId z : z_order_) {
      const TtySurface* s = Find(z);
      if (s->owner == lifted[i] && std::find(lifted.begin(), lifted.end(), z) == lifted.end())
        lifted.push_back(z);
    }
  std::vector<SurfaceId> order;
  for (SurfaceId z : z_order_)
    if (std::find(lifted.begin(), lifted.end(), z) == lifted.end()) order.push_back(z);
  order.push_back(id);
  for (SurfaceId z : z_order_)
    if (z != id && std::find(lifted.begin(), lifted.end(), z) != lifted.end()) order.push_back(z);
  z_order_.swap(order);
}

void SurfaceStack::SetModal(SurfaceId id, SurfaceId owner) {
  if (TtySurface* s = Find(id)) s->modal_for = owner;
}

void SurfaceStack::Present(SurfaceId id, const DisplayRect* rects, size_t count) {
  TtySurface* s = Find(id);
  if (s == nullptr) return;
  display::DisplaySize size = s->back.Size();
  if (count == 0 || rects == nullptr) {
    s->front.CopyFrom(s->back, {0, 0, size.cx, size.cy});
    return;
  }
  for (size_t i = 0; i < count; ++i) s->front.CopyFrom(s->back, rects[i]);
}

std::vector<const TtySurface*> SurfaceStack::DrawingOrder() const {
  std::vector<const TtySurface*> order;
  for (int popups = 0; popups < 2; ++popups)
    for (SurfaceId z : z_order_) {
      const TtySurface* s = Find(z);
      if ((s->kind == SurfaceKind::Popup) == (popups == 1)) order.push_back(s);
    }
  return order;
}

void SurfaceStack::Compose(CellBuffer& screen, SurfaceId active) const {
  screen.Resize(screen_.cx, screen_.cy);
  screen.Clear();
  screen.cursor_visible = false;
  // Which screen cells hold the left half of a wide character.
  std::vector<bool> wide(static_cast<size_t>(screen.width()) * screen.height());
  auto index = [&](int column, int row) { return static_cast<size_t>(row) * screen.width() + column; };
  for (const TtySurface* s : DrawingOrder()) {
    if (!s->visible) continue;
    int row0 = screen_.cy - s->placed.y_top;
    for (int r = 0; r < s->front.height(); ++r)
      for (int c = 0; c < s->front.width(); ++c) {
        int sc = s->placed.x_left + c, sr = row0 + r;
        if (!screen.Contains(sc, sr)) continue;
        screen.At(sc, sr) = s->front.At(c, r);
        wide[index(sc, sr)] = c + 1 < s->front.width() && s->front.At(c + 1, r).ch == display::kWideCharacterTail;
      }
  }
  // A wide character that lost a half to the screen's edge or to a window
  // above it shows as blanks, so no cell of the screen is left undrawn.
  for (int r = 0; r < screen.height(); ++r)
    for (int c = 0; c < screen.width(); ++c) {
      display::Cell& cell = screen.At(c, r);
      bool tail = cell.ch == display::kWideCharacterTail;
      if (tail && !(c > 0 && wide[index(c - 1, r)])) {
        cell.ch = ' ';
      } else if (wide[index(c, r)] &&
                 !(c + 1 < screen.width() && screen.At(c + 1, r).ch == display::kWideCharacterTail)) {
        cell.ch = ' ';
        wide[index(c, r)] = false;
      }
    }
  // A window larger than the screen shows clipped, and says so on the
  // bottom row instead of squeezing its controls over each other.
  int needCx = 0, needCy = 0;
  for (const TtySurface* s : DrawingOrder()) {
    if (!s->visible || s->kind == display::SurfaceKind::Popup) continue;
    needCx = std::max(needCx, s->placed.x_right - s->placed.x_left);
    needCy = std::max(needCy, s->placed.y_top - s->placed.y_bottom);
  }
  if ((needCx > screen_.cx || needCy > screen_.cy) && screen_.cy > 0) {
    const std::string notice = " Terminal too small: the window needs " + std::to_string(std::max(needCx, screen_.cx)) +
                               "x" + std::to_string(std::max(needCy, screen_.cy)) + " ";
    const int row = screen_.cy - 1;
    for (int c = 0; c < screen_.cx; ++c)
      screen.At(c, row) = display::Cell{static_cast<uint8_t>(c < static_cast<int>(notice.size()) ? notice[c] : ' '),
                                        display::kCellReverse, 0x000000, 0xFFFFFF};
  }
  const TtySurface* a = Find(active);
  if (a != nullptr && a->visible && a->front.cursor_visible) {
    int sc = a->placed.x_left + a->front.cursor_column;
    int sr = screen_.cy - a->placed.y_top + a->front.cursor_row;
    if (screen.Contains(sc, sr) && SurfaceAt(sc, sr) == active) {
      screen.cursor_visible = true;
      screen.cursor_column = sc;
      screen.cursor_row = sr;
    }
  }
}

SurfaceId SurfaceStack::SurfaceAt(int column, int row) const {
  int y = screen_.cy - 1 - row;
  auto order = DrawingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const TtySurface* s = *it;
    if (!s->visible) continue;
    const DisplayRect& p = s->placed;
    if (column >= p.x_left && column < p.x_right && y >= p.y_bottom && y < p.y_top) return s->id;
  }
  return 0;
}

bool SurfaceStack::Blocked(SurfaceId id) const {
  for (const auto& s : surfaces_)
    if (s->visible && s->modal_for == id && id != 0) return true;
  return false;
}

display::DisplayPoint SurfaceStack::ToSurface(const TtySurface& s, int column, int row) const {
  return {column - s.placed.x_left, (screen_.cy - 1 - row) - s.placed.y_bottom};
}

}  // namespace tty
