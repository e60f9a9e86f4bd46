// The display driver behind the window manager: opened at the first
// WinInitialize (or installed by a test), reached only from here. Driver
// events go to the input entry points; DosBeep rings the driver's bell.
#include "internal/display_link.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/beep.h"
#include "platform/display/driver.h"
#include "platform/display/selection/display_selection.h"
#include "internal/cursor.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

// Owns the connection to the display driver and carries traffic both ways. OpenDisplay picks a
// driver and CloseDisplay lets it go; in between, the surface functions convert rectangles, fonts
// and colours and call it through ActiveDriver. In the other direction WaitDisplayEvents hands the
// driver a Sink, which turns surface ids back into windows and calls the input entry points. The
// sorted surface list joins the two: CreateSurface adds to it, DestroySurface removes from it, and
// WindowOfSurface looks it up, each under the table lock.
struct Link {
  // Points to the installed driver or to the one in owned; null while the display is closed.
  display::DisplayDriver* driver = nullptr;
  // Set only for a driver chosen here, which CloseDisplay must close. An installed driver stays
  // with its installer.
  std::unique_ptr<display::DisplayDriver> owned;
  display::DisplayDriver* installed = nullptr;
  // Once set it stays set, and it matters only when no driver is installed.
  bool deviceFree = false;
  // Surface and window, by surface: a handful, so a sorted array rather
  // than a node for each.
  std::vector<std::pair<ULONG, HWND>> surfaces;
  // The sink that was in place before OpenDisplay, put back by CloseDisplay.
  BeepSink previousBeep = nullptr;
  // The base class serves as the driver while none is open, so callers of ActiveDriver need no
  // null check.
  display::DisplayDriver null;
  // Atomic because DisplayGeneration reads it without the table lock.
  std::atomic<uint64_t> generation{0};
};

// Never destroyed, so it is still there for whatever runs at exit.
Link& TheLink() {
  static Link* link = new Link;
  return *link;
}

// The open driver, or the null driver while none is open.
display::DisplayDriver& ActiveDriver() {
  Link& l = TheLink();
  return l.driver ? *l.driver : l.null;
}

display::DisplayRect ToDisplay(const RECTL& r) {
  return display::DisplayRect{r.xLeft, r.yBottom, r.xRight, r.yTop};
}

RECTL FromDisplay(const display::DisplayRect& r) {
  return RECTL{r.xLeft, r.yBottom, r.xRight, r.yTop};
}

// "10.System Monospaced" (optionally ".Bold" after the face) as a driver font.
// The face is a view into the name (or the default's literal), as the
// driver takes it, so measuring and drawing text makes no copies.
struct ParsedFont {
  // Views the string given to Parse, so a ParsedFont must not outlive that string.
  std::string_view face = "System Proportional";
  int32_t points = 10;
  bool bold = false;
};

// What atoi makes of the text before the dot.
int PointsOf(std::string_view prefix) {
  char digits[32];
  // The view has no terminator at the dot, so atoi needs a copy. Up to 31 characters fit the stack
  // buffer with their terminator; longer text goes through a string.
  if (prefix.size() >= sizeof digits) return std::atoi(std::string(prefix).c_str());
  std::memcpy(digits, prefix.data(), prefix.size());
  digits[prefix.size()] = '\0';
  return std::atoi(digits);
}

// "12.Helv.Bold" splits at the first dot into 12 points and "Helv.Bold", and the suffix then comes
// off to leave face "Helv" in bold. A name without a dot is all face, at the default 10 points.
ParsedFont Parse(const std::string& font) {
  ParsedFont f;
  size_t dot = font.find('.');
  if (dot == std::string::npos) {
    if (!font.empty()) f.face = font;
    return f;
  }
  int points = PointsOf(std::string_view(font).substr(0, dot));
  // Zero, negative or non-numeric sizes keep the default of 10.
  if (points > 0) f.points = points;
  std::string_view face = std::string_view(font).substr(dot + 1);
  constexpr std::string_view bold = ".Bold";
  // The face must be longer than the suffix: this keeps the subtraction from wrapping, and a face
  // that is just ".Bold" is left as it is.
  if (face.size() > bold.size() && face.compare(face.size() - bold.size(), bold.size(), bold) == 0) {
    f.bold = true;
    face.remove_suffix(bold.size());
  }
  // "12." has no face after the dot and keeps the default one.
  if (!face.empty()) f.face = face;
  return f;
}

// Asks for the driver at each beep, so it holds no pointer that could outlast the display.
void RingBell(ULONG frequency, ULONG duration) { ActiveDriver().Bell(frequency, duration); }

