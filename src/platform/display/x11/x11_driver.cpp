/*
 * Shows the window system's surfaces as X windows over one connection, which Open sets up and
 * Close takes down. Each surface pairs a window with a back pixmap: a canvas draws into the
 * pixmap, and Present copies the finished parts to the window. Surfaces are found by id, or by
 * window through byWindow, and their rectangles are flipped from a bottom-left origin to X's
 * top-left one. The visible pop-ups form a stack whose topmost member holds the pointer and
 * keyboard grab. Once the connection breaks, ioFailed is set and the surface methods stop sending
 * requests, while Close only drops the local records.
 */
#include "internal/x11_driver.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "internal/x11_canvas.h"
#include "internal/x11_connect.h"
#include "internal/x11_fonts.h"
#include "internal/x11_icon.h"
#include "internal/x11_text.h"

namespace x11 {
namespace {

// Xlib's default handlers end the process; a window that vanished under us
// (BadWindow from a foreign requestor, say) is not worth dying for.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The connection broke: Xlib would exit; the exit handler below lets the
// caller see the failure instead.
int NoteIoError(Display*) { return 0; }

// Fontconfig keeps its configuration until FcFini; the last driver to close
// gives it back, so a clean exit leaves nothing allocated behind.
std::mutex g_open_mutex;
// Guarded by g_open_mutex. Open counts a driver only once it has a connection, and Close returns
// early without one, so the two stay in balance.
int g_open_drivers = 0;
// Fonts of a connection that broke stay referenced; fontconfig must then
// keep its caches, or FcFini trips over them.
bool g_fonts_abandoned = false;

// AttachInputContext has to repeat this mask when it adds the input method's events, since
// XSelectInput replaces the old selection.
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | StructureNotifyMask |
                            FocusChangeMask | PropertyChangeMask;

// The fields are longs because Xlib reads format 32 property data as an array of longs, even where
// a long has 64 bits. The property is written as five items, one for each field.
struct MotifWmHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMwmHintsFunctions = 1;
constexpr unsigned long kMwmFuncMove = 4;
constexpr unsigned long kMwmFuncMinimize = 8;
constexpr unsigned long kMwmFuncClose = 32;

}  // namespace

X11Driver::X11Driver() = default;

// Xlib calls this in place of ending the process, and the Xlib call that failed then returns to
// its caller. Code that waits on the server therefore has to look at ioFailed again after each
// step.
void X11Driver::OnConnectionLost(Display*, void* self) {
  static_cast<X11Driver*>(self)->ioFailed = true;
}

X11Driver::~X11Driver() { Close(); }

// Does nothing when already open. False means that no connection was made, and Close then has
// nothing to undo. A missing wake pipe does not make it fail.
bool X11Driver::Open() {
  if (display) return true;
  // Has to come before the other Xlib calls, because OpenDisplayWithin opens the display on a
  // thread of its own.
  XInitThreads();
  const char* name = displayName.empty() ? nullptr : displayName.c_str();
  const ConnectResult connection = OpenDisplayWithin(name);
  if (connection.timedOut) {
    const char* shown = name != nullptr ? name : std::getenv("DISPLAY");
    std::fprintf(stderr, "quipsy: the X display \"%s\" does not answer; going on without it\n",
                 shown != nullptr ? shown : "");
  }
  display = connection.display;
  if (!display) return false;
  {
    std::lock_guard<std::mutex> lock(g_open_mutex);
    ++g_open_drivers;
  }
  // These two handlers hold for the whole process; the exit handler below is set for this display
  // alone and carries the driver it reports to.
  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(NoteIoError);
  // Close leaves the flag as it was, so a driver opened again after a broken connection starts
  // afresh here.
  ioFailed = false;
  XSetIOErrorExitHandler(display, OnConnectionLost, this);

  screen = DefaultScreen(display);
  root = RootWindow(display, screen);
  visual = DefaultVisual(display, screen);
  colormap = DefaultColormap(display, screen);
  depth = DefaultDepth(display, screen);
  InternAtoms();
  selectionServer.emplace(display);

  const char* resources = XResourceManagerString(display);
  double xft_dpi = resources ? XftDpiFromResources(resources) : 0;
  fonts.Open(display, screen,
              ScreenDpi(xft_dpi, DisplayWidth(display, screen), DisplayWidthMM(display, screen)));

  XSetWindowAttributes attrs{};
  // An INCR transfer announces its pieces as property changes on this window; without the mask
  // ReadSelection would wait for them in vain.
  attrs.event_mask = PropertyChangeMask;
  hidden = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                          CopyFromParent, CWEventMask, &attrs);
  gc = XCreateGC(display, hidden, 0, nullptr);
  // A GC made on an InputOnly window cannot draw on pixmaps of the screen's depth.
  XFreeGC(display, gc);
  // A graphics context fits any drawable of the same screen and depth, so one made on a 1 by 1
  // pixmap serves the back buffers and the windows alike.
  Pixmap probe = XCreatePixmap(display, root, 1, 1, static_cast<unsigned>(depth));
  gc = XCreateGC(display, probe, 0, nullptr);
  XFreePixmap(display, probe);

