// WC_COMBOBOX: CBS_SIMPLE keeps its list below the entry field for good;
// CBS_DROPDOWN and CBS_DROPDOWNLIST keep only the entry-field row (plus the
// drop button) as their own window and show the list as a pop-up top-level
// window below it, as tall as the rest of the rectangle they were given.
// Choosing an item puts its text in the entry field.
#include "internal/combo_box.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "internal/list_box_items.h"

namespace pmcontrols {
namespace {

struct ComboData {
  HWND entry = 0;
  HWND list = 0;
  PFNWP listProc = nullptr;  // the pop-up list's own procedure (we subclass it)
  LONG listHeight = 0;       // the drop-down list's height
  bool showing = false;
  bool picking = false;      // the pointer holds a button in the pop-up list
};

ULONG Kind(HWND hwnd) { return ControlStyle(hwnd) & (CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST); }
bool DropsDown(HWND hwnd) { return Kind(hwnd) != CBS_SIMPLE && Kind(hwnd) != 0; }

LONG EntryHeight(HWND hwnd) {
  HPS hps = WinGetPS(hwnd);
  LONG h = pmlook::CurrentLook().EntryFieldHeight(hps);
  WinReleasePS(hps);
  return std::max<LONG>(h, 1);
}

LONG DropWidth(HWND hwnd) { return DropsDown(hwnd) ? pmlook::CurrentLook().DropButtonWidth() : 0; }

void Layout(HWND hwnd, ComboData* d) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  LONG eh = std::min(EntryHeight(hwnd), r.yTop);
  LONG w = std::max<LONG>(0, r.xRight - DropWidth(hwnd));
  WinSetWindowPos(d->entry, 0, 0, r.yTop - eh, w, eh, SWP_MOVE | SWP_SIZE);
  if (!DropsDown(hwnd) && d->list)
    WinSetWindowPos(d->list, 0, 0, 0, r.xRight, std::max<LONG>(0, r.yTop - eh), SWP_MOVE | SWP_SIZE);
  else if (d->list && !d->showing)
    WinSetWindowPos(d->list, 0, 0, 0, r.xRight, std::max<LONG>(d->listHeight, 1), SWP_SIZE);
  Invalidate(hwnd);
}

// The pop-up list goes below the entry field, or above it when the screen
// has no room below.
void PlaceList(HWND hwnd, ComboData* d) {
  SWP swp;
  WinQueryWindowPos(hwnd, &swp);
  POINTL origin{0, 0};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &origin, 1);
  LONG h = std::max<LONG>(d->listHeight, 1);
  const LONG screen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const LONG below = origin.y;                     // room under the entry field
  const LONG above = screen - (origin.y + swp.cy);  // room over it
  LONG y = origin.y - h;
  if (h > below) {
    if (h <= above) {
      y = origin.y + swp.cy;
    } else {
      // Room on neither side: open on the larger one, only as tall as it
      // is, so the list never covers its own entry field.
      h = std::max<LONG>(std::max(below, above), 1);
      y = below >= above ? origin.y - h : origin.y + swp.cy;
    }
  }
  WinSetWindowPos(d->list, HWND_TOP, origin.x, y, swp.cx, h, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
}

void ShowList(HWND hwnd, ComboData* d, bool show) {
  if (!DropsDown(hwnd) || !d->list || d->showing == show) return;
  d->showing = show;
  if (show) {
    PlaceList(hwnd, d);
    SHORT sel = SHORT1FROMMR(WinSendMsg(d->list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    if (static_cast<SHORT>(sel) >= 0)
      WinSendMsg(d->list, LM_SETTOPINDEX, MPFROMSHORT(static_cast<SHORT>(sel)), nullptr);
    WinShowWindow(d->list, TRUE);
  } else {
    d->picking = false;
    if (WinQueryCapture(HWND_DESKTOP) == d->list) WinSetCapture(HWND_DESKTOP, 0);
    WinShowWindow(d->list, FALSE);
  }
  Invalidate(hwnd);
  NotifyOwner(hwnd, CBN_SHOWLIST, MPFROMLONG(show ? TRUE : FALSE));
}

// Puts the selected item's text in the entry field.
void TakeSelection(ComboData* d) {
  SHORT sel = static_cast<SHORT>(
      SHORT1FROMMR(WinSendMsg(d->list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
  PodBuffer<char> text;
  if (sel < 0 || !ListBoxItemText(d->list, sel, text)) return;
  WinSetWindowText(d->entry, text.Data());
}

void Step(HWND hwnd, ComboData* d, LONG delta) {
  LONG count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(d->list, LM_QUERYITEMCOUNT, nullptr, nullptr)));
  if (count <= 0) return;
  LONG sel = static_cast<SHORT>(
      SHORT1FROMMR(WinSendMsg(d->list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
  LONG next = sel < 0 ? (delta > 0 ? 0 : count - 1) : std::clamp<LONG>(sel + delta, 0, count - 1);
  if (next != sel)
    WinSendMsg(d->list, LM_SELECTITEM, MPFROMSHORT(static_cast<SHORT>(next)), MPFROMLONG(TRUE));
  (void)hwnd;
}

// Keys the entry field did not want.
std::optional<MRESULT> Key(HWND hwnd, ComboData* d, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  if (!k.down()) return std::nullopt;
  bool drops = DropsDown(hwnd);
  if (k.flags & KC_VIRTUALKEY) {
    if (drops && ((k.vk == VK_DOWN && k.alt()) || (k.vk == VK_F4 && !k.alt() && !k.ctrl()))) {
      ShowList(hwnd, d, !d->showing);
      return MRFROMLONG(TRUE);
    }
    if (!k.alt() && !k.ctrl()) {
      switch (k.vk) {
        case VK_UP:
          Step(hwnd, d, -1);
          return MRFROMLONG(TRUE);
        case VK_DOWN:
          Step(hwnd, d, 1);
          return MRFROMLONG(TRUE);
        case VK_PAGEUP:
        case VK_PAGEDOWN:
        case VK_HOME:
        case VK_END:
          if (Kind(hwnd) == CBS_DROPDOWNLIST || d->showing) {
            WinSendMsg(d->list, WM_CHAR, mp1, mp2);
            return MRFROMLONG(TRUE);
          }
          break;
        case VK_NEWLINE:
        case VK_ENTER:
          if (d->showing) {
            ShowList(hwnd, d, false);
            NotifyOwner(hwnd, CBN_ENTER, MPFROMHWND(hwnd));
            return MRFROMLONG(TRUE);
          }
          break;
        case VK_ESC:
          if (d->showing) {
            ShowList(hwnd, d, false);
            return MRFROMLONG(TRUE);
          }
          break;
        default:
          break;
      }
    }
  }
  // A drop-down list has no text to type: a letter picks the next item
  // starting with it.
  if (Kind(hwnd) == CBS_DROPDOWNLIST && k.hasChar() && !k.ctrl() && !k.alt() && k.ch > 0x20) {
    WinSendMsg(d->list, WM_CHAR, mp1, mp2);
    return MRFROMLONG(TRUE);
  }
  return std::nullopt;
}

MRESULT Control(HWND hwnd, ComboData* d, MPARAM mp1, MPARAM mp2) {
  USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
  if (id == CBID_EDIT) {
    switch (code) {
      case EN_CHANGE: return NotifyOwner(hwnd, CBN_EFCHANGE, MPFROMHWND(hwnd));
      case EN_SCROLL: return NotifyOwner(hwnd, CBN_EFSCROLL, MPFROMHWND(hwnd));
      case EN_MEMERROR: return NotifyOwner(hwnd, CBN_MEMERROR, MPFROMHWND(hwnd));
      case EN_KILLFOCUS:
        // Leaving the combo box closes its list.
        if (d->showing && WinQueryFocus(HWND_DESKTOP) != d->list) ShowList(hwnd, d, false);
        return nullptr;
      default: return nullptr;
    }
  }
  if (id == CBID_LIST) {
    switch (code) {
      case LN_SELECT:
        TakeSelection(d);
        return NotifyOwner(hwnd, CBN_LBSELECT, MPFROMHWND(hwnd));
      case LN_ENTER:
        ShowList(hwnd, d, false);
        return NotifyOwner(hwnd, CBN_ENTER, MPFROMHWND(hwnd));
      case LN_SCROLL: return NotifyOwner(hwnd, CBN_LBSCROLL, MPFROMHWND(hwnd));
      default: return nullptr;
    }
  }
  (void)mp2;
  return nullptr;
}

HWND ComboOfList(HWND list) { return WinQueryWindow(list, QW_OWNER); }

LONG ListItemAt(HWND list, POINTL p) {
  RECTL r;
  WinQueryWindowRect(list, &r);
  pmlook::Look& look = pmlook::CurrentLook();
  RECTL items = look.ListBoxItemsRect(r);
  if (p.x < items.xLeft || p.x >= items.xRight || p.y < items.yBottom || p.y >= items.yTop) return -1;
  HPS hps = WinGetPS(list);
  LONG h = std::max<LONG>(1, look.ListItemHeight(hps));
  WinReleasePS(hps);
  LONG top = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)));
  LONG count = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr)));
  LONG i = std::max<LONG>(top, 0) + (items.yTop - 1 - p.y) / h;
  return i < count ? i : -1;
}

// The pointer on the open list: a press or a drag selects the item under
// it, a release picks it and closes the list. Nothing for other messages.
std::optional<MRESULT> PickWithPointer(HWND list, HWND combo, ComboData* d, ULONG msg, MPARAM mp1) {
  switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_MOUSEMOVE: {
      if (msg == WM_MOUSEMOVE && !d->picking) return std::nullopt;
      if (msg != WM_MOUSEMOVE) {
        d->picking = true;
        WinSetCapture(HWND_DESKTOP, list);
      }
      LONG i = ListItemAt(list, PointerPosition(mp1));
      if (i >= 0) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<SHORT>(i)), MPFROMLONG(TRUE));
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1UP: {
      if (!d->picking) return MRFROMLONG(TRUE);
      d->picking = false;
      WinSetCapture(HWND_DESKTOP, 0);
      bool over = ListItemAt(list, PointerPosition(mp1)) >= 0;
      ShowList(combo, d, false);
      if (over) NotifyOwner(combo, CBN_ENTER, MPFROMHWND(combo));
      return MRFROMLONG(TRUE);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

// The pop-up list follows the pointer without taking the focus from the
// entry field, and a release over an item picks it and closes the list.
static MRESULT DropListProc(HWND list, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Only the pointer is the combo box's business. Everything else (the
  // items the combo box passes on, above all) goes straight to the list's
  // procedure from before, which is the list class's own: the combo box
  // subclasses the list as soon as it is made.
  HWND combo = ComboOfList(list);
  auto* d = combo ? ControlStateOf<ComboData>(combo) : nullptr;
  // Once the combo box is gone the list is a plain list box again.
  if (d && d->listProc) {
    if (std::optional<MRESULT> reply = PickWithPointer(list, combo, d, msg, mp1)) return *reply;
  }
  return ListBoxWindowProc(list, msg, mp1, mp2);
}

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT ComboBoxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* d = ControlStateOf<ComboData>(hwnd);
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE: {
      d = new (std::nothrow) ComboData;
      if (!d) return MRFROMLONG(TRUE);
      SetControlState(hwnd, d);
      auto* cs = static_cast<const CREATESTRUCT*>(mp2);
      ULONG kind = Kind(hwnd);
      ULONG entryStyle = WS_VISIBLE | ES_AUTOSCROLL | (kind == CBS_DROPDOWNLIST ? ES_READONLY : 0);
      d->entry = WinCreateWindow(hwnd, WC_ENTRYFIELD, cs ? cs->pszText : nullptr, entryStyle, 0, 0, 0,
                                 0, hwnd, HWND_TOP, CBID_EDIT, nullptr, nullptr);
      LONG cy = cs ? cs->cy : 0;
      LONG eh = EntryHeight(hwnd);
      if (kind == CBS_SIMPLE || kind == 0) {
        d->list = WinCreateWindow(hwnd, WC_LISTBOX, nullptr, WS_VISIBLE, 0, 0, 0, 0, hwnd, HWND_TOP,
                                  CBID_LIST, nullptr, nullptr);
      } else {
        d->list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, nullptr, 0, 0, 0, 0, 0, hwnd, HWND_TOP,
                                  CBID_LIST, nullptr, nullptr);
        if (d->list) d->listProc = WinSubclassWindow(d->list, DropListProc);
        // Our own window keeps only the entry-field row, at the top of the
        // rectangle; the rest is the list's.
        if (cs && cy > eh) {
          d->listHeight = cy - eh;
          WinSetWindowPos(hwnd, 0, cs->x, cs->y + cy - eh, cs->cx, eh, SWP_MOVE | SWP_SIZE | SWP_NOADJUST);
        }
        // Sized while hidden too, so that it scrolls as it will be seen.
        if (d->list) WinSetWindowPos(d->list, 0, 0, 0, cs ? cs->cx : 0, std::max<LONG>(d->listHeight, 1), SWP_SIZE);
      }
      if (!d->entry || !d->list) {
        if (d->list && DropsDown(hwnd)) WinDestroyWindow(d->list);
        SetControlState(hwnd, nullptr);
        delete d;
        return MRFROMLONG(TRUE);
      }
      return nullptr;
    }
    case WM_DESTROY: {
      HWND popup = DropsDown(hwnd) ? d->list : 0;
      SetControlState(hwnd, nullptr);
      delete d;
      if (popup) WinDestroyWindow(popup);
      return nullptr;
    }
    case WM_ADJUSTWINDOWPOS: {
      // A drop-down combo given a taller rectangle keeps the row at its top
      // and lends the rest to the list.
      auto* swp = static_cast<PSWP>(mp1);
      if (swp && DropsDown(hwnd) && (swp->fl & SWP_SIZE)) {
        LONG eh = EntryHeight(hwnd);
        if (swp->cy > eh) {
          SWP now;
          WinQueryWindowPos(hwnd, &now);
          LONG y = (swp->fl & SWP_MOVE) ? swp->y : now.y;
          d->listHeight = swp->cy - eh;
          swp->y = y + swp->cy - eh;
          swp->cy = eh;
          swp->fl |= SWP_MOVE;
        }
      }
      return nullptr;
    }
    case WM_SIZE:
      Layout(hwnd, d);
      return nullptr;
    case WM_MOVE:
      if (d->showing) PlaceList(hwnd, d);
      return nullptr;
    case WM_PAINT: {
      PaintScope paint(hwnd);
      paint.Look().FillBackground(paint.Hps(), paint.Rect(), SYSCLR_DIALOGBACKGROUND);
      if (DropsDown(hwnd)) {
        RECTL r = paint.Rect();
        LONG w = DropWidth(hwnd);
        RECTL button{r.xRight - w, r.yTop - EntryHeight(hwnd), r.xRight, r.yTop};
        paint.Look().DrawDropButton(paint.Hps(), button, d->showing);
      }
      return nullptr;
    }
    case WM_BUTTON1DOWN:
      // Only the drop button is ours to click; the parts take the rest.
      if (ControlStyle(hwnd) & WS_DISABLED) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, d->entry);
      ShowList(hwnd, d, !d->showing);
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      if (LONGFROMMP(mp2) && d->entry) WinSetFocus(HWND_DESKTOP, d->entry);
      return nullptr;
    case WM_ENABLE:
      WinEnableWindow(d->entry, LONGFROMMP(mp1) ? TRUE : FALSE);
      if (d->list) WinEnableWindow(d->list, LONGFROMMP(mp1) ? TRUE : FALSE);
      Invalidate(hwnd);
      return nullptr;
    case WM_SHOW:
      if (!LONGFROMMP(mp1)) ShowList(hwnd, d, false);
      return nullptr;
    case WM_CHAR:
      if (std::optional<MRESULT> reply = Key(hwnd, d, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_CONTROL:
      return Control(hwnd, d, mp1, mp2);
    case WM_QUERYWINDOWPARAMS:
    case WM_SETWINDOWPARAMS:
      return WinSendMsg(d->entry, msg, mp1, mp2);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_ENTRYFIELD);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);
    case CBM_SHOWLIST:
      ShowList(hwnd, d, LONGFROMMP(mp1) != 0);
      return MRFROMLONG(TRUE);
    case LM_SELECTITEM: {
      // Selecting an item puts its text in the entry field even when it was
      // selected already (the list itself reports only a change).
      const SHORT i = static_cast<SHORT>(SHORT1FROMMP(mp1));
      const bool was = i >= 0 && LONGFROMMP(mp2) &&
                       static_cast<SHORT>(SHORT1FROMMR(
                           WinSendMsg(d->list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr))) == i;
      MRESULT done = WinSendMsg(d->list, msg, mp1, mp2);
      if (was && LONGFROMMR(done)) TakeSelection(d);
      return done;
    }
    case CBM_ISLISTSHOWING:
      // A simple combo box shows its list for good.
      return MRFROMLONG(d->showing || !DropsDown(hwnd) ? TRUE : FALSE);
    case CBM_HILITE: {
      LONG n = WinQueryWindowTextLength(d->entry);
      if (SHORT1FROMMP(mp1))
        WinSendMsg(d->entry, EM_SETSEL, MPFROM2SHORT(0, static_cast<USHORT>(std::min<LONG>(n, 0xFFFF))), nullptr);
      else
        WinSendMsg(d->entry, EM_SETSEL, MPFROM2SHORT(0, 0), nullptr);
      return MRFROMLONG(TRUE);
    }
    default:
      if (msg >= EM_QUERYCHANGED && msg <= EM_SETINSERTMODE) return WinSendMsg(d->entry, msg, mp1, mp2);
      if (msg >= LM_QUERYITEMCOUNT && msg <= LM_INSERTMULTITEMS) return WinSendMsg(d->list, msg, mp1, mp2);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