// Turns driver events into calls on the input entry points. Apart from keys and screen size, each
// event is for a surface, and it is dropped when that surface is no longer in the list, as for one
// that was just destroyed.
class Sink : public display::EventSink {
 public:
  void OnKey(display::SurfaceId, const display::KeyEvent& key) override {
    // The surface is not passed on: a key goes to the input layer without a window.
    InjectKey(key.flags, key.vk, key.ch, key.repeat, key.scancode);
  }
  void OnPointer(const display::PointerEvent& p) override {
    HWND top = WindowOfSurface(p.surface);
    if (!top) return;
    PointerAction action = PointerAction::kMove;
    switch (p.action) {
      case display::PointerEvent::Action::Move:
        action = PointerAction::kMove;
        break;
      case display::PointerEvent::Action::Down:
        action = PointerAction::kDown;
        break;
      case display::PointerEvent::Action::Up:
        action = PointerAction::kUp;
        break;
      case display::PointerEvent::Action::Wheel:
        action = PointerAction::kWheel;
        break;
    }
    InjectPointer(top, POINTL{p.position.x, p.position.y}, action, p.button, p.clicks, p.wheel,
                  p.flags);
  }
  void OnExpose(display::SurfaceId surface, const display::DisplayRect& rect) override {
    if (HWND top = WindowOfSurface(surface)) InjectExpose(top, FromDisplay(rect));
  }
  void OnResize(display::SurfaceId surface, const display::DisplayRect& rect) override {
    if (HWND top = WindowOfSurface(surface)) InjectPlacement(top, FromDisplay(rect));
  }
  void OnScreenResize(display::DisplaySize size) override {
    InjectScreenSize(SIZEL{size.cx, size.cy});
  }
  void OnCloseRequest(display::SurfaceId surface) override {
    if (HWND top = WindowOfSurface(surface)) InjectCloseRequest(top);
  }
  void OnFocus(display::SurfaceId surface, bool gained) override {
    if (HWND top = WindowOfSurface(surface)) InjectActivation(top, gained);
  }
};

}  // namespace

// Takes effect at the next OpenDisplay that finds the display closed; a driver already open is not
// replaced.
void InstallDisplayDriver(display::DisplayDriver* driver) {
  Lock lock(State().lock);
  TheLink().installed = driver;
}

void UseDeviceFreeDisplay() {
  Lock lock(State().lock);
  TheLink().deviceFree = true;
}

// Does nothing when a display is already open. An installed driver comes before the device-free
// one, and that before the usual choice. On failure no state has changed, so a later call can try
// again.
bool OpenDisplay() {
  Link& l = TheLink();
  if (l.driver) return true;
  if (l.installed) {
    l.driver = l.installed;
  } else {
    l.owned = l.deviceFree ? display::OpenDeviceFreeDisplay() : display::OpenDisplayDriver();
    if (!l.owned) return false;
    l.driver = l.owned.get();
  }
  // Opening and closing both count: the first open gives 1, its close 2 and the next open 3, so a
  // layer that kept 1 sees that its display is gone.
  ++l.generation;
  l.previousBeep = SetBeepSink(RingBell);
  return true;
}

void CloseDisplay() {
  Link& l = TheLink();
  if (!l.driver) return;
  SetBeepSink(l.previousBeep);
  // Calls the driver directly, because this file's DestroySurface would erase from the list being
  // walked.
  for (auto& [surface, hwnd] : l.surfaces) l.driver->DestroySurface(surface);
  l.surfaces.clear();
  if (l.owned) {
    l.owned->Close();
    l.owned.reset();
  }
  // The installed pointer is kept, so the next OpenDisplay uses the same driver again.
  l.driver = nullptr;
  ++l.generation;
}

uint64_t DisplayGeneration() { return TheLink().generation.load(); }

// Null while no display is open, unlike ActiveDriver.
display::DisplayDriver* CurrentDriver() { return TheLink().driver; }

SIZEL ScreenSize() {
  display::DisplaySize s = ActiveDriver().ScreenSize();
  return SIZEL{s.cx, s.cy};
}

bool CellUnits() { return ActiveDriver().IsCellUnit(); }

uint64_t NowMs() { return ActiveDriver().NowMs(); }

namespace {
// Where surface is, or would go, in the link's sorted surfaces.
template <class Surfaces>
auto SurfaceEntry(Surfaces& surfaces, ULONG surface) {
  // Needs the list sorted by surface id. With ids 3, 5 and 9, a search for 7 gives the entry of 9,
  // which is where 7 would be inserted; callers must therefore check both for the end and for an
  // equal id.
  return std::lower_bound(surfaces.begin(), surfaces.end(), surface,
                          [](const std::pair<ULONG, HWND>& e, ULONG key) { return e.first < key; });
}
}  // namespace