  Bool supported = False;
  // With detectable repeat the server sends a held key as presses with no releases between them.
  // The flag records whether the server agreed to that.
  detectableRepeat = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
  inputMethodDue = true;

  // The pipe does not block, so Wake cannot hang when it is full. Without a pipe both ends are -1,
  // which Wake and Close check for.
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  return true;
}

// Makes one attempt for each Open, since the flag is cleared before anything can fail. Surfaces
// that exist already get their contexts at the end; later ones get theirs in CreateSurface.
void X11Driver::OpenInputMethod() {
  if (!inputMethodDue || !display || ioFailed) return;
  inputMethodDue = false;
  // The input method takes the user's locale for its encoding; the rest of
  // the program keeps the locale it had.
  std::string saved_ctype = setlocale(LC_CTYPE, nullptr) ? setlocale(LC_CTYPE, nullptr) : "C";
  // Without a UTF-8 locale the input method could not hand over every
  // character code page 850 has.
  const char* user = setlocale(LC_CTYPE, "");
  // A null result means the user's locale is not installed. A locale such as de_DE.UTF-8 is kept
  // if Xlib supports it; otherwise C.UTF-8 is tried, and failing that the user's own locale or
  // plain C.
  bool utf8 = user && (std::strstr(user, "UTF-8") || std::strstr(user, "utf8"));
  if (!utf8 || !XSupportsLocale()) {
    if (!setlocale(LC_CTYPE, "C.UTF-8") || !XSupportsLocale()) setlocale(LC_CTYPE, user ? user : "C");
  }
  if (XSupportsLocale()) {
    XSetLocaleModifiers("");
    im = XOpenIM(display, nullptr, nullptr, nullptr);
    // The empty modifiers take the user's XMODIFIERS setting. When the input method named there
    // cannot be opened, @im=none falls back on the one built into Xlib.
    if (!im) {
      XSetLocaleModifiers("@im=none");
      im = XOpenIM(display, nullptr, nullptr, nullptr);
    }
  }
  // Restored from a copy, because later setlocale calls may overwrite the string an earlier one
  // returned. This stands before the early return, so a failed open restores the locale too.
  setlocale(LC_CTYPE, saved_ctype.c_str());
  if (!im) return;
  for (auto& [id, s] : surfaces) AttachInputContext(*s);
  // The focus may have come to a window before it had an input context, so the context is told
  // now.
  if (Surface* s = Find(focusSurface); s && s->ic) XSetICFocus(s->ic);
}

// The callers make sure that im is open. A surface that gets no context keeps a null ic, which the
// code here checks before using it.
void X11Driver::AttachInputContext(Surface& s) {
  s.ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, s.window,
                   XNFocusWindow, s.window, nullptr);
  if (!s.ic) return;
  long filter = 0;
  // XGetICValues returns null when it succeeded. The input method's own events join ours, for it
  // cannot filter what the window never receives.
  if (!XGetICValues(s.ic, XNFilterEvents, &filter, nullptr)) XSelectInput(display, s.window, kEventMask | filter);
}

