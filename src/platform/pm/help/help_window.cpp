// The help window and its viewer. The viewer keeps the page it shows laid
// out to its width, the first line shown, the selected link and the pages
// before; everything is drawn through the look.
#include "internal/help_window.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/pm/controls/control_support.h"
#include "platform/pm/look/look.h"

namespace pmhelp {
namespace {

constexpr char kViewerClass[] = "HelpViewer";
constexpr LONG kViewWord = 0;  // the viewer's state pointer
constexpr long kWheelLines = 3;
constexpr char kFixedPitchFont[] = "10.System Monospaced";
constexpr char kProportionalFont[] = "10.System Proportional";

// State of one viewer window. OpenHelpWindow allocates it and hands it to the window through
// kViewWord; from then on WM_DESTROY is what deletes it.
struct HelpView {
  struct Visit {
    HelpPage page;
    long top = 0;
    int link = -1;
  };
  struct LinkRef {
    size_t line = 0;
    size_t index = 0;
  };
  HelpInstance* instance = nullptr;
  // Pages left behind, the latest at the back, each with the scroll position and link to restore.
  std::vector<Visit> history;
  HelpPage page;
  std::vector<HelpLine> lines;
  // The links of all lines in one flat list, in reading order, which is also the order Tab walks.
  // Layout rebuilds it together with lines, so each entry's line and index are good only for the
  // lines of the same layout.
  std::vector<LinkRef> links;
  // The text width lines was built for; -1 matches no real width, as GeometryOf gives at least 1.
  long layoutWidth = -1;
  // Set when the page or the content changes, as the width alone would not show that a new layout
  // is due.
  bool stale = true;
  long top = 0;
  int link = -1;  // index into links, -1 for none
};

// The space draws in the fixed-pitch face while this lives, then in the
// window's own font again.
class FixedPitch {
 public:
  FixedPitch(HWND hwnd, HPS target) : hps(target) {
    const ULONG n = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
    // The query returns the length it copied, 0 when the window has no font set; the empty string
    // then makes the destructor choose kProportionalFont.
    font[n < sizeof font ? n : sizeof font - 1] = '\0';
    GpiSetFontNameSize(hps, kFixedPitchFont);
  }
  ~FixedPitch() { GpiSetFontNameSize(hps, font[0] ? font : kProportionalFont); }
  FixedPitch(const FixedPitch&) = delete;
  FixedPitch& operator=(const FixedPitch&) = delete;