// Returns 0 and records nothing when the driver makes no surface. The driver is called before the
// lock is taken here.
ULONG CreateSurface(HWND hwnd, SurfaceKind kind, ULONG ownerSurface, const RECTL& desktopRect,
                    const std::string& title) {
  display::SurfaceRequest request;
  switch (kind) {
    case SurfaceKind::kFrame:
      request.kind = display::SurfaceKind::Frame;
      break;
    case SurfaceKind::kDialog:
      request.kind = display::SurfaceKind::Dialog;
      break;
    case SurfaceKind::kMessageBox:
      request.kind = display::SurfaceKind::MessageBox;
      break;
    case SurfaceKind::kPopup:
      request.kind = display::SurfaceKind::Popup;
      break;
  }
  request.owner = ownerSurface;
  request.rect = ToDisplay(desktopRect);
  request.title = title;
  ULONG id = ActiveDriver().CreateSurface(request);
  if (id) {
    Lock lock(State().lock);
    auto& surfaces = TheLink().surfaces;
    if (surfaces.capacity() == 0) surfaces.reserve(16);
    auto at = SurfaceEntry(surfaces, id);
    if (at != surfaces.end() && at->first == id) {
      // An id already in the list is given to the new window, so no id is listed twice.
      at->second = hwnd;
    } else {
      surfaces.insert(at, {id, hwnd});
    }
  }
  return id;
}

void DestroySurface(ULONG surface) {
  {
    Lock lock(State().lock);
    auto& surfaces = TheLink().surfaces;
    auto at = SurfaceEntry(surfaces, surface);
    // The entry goes before the driver is called, so an event arriving for the dying surface no
    // longer finds a window.
    if (at != surfaces.end() && at->first == surface) surfaces.erase(at);
  }
  ActiveDriver().DestroySurface(surface);
}

void ShowSurface(ULONG surface, bool show) {
  ActiveDriver().ShowSurface(surface, show);
  UpdateCanvasCursor();
}
void PlaceSurface(ULONG surface, const RECTL& r) {
  ActiveDriver().SetSurfaceRect(surface, ToDisplay(r));
  // A new size can move the text cursor's cell in or out of view, so its place is worked out
  // again.
  UpdateCanvasCursor();
}
void SetSurfaceTitle(ULONG surface, const std::string& title) { ActiveDriver().SetSurfaceTitle(surface, title); }
void RaiseSurface(ULONG surface) { ActiveDriver().RaiseSurface(surface); }
void SetActiveSurface(ULONG surface) { ActiveDriver().SetActiveSurface(surface); }
void SetSurfaceAttention(ULONG surface, bool wanted) { ActiveDriver().SetSurfaceAttention(surface, wanted); }
void SetSurfaceModal(ULONG surface, ULONG ownerSurface) {
  ActiveDriver().SetSurfaceModal(surface, ownerSurface);
}

void SetSurfaceMinimumSize(ULONG surface, SIZEL minimum) {
  ActiveDriver().SetSurfaceMinimumSize(surface, display::DisplaySize{minimum.cx, minimum.cy});
}
void SetSurfaceOwner(ULONG surface, ULONG ownerSurface) { ActiveDriver().SetSurfaceOwner(surface, ownerSurface); }

// Gives 0 for a surface that is not in the list, which the event sink takes as a reason to drop
// the event.
HWND WindowOfSurface(ULONG surface) {
  Lock lock(State().lock);
  const auto& surfaces = TheLink().surfaces;
  auto at = SurfaceEntry(surfaces, surface);
  return at != surfaces.end() && at->first == surface ? at->second : 0;
}

// Null only for surface 0. While no display is open, the canvas comes from the null driver.
display::Canvas* CanvasOf(ULONG surface) { return surface ? &ActiveDriver().SurfaceCanvas(surface) : nullptr; }

void SurfaceFill(ULONG surface, const RECTL& r, LONG rgb, const RECTL& clip) {
  if (!surface) return;
  display::Canvas& c = ActiveDriver().SurfaceCanvas(surface);
  // The clip stays on the canvas until it is reset, so each drawing function sets its own and
  // takes it off again.
  c.SetClip(ToDisplay(clip));
  // Only the low 24 bits are a colour: -1 becomes 0xFFFFFF.
  c.FillRect(ToDisplay(r), static_cast<display::Rgb>(rgb) & 0xFFFFFF);
  c.ResetClip();
}