// Safe to repeat, as a closed driver has no display. The order matters: the clipboard is handed
// over while the hidden window can still serve it, and surfaces go before the input method because
// their contexts belong to it.
void X11Driver::Close() {
  if (!display) return;
  if (!ioFailed) {
    HandOverClipboard();
    while (!surfaces.empty()) DestroySurface(surfaces.begin()->first);
    fonts.Close();
    if (im) XCloseIM(im);
    if (gc) XFreeGC(display, gc);
    if (hidden) XDestroyWindow(display, hidden);
    XSync(display, False);
  } else {
    // The server releases a client's windows and pixmaps when its connection ends, so only the
    // records here need to go.
    surfaces.clear();
    byWindow.clear();
    fonts.Abandon();
  }
  im = nullptr;
  inputMethodDue = presented = false;
  gc = nullptr;
  hidden = 0;
  XCloseDisplay(display);
  display = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_open_mutex);
    // Nothing clears this flag again: after one broken connection FcFini is left out for the rest
    // of the process, even when later drivers close normally.
    if (ioFailed) g_fonts_abandoned = true;
    if (--g_open_drivers == 0 && !g_fonts_abandoned) FcFini();
  }
  popups.clear();
  grabWindow = 0;
  keysDown.clear();
  damage.clear();
  ownClipboard = false;
  ownPrimary = false;
  selectionServer.reset();
  for (int& fd : wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// Fetches the atoms in one call instead of one round trip each. The names must stand in the order
// of the fields of Atoms, since the values are copied over it as a block; the assertion catches a
// wrong count but not a wrong order.
void X11Driver::InternAtoms() {
  static const char* const kNames[] = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_NAME",
      "_NET_WM_ICON_NAME", "_NET_WM_PID", "_NET_WM_ICON", "_NET_WM_WINDOW_TYPE",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
      "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_STATE", "_NET_WM_STATE_MODAL",
      "_NET_WM_STATE_SKIP_TASKBAR", "_NET_ACTIVE_WINDOW", "_MOTIF_WM_HINTS", "UTF8_STRING",
      "CLIPBOARD", "TARGETS", "TEXT", "INCR", "TIMESTAMP", "CLIPBOARD_MANAGER", "SAVE_TARGETS",
      "QUIPSY_SELECTION", "ATOM_PAIR", "_NET_WM_STATE_DEMANDS_ATTENTION"};
  constexpr int kCount = sizeof kNames / sizeof kNames[0];
  static_assert(sizeof(Atoms) == kCount * sizeof(Atom));
  Atom values[kCount];
  XInternAtoms(display, const_cast<char**>(kNames), kCount, False, values);
  std::memcpy(&atoms, values, sizeof values);
}

display::FontMetrics X11Driver::QueryFontMetrics(const display::DisplayFont& font) {
  if (!display) return {};
  return fonts.Metrics(font);
}

int32_t X11Driver::TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) {
  // Without a connection there are no fonts to measure with, so a byte counts as one unit: 5 bytes
  // are 5 wide.
  if (!display) return static_cast<int32_t>(length);
  return fonts.TextWidth(font, bytes, length);
}

