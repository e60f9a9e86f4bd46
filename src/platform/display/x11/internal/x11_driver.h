#pragma once
// The X11 driver: Xlib, Xft and fontconfig. One X window per top-level
// window of the window system, drawn double-buffered through a pixmap;
// pop-ups are override-redirect windows that hold the pointer and keyboard
// grabs while they are shown. PM's coordinates have their origin at the
// bottom left; they are flipped at this edge.
#include <X11/Xlib.h>
#include <X11/Xft/Xft.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "internal/x11_timing.h"
#include "internal/x11_font_cache.h"
#include "internal/x11_selection_server.h"

namespace x11 {

class X11Canvas;

class X11Driver : public display::DisplayDriver {
 public:
  X11Driver();
  ~X11Driver() override;

  const char* Name() const override { return "x11"; }
  // Connects to the server named by DISPLAY (or display_name when given).
  bool Open() override;
  void Close() override;
  void SetDisplayName(std::string name) { displayName = std::move(name); }

  bool IsCellUnit() const override { return false; }
  display::FontMetrics QueryFontMetrics(const display::DisplayFont& font) override;
  int32_t TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) override;
  display::DisplaySize ScreenSize() const override;
  // The resolution fonts are sized for.
  double Dpi() const { return fonts.Dpi(); }

  display::SurfaceId CreateSurface(const display::SurfaceRequest& request) override;
  void DestroySurface(display::SurfaceId surface) override;
  void ShowSurface(display::SurfaceId surface, bool visible) override;
  void SetSurfaceRect(display::SurfaceId surface, const display::DisplayRect& rect) override;
  void SetSurfaceTitle(display::SurfaceId surface, std::string_view title) override;
  void SetSurfaceIcon(display::SurfaceId surface, uint32_t icon) override;
  void SetSurfaceMinimumSize(display::SurfaceId surface, display::DisplaySize minimum) override;
  void SetSurfaceOwner(display::SurfaceId surface, display::SurfaceId owner) override;
  void RaiseSurface(display::SurfaceId surface) override;
  void SetActiveSurface(display::SurfaceId surface) override;
  void SetSurfaceAttention(display::SurfaceId surface, bool wanted) override;
  void SetSurfaceModal(display::SurfaceId surface, display::SurfaceId owner) override;
  display::Canvas& SurfaceCanvas(display::SurfaceId surface) override;
  void Present(display::SurfaceId surface, const display::DisplayRect* rects,
               size_t count) override;

  display::WaitResult WaitEvents(int32_t timeout_ms, display::EventSink& sink) override;
  void Wake() override;

  bool GetClipboardText(std::string& utf8) override;
  bool SetClipboardText(std::string_view utf8) override;
  // x11_selection_keeper.cpp.
  bool KeepClipboardText(std::string_view utf8) override;
  // x11_primary_selection.cpp.
  bool GetPrimaryText(std::string& utf8) override;
  bool SetPrimaryText(std::string_view utf8) override;
  void Bell(uint32_t frequency_hz, uint32_t duration_ms) override;

  // For tests: the X window of a surface (0 when unknown).
  Window WindowOf(display::SurfaceId surface) const;
  Display* XDisplay() const { return display; }

 private:
  friend class X11Canvas;

  struct Surface {
    display::SurfaceId id = 0;
    display::SurfaceKind kind = display::SurfaceKind::Frame;
    display::SurfaceId owner = 0;
    Window window = 0;
    Pixmap back = 0;
    XftDraw* draw = nullptr;
    XIC ic = nullptr;
    display::DisplayRect rect;  // screen, origin bottom-left
    int width = 1;
    int height = 1;
    bool visible = false;
    bool backValid = false;  // the back buffer holds what was presented
    bool modal = false;
    display::DisplaySize minimum{1, 1};  // a frame's least size
    std::unique_ptr<X11Canvas> canvas;
  };
  X11Timing timing;