void SurfaceLine(ULONG surface, POINTL a, POINTL b, LONG rgb, const RECTL& clip) {
  if (!surface) return;
  display::Canvas& c = ActiveDriver().SurfaceCanvas(surface);
  c.SetClip(ToDisplay(clip));
  c.Line(display::DisplayPoint{a.x, a.y}, display::DisplayPoint{b.x, b.y},
         static_cast<display::Rgb>(rgb) & 0xFFFFFF);
  c.ResetClip();
}

void SurfaceText(ULONG surface, LONG x, LONG y, const char* text, size_t length,
                 const std::string& font, LONG rgb, const RECTL& clip) {
  if (!surface) return;
  ParsedFont f = Parse(font);
  display::Canvas& c = ActiveDriver().SurfaceCanvas(surface);
  c.SetClip(ToDisplay(clip));
  // The window system places text by the bottom of its box; the canvas
  // takes the baseline, which sits the descender higher.
  const display::DisplayFont face{f.face, f.points, f.bold};
  // For y 20 and a descent of 4 the baseline is 24. On a cell display the text sits in its cell
  // row, and y is used unchanged.
  const LONG baseline = ActiveDriver().IsCellUnit() ? y : y + ActiveDriver().QueryFontMetrics(face).descent;
  c.TextRun(x, baseline, text, length, face, static_cast<display::Rgb>(rgb) & 0xFFFFFF);
  c.ResetClip();
}

void SurfacePresent(ULONG surface, const RECTL& r) {
  display::DisplayRect d = ToDisplay(r);
  ActiveDriver().Present(surface, &d, 1);
}

// The width of "W" stands for the widest character. The font counts as fixed when "i" is just as
// wide: 8 and 8 is fixed, 12 and 4 is not.
FontInfo FontMetricsOf(const std::string& font) {
  ParsedFont f = Parse(font);
  display::FontMetrics m = ActiveDriver().QueryFontMetrics(display::DisplayFont{f.face, f.points, f.bold});
  FontInfo info;
  info.ascent = m.ascent;
  info.descent = m.descent;
  info.averageWidth = m.averageCharWidth;
  info.height = m.height;
  info.maxWidth = ActiveDriver().TextWidth(display::DisplayFont{f.face, f.points, f.bold}, "W", 1);
  info.fixed = info.maxWidth ==
               ActiveDriver().TextWidth(display::DisplayFont{f.face, f.points, f.bold}, "i", 1);
  return info;
}

LONG TextWidth(const std::string& font, const char* text, size_t length) {
  ParsedFont f = Parse(font);
  return ActiveDriver().TextWidth(display::DisplayFont{f.face, f.points, f.bold}, text, length);
}

// Delivers pending input through the sink while it waits, so input entry points run inside this
// call. Any negative timeout means no limit.
WaitOutcome WaitDisplayEvents(long timeoutMs) {
  // Windows hidden, moved or destroyed since the last wait may have taken
  // the cursor's cell with them.
  UpdateCanvasCursor();
  Sink sink;
  display::WaitResult r =
      ActiveDriver().WaitEvents(timeoutMs < 0 ? display::kWaitForever : static_cast<int32_t>(timeoutMs), sink);
  switch (r) {
    case display::WaitResult::Events:
      return WaitOutcome::kEvents;
    case display::WaitResult::Timeout:
      return WaitOutcome::kTimeout;
    case display::WaitResult::Woken:
      return WaitOutcome::kWoken;
    case display::WaitResult::NoMoreInput:
    // An error ends the wait like the end of input, so the caller has one outcome to handle for
    // both.
    case display::WaitResult::Error:
      return WaitOutcome::kNoMoreInput;
  }
  return WaitOutcome::kNoMoreInput;
}

void WakeDisplay() { ActiveDriver().Wake(); }
void DisplayBell(ULONG frequency, ULONG duration) { ActiveDriver().Bell(frequency, duration); }
void NoteMessageBoxShown(const std::string& title, const std::string& text) {
  ActiveDriver().NoteMessageBox(title, text);
}
bool SetClipboardText(const std::string& utf8) { return ActiveDriver().SetClipboardText(utf8); }
bool KeepClipboardText(const std::string& utf8) { return ActiveDriver().KeepClipboardText(utf8); }
bool QueryClipboardText(std::string& utf8) { return ActiveDriver().GetClipboardText(utf8); }
bool SetPrimaryText(const std::string& utf8) { return ActiveDriver().SetPrimaryText(utf8); }
bool QueryPrimaryText(std::string& utf8) { return ActiveDriver().GetPrimaryText(utf8); }

}  // namespace pmcore