display::DisplaySize X11Driver::ScreenSize() const {
  if (!display) return {};
  return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// Turns a top edge counted from the bottom of the screen into an X row: on a screen 768 high, 700
// becomes 68. The edge is exclusive, so no 1 is taken off.
int X11Driver::FlipY(int32_t pm_top) const { return DisplayHeight(display, screen) - pm_top; }

// Pop-ups go exactly where they were asked for, even past an edge; other kinds are moved back onto
// the screen.
XPoint X11Driver::PlacementOf(const display::DisplayRect& rect, display::SurfaceKind kind) const {
  int x = rect.xLeft, y = FlipY(rect.yTop);
  if (kind == display::SurfaceKind::Popup) return XPoint{static_cast<short>(x), static_cast<short>(y)};
  // A window placed past an edge of the screen is moved back as a window
  // manager would; its top-left corner stays on the screen in any case, so
  // its menu and title can be reached. The ConfigureNotify that follows
  // tells the window system where it went.
  int width = std::max(1, rect.xRight - rect.xLeft);
  int height = std::max(1, rect.yTop - rect.yBottom);
  int sw = DisplayWidth(display, screen), sh = DisplayHeight(display, screen);
  // The outer max wins when the window is wider than the screen. With sw 1024, a window 300 wide
  // at x 900 moves to 724, and one 1200 wide goes to 0 instead of -176.
  x = std::max(0, std::min(x, sw - width));
  y = std::max(0, std::min(y, sh - height));
  return XPoint{static_cast<short>(x), static_cast<short>(y)};
}

// On a TrueColor visual the pixel is worked out from the channel masks without asking the server.
// Other visuals need a colormap entry, which costs a round trip and is therefore remembered in
// pixels.
unsigned long X11Driver::PixelOf(display::Rgb colour) {
  colour &= 0xFFFFFF;
  if (visual->c_class == TrueColor) {
    auto channel = [](unsigned value, unsigned long mask) {
      // An empty mask has no set bit for the loop below to stop at.
      if (!mask) return 0ul;
      int shift = 0;
      while (!((mask >> shift) & 1)) ++shift;
      unsigned long max = mask >> shift;
      // Scales 0 to 255 onto the mask's range, rounding to nearest. For mask 0xF800 the shift is
      // 11 and max is 31, so 128 gives (3968 + 127) / 255 = 16, placed as 0x8000.
      return ((static_cast<unsigned long>(value) * max + 127) / 255) << shift;
    };
    return channel((colour >> 16) & 0xFF, visual->red_mask) |
           channel((colour >> 8) & 0xFF, visual->green_mask) |
           channel(colour & 0xFF, visual->blue_mask);
  }
  auto it = pixels.find(colour);
  if (it != pixels.end()) return it->second;
  XColor c{};
  c.red = static_cast<unsigned short>(((colour >> 16) & 0xFF) * 0x101);
  c.green = static_cast<unsigned short>(((colour >> 8) & 0xFF) * 0x101);
  c.blue = static_cast<unsigned short>((colour & 0xFF) * 0x101);
  c.flags = DoRed | DoGreen | DoBlue;
  // When the colormap has no room, a colour with any channel of 128 or more becomes white and the
  // rest black: 0x000080 is white, 0x7F7F7F black. The substitute is remembered as well.
  unsigned long pixel = XAllocColor(display, colormap, &c) ? c.pixel
                        : (colour & 0x808080) ? WhitePixel(display, screen)
                                              : BlackPixel(display, screen);
  pixels[colour] = pixel;
  return pixel;
}

// Null for an unknown id, which the callers take as nothing to do. The map holds pointers, so a
// result stays valid while other surfaces come and go, until this one is erased.
X11Driver::Surface* X11Driver::Find(display::SurfaceId surface) {
  auto it = surfaces.find(surface);
  return it == surfaces.end() ? nullptr : it->second.get();
}

// Null for a window that is not ours or is already destroyed; DestroySurface removes the byWindow
// entry along with the surface.
X11Driver::Surface* X11Driver::FindWindow(Window window) {
  auto it = byWindow.find(window);
  return it == byWindow.end() ? nullptr : Find(it->second);
}

Window X11Driver::WindowOf(display::SurfaceId surface) const {
  auto it = surfaces.find(surface);
  return it == surfaces.end() ? 0 : it->second->window;
}

// Gives the surface a pixmap of the new size and carries the old picture over. The old pixmap is
// freed only after the copy, and its XftDraw goes first because it draws on it.
void X11Driver::MakeBackBuffer(Surface& s, int width, int height) {
  Pixmap back = XCreatePixmap(display, s.window, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), static_cast<unsigned>(depth));
  // Keep what was drawn: a resize then shows the old picture until the
  // window system has painted the new parts.
  XSetClipMask(display, gc, None);
  XSetForeground(display, gc, PixelOf(0xFFFFFF));
  XFillRectangle(display, back, gc, 0, 0, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  if (s.back) {
    // Bottom-left stays put, as in PM.
    int dy = height - s.height;
    // Growing from 100 to 140 rows makes dy 40, so the new white rows appear at the top. Shrinking
    // to 80 makes it -20, and the old top 20 rows fall away.
    XCopyArea(display, s.back, back, gc, 0, 0, static_cast<unsigned>(s.width),
              static_cast<unsigned>(s.height), 0, dy);
    XftDrawDestroy(s.draw);
    XFreePixmap(display, s.back);
  }
  s.back = back;
  s.draw = XftDrawCreate(display, back, visual, colormap);
  s.width = width;
  s.height = height;
  // A canvas is fixed to one pixmap and size, so a new one is needed; a clip set on the old one
  // does not carry over.
  s.canvas = std::make_unique<X11Canvas>(*this, back, s.draw, width, height);
}

// Returns 0 when there is no usable connection or no window. The window starts unmapped and
// appears with ShowSurface, so its hints and title are in place before the window manager first
// looks at it.
display::SurfaceId X11Driver::CreateSurface(const display::SurfaceRequest& request) {
  if (!display || ioFailed) return 0;
  auto s = std::make_unique<Surface>();
  s->id = ++lastId;
  s->kind = request.kind;
  s->owner = request.owner;
  s->rect = request.rect;
  int width = std::max(1, request.rect.xRight - request.rect.xLeft);
  int height = std::max(1, request.rect.yTop - request.rect.yBottom);

  XSetWindowAttributes attrs{};
  unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask | CWColormap | CWBorderPixel;
  attrs.background_pixmap = None;  // the back buffer paints everything
  // On a resize the server keeps the window's old contents at the bottom left, just as
  // MakeBackBuffer does with the pixmap.
  attrs.bit_gravity = SouthWestGravity;
  attrs.event_mask = kEventMask;
  attrs.colormap = colormap;
  attrs.border_pixel = 0;
  bool popup = request.kind == display::SurfaceKind::Popup;
  if (popup) {
    // The window manager neither places nor decorates such a window and gives it no focus, which
    // is why UpdateGrabs has to bring it its input.
    attrs.override_redirect = True;
    attrs.save_under = True;
    mask |= CWOverrideRedirect | CWSaveUnder;
  }
  XPoint at = PlacementOf(request.rect, request.kind);
  s->window = XCreateWindow(display, root, at.x, at.y,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            depth, InputOutput, visual, mask, &attrs);
  if (!s->window) return 0;
  s->width = width;
  s->height = height;
  MakeBackBuffer(*s, width, height);
  byWindow[s->window] = s->id;

  if (im) AttachInputContext(*s);
  // Moving the unique_ptr into the map leaves the Surface itself where it is, so the reference
  // holds. The entry must exist before SetSurfaceTitle, which looks the surface up by id.
  Surface& ref = *s;
  surfaces[s->id] = std::move(s);
  SetWindowManagerHints(ref);
  SetSurfaceTitle(ref.id, request.title);
  return ref.id;
}

void X11Driver::SetSizeHints(Surface& s, bool position) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  hints->flags = PWinGravity;
  hints->win_gravity = StaticGravity;  // positions name the window, not the decorations
  if (position) {
    // The program's choice, not the user's: the window manager may place the
    // window elsewhere (a second instance need not cover the first).
    hints->flags |= PPosition;
    XPoint at = PlacementOf(s.rect, s.kind);
    hints->x = at.x;
    hints->y = at.y;
  }
  // Only a frame has a sizing border; dialogs and message boxes keep their size.
  if (s.kind != display::SurfaceKind::Frame) {
    hints->flags |= PMinSize | PMaxSize;
    // Equal minimum and maximum pin the size. They come from the current width and height, so
    // after a resize those must be updated before this runs.
    hints->min_width = hints->max_width = s.width;
    hints->min_height = hints->max_height = s.height;
  } else {
    hints->flags |= PMinSize;
    hints->min_width = std::max(1, s.minimum.cx);
    hints->min_height = std::max(1, s.minimum.cy);
  }
  XSetWMNormalHints(display, s.window, hints);
  XFree(hints);
}

