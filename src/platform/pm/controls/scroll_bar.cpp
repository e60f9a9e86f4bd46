/*
 * Runs a scroll bar window that reports what the user asks for and leaves most of the scrolling to
 * its owner. Pointer, timer and key input becomes WM_VSCROLL or WM_HSCROLL messages; for arrows,
 * paging and keys the bar's own position stays put until the owner sets a new one. A slider drag
 * differs: it moves a provisional position that becomes the real one when the button goes up.
 * Painting, hit testing and dragging share one geometry calculation, so they agree on where the
 * parts lie. The state lives from WM_CREATE to WM_DESTROY behind a window word.
 */
#include "internal/scroll_bar.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/pm/look/scroll_bar_look.h"

namespace pmcontrols {
namespace {

// Byte offset of the state pointer in the window words, one pointer past their start; the window
// class must reserve at least two pointers' worth.
constexpr LONG kStateWord = static_cast<LONG>(sizeof(void*));
constexpr ULONG kFirstRepeatMs = 400;
constexpr ULONG kRepeatMs = 60;

// The order matters: Geometry() hands values up to kSlider to the look as the pressed part and
// turns the two paging parts into 0, so a held shaft is not drawn as pressed.
enum Part { kNone = 0, kBackArrow = 1, kForwardArrow = 2, kSlider = 3, kPageBack = 4, kPageForward = 5 };

struct ScrollBar {
  HWND hwnd = 0;
  bool vertical = false;
  SHORT first = 0;
  SHORT last = 0;
  SHORT pos = 0;
  SHORT visible = 0;
  SHORT total = 0;
  USHORT hilite = 0;
  Part pressed = kNone;   // the part held down by the pointer
  bool repeating = false;
  LONG dragOffset = 0;    // pointer offset into the slider when the drag began
  // Position shown and reported during a slider drag; pos keeps its value until the button is
  // released.
  SHORT dragPos = 0;
  bool focused = false;
};

ScrollBar* StateOf(HWND hwnd) { return static_cast<ScrollBar*>(WinQueryWindowPtr(hwnd, kStateWord)); }

// Accepts the bounds in either order, because std::clamp needs the lower one first.
SHORT Clamp(const ScrollBar* s, LONG v) {
  LONG lo = std::min(s->first, s->last), hi = std::max(s->first, s->last);
  return static_cast<SHORT>(std::clamp(v, lo, hi));
}

bool HasRange(const ScrollBar* s) { return s->last > s->first; }

// Arrows, shaft and slider in window units. The back arrow is at the top of
// a vertical bar and at the left of a horizontal one; the first position
// puts the slider next to it.
pmlook::ScrollBarView Geometry(const ScrollBar* s) {
  RECTL r{};
  WinQueryWindowRect(s->hwnd, &r);
  pmlook::ScrollBarLook& look = pmlook::CurrentLook().ScrollBar();
  LONG length = s->vertical ? r.yTop - r.yBottom : r.xRight - r.xLeft;
  LONG thickness = s->vertical ? r.xRight - r.xLeft : r.yTop - r.yBottom;
  // At most half the length, so the two arrows cannot overlap on a very short bar.
  LONG arrow = std::min(look.ArrowLength(thickness), length / 2);
  LONG shaft = std::max<LONG>(length - 2 * arrow, 0);
  LONG range = static_cast<LONG>(s->last) - s->first;
  LONG slider = shaft;
  if (s->visible > 0 && s->total > 0 && s->visible < s->total) {
    // The slider takes the visible share of the shaft: with a shaft of 168 and 10 of 40 units
    // visible it is 42 long. The long long product keeps large values from overflowing.
    slider = static_cast<LONG>(static_cast<long long>(shaft) * s->visible / s->total);
  } else if (range > 0) {
    slider = look.MinimumSlider(thickness);
  }
  // The minimum is itself cut to the shaft, which keeps the lower bound of the clamp from passing
  // the upper one.
  slider = std::clamp(slider, std::min(look.MinimumSlider(thickness), shaft), shaft);
  SHORT shown = s->pressed == kSlider ? s->dragPos : s->pos;
  // The free travel is shared out in proportion: shaft 168, slider 42 and range 0..30 put position
  // 10 at 126 * 10 / 30 = 42 units from the back arrow. An empty range gives 0 instead of a
  // division by zero.
  LONG offset = range > 0 ? static_cast<LONG>(static_cast<long long>(shaft - slider) *
                                              (shown - s->first) / range)
                          : 0;
  pmlook::ScrollBarView v;
  v.vertical = s->vertical;
  v.enabled = WinIsWindowEnabled(s->hwnd) && HasRange(s);
  v.hasSlider = HasRange(s) && shaft > 0;
  v.focused = s->focused;
  v.pressed = s->pressed <= kSlider ? s->pressed : 0;
  if (s->vertical) {
    v.arrowBack = RECTL{r.xLeft, r.yTop - arrow, r.xRight, r.yTop};
    v.arrowForward = RECTL{r.xLeft, r.yBottom, r.xRight, r.yBottom + arrow};
    v.shaft = RECTL{r.xLeft, r.yBottom + arrow, r.xRight, r.yTop - arrow};
    // Window y grows upward, so a larger offset lowers the slider.
    LONG top = r.yTop - arrow - offset;
    v.slider = RECTL{r.xLeft, top - slider, r.xRight, top};
  } else {
    v.arrowBack = RECTL{r.xLeft, r.yBottom, r.xLeft + arrow, r.yTop};
    v.arrowForward = RECTL{r.xRight - arrow, r.yBottom, r.xRight, r.yTop};
    v.shaft = RECTL{r.xLeft + arrow, r.yBottom, r.xRight - arrow, r.yTop};
    LONG left = r.xLeft + arrow + offset;
    v.slider = RECTL{left, r.yBottom, left + slider, r.yTop};
  }
  return v;
}

bool In(const RECTL& r, LONG x, LONG y) {
  return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

Part PartAt(const ScrollBar* s, LONG x, LONG y) {
  pmlook::ScrollBarView v = Geometry(s);
  if (In(v.arrowBack, x, y)) return kBackArrow;
  if (In(v.arrowForward, x, y)) return kForwardArrow;
  if (v.hasSlider && In(v.slider, x, y)) return kSlider;
  if (!In(v.shaft, x, y)) return kNone;
  bool back = s->vertical ? y >= v.slider.yTop : x < v.slider.xLeft;
  return back ? kPageBack : kPageForward;
}

// Sends rather than posts, so the owner may already have changed s->pos through SBM_SETPOS when
// this returns.
void Notify(ScrollBar* s, USHORT cmd, SHORT pos) {
  HWND owner = WinQueryWindow(s->hwnd, QW_OWNER);
  USHORT id = WinQueryWindowUShort(s->hwnd, QWS_ID);
  WinSendMsg(owner, s->vertical ? WM_VSCROLL : WM_HSCROLL, MPFROMSHORT(static_cast<SHORT>(id)),
             MPFROM2SHORT(static_cast<USHORT>(pos), cmd));
}

// Horizontal bars use these too, since PM gives SB_LINELEFT and SB_LINERIGHT the values of
// SB_LINEUP and SB_LINEDOWN.
USHORT CommandOf(Part part) {
  switch (part) {
    case kBackArrow: return SB_LINEUP;
    case kForwardArrow: return SB_LINEDOWN;
    case kPageBack: return SB_PAGEUP;
    case kPageForward: return SB_PAGEDOWN;
    default: return 0;
  }
}

// The slider position for a pointer at (x, y) while dragging.
SHORT DragPosition(const ScrollBar* s, LONG x, LONG y) {
  pmlook::ScrollBarView v = Geometry(s);
  LONG shaftLength = s->vertical ? v.shaft.yTop - v.shaft.yBottom : v.shaft.xRight - v.shaft.xLeft;
  LONG sliderLength = s->vertical ? v.slider.yTop - v.slider.yBottom : v.slider.xRight - v.slider.xLeft;
  LONG travel = shaftLength - sliderLength;
  LONG range = static_cast<LONG>(s->last) - s->first;
  if (travel <= 0 || range <= 0) return s->pos;
  // Taking off the grab offset keeps the slider under the pointer at the point where it was picked
  // up.
  LONG along = s->vertical ? (v.shaft.yTop - y) - s->dragOffset : (x - v.shaft.xLeft) - s->dragOffset;
  along = std::clamp<LONG>(along, 0, travel);
  // Adding half the travel rounds to the nearest position: 50 units along a travel of 126 with
  // range 0..30 gives (1500 + 63) / 126 = 12, where plain division would give 11.
  return Clamp(s, s->first + static_cast<LONG>((static_cast<long long>(along) * range + travel / 2) / travel));
}

void Redraw(ScrollBar* s) { WinInvalidateRect(s->hwnd, nullptr, FALSE); }

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* s = new (std::nothrow) ScrollBar;
  // TRUE from WM_CREATE makes the window creation fail.
  if (!s) return MRFROMLONG(TRUE);
  s->hwnd = hwnd;
  auto* cs = static_cast<PCREATESTRUCT>(PVOIDFROMMP(mp2));
  ULONG style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  s->vertical = (style & SBS_VERT) != 0;
  if (auto* data = static_cast<const SBCDATA*>(PVOIDFROMMP(mp1))) {
    s->hilite = data->sHilite;
    s->first = data->posFirst;
    // A reversed range collapses to the single position posFirst, which HasRange() treats as
    // nothing to scroll.
    s->last = std::max(data->posFirst, data->posLast);
    s->pos = Clamp(s, data->posThumb);
    s->visible = data->cVisible;
    s->total = data->cTotal;
  }
  WinSetWindowPtr(hwnd, kStateWord, s);
  return MRFROMLONG(FALSE);
}

// An empty result means the key is not for this bar and goes to default processing; that includes
// arrow keys across the bar's direction. Releasing a handled key sends SB_ENDSCROLL, and a handled
// key counts as used even when there is no range.
std::optional<MRESULT> KeyDown(ScrollBar* s, USHORT fs, USHORT vk) {
  if (!(fs & KC_VIRTUALKEY)) return std::nullopt;
  USHORT cmd = 0;
  switch (vk) {
    case VK_UP: cmd = s->vertical ? SB_LINEUP : 0; break;
    case VK_DOWN: cmd = s->vertical ? SB_LINEDOWN : 0; break;
    case VK_LEFT: cmd = s->vertical ? 0 : SB_LINELEFT; break;
    case VK_RIGHT: cmd = s->vertical ? 0 : SB_LINERIGHT; break;
    case VK_PAGEUP: cmd = SB_PAGEUP; break;
    case VK_PAGEDOWN: cmd = SB_PAGEDOWN; break;
    default: break;
  }
  if (!cmd) return std::nullopt;
  if (fs & KC_KEYUP) {
    Notify(s, SB_ENDSCROLL, s->pos);
  } else if (HasRange(s)) {
    Notify(s, cmd, s->pos);
  }
  return MRFROMLONG(TRUE);
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT ScrollBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return Create(hwnd, mp1, mp2);
  ScrollBar* s = StateOf(hwnd);
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_DESTROY:
      WinStopTimer(0, hwnd, TID_SCROLL);
      WinSetWindowPtr(hwnd, kStateWord, nullptr);
      delete s;
      return nullptr;
    case SBM_SETSCROLLBAR:
      s->first = static_cast<SHORT>(SHORT1FROMMP(mp2));
      s->last = std::max(s->first, static_cast<SHORT>(SHORT2FROMMP(mp2)));
      // Clamped after the new range is stored, so the position fits the new bounds and not the old
      // ones.
      s->pos = Clamp(s, static_cast<SHORT>(SHORT1FROMMP(mp1)));
      Redraw(s);
      return MRFROMLONG(TRUE);
    case SBM_SETPOS:
      s->pos = Clamp(s, static_cast<SHORT>(SHORT1FROMMP(mp1)));
      Redraw(s);
      return MRFROMLONG(TRUE);
    case SBM_QUERYPOS:
      // Widened through LONG so that a negative position keeps its sign in the result.
      return MRFROMLONG(static_cast<ULONG>(static_cast<LONG>(s->pos)));
    case SBM_QUERYRANGE:
      return MRFROM2SHORT(static_cast<USHORT>(s->first), static_cast<USHORT>(s->last));
    case SBM_SETTHUMBSIZE:
      s->visible = static_cast<SHORT>(SHORT1FROMMP(mp1));
      s->total = static_cast<SHORT>(SHORT2FROMMP(mp1));
      Redraw(s);
      return MRFROMLONG(TRUE);
    case WM_PAINT: {
      RECTL update{};
      HPS hps = WinBeginPaint(hwnd, 0, &update);
      RECTL r{};
      WinQueryWindowRect(hwnd, &r);
      pmlook::CurrentLook().ScrollBar().DrawScrollBar(hps, r, Geometry(s));
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_ENABLE:
    case WM_SIZE:
      Redraw(s);
      return nullptr;
    case WM_SETFOCUS:
      s->focused = SHORT1FROMMP(mp2) != 0;
      Redraw(s);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_SCROLLBAR);
    case WM_CHAR: {
      if (std::optional<MRESULT> reply = KeyDown(s, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case WM_BUTTON1DOWN:
    // A double click counts as another press, so quick clicks on an arrow each scroll a step.
    case WM_BUTTON1DBLCLK: {
      if (!WinIsWindowEnabled(hwnd) || !HasRange(s)) return MRFROMLONG(TRUE);
      LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
      Part part = PartAt(s, x, y);
      if (part == kNone) return MRFROMLONG(TRUE);
      // With the capture the release arrives here even when the pointer has left the bar;
      // WM_BUTTON1UP gives it back.
      WinSetCapture(HWND_DESKTOP, hwnd);
      s->pressed = part;
      if (part == kSlider) {
        pmlook::ScrollBarView v = Geometry(s);
        // Measured from the slider's back end, the same end DragPosition() measures from.
        s->dragOffset = s->vertical ? v.slider.yTop - y : x - v.slider.xLeft;
        s->dragPos = s->pos;
      } else {
        // The first step comes at once; the timer adds further ones after the longer first delay.
        Notify(s, CommandOf(part), s->pos);
        s->repeating = false;
        WinStartTimer(0, hwnd, TID_SCROLL, kFirstRepeatMs);
      }
      Redraw(s);
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      if (s->pressed == kSlider) {
        // The coordinates are signed: while captured, the pointer can be left of or below the
        // window.
        SHORT p = DragPosition(s, static_cast<SHORT>(SHORT1FROMMP(mp1)),
                               static_cast<SHORT>(SHORT2FROMMP(mp1)));
        // Pointer moves too small to change the position send nothing to the owner.
        if (p != s->dragPos) {
          s->dragPos = p;
          Redraw(s);
          Notify(s, SB_SLIDERTRACK, p);
        }
        return MRFROMLONG(TRUE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP: {
      if (s->pressed == kNone) return MRFROMLONG(TRUE);
      Part part = s->pressed;
      // Cleared before the owner is told, so Geometry() goes back to drawing from pos.
      s->pressed = kNone;
      WinStopTimer(0, hwnd, TID_SCROLL);
      if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, 0);
      if (part == kSlider) {
        s->pos = s->dragPos;
        // The owner may set another position while handling this, and SB_ENDSCROLL below then
        // reports that one.
        Notify(s, SB_SLIDERPOSITION, s->pos);
      }
      Notify(s, SB_ENDSCROLL, s->pos);
      Redraw(s);
      return MRFROMLONG(TRUE);
    }
    case WM_TIMER:
      if (SHORT1FROMMP(mp1) == TID_SCROLL && s->pressed != kNone && s->pressed != kSlider) {
        if (!s->repeating) {
          s->repeating = true;
          // Starting the same timer id again replaces the long first delay with the short repeat
          // interval.
          WinStartTimer(0, hwnd, TID_SCROLL, kRepeatMs);
        }
        // A timer message carries no pointer position, so it is asked for and mapped to window
        // units. The timer runs on while the pointer is off the pressed part, and repeats resume
        // when it comes back.
        POINTL pt{};
        WinQueryPointerPos(HWND_DESKTOP, &pt);
        WinMapWindowPoints(HWND_DESKTOP, hwnd, &pt, 1);
        // Page repeats stop once the slider reaches the pointer.
        if (PartAt(s, pt.x, pt.y) == s->pressed) Notify(s, CommandOf(s->pressed), s->pos);
        return nullptr;
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
