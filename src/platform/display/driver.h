#pragma once
// The display driver interface. A driver knows only top-level windows and
// pop-ups ("surfaces"); child windows live in the window-system core and are
// painted into their top-level's surface through its canvas.
//
// Every operation defaults to doing nothing, so DisplayDriver itself is a null
// driver: it behaves as a character-cell device that shows nothing and has no
// input (see WaitEvents).
//
// Coordinates are device units with PM's orientation: the origin is the
// bottom-left corner, y grows upwards. Surface rectangles are in screen
// coordinates; canvas and event positions are relative to the surface's own
// bottom-left corner. On a cell device one unit is one character cell and y
// counts rows from the bottom (y = 0 is the bottom row). Rectangles are
// inclusive-exclusive, like RECTL: x_left/y_bottom inside, x_right/y_top
// outside.
//
// Text is bytes in the run's code page (text/code_page.h: 850 or UTF-8)
// everywhere on this interface except keys (Unicode code points) and the
// clipboard (UTF-8). Drivers convert at their edge.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pm/pm_keys.h"

namespace display {

struct DisplayPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct DisplaySize {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct DisplayRect {
  int32_t xLeft = 0;
  int32_t yBottom = 0;
  int32_t xRight = 0;
  int32_t yTop = 0;
};

// 0xRRGGBB.
using Rgb = uint32_t;

// A font as the look asks for it: a face name ("System Proportional",
// "System Monospaced", "Helv", ...) and a size in points. The face must stay
// alive for the call it is passed to.
struct DisplayFont {
  std::string_view face;
  int32_t points = 10;
  bool bold = false;
};

struct FontMetrics {
  int32_t averageCharWidth = 1;  // device units; cell drivers: 1
  int32_t height = 1;              // ascent + descent (max baseline extent)
  int32_t ascent = 1;              // above the baseline, baseline included on cells
  int32_t descent = 0;             // below the baseline
};

// Identifies a surface of one driver; 0 is "no surface".
using SurfaceId = uint32_t;

enum class SurfaceKind : uint8_t {
  Frame,       // a main window with the window manager's decorations
  Dialog,      // a dialog window (transient for its owner)
  MessageBox,  // a message box (transient and modal for its owner)
  Popup,       // menus, drop-down lists, pop-up menus: no decorations, above the owner
};

struct SurfaceRequest {
  SurfaceKind kind = SurfaceKind::Frame;
  SurfaceId owner = 0;      // the surface this one belongs to, 0 for none
  DisplayRect rect;         // screen coordinates, origin bottom-left
  std::string_view title;   // code page 850
};

// Cell attributes (cell canvases only; pixel canvases ignore them).
constexpr uint8_t kCellReverse = 0x01;    // selection, highlighted menu item
constexpr uint8_t kCellUnderline = 0x02;  // mnemonic character
constexpr uint8_t kCellBold = 0x04;       // emphasis (default button)

// Drawing on one surface. Every operation clips to the surface and to the
// current clip rectangle. Drawing goes to a back buffer; Present shows it.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual DisplaySize Size() const { return {}; }

  // Fills the rectangle with the colour. On cells: the cells become spaces
  // with that background and lose their attributes.
  virtual void FillRect(const DisplayRect& rect, Rgb colour) {
    (void)rect;
    (void)colour;
  }

  // A one-unit line from one point to the other, both ends included. On
  // cells: horizontal and vertical lines use the box-drawing characters.
  virtual void Line(DisplayPoint from, DisplayPoint to, Rgb colour) {
    (void)from;
    (void)to;
    (void)colour;
  }

  // Draws length bytes of code page 850 text. (x, y) is the left end of the
  // baseline; on cells it is the cell of the first character (column x, row
  // y counted from the bottom), and each byte takes one cell, keeping the
  // cells' background. Control bytes (below 0x20) show as their code-page
  // graphics (arrows, triangles).
  virtual void TextRun(int32_t x, int32_t y, const char* bytes, size_t length,
                       const DisplayFont& font, Rgb colour) {
    (void)x;
    (void)y;
    (void)bytes;
    (void)length;
    (void)font;
    (void)colour;
  }

  // Restricts drawing to rect (surface coordinates) until ResetClip.
  virtual void SetClip(const DisplayRect& rect) { (void)rect; }
  virtual void ResetClip() {}

  // Cell canvases: replaces the attributes of the cells in rect (clipped).
  virtual void SetCellAttributes(const DisplayRect& cells, uint8_t attributes) {
    (void)cells;
    (void)attributes;
  }