// Runs once for each surface, before its window is mapped. Pop-ups bypass the window manager and
// get only their window type.
void X11Driver::SetWindowManagerHints(Surface& s) {
  if (s.kind == display::SurfaceKind::Popup) {
    Atom type = atoms.netWmWindowTypePopupMenu;
    XChangeProperty(display, s.window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    return;
  }
  // With WM_DELETE_WINDOW offered, closing the window arrives as a message; without it a window
  // manager may cut the connection instead.
  Atom protocols[] = {atoms.wmDeleteWindow, atoms.netWmPing};
  XSetWMProtocols(display, s.window, protocols, 2);

  XClassHint* class_hint = XAllocClassHint();
  if (class_hint) {
    char name[] = "quipsy";
    char cls[] = "quipsy";
    class_hint->res_name = name;
    class_hint->res_class = cls;
    XSetClassHint(display, s.window, class_hint);
    XFree(class_hint);
  }
  SetProgramIcon(s);
  XWMHints* wm = XAllocWMHints();
  if (wm) {
    wm->flags = InputHint | StateHint | WindowGroupHint;
    // Input set to True, with WM_TAKE_FOCUS not among the protocols, leaves it to the window
    // manager to give the window the focus.
    wm->input = True;
    wm->initial_state = NormalState;
    wm->window_group = hidden;
    XSetWMHints(display, s.window, wm);
    XFree(wm);
  }
  // A long and not a pid_t, because Xlib reads one long for each format 32 item. The process id
  // means something only together with the host name set below.
  long pid = getpid();
  XChangeProperty(display, s.window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  // The buffer is zeroed and its last byte held back, so even a name cut short by gethostname ends
  // in a NUL.
  if (gethostname(host, sizeof host - 1) == 0) {
    XTextProperty text{};
    char* list[] = {host};
    if (XStringListToTextProperty(list, 1, &text)) {
      XSetWMClientMachine(display, s.window, &text);
      XFree(text.value);
    }
  }
  SetSizeHints(s, true);

  // A dialog without an owner serves as a main window and is typed as a normal one.
  bool dialog = s.kind == display::SurfaceKind::MessageBox ||
                (s.kind == display::SurfaceKind::Dialog && s.owner != 0);
  Atom type = dialog ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
  XChangeProperty(display, s.window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  if (Surface* owner = Find(s.owner)) XSetTransientForHint(display, s.window, owner->window);
  if (s.kind == display::SurfaceKind::MessageBox) s.modal = true;
  // The window is not mapped yet, so the state may be written directly; SetSurfaceModal shows the
  // other case.
  if (s.modal) {
    Atom state = atoms.netWmStateModal;
    XChangeProperty(display, s.window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&state), 1);
  }
  if (s.kind != display::SurfaceKind::Frame) {
    MotifWmHints motif{};
    motif.flags = kMwmHintsFunctions;
    // Only the functions named here are offered, so resizing and maximising are left out, in line
    // with the fixed size from SetSizeHints.
    motif.functions = kMwmFuncMove | kMwmFuncClose;
    // An ownerless dialog is a main window: it may be minimised.
    if (s.owner == 0 && s.kind == display::SurfaceKind::Dialog) motif.functions |= kMwmFuncMinimize;
    XChangeProperty(display, s.window, atoms.motifWmHints, atoms.motifWmHints, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&motif), 5);
  }
}

// Frees the users of a resource before the resource: the input context before its window, the
// XftDraw before its pixmap. The handles are cleared, so a second call does nothing.
void X11Driver::FreeSurface(Surface& s) {
  if (s.ic) XDestroyIC(s.ic);
  if (s.draw) XftDrawDestroy(s.draw);
  if (s.back) XFreePixmap(display, s.back);
  if (s.window) XDestroyWindow(display, s.window);
  s.ic = nullptr;
  s.draw = nullptr;
  s.back = 0;
  s.window = 0;
}

void X11Driver::DestroySurface(display::SurfaceId surface) {
  Surface* s = Find(surface);
  if (!s) return;
  popups.erase(std::remove(popups.begin(), popups.end(), surface), popups.end());
  // The surface has already left popups, so the grab passes to the pop-up below, or is released,
  // while the window still exists.
  if (s->window == grabWindow) UpdateGrabs();
  byWindow.erase(s->window);
  damage.erase(surface);
  if (focusSurface == surface) focusSurface = 0;
  if (display && !ioFailed) FreeSurface(*s);
  surfaces.erase(surface);
  UpdateGrabs();
  if (display && !ioFailed) XFlush(display);
}

// Gives the grab to the visible pop-up shown last. With A and then B open, B holds it; hiding B
// returns it to A, and hiding A releases it. A new grab by the same client replaces the old one,
// so no release is needed in between.
void X11Driver::UpdateGrabs() {
  if (!display || ioFailed) return;
  Window want = 0;
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    Surface* s = Find(*it);
    if (s && s->visible && s->window != 0 && byWindow.count(s->window)) {
      want = s->window;
      break;
    }
  }
  if (want == grabWindow) return;
  if (want) {
    // The owner keeps its events (owner_events): a click on the action bar
    // still reaches the frame, a click anywhere else comes to the pop-up,
    // outside its rectangle.
    XGrabPointer(display, want, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(display, want, True, GrabModeAsync, GrabModeAsync, CurrentTime);
  } else {
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
  }
  grabWindow = want;
  XFlush(display);
}

void X11Driver::ShowSurface(display::SurfaceId surface, bool visible) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed) return;
  // Asking for the present state changes nothing; in particular it does not move a visible pop-up
  // to the top of the stack.
  if (s->visible == visible) return;
  s->visible = visible;
  if (visible) {
    // The window manager reads the position hint when the window is mapped.
    if (s->kind != display::SurfaceKind::Popup) SetSizeHints(*s, true);
    XMapRaised(display, s->window);
    if (s->kind == display::SurfaceKind::Popup) {
      popups.erase(std::remove(popups.begin(), popups.end(), surface), popups.end());
      popups.push_back(surface);
      // A grab fails on a window the server has not mapped yet.
      XSync(display, False);
    }
  } else {
    if (s->kind == display::SurfaceKind::Popup) {
      popups.erase(std::remove(popups.begin(), popups.end(), surface), popups.end());
      XUnmapWindow(display, s->window);
    } else {
      // Withdrawing also sends the notice by which a window manager lets go of a window. Pop-ups
      // are not managed, so unmapping them is enough.
      XWithdrawWindow(display, s->window, screen);
    }
  }
  UpdateGrabs();
  XFlush(display);
}