  static void OnConnectionLost(Display* display, void* self);
  Surface* Find(display::SurfaceId surface);
  Surface* FindWindow(Window window);
  void InternAtoms();
  void SetWindowManagerHints(Surface& s);
  void SetProgramIcon(Surface& s);  // _NET_WM_ICON
  void SetSizeHints(Surface& s, bool position);
  void MakeBackBuffer(Surface& s, int width, int height);
  // The input method, opened once the first picture is up or a key comes,
  // whichever is first: for a UTF-8 locale Xlib first reads the whole
  // Compose table, some 20 ms that the first paint need not wait for.
  void OpenInputMethod();
  void AttachInputContext(Surface& s);
  void FreeSurface(Surface& s);
  int FlipY(int32_t pm_top) const;  // PM screen top edge -> X y
  // Where X is asked to put a surface's top-left corner: flipped, and for
  // everything but pop-ups kept on the screen.
  XPoint PlacementOf(const display::DisplayRect& rect, display::SurfaceKind kind) const;
  unsigned long PixelOf(display::Rgb colour);
  void UpdateGrabs();
  bool WaitReadable(int64_t deadline_ms);

  // Events (x11_events.cpp).
  bool DispatchPending(display::EventSink& sink);
  bool Dispatch(XEvent& event, display::EventSink& sink);
  bool HandleKey(XKeyEvent& key, Surface* s, display::EventSink& sink);
  bool HandleButton(XButtonEvent& button, Surface* s, display::EventSink& sink);
  bool HandleConfigure(XConfigureEvent& configure, Surface& s, display::EventSink& sink);
  void FlushExposures(display::EventSink& sink, bool& delivered);

  // Selections (x11_clipboard.cpp).
  void HandleSelectionRequest(const XSelectionRequestEvent& request);
  void HandleSelectionClear(const XSelectionClearEvent& clear);
  void HandlePropertyNotify(const XPropertyEvent& property);
  // Reading another client's selection: the text, a refusal of the target,
  // or a failure (no answer, past the size bound or the deadline, or the
  // connection lost).
  enum class SelectionRead { kText, kRefused, kFailed };
  SelectionRead ReadSelection(Atom selection, Atom target, std::string& out);
  // Another client's selection as UTF-8, in whichever form it has.
  bool ReadSelectionText(Atom selection, std::string& utf8);
  void HandOverClipboard();

  std::string displayName;
  Display* display = nullptr;
  int screen = 0;
  Window root = 0;
  Window hidden = 0;  // owns the selection, leads the window group
  Visual* visual = nullptr;
  Colormap colormap = 0;
  int depth = 0;
  GC gc = nullptr;
  XIM im = nullptr;
  bool inputMethodDue = false;  // not opened yet
  bool presented = false;       // a surface has been presented
  int wakePipe[2] = {-1, -1};
  bool ioFailed = false;
  Time lastTime = CurrentTime;
  FontCache fonts;

  std::map<display::SurfaceId, std::unique_ptr<Surface>> surfaces;
  std::map<Window, display::SurfaceId> byWindow;
  display::SurfaceId lastId = 0;
  std::vector<display::SurfaceId> popups;  // shown pop-ups, newest last
  Window grabWindow = 0;
  display::SurfaceId focusSurface = 0;

  std::map<unsigned, display::KeyEvent> keysDown;  // keycode -> the press's event
  // The modifier key pressed while nothing else was, until another key or a
  // button goes down: its release is a lone key (Alt alone enters the menu).
  unsigned loneKeycode = 0;
  bool detectableRepeat = false;

  struct LastClick {
    display::SurfaceId surface = 0;
    int button = 0;
    Time time = 0;
    int x = 0, y = 0;
    int clicks = 0;
  } lastClick;

  std::map<display::SurfaceId, std::vector<XRectangle>> damage;

  std::string clipboard;
  bool ownClipboard = false;
  Time clipboardSince = CurrentTime;  // when we took it
  std::optional<SelectionServer> selectionServer;
  std::string primary;
  bool ownPrimary = false;
  Time primarySince = CurrentTime;

  std::map<display::Rgb, unsigned long> pixels;  // for visuals that are not TrueColor

  struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmTakeFocus, netWmPing, netWmName,
        netWmIconName, netWmPid, netWmIcon, netWmWindowType,
        netWmWindowTypeNormal, netWmWindowTypeDialog, netWmWindowTypePopupMenu,
        netWmState, netWmStateModal, netWmStateSkipTaskbar, netActiveWindow,
        motifWmHints, utf8String, clipboard, targets, text, incr, timestamp,
        clipboardManager, saveTargets, quipsySelection, atomPair,
        netWmStateDemandsAttention;
  } atoms{};

  display::Canvas nullCanvas;
};

// Adds "x11" to the driver registry. The registration also runs at static
// initialisation when this library's objects are linked; calling this from
// the program keeps a static link from dropping them.
void RegisterX11DisplayDriver();

}  // namespace x11