  // Cell canvases: the text cursor at a cell of this surface, or hidden.
  virtual void SetCursor(DisplayPoint cell) { (void)cell; }
  virtual void HideCursor() {}
};

// A key as a keyboard gives it, in WM_CHAR's terms: KC_* flags, the virtual
// key (with KC_VIRTUALKEY) and the character as a Unicode code point (with
// KC_CHAR), one event per code point; the window system turns it into the
// run's code page. A release carries KC_KEYUP|KC_PREVDOWN.
struct KeyEvent {
  uint16_t flags = 0;
  uint16_t vk = 0;
  char32_t ch = 0;
  uint8_t repeat = 1;
  uint8_t scancode = 0;
};

inline bool operator==(const KeyEvent& a, const KeyEvent& b) {
  return a.flags == b.flags && a.vk == b.vk && a.ch == b.ch && a.repeat == b.repeat &&
         a.scancode == b.scancode;
}

// Display columns of text in the run's code page: a wide character two, a
// combining mark none.
int32_t CellColumns(const char* bytes, size_t length);

struct PointerEvent {
  enum class Action : uint8_t { Move, Down, Up, Wheel };
  SurfaceId surface = 0;
  Action action = Action::Move;
  int button = 0;           // 1 left, 2 right, 3 middle (PM's button numbers); 0 for Move
  DisplayPoint position;    // surface coordinates, origin bottom-left
  int clicks = 1;           // 2 for the second press of a double click
  int wheel = 0;            // Wheel: +1 away from the user (up), -1 towards
  uint16_t flags = 0;       // KC_SHIFT, KC_CTRL, KC_ALT held
};

// Receives what WaitEvents found. Every handler defaults to ignoring it.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // surface: the driver's active surface the key went to, 0 when unknown;
  // the core routes keys to its own focus window anyway.
  virtual void OnKey(SurfaceId surface, const KeyEvent& key) {
    (void)surface;
    (void)key;
  }
  virtual void OnPointer(const PointerEvent& pointer) { (void)pointer; }
  // Part of a surface must be drawn again (surface coordinates).
  virtual void OnExpose(SurfaceId surface, const DisplayRect& rect) {
    (void)surface;
    (void)rect;
  }
  // The user or the window manager moved or resized a surface (screen coordinates).
  virtual void OnResize(SurfaceId surface, const DisplayRect& rect) {
    (void)surface;
    (void)rect;
  }
  // The whole screen changed size (a terminal was resized).
  virtual void OnScreenResize(DisplaySize size) { (void)size; }
  // The window manager's close request: the frame's SC_CLOSE.
  virtual void OnCloseRequest(SurfaceId surface) { (void)surface; }
  // The surface gained (true) or lost (false) the input focus.
  virtual void OnFocus(SurfaceId surface, bool gained) {
    (void)surface;
    (void)gained;
  }
};

enum class WaitResult : uint8_t {
  Events,       // at least one event went to the sink
  Timeout,      // the timeout passed without input
  Woken,        // Wake() was called (a post from another thread)
  NoMoreInput,  // there is and will be no input: the core should quit its loops
  Error,        // the device failed; the core should quit its loops
};

constexpr int32_t kWaitForever = -1;

class DisplayDriver {
 public:
  DisplayDriver() = default;
  DisplayDriver(const DisplayDriver&) = delete;
  DisplayDriver& operator=(const DisplayDriver&) = delete;
  virtual ~DisplayDriver() = default;

  // "headless", "tty", "x11"; "null" for the base class.
  virtual const char* Name() const { return "null"; }

  // Connects to the device. False when it cannot be used.
  virtual bool Open() { return true; }
  // Gives the device back (the terminal restored, the connection closed).
  // Safe to call more than once; the destructor of a driver calls it.
  virtual void Close() {}

  // Whether one device unit is one character cell.
  virtual bool IsCellUnit() const { return true; }

  virtual FontMetrics QueryFontMetrics(const DisplayFont& font) {
    (void)font;
    return {};
  }
  // Width of length bytes of text in the run's code page in device units;
  // on cells its display columns.
  virtual int32_t TextWidth(const DisplayFont& font, const char* bytes, size_t length) {
    (void)font;
    return CellColumns(bytes, length);
  }

  virtual DisplaySize ScreenSize() const { return {80, 25}; }