void X11Driver::SetSurfaceRect(display::SurfaceId surface, const display::DisplayRect& rect) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed) return;
  int width = std::max(1, rect.xRight - rect.xLeft);
  int height = std::max(1, rect.yTop - rect.yBottom);
  // Stored first, because SetSizeHints takes the position from it.
  s->rect = rect;
  if (width != s->width || height != s->height) {
    MakeBackBuffer(*s, width, height);
    // Stays false until the next Present. A mere move keeps the pixmap and its picture.
    s->backValid = false;
  }
  // The hints go out before the resize: with the old equal minimum and maximum still set, a window
  // manager could refuse the new size.
  if (s->kind != display::SurfaceKind::Popup) SetSizeHints(*s, true);
  XPoint at = PlacementOf(rect, s->kind);
  XMoveResizeWindow(display, s->window, at.x, at.y,
                    static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display);
}

void X11Driver::SetSurfaceTitle(display::SurfaceId surface, std::string_view title) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed) return;
  std::string utf8 = TitleUtf8(title);
  for (Atom property : {atoms.netWmName, atoms.netWmIconName})
    XChangeProperty(display, s->window, property, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
  std::string latin1 = TitleLatin1(title);
  XChangeProperty(display, s->window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  XChangeProperty(display, s->window, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  XFlush(display);
}

void X11Driver::SetSurfaceIcon(display::SurfaceId surface, uint32_t icon) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || s->kind == display::SurfaceKind::Popup) return;
  if (icon == 0) {
    XDeleteProperty(display, s->window, atoms.netWmIcon);
    return;
  }
  // Pointer handles carry no picture this driver can read; every
  // application icon shows as the program's own.
  SetProgramIcon(*s);
  XFlush(display);
}