 private:
  HPS hps;
  char font[128] = {};
};

HelpView* ViewOf(HWND hwnd) { return static_cast<HelpView*>(WinQueryWindowPtr(hwnd, kViewWord)); }

void ShowTitle(HWND viewer, const HelpView& v);

struct Geometry {
  RECTL rect{};
  LONG lineHeight = 1;
  LONG margin = 1;
  LONG scrollWidth = 1;
  LONG textWidth = 1;
  LONG visibleLines = 1;
};

// Measures afresh on each call, so a new size or font counts at once. The lower bounds of 1 keep
// later divisions by lineHeight valid even for an empty window.
Geometry GeometryOf(HWND hwnd, HPS hps) {
  pmlook::Look& look = pmlook::CurrentLook();
  Geometry g;
  WinQueryWindowRect(hwnd, &g.rect);
  g.lineHeight = std::max<LONG>(1, look.CharHeight(hps));
  // Preformatted lines use the fixed-pitch face; a row holds either.
  {
    FixedPitch fixed(hwnd, hps);
    g.lineHeight = std::max<LONG>(g.lineHeight, look.CharHeight(hps));
  }
  // Measured after the block above has ended, so the margin follows the window's own font and not
  // the fixed-pitch one.
  g.margin = std::max<LONG>(1, look.CharWidth(hps));
  g.scrollWidth = std::max<LONG>(1, look.ScrollBarWidth());
  // The scroll bar's width is taken off even when no bar is drawn; otherwise the wrap width would
  // depend on the number of lines that wrapping yields. A 400 wide window with margin 8 and bar 16
  // leaves 400 - 16 - 16 = 368.
  g.textWidth = std::max<LONG>(1, g.rect.xRight - g.rect.xLeft - 2 * g.margin - g.scrollWidth);
  // Only whole rows count: a height of 210 with rows of 20 gives 10.
  g.visibleLines = std::max<LONG>(1, (g.rect.yTop - g.rect.yBottom) / g.lineHeight);
  return g;
}

// The largest first line that still fills the window: 50 lines with 20 visible give 30, and a page
// that fits gives 0.
long MaxTop(const HelpView& v, const Geometry& g) {
  return std::max<long>(0, static_cast<long>(v.lines.size()) - g.visibleLines);
}

// Rebuilds lines and links only when the page is stale or the width has changed, so callers can
// ask for it before each use. Afterwards link and top are within range for the new lines.
void Layout(HWND hwnd, HelpView& v, HPS hps, const Geometry& g) {
  if (!v.stale && v.layoutWidth == g.textWidth) return;
  pmlook::Look& look = pmlook::CurrentLook();
  HelpContent content = v.instance->Content();
  try {
    // Lines break by widths measured in the space's current font. The last argument tells whether
    // there is a page to go back to, so history has to be changed before the layout that should
    // reflect it.
    v.lines = LayoutHelpPage(
        content, v.page, g.textWidth,
        [&look, hps](const char* s, size_t n) { return static_cast<long>(look.TextWidth(hps, s, static_cast<LONG>(n))); },
        !v.history.empty());
    v.links.clear();
    for (size_t i = 0; i < v.lines.size(); ++i)
      for (size_t k = 0; k < v.lines[i].links.size(); ++k) v.links.push_back({i, k});
  } catch (const std::bad_alloc&) {
    // Both lists are emptied together, so that no link refers to a line that is gone; the page
    // then shows blank.
    v.lines.clear();
    v.links.clear();
  }
  v.layoutWidth = g.textWidth;
  v.stale = false;
  if (v.link >= static_cast<int>(v.links.size())) v.link = -1;
  v.top = std::clamp(v.top, 0L, MaxTop(v, g));
  (void)hwnd;
}

// Lays out with a presentation space of its own, outside painting.
Geometry Prepare(HWND hwnd, HelpView& v) {
  HPS hps = WinGetPS(hwnd);
  Geometry g = GeometryOf(hwnd, hps);
  Layout(hwnd, v, hps, g);
  WinReleasePS(hps);
  return g;
}

void Repaint(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// Callers may pass any line, even a negative one. The clamp comes after Prepare because the limit
// depends on the current number of lines.
void ScrollTo(HWND hwnd, HelpView& v, long top) {
  Geometry g = Prepare(hwnd, v);
  top = std::clamp(top, 0L, MaxTop(v, g));
  if (top != v.top) {
    v.top = top;
    Repaint(hwnd);
  }
}

// Takes -1 or a valid index into links, and scrolls just far enough to show the link's line.
void SelectLink(HWND hwnd, HelpView& v, int link) {
  Geometry g = Prepare(hwnd, v);
  v.link = link;
  if (link >= 0) {
    const long line = static_cast<long>(v.links[static_cast<size_t>(link)].line);
    if (line < v.top) v.top = line;
    if (line >= v.top + g.visibleLines) v.top = line - g.visibleLines + 1;
  }
  Repaint(hwnd);
}

bool GoBack(HWND hwnd, HelpView& v) {
  if (v.history.empty()) return false;
  HelpView::Visit visit = v.history.back();
  v.history.pop_back();
  v.page = visit.page;
  v.stale = true;
  // Set before Prepare, so that the layout clamps it if the page now has fewer lines. The link is
  // restored after it, once the page's own links are there to check the index against.
  v.top = visit.top;
  Prepare(hwnd, v);
  v.link = visit.link < static_cast<int>(v.links.size()) ? visit.link : -1;
  ShowTitle(hwnd, v);
  Repaint(hwnd);
  return true;
}

// Shows a page in the viewer; the page before goes on the history.
void Navigate(HWND hwnd, HelpView& v, const HelpPage& page, bool remember) {
  // kBack is an action and not a page: it takes an entry off the history and adds none.
  if (page.kind == HelpPageKind::kBack) {
    GoBack(hwnd, v);
    return;
  }
  if (remember) {
    try {
      // If memory runs out the new page is still shown, and only the way back to this one is
      // missing.
      v.history.push_back({v.page, v.top, v.link});
    } catch (const std::bad_alloc&) {
    }
  }
  // The page may be the target of a link inside v.lines, as it is when Follow calls. It is copied
  // here, before Prepare replaces those lines, and must not be read after that.
  v.page = page;
  v.stale = true;
  v.top = 0;
  v.link = -1;
  Prepare(hwnd, v);
  ShowTitle(hwnd, v);
  Repaint(hwnd);
}

// Relies on v.link belonging to the current layout; the key and click paths both lay out before
// they get here.
void Follow(HWND hwnd, HelpView& v) {
  if (v.link < 0) return;
  const HelpView::LinkRef ref = v.links[static_cast<size_t>(v.link)];
  Navigate(hwnd, v, v.lines[ref.line].links[ref.index].target, true);
}

// The link under a point of the viewer, or -1.
int LinkAt(HWND hwnd, HelpView& v, POINTL p) {
  HPS hps = WinGetPS(hwnd);
  Geometry g = GeometryOf(hwnd, hps);
  Layout(hwnd, v, hps, g);
  pmlook::Look& look = pmlook::CurrentLook();
  int found = -1;
  // Window coordinates grow upwards, so rows count down from the top edge. With yTop 200 and rows
  // of 20, y 175 gives (199 - 175) / 20 = 1, the second row.
  const long row = (g.rect.yTop - 1 - p.y) / g.lineHeight;
  const long line = v.top + row;
  // The test against yTop is needed as well as row >= 0, because division rounds towards zero: a
  // point just above the window would otherwise count as row 0.
  if (p.y < g.rect.yTop && row >= 0 && line < static_cast<long>(v.lines.size())) {
    for (size_t i = 0; i < v.links.size() && found < 0; ++i) {
      if (static_cast<long>(v.links[i].line) != line) continue;
      const HelpLine& l = v.lines[static_cast<size_t>(line)];
      const HelpLink& link = l.links[v.links[i].index];
      // The width of the text before the link gives its left edge. Paint places links by the same
      // sum, and the two must agree for clicks to hit what is drawn.
      const long x0 = g.margin + look.TextWidth(hps, l.text.data(), static_cast<LONG>(link.begin));
      const long x1 = x0 + look.TextWidth(hps, l.text.data() + link.begin, static_cast<LONG>(link.end - link.begin));
      if (p.x >= x0 && p.x < x1) found = static_cast<int>(i);
    }
  }
  WinReleasePS(hps);
  return found;
}

void Paint(HWND hwnd, HelpView& v) {
  pmcontrols::PaintScope paint(hwnd);
  HPS hps = paint.Hps();
  pmlook::Look& look = paint.Look();
  Geometry g = GeometryOf(hwnd, hps);
  // A resize only asks for a repaint, so this is where the text is wrapped to the new width.
  Layout(hwnd, v, hps, g);
  look.FillBackground(hps, g.rect, SYSCLR_DIALOGBACKGROUND);
  const bool focused = pmcontrols::HasFocus(hwnd);
  const LONG right = g.rect.xRight - g.margin - g.scrollWidth;
  for (long row = 0; row < g.visibleLines; ++row) {
    const size_t i = static_cast<size_t>(v.top + row);
    if (i >= v.lines.size()) break;
    const HelpLine& line = v.lines[i];
    const LONG yTop = g.rect.yTop - row * g.lineHeight;
    RECTL r{g.margin, yTop - g.lineHeight, right, yTop};
    if (line.preformatted) {
      // Key tables and the like line up in columns.
      FixedPitch fixed(hwnd, hps);
      look.DrawStaticText(hps, r, line.text.c_str(), DT_LEFT | DT_TOP, false);
    } else {
      look.DrawStaticText(hps, r, line.text.c_str(), DT_LEFT | DT_TOP | (line.heading ? DT_UNDERSCORE : 0), false);
    }
    for (size_t k = 0; k < line.links.size(); ++k) {
      const HelpLink& link = line.links[k];
      // The link's place in the flat list, for comparison with v.link. Layout gives each link of a
      // line an entry there, so the search finds one.
      int flat = -1;
      for (size_t f = 0; f < v.links.size(); ++f)
        if (v.links[f].line == i && v.links[f].index == k) flat = static_cast<int>(f);
      const LONG x0 = g.margin + look.TextWidth(hps, line.text.data(), static_cast<LONG>(link.begin));
      const LONG w = look.TextWidth(hps, line.text.data() + link.begin, static_cast<LONG>(link.end - link.begin));
      // A link that runs past the text area is cut at its right edge, and one that starts beyond
      // it is skipped.
      RECTL lr{x0, r.yBottom, std::min<LONG>(x0 + w, right), r.yTop};
      if (lr.xRight <= lr.xLeft) continue;
      const bool selected = flat == v.link;
      look.DrawLink(hps, lr, line.text.data() + link.begin, static_cast<LONG>(link.end - link.begin), selected,
                    focused);
    }
  }
  const long total = static_cast<long>(v.lines.size());
  if (total > g.visibleLines) {
    RECTL bar{g.rect.xRight - g.scrollWidth, g.rect.yBottom, g.rect.xRight, g.rect.yTop};
    look.DrawScrollIndicator(hps, bar, v.top, g.visibleLines, total);
  }
}

// Returns the reply for a key the viewer uses, or nothing for the rest, which HelpViewerProc then
// passes to the default procedure.
std::optional<MRESULT> Key(HWND hwnd, HelpView& v, const pmcontrols::KeyInput& key) {
  if (!key.down()) return std::nullopt;
  Geometry g = Prepare(hwnd, v);
  // One line less than fits, so a line of the old view stays in sight: 20 visible lines scroll by
  // 19.
  const long page = std::max<long>(1, g.visibleLines - 1);
  const int n = static_cast<int>(v.links.size());
  if (!(key.flags & KC_VIRTUALKEY)) return std::nullopt;
  switch (key.vk) {
    case VK_UP:
      ScrollTo(hwnd, v, v.top - 1);
      return MRFROMLONG(TRUE);
    case VK_DOWN:
      ScrollTo(hwnd, v, v.top + 1);
      return MRFROMLONG(TRUE);
    case VK_PAGEUP:
      ScrollTo(hwnd, v, v.top - page);
      return MRFROMLONG(TRUE);
    case VK_PAGEDOWN:
      ScrollTo(hwnd, v, v.top + page);
      return MRFROMLONG(TRUE);
    case VK_HOME:
      ScrollTo(hwnd, v, 0);
      return MRFROMLONG(TRUE);
    case VK_END:
      ScrollTo(hwnd, v, MaxTop(v, g));
      return MRFROMLONG(TRUE);
    case VK_TAB:
    case VK_BACKTAB: {
      // Tab is used up even on a page without links.
      if (n == 0) return MRFROMLONG(TRUE);
      const bool backwards = key.vk == VK_BACKTAB || key.shift();
      int next;
      if (v.link < 0) next = backwards ? n - 1 : 0;
      else next = (v.link + (backwards ? n - 1 : 1)) % n;
      SelectLink(hwnd, v, next);
      return MRFROMLONG(TRUE);
    }
    case VK_NEWLINE:
    case VK_ENTER:
      Follow(hwnd, v);
      return MRFROMLONG(TRUE);
    case VK_BACKSPACE:
      GoBack(hwnd, v);
      return MRFROMLONG(TRUE);
    case VK_LEFT:
      if (!key.alt()) return std::nullopt;
      GoBack(hwnd, v);
      return MRFROMLONG(TRUE);
    case VK_ESC:
      // Closing destroys the window and deletes v, so the message is posted and this one can
      // finish first.
      WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
      return MRFROMLONG(TRUE);
    default:
      return std::nullopt;
  }
}

MRESULT HelpViewerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HelpView* v = ViewOf(hwnd);
  // There is no state while the window is being created, nor after WM_DESTROY has cleared the
  // pointer; the default procedure handles messages at those times.
  if (!v) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *v);
      return nullptr;
    case WM_SIZE:
      Repaint(hwnd);
      return nullptr;
    case WM_SETFOCUS:
      // Links are drawn differently with the focus, so gaining it needs a repaint.
      Repaint(hwnd);
      return nullptr;
    case WM_CHAR:
      if (std::optional<MRESULT> reply = Key(hwnd, *v, pmcontrols::ReadKey(mp1, mp2))) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Pressing the button only selects the link; the click message that follows the release opens
    // it.
    case WM_BUTTON1DOWN: {
      WinSetFocus(HWND_DESKTOP, hwnd);
      const int link = LinkAt(hwnd, *v, pmcontrols::PointerPosition(mp1));
      if (link >= 0) SelectLink(hwnd, *v, link);
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1CLICK: {
      const int link = LinkAt(hwnd, *v, pmcontrols::PointerPosition(mp1));
      if (link >= 0) {
        v->link = link;
        Follow(hwnd, *v);
      }
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEWHEEL: {
      const SHORT notches = static_cast<SHORT>(SHORT1FROMMP(mp2));
      ScrollTo(hwnd, *v, v->top - notches * kWheelLines);
      return MRFROMLONG(TRUE);
    }
    case WM_HELP:
      // Help in the help window is help on using help.
      Navigate(hwnd, *v, HelpPage{HelpPageKind::kPanel, 0}, true);
      return nullptr;
    case WM_CLOSE:
      // Destroying the frame runs WM_DESTROY below before this call returns, so v must not be used
      // after it.
      CloseHelpWindow(*v->instance);
      return nullptr;
    case WM_DESTROY: {
      // Taken out before v is deleted, as the handles still have to be cleared in it. The instance
      // must therefore outlive its window.
      HelpInstance* instance = v->instance;
      WinSetWindowPtr(hwnd, kViewWord, nullptr);
      delete v;
      if (instance->viewer == hwnd) {
        instance->viewer = 0;
        instance->frame = 0;
      }
      return nullptr;
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The height of a title bar the driver draws above a frame's rectangle (a
// window manager's), 0 where the frame draws its own.
LONG NativeTitleHeight(HWND frame) {
  HWND title = frame ? WinWindowFromID(frame, FID_TITLEBAR) : 0;
  SWP swp{};
  // A title bar with a height of its own lies inside the frame's rectangle and needs no extra
  // room.
  if (!title || !WinQueryWindowPos(title, &swp) || swp.cy > 0) return 0;
  return WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
}

// The screen height below which the window's first row of controls ends
// (its top edge when it has none): what the user reads first.
LONG FirstRowBottom(HWND app, const SWP& at) {
  HWND client = WinWindowFromID(app, FID_CLIENT);
  if (!client) client = app;
  // Starts from the window's top edge, which is the result when no child qualifies.
  LONG bottom = at.y + at.cy, top = -1;
  HENUM henum = WinBeginEnumWindows(client);
  for (HWND child = WinGetNextWindow(henum); child; child = WinGetNextWindow(henum)) {
    SWP c{};
    if (!WinIsWindowVisible(child) || !WinQueryWindowPos(child, &c) || c.cy <= 0) continue;
    POINTL corners[2] = {{c.x, c.y}, {c.x, c.y + c.cy}};
    WinMapWindowPoints(client, HWND_DESKTOP, corners, 2);
    // The child with the highest top edge wins. With one child from 480 to 500 and another from
    // 440 to 460, the result is 480. Positions are mapped to the screen first, since children
    // report theirs relative to the client.
    if (corners[1].y > top) {
      top = corners[1].y;
      bottom = corners[0].y;
    }
  }
  WinEndEnumWindows(henum);
  return bottom;
}

// Beside the window that asked: right of it when there is room, else left
// of it, top edges level. Else over its right part, below its first row of
// controls, so that its title and what the user was working on stay in
// sight; only when not even a few lines fit there, level with its top. Always
// wholly on the screen, title bar included.
void Place(HelpInstance& instance, HWND beside) {
  const LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  HPS hps = WinGetPS(HWND_DESKTOP);
  pmlook::Look& look = pmlook::CurrentLook();
  const LONG cw = std::max<LONG>(1, look.CharWidth(hps));
  const LONG ch = std::max<LONG>(1, look.CharHeight(hps));
  WinReleasePS(hps);
  const LONG title = NativeTitleHeight(instance.frame);
  const LONG cx = std::clamp<LONG>(76 * cw, 1, std::max<LONG>(1, sx));
  // The driver's title bar comes on top of the frame's height, so it is taken off what the screen
  // offers.
  LONG cy = std::clamp<LONG>(24 * ch, 1, std::max<LONG>(1, sy - title));
  // Centred on the screen, for when there is no window to stand beside.
  LONG x = (sx - cx) / 2, y = (sy - cy) / 2;
  if (!beside || !WinIsWindow(0, beside)) beside = ActiveAppWindow(instance);
  SWP app{};
  if (beside && WinQueryWindowPos(beside, &app)) {
    const LONG level = app.y + app.cy - cy;
    y = level;
    if (app.x + app.cx + cx <= sx) {
      x = app.x + app.cx;
    } else if (app.x - cx >= 0) {
      x = app.x - cx;
    } else {
      x = sx - cx;
      // Measured from the bottom of the screen up to the first row, less the title bar and a gap
      // of half a line. With the row ending at 500, title 20 and ch 16, room is 472; a height of
      // 384 then gives y 88, and the title ends at 492.
      const LONG room = FirstRowBottom(beside, app) - title - ch / 2;
      const LONG least = std::min(cy, 8 * ch);
      if (room >= least) {
        // A smaller room shrinks the window instead of covering the row: room 200 gives height 200
        // and y 0.
        cy = std::min(cy, room);
        y = room - cy;
      }
    }
  }
  x = std::clamp<LONG>(x, 0, std::max<LONG>(0, sx - cx));
  // The upper limit leaves space for the driver's title bar above the frame.
  y = std::clamp<LONG>(y, 0, std::max<LONG>(0, sy - title - cy));
  WinSetWindowPos(instance.frame, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
}

// The result may point into instance.title, so it holds only while that string is unchanged.
const char* TitleOf(const HelpInstance& instance) {
  return instance.title.empty() ? "Help" : instance.title.c_str();
}

// "Quipsy - The tagline box": the instance's title and what is shown.
void ShowTitle(HWND viewer, const HelpView& v) {
  const HelpInstance& instance = *v.instance;
  std::string shown = TitleOf(instance);
  const char* what = nullptr;
  switch (v.page.kind) {
    case HelpPageKind::kPanel:
      if (const HelpPanel* panel = instance.Content().Find(v.page.panel)) what = panel->title.c_str();
      break;
    case HelpPageKind::kContents:
      what = "Contents";
      break;
    case HelpPageKind::kIndex:
      what = "Index";
      break;
    case HelpPageKind::kBack:
      break;
  }
  try {
    if (what && *what) shown.append(" - ").append(what);
  } catch (const std::bad_alloc&) {
  }
  // The viewer is the frame's client window, so its parent carries the title bar.
  HWND frame = WinQueryWindow(viewer, QW_PARENT);
  if (frame) WinSetWindowText(frame, shown.c_str());
}

// Makes sure the help window exists and returns true at once when it does. A new one is placed but
// stays hidden and empty until ShowHelpPage fills and shows it.
bool OpenHelpWindow(HelpInstance& instance, HWND asker) {
  if (instance.frame && WinIsWindow(0, instance.frame)) return true;
  const HAB hab = WinQueryAnchorBlock(instance.hwnd);
  // The extra window bytes hold the state pointer that ViewOf reads.
  if (!WinRegisterClass(hab, kViewerClass, HelpViewerProc, CS_SIZEREDRAW, sizeof(void*))) return false;
  auto* view = new (std::nothrow) HelpView;
  if (!view) return false;
  view->instance = &instance;
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
  HWND client = 0;
  // WS_VISIBLE applies to the client alone; the frame stays hidden, so it does not flash up before
  // it has been placed.
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kViewerClass, TitleOf(instance), WS_VISIBLE, 0, 0,
                                  &client);
  if (!frame || !client) {
    // The view is not attached to the window yet, so WM_DESTROY finds no state and deleting it
    // here frees it just once.
    if (frame) WinDestroyWindow(frame);
    delete view;
    return false;
  }
  WinSetWindowPtr(client, kViewWord, view);
  instance.frame = frame;
  instance.viewer = client;
  if (asker) WinSetOwner(frame, asker);
  // Needs instance.frame set, as it moves that window and measures its title bar.
  Place(instance, asker);
  return true;
}

}  // namespace

ULONG ShowHelpPage(HelpInstance& instance, const HelpPage& page) {
  // Pages that cannot be shown are turned down before anything is opened, which leaves a window
  // already on screen as it was.
  if (page.kind == HelpPageKind::kPanel && !instance.Content().Find(page.panel)) return HMERR_PANEL_NOT_FOUND;
  if (page.kind != HelpPageKind::kPanel && instance.libraries.empty()) {
    return page.kind == HelpPageKind::kIndex ? HMERR_INDEX_NOT_FOUND : HMERR_CONTENT_NOT_FOUND;
  }
  // Read before OpenHelpWindow, which sets the frame and would make each window look as if it had
  // been open.
  const bool wasOpen = instance.frame && WinIsWindow(0, instance.frame);
  const HWND active = WinQueryActiveWindow(HWND_DESKTOP);
  // The help window does not count as the asker. When it is active itself, returnTo keeps the
  // window that asked earlier.
  const HWND asker = active && active != instance.frame ? active : 0;
  if (!OpenHelpWindow(instance, asker)) return HMERR_NO_MEMORY;
  if (asker) {
    instance.returnTo = asker;
    // Kept above the window that asked, as its transient.
    if (wasOpen && WinQueryWindow(instance.frame, QW_OWNER) != asker) WinSetOwner(instance.frame, asker);
  }
  HelpView* v = ViewOf(instance.viewer);
  if (!v) return HMERR_NO_MEMORY;
  // A new viewer holds only a default page that nobody has seen, so it is not remembered; nor is a
  // page shown again, which would make going back seem to do nothing.
  Navigate(instance.viewer, *v, page, wasOpen && !(v->page == page));
  // The zeros are ignored, as neither SWP_MOVE nor SWP_SIZE is given; a minimized window is
  // restored.
  WinSetWindowPos(instance.frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE | SWP_RESTORE);
  WinSetFocus(HWND_DESKTOP, instance.viewer);
  return 0;
}

void CloseHelpWindow(HelpInstance& instance) {
  const HWND frame = instance.frame;
  // Closing help goes back to where the user asked for it (a message box,
  // say), not to whatever window happens to be next.
  const HWND back = instance.returnTo;
  instance.returnTo = 0;
  // Activation moves only when help is the active window, so closing it from elsewhere does not
  // pull the user away. It happens before the destruction, while the choice of the next window is
  // still open. A disabled window, such as one behind a modal dialog, is passed over.
  if (frame && WinQueryActiveWindow(HWND_DESKTOP) == frame && back && WinIsWindow(0, back) &&
      WinIsWindowVisible(back) && WinIsWindowEnabled(back))
    WinSetActiveWindow(HWND_DESKTOP, back);
  if (frame && WinIsWindow(0, frame)) WinDestroyWindow(frame);
  // WM_DESTROY clears these too, but does not run here when the frame was already gone.
  instance.frame = 0;
  instance.viewer = 0;
}

// Keeps the page and only marks its layout stale; the next paint or input rebuilds it and clamps
// the scroll position to the new length.
void RefreshHelpWindow(HelpInstance& instance) {
  if (!instance.frame || !WinIsWindow(0, instance.frame)) return;
  if (HelpView* v = ViewOf(instance.viewer)) {
    ShowTitle(instance.viewer, *v);
    v->stale = true;
    Repaint(instance.viewer);
  }
}

// The page may be null when the caller only asks whether help is open; on false it is left
// untouched.
bool QueryHelpWindowPage(HWND hwndInstance, HelpPage* page) {
  HelpInstance* instance = FindHelpInstance(hwndInstance);
  if (!instance || !instance->frame || !WinIsWindow(0, instance->frame)) return false;
  HelpView* v = ViewOf(instance->viewer);
  if (!v) return false;
  if (page) *page = v->page;
  return true;
}

}  // namespace pmhelp