  // Surfaces. Creation never shows; ids are never 0 and not reused while the
  // driver lives. The null driver hands out ids and keeps nothing.
  virtual SurfaceId CreateSurface(const SurfaceRequest& request) {
    (void)request;
    return ++lastSurfaceId;
  }
  virtual void DestroySurface(SurfaceId surface) { (void)surface; }
  virtual void ShowSurface(SurfaceId surface, bool visible) {
    (void)surface;
    (void)visible;
  }
  // Moves and/or resizes (screen coordinates, origin bottom-left).
  virtual void SetSurfaceRect(SurfaceId surface, const DisplayRect& rect) {
    (void)surface;
    (void)rect;
  }
  virtual void SetSurfaceTitle(SurfaceId surface, std::string_view title) {
    (void)surface;
    (void)title;
  }
  virtual void SetSurfaceIcon(SurfaceId surface, uint32_t icon) {
    (void)surface;
    (void)icon;
  }
  // The smallest size the user may give a surface with a sizing border
  // (the window manager's limit; drivers without one ignore it).
  virtual void SetSurfaceMinimumSize(SurfaceId surface, DisplaySize minimum) {
    (void)surface;
    (void)minimum;
  }
  // The surface now belongs to owner (0: to none): it stays above it, as a
  // window manager keeps a transient window above its main window.
  virtual void SetSurfaceOwner(SurfaceId surface, SurfaceId owner) {
    (void)surface;
    (void)owner;
  }
  // Puts the surface above every other (pop-ups stay above their owner).
  virtual void RaiseSurface(SurfaceId surface) { (void)surface; }
  // The core's active top-level window; 0 for none. Drivers that answer for
  // the user (headless) answer this one.
  virtual void SetActiveSurface(SurfaceId surface) { (void)surface; }
  // Asks the user's attention for a surface (WinFlashWindow), or stops.
  virtual void SetSurfaceAttention(SurfaceId surface, bool wanted) {
    (void)surface;
    (void)wanted;
  }
  // The surface is modal for owner (input to owner is refused by the window
  // manager); owner 0 ends it.
  virtual void SetSurfaceModal(SurfaceId surface, SurfaceId owner) {
    (void)surface;
    (void)owner;
  }

  // The canvas of a surface; never null: an unknown surface gets a canvas
  // that draws nothing. Valid until the surface is destroyed or resized.
  virtual Canvas& SurfaceCanvas(SurfaceId surface) {
    (void)surface;
    return nullCanvas;
  }
  // Shows what was drawn in the given rectangles (surface coordinates);
  // count 0 presents the whole surface.
  virtual void Present(SurfaceId surface, const DisplayRect* rects, size_t count) {
    (void)surface;
    (void)rects;
    (void)count;
  }

  // Waits up to timeout_ms (kWaitForever: without limit) for input and hands
  // what came to the sink. Returns at once when events are already waiting.
  // The null driver has no input: NoMoreInput at once.
  virtual WaitResult WaitEvents(int32_t timeout_ms, EventSink& sink) {
    (void)timeout_ms;
    (void)sink;
    return WaitResult::NoMoreInput;
  }
  // Ends a WaitEvents of another thread (or the next one) with Woken.
  // Safe to call from any thread.
  virtual void Wake() {}

  // Milliseconds of a monotonic clock for timers and message times. A
  // headless driver keeps a virtual clock that its timed waits advance.
  virtual uint64_t NowMs();

  // The clipboard's text as UTF-8. False when there is none.
  virtual bool GetClipboardText(std::string& utf8) {
    (void)utf8;
    return false;
  }
  virtual bool SetClipboardText(std::string_view utf8) {
    (void)utf8;
    return false;
  }
  // The primary selection (X11's PRIMARY): the text the user selected last,
  // which a middle click pastes. Apart from the clipboard. False where the
  // display has none.
  virtual bool GetPrimaryText(std::string& utf8) {
    (void)utf8;
    return false;
  }
  virtual bool SetPrimaryText(std::string_view utf8) {
    (void)utf8;
    return false;
  }
  // Puts the text on the clipboard so that other programs can still paste
  // it after this one has ended. False where the display has no clipboard
  // that outlives the program (a terminal, the headless screen).
  virtual bool KeepClipboardText(std::string_view utf8) {
    (void)utf8;
    return false;
  }

  virtual void Bell(uint32_t frequency_hz, uint32_t duration_ms) {
    (void)frequency_hz;
    (void)duration_ms;
  }

  // Called for every message box shown (code page 850 texts). The headless
  // driver writes "TITLE: TEXT" as one line on standard error.
  virtual void NoteMessageBox(std::string_view title, std::string_view text) {
    (void)title;
    (void)text;
  }

 private:
  Canvas nullCanvas;
  SurfaceId lastSurfaceId = 0;
};

}  // namespace display