// The length counts longs, not bytes: a picture of 16 by 16 takes 258 of them, width and height
// and then 256 pixels.
void X11Driver::SetProgramIcon(Surface& s) {
  const std::vector<unsigned long>& icon = ProgramIcon();
  XChangeProperty(display, s.window, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

// Recorded for any kind but a pop-up, though SetSizeHints uses it only for frames; the other kinds
// keep their fixed size.
void X11Driver::SetSurfaceMinimumSize(display::SurfaceId surface, display::DisplaySize minimum) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || s->kind == display::SurfaceKind::Popup) return;
  if (s->minimum.cx == minimum.cx && s->minimum.cy == minimum.cy) return;
  s->minimum = minimum;
  SetSizeHints(*s, true);
  XFlush(display);
}

// An owner that is 0 or unknown clears the relation, and the hint is deleted so that the window
// stands alone again.
void X11Driver::SetSurfaceOwner(display::SurfaceId surface, display::SurfaceId owner) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || s->kind == display::SurfaceKind::Popup) return;
  Surface* o = Find(owner);
  s->owner = o ? owner : 0;
  if (o) {
    XSetTransientForHint(display, s->window, o->window);
  } else {
    XDeleteProperty(display, s->window, XA_WM_TRANSIENT_FOR);
  }
  XFlush(display);
}

void X11Driver::RaiseSurface(display::SurfaceId surface) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed) return;
  XRaiseWindow(display, s->window);
  XFlush(display);
}

void X11Driver::SetActiveSurface(display::SurfaceId surface) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || !s->visible) return;
  if (s->kind == display::SurfaceKind::Popup || focusSurface == surface) return;
  // Ask the window manager, as a pager would; it may refuse.
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = s->window;
  ev.xclient.message_type = atoms.netActiveWindow;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 1;  // from an application
  // The time of the last event lets the window manager tell a request that follows user input from
  // one that would steal the focus.
  ev.xclient.data.l[1] = static_cast<long>(lastTime);
  if (Surface* active = Find(focusSurface)) ev.xclient.data.l[2] = static_cast<long>(active->window);
  // Sent to the root window with these masks, the message reaches the window manager, which
  // listens there for them.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(display);
}

void X11Driver::SetSurfaceAttention(display::SurfaceId surface, bool wanted) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || s->kind == display::SurfaceKind::Popup) return;
  // The ICCCM urgency hint for every window manager, the EWMH state for
  // those that take it (only a mapped window's state is theirs to change).
  XWMHints* hints = XGetWMHints(display, s->window);
  XWMHints fresh{};
  XWMHints* h = hints ? hints : &fresh;
  h->flags = wanted ? (h->flags | XUrgencyHint) : (h->flags & ~XUrgencyHint);
  XSetWMHints(display, s->window, h);
  if (hints) XFree(hints);
  if (s->visible) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = s->window;
    ev.xclient.message_type = atoms.netWmState;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = wanted ? 1 : 0;  // add : remove
    ev.xclient.data.l[1] = static_cast<long>(atoms.netWmStateDemandsAttention);
    // Marks the request as coming from an ordinary application; the item before it stays 0, as
    // only one state is changed.
    ev.xclient.data.l[3] = 1;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  }
  XFlush(display);
}

// An owner that is 0 or unknown ends the modal state but leaves the earlier owner and transient
// hint in place.
void X11Driver::SetSurfaceModal(display::SurfaceId surface, display::SurfaceId owner) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed || s->kind == display::SurfaceKind::Popup) return;
  Surface* o = Find(owner);
  s->modal = o != nullptr;
  if (o) {
    s->owner = owner;
    XSetTransientForHint(display, s->window, o->window);
  }
  // Before mapping, the state property is ours to write. Afterwards it belongs to the window
  // manager, which has to be asked by message.
  if (!s->visible) {
    if (s->modal) {
      Atom state = atoms.netWmStateModal;
      XChangeProperty(display, s->window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&state), 1);
    } else {
      XDeleteProperty(display, s->window, atoms.netWmState);
    }
  } else {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = s->window;
    ev.xclient.message_type = atoms.netWmState;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = s->modal ? 1 : 0;  // add : remove
    ev.xclient.data.l[1] = static_cast<long>(atoms.netWmStateModal);
    ev.xclient.data.l[3] = 1;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  }
  XFlush(display);
}

// An unknown surface gets the shared nullCanvas, so callers need not check. A reference must not
// be kept across a size change, since MakeBackBuffer replaces the canvas.
display::Canvas& X11Driver::SurfaceCanvas(display::SurfaceId surface) {
  Surface* s = Find(surface);
  if (!s || !s->canvas) return nullCanvas;
  return *s->canvas;
}

// Copies the given rectangles from the back buffer, or the whole surface when count is 0. Each is
// trimmed to the surface, and empty ones are skipped.
void X11Driver::Present(display::SurfaceId surface, const display::DisplayRect* rects,
                        size_t count) {
  Surface* s = Find(surface);
  if (!s || !display || ioFailed) return;
  // The context is shared, and a clip left by a canvas would cut the copy.
  XSetClipMask(display, gc, None);
  display::DisplayRect whole{0, 0, s->width, s->height};
  if (count == 0) {
    rects = &whole;
    count = 1;
  }
  for (size_t i = 0; i < count; ++i) {
    int32_t left = std::max<int32_t>(rects[i].xLeft, 0);
    int32_t right = std::min<int32_t>(rects[i].xRight, s->width);
    int32_t bottom = std::max<int32_t>(rects[i].yBottom, 0);
    int32_t top = std::min<int32_t>(rects[i].yTop, s->height);
    if (right <= left || top <= bottom) continue;
    // Pixmap and window have the same layout, so source and target positions are equal: at height
    // 200, a yTop of 50 is row 150 in both.
    XCopyArea(display, s->back, s->window, gc, left, s->height - top,
              static_cast<unsigned>(right - left), static_cast<unsigned>(top - bottom), left,
              s->height - top);
  }
  s->backValid = true;
  XFlush(display);
  timing.Presented();
  presented = true;
}

// Makes no Xlib call and writes only to the pipe; without a pipe it does nothing.
void X11Driver::Wake() {
  if (wakePipe[1] < 0) return;
  char byte = 1;
  ssize_t n = write(wakePipe[1], &byte, 1);
  (void)n;  // a full pipe already holds a wake-up
}

// XBell takes no pitch or duration, so the keyboard's settings are changed for the ring and then
// put back. The server handles the requests in order, so the bell is rung before the old values
// return.
void X11Driver::Bell(uint32_t frequency_hz, uint32_t duration_ms) {
  if (!display || ioFailed) return;
  XKeyboardState saved{};
  XGetKeyboardControl(display, &saved);
  XKeyboardControl control{};
  // The protocol carries both values as signed 16-bit numbers, so 40000 is held to 32767 instead
  // of turning negative.
  control.bell_pitch = static_cast<int>(std::min<uint32_t>(frequency_hz, 32767));
  control.bell_duration = static_cast<int>(std::min<uint32_t>(duration_ms, 32767));
  XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &control);
  XBell(display, 0);
  control.bell_pitch = saved.bell_pitch;
  control.bell_duration = saved.bell_duration;
  XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &control);
  XFlush(display);
}

}  // namespace x11
