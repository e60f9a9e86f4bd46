/*
 * Runs a frame window: it creates the frame controls as child windows, has the look compute where
 * they and the client go, and lets the pointer move or size the frame. The state of a frame is a
 * FrameData that WM_CREATE stores in a window word and WM_DESTROY frees. Which controls a frame
 * has is read from its present children, so layout, painting and size calculations follow controls
 * that come or go later. A drag begins with a button press on the border or with WM_TRACKFRAME,
 * continues through WM_MOUSEMOVE and ends at WM_BUTTON1UP. Changes of size come back as WM_SIZE,
 * which places the children again.
 */
#include "platform/pm/controls/frame_window.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "internal/menu.h"

namespace pmcontrols {
namespace {

// The creation flags that stand for frame controls (child windows).
constexpr ULONG kControlFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINMAX |
                                FCF_HIDEBUTTON | FCF_VERTSCROLL | FCF_HORZSCROLL;

struct FrameData {
  ULONG createFlags = 0;
  HMODULE hmod = 0;
  USHORT idResources = 0;
  HPOINTER icon = 0;
  HACCEL accel = 0;  // loaded by the frame itself (FCF_ACCELTABLE); destroyed with it
  bool active = false;
  ULONG tracking = 0;  // TF_* while the pointer moves or sizes the frame
  // The pointer in desktop coordinates and the frame's position when the drag began. Both stay
  // fixed during the drag, so each move is computed from the start and rounding or clamping in one
  // step does not carry into the next.
  POINTL trackStart{};
  SWP trackFrom{};
  bool borderSet = false;  // WM_SETBORDERSIZE overrides the look's border
  POINTL border{};
  SIZEL leastClient{1, 1};  // the client is never made smaller than this
};

FrameData* DataOf(HWND hwnd) {
  return static_cast<FrameData*>(WinQueryWindowPtr(hwnd, kFrameStateWord));
}

bool ClassRegistered(PCSZ name) {
  CLASSINFO info;
  return WinQueryClassInfo(0, name, &info) != FALSE;
}

// A frame control of the real class when one is registered, else a
// placeholder that only draws itself.
HWND CreateFrameControl(HWND frame, USHORT id, PCSZ realClass, ULONG style, PCSZ text) {
  PCSZ cls = realClass && ClassRegistered(realClass) ? realClass : kFrameControlClass;
  // Created with no size; FormatFrame finds the control by its identifier and gives it its
  // rectangle.
  return WinCreateWindow(frame, cls, text, WS_VISIBLE | style, 0, 0, 0, 0, frame, HWND_TOP, id,
                         nullptr, nullptr);
}

// Combines the creation flags that are not controls with a bit for each control that exists as a
// child now. The creation flags alone would go wrong once a control is added or removed.
ULONG EffectiveFlags(HWND hwnd, const FrameData* d) {
  ULONG f = d->createFlags & ~kControlFlags;
  if (WinWindowFromID(hwnd, FID_TITLEBAR)) f |= FCF_TITLEBAR;
  if (WinWindowFromID(hwnd, FID_SYSMENU)) f |= FCF_SYSMENU;
  if (WinWindowFromID(hwnd, FID_MENU)) f |= FCF_MENU;
  if (WinWindowFromID(hwnd, FID_MINMAX)) {
    // One child window draws all the buttons, so its presence does not tell which ones are meant;
    // the creation flags do. If they name none, the control counts as a minimize button.
    f |= d->createFlags & (FCF_MINMAX | FCF_HIDEBUTTON);
    if (!(f & (FCF_MINMAX | FCF_HIDEBUTTON))) f |= FCF_MINBUTTON;
  }
  if (WinWindowFromID(hwnd, FID_VERTSCROLL)) f |= FCF_VERTSCROLL;
  if (WinWindowFromID(hwnd, FID_HORZSCROLL)) f |= FCF_HORZSCROLL;
  return f;
}

// The low 16 bits of a window style belong to the window class, here the FS_* bits; the high ones
// are the general WS_* bits.
ULONG FrameStyle(HWND hwnd) { return ControlStyle(hwnd) & 0xFFFF; }

void Place(HWND child, const RECTL& r) {
  if (!child) return;
  // In a frame too small for its parts a rectangle can come out inverted, so width and height are
  // held at zero or more.
  WinSetWindowPos(child, 0, r.xLeft, r.yBottom, std::max<LONG>(0, r.xRight - r.xLeft),
                  std::max<LONG>(0, r.yTop - r.yBottom), SWP_MOVE | SWP_SIZE);
}

// The border the look gives a frame: the client's inset with nothing but
// the border flags.
POINTL NaturalBorder(HWND hwnd, FrameData* d) {
  const ULONG borderFlags = EffectiveFlags(hwnd, d) & (FCF_SIZEBORDER | FCF_DLGBORDER | FCF_BORDER);
  // The 100 by 100 size is only a sample from which the left and bottom insets of the client are
  // read; the frame's real size plays no part.
  const pmlook::FrameLayout l = pmlook::CurrentLook().LayoutFrame(SIZEL{100, 100}, borderFlags, FrameStyle(hwnd), false);
  return POINTL{l.client.xLeft, l.client.yBottom};
}

POINTL BorderSize(HWND hwnd, FrameData* d) { return d->borderSet ? d->border : NaturalBorder(hwnd, d); }

void Offset(RECTL& r, LONG dx, LONG dy) {
  // Only a rectangle empty in both directions stays put; one that has lost just its width or just
  // its height is still moved.
  if (r.xRight <= r.xLeft && r.yTop <= r.yBottom) return;  // a part that is not there
  r.xLeft += dx;
  r.xRight += dx;
  r.yBottom += dy;
  r.yTop += dy;
}

// Lays the frame controls out; returns how many there are.
ULONG FormatFrame(HWND hwnd, FrameData* d) {
  SWP swp;
  if (!WinQueryWindowPos(hwnd, &swp)) return 0;
  ULONG flags = EffectiveFlags(hwnd, d);
  // A border set by WM_SETBORDERSIZE takes its difference from the look's
  // border from every side of what lies inside it.
  LONG dx = 0, dy = 0;
  if (d->borderSet) {
    const POINTL natural = NaturalBorder(hwnd, d);
    // With a look border of 4 and a set border of 6, dx is 2. A frame 200 wide is laid out as 196,
    // which puts the client at 4 to 192, and the shift makes that 6 to 194: 6 on both sides. A set
    // border thinner than the look's gives a negative dx and works the same way with a larger
    // layout.
    dx = d->border.x - natural.x;
    dy = d->border.y - natural.y;
  }
  pmlook::FrameLayout l = pmlook::CurrentLook().LayoutFrame(SIZEL{std::max<LONG>(0, swp.cx - 2 * dx), std::max<LONG>(0, swp.cy - 2 * dy)},
                                            flags, FrameStyle(hwnd), false);
  for (RECTL* r : {&l.sysMenu, &l.titleBar, &l.minMax, &l.menu, &l.vertScroll, &l.horzScroll, &l.client})
    Offset(*r, dx, dy);
  struct {
    USHORT id;
    const RECTL* rect;
  } const parts[] = {
      {FID_SYSMENU, &l.sysMenu},       {FID_TITLEBAR, &l.titleBar},     {FID_MINMAX, &l.minMax},
      {FID_MENU, &l.menu},             {FID_VERTSCROLL, &l.vertScroll}, {FID_HORZSCROLL, &l.horzScroll},
      {FID_CLIENT, &l.client},
  };
  ULONG count = 0;
  for (const auto& p : parts) {
    // A part without a child window is passed over and not counted; the client, when there is one,
    // counts too.
    HWND child = WinWindowFromID(hwnd, p.id);
    if (!child) continue;
    Place(child, *p.rect);
    ++count;
  }
  // The border is painted by the frame itself, so moving the children is not enough to refresh it.
  Invalidate(hwnd);
  return count;
}

// The system menu: one title-bar item whose submenu holds the system
// commands, each posting WM_SYSCOMMAND to the frame.
const MENUTEMPLATEITEM kSystemCommands[] = {
    {SC_RESTORE, "~Restore\tAlt+F5", MIS_TEXT | MIS_SYSCOMMAND, MIA_DISABLED, nullptr},
    {SC_MOVE, "~Move\tAlt+F7", MIS_TEXT | MIS_SYSCOMMAND, 0, nullptr},
    {SC_SIZE, "~Size\tAlt+F8", MIS_TEXT | MIS_SYSCOMMAND, 0, nullptr},
    {SC_MINIMIZE, "Mi~nimize\tAlt+F9", MIS_TEXT | MIS_SYSCOMMAND, 0, nullptr},
    {SC_MAXIMIZE, "Ma~ximize\tAlt+F10", MIS_TEXT | MIS_SYSCOMMAND, 0, nullptr},
    {0xFFFF, nullptr, MIS_SEPARATOR, MIA_DISABLED, nullptr},
    {SC_CLOSE, "~Close\tAlt+F4", MIS_TEXT | MIS_SYSCOMMAND, 0, nullptr},
};
const MENUTEMPLATE kSystemCommandMenu = MenuTemplate(kSystemCommands);
// The bar holds a pointer to the command menu, so both templates are static and outlive any menu
// built from them.
const MENUTEMPLATEITEM kSystemMenuBar[] = {
    {SC_SYSMENU, "\xFE", MIS_TEXT | MIS_SUBMENU | MIS_SYSCOMMAND, 0, &kSystemCommandMenu}};
const MENUTEMPLATE kSystemMenu = MenuTemplate(kSystemMenuBar);

// The system menu looks like the other frame buttons; the menu class does
// the rest (its submenu, its keys, MM_* for the framework).
MRESULT SystemMenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    PaintScope paint(hwnd);
    HWND frame = WinQueryWindow(hwnd, QW_PARENT);
    paint.Look().DrawFrameControl(paint.Hps(), paint.Rect(), FID_SYSMENU, FrameCreateFlags(frame), false);
    return nullptr;
  }
  // Calls the menu class's procedure directly, which is why the procedure returned by
  // WinSubclassWindow need not be kept.
  return MenuWindowProc(hwnd, msg, mp1, mp2);
}

void CreateSystemMenu(HWND hwnd, ULONG f) {
  // Without a menu class a placeholder stands in for the system menu: it can be seen but has no
  // submenu.
  if (!ClassRegistered(WC_MENU)) {
    CreateFrameControl(hwnd, FID_SYSMENU, nullptr, 0, nullptr);
    return;
  }
  HWND menu = WinCreateWindow(hwnd, WC_MENU, nullptr, WS_VISIBLE | MS_ACTIONBAR, 0, 0, 0, 0, hwnd, HWND_TOP,
                              FID_SYSMENU, nullptr, nullptr);
  if (!menu) return;
  if (!BuildMenuFromTemplate(menu, &kSystemMenu)) return;
  WinSubclassWindow(menu, SystemMenuProc);
  // What this frame cannot do is greyed out.
  auto disable = [menu](USHORT id) {
    // The commands sit one level down, under the SC_SYSMENU item, so the search must enter
    // submenus. The first MIA_DISABLED is the mask and the second the value, which leaves the
    // other attributes alone.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, MM_SEARCHSUBMENUS), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  };
  if (!(f & FCF_SIZEBORDER)) disable(SC_SIZE);
  if (!(f & FCF_MINBUTTON)) disable(SC_MINIMIZE);
  if (!(f & FCF_MAXBUTTON)) disable(SC_MAXIMIZE);
}

void CreateFrameControls(HWND hwnd, FrameData* d, PCSZ title) {
  ULONG f = d->createFlags;
  if (f & FCF_SYSMENU) CreateSystemMenu(hwnd, f);
  if (f & FCF_TITLEBAR) CreateFrameControl(hwnd, FID_TITLEBAR, WC_TITLEBAR, 0, title);
  if (f & (FCF_MINMAX | FCF_HIDEBUTTON)) CreateFrameControl(hwnd, FID_MINMAX, nullptr, 0, nullptr);
  if (f & FCF_VERTSCROLL)
    CreateFrameControl(hwnd, FID_VERTSCROLL, WC_SCROLLBAR, SBS_VERT, nullptr);
  if (f & FCF_HORZSCROLL)
    CreateFrameControl(hwnd, FID_HORZSCROLL, WC_SCROLLBAR, SBS_HORZ, nullptr);
  // Resources named by the frame's control data: a missing one is no error.
  if (d->idResources) {
    // WinLoadMenu creates the menu as a child of the frame with the identifier FID_MENU, so
    // EffectiveFlags and FormatFrame find it like the other controls.
    if (f & FCF_MENU) WinLoadMenu(hwnd, d->hmod, d->idResources);
    if (f & FCF_ACCELTABLE) {
      d->accel = WinLoadAccelTable(0, d->hmod, d->idResources);
      if (d->accel) WinSetAccelTable(0, d->accel, hwnd);
    }
    if (f & FCF_ICON) {
      HPOINTER icon = WinLoadPointer(HWND_DESKTOP, d->hmod, d->idResources);
      // The icon is replaced only by one that was loaded, so a failed load keeps the earlier
      // handle.
      if (icon) d->icon = icon;
    }
  }
}

void Paint(HWND hwnd, FrameData* d) {
  PaintScope paint(hwnd);
  pmlook::FrameView view{EffectiveFlags(hwnd, d), FrameStyle(hwnd), d->active};
  paint.Look().DrawFrameBorder(paint.Hps(), paint.Rect(), view);
}

void SetActive(HWND hwnd, FrameData* d, bool active) {
  d->active = active;
  USHORT flags = WinQueryWindowUShort(hwnd, QWS_FLAGS);
  // The active state is kept in three places that must agree: FrameData for painting the border,
  // FF_ACTIVE in the window's flags, and the highlight of the title bar.
  WinSetWindowUShort(hwnd, QWS_FLAGS, active ? (flags | FF_ACTIVE) : (flags & ~FF_ACTIVE));
  if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR))
    WinSendMsg(title, TBM_SETHILITE, MPFROMLONG(active ? TRUE : FALSE), nullptr);
  Invalidate(hwnd);
}

POINTL DesktopPoint(HWND hwnd, MPARAM mp1) {
  POINTL p = PointerPosition(mp1);
  // The frame moves under the pointer during a drag, so a point relative to the frame would change
  // its meaning from one message to the next. Desktop coordinates do not.
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

void StartTracking(HWND hwnd, FrameData* d, ULONG edges, POINTL desktopPoint) {
  // Without a starting position there is nothing to measure the drag from, so none begins and the
  // capture is not taken.
  if (!WinQueryWindowPos(hwnd, &d->trackFrom)) return;
  d->tracking = edges;
  d->trackStart = desktopPoint;
  // Capture keeps the pointer messages coming when the pointer leaves the frame, including the
  // button release that ends the drag.
  WinSetCapture(HWND_DESKTOP, hwnd);
}

// The smallest frame that still holds the least client with the frame
// controls there are now.
SIZEL LeastFrameSize(HWND hwnd, const FrameData* d) {
  return pmlook::CurrentLook().FrameSizeForClient(d->leastClient, EffectiveFlags(hwnd, d), FrameStyle(hwnd), false);
}

void Track(HWND hwnd, FrameData* d, POINTL p) {
  LONG dx = p.x - d->trackStart.x, dy = p.y - d->trackStart.y;
  const SWP& s = d->trackFrom;
  LONG x0 = s.x, y0 = s.y, x1 = s.x + s.cx, y1 = s.y + s.cy;
  // TF_MOVE is all four edge bits together, so it is tested for equality; a bit test would also
  // match a drag of one edge.
  if (d->tracking == TF_MOVE) {
    WinSetWindowPos(hwnd, 0, x0 + dx, y0 + dy, 0, 0, SWP_MOVE);
    return;
  }
  SIZEL least = LeastFrameSize(hwnd, d);
  // The dragged edge stops where the frame reaches its least size and the opposite edge stays. For
  // a frame from 100 to 300 with least width 120, dragging the left edge by 150 gives min(250,
  // 180), so the frame runs from 180 to 300.
  if (d->tracking & TF_LEFT) x0 = std::min(x0 + dx, x1 - least.cx);
  if (d->tracking & TF_RIGHT) x1 = std::max(x1 + dx, x0 + least.cx);
  if (d->tracking & TF_BOTTOM) y0 = std::min(y0 + dy, y1 - least.cy);
  if (d->tracking & TF_TOP) y1 = std::max(y1 + dy, y0 + least.cy);
  WinSetWindowPos(hwnd, 0, x0, y0, x1 - x0, y1 - y0, SWP_MOVE | SWP_SIZE);
}

bool Sizeable(HWND hwnd, const FrameData* d) {
  return (d->createFlags & FCF_SIZEBORDER) || (FrameStyle(hwnd) & FS_SIZEBORDER);
}

// The edges of the sizing border under a point of the frame.
ULONG BorderEdges(HWND hwnd, FrameData* d, POINTL p) {
  SWP swp;
  WinQueryWindowPos(hwnd, &swp);
  pmlook::FrameLayout l = pmlook::CurrentLook().LayoutFrame(SIZEL{swp.cx, swp.cy}, EffectiveFlags(hwnd, d),
                                            FrameStyle(hwnd), false);
  // The border counts as at least one pixel thick, so a frame whose client reaches its edge can
  // still be grabbed there.
  LONG bx = std::max<LONG>(1, l.client.xLeft), by = std::max<LONG>(1, l.client.yBottom);
  ULONG edges = 0;
  // Two edges together make a corner. With a border of 4 in a frame 200 by 100, the point (2, 98)
  // lies left of 4 and at or above 96, which gives TF_LEFT and TF_TOP.
  if (p.x < bx) edges |= TF_LEFT;
  if (p.x >= swp.cx - bx) edges |= TF_RIGHT;
  if (p.y < by) edges |= TF_BOTTOM;
  if (p.y >= swp.cy - by) edges |= TF_TOP;
  return edges;
}

// A null result is a reply in itself and means the command was handled; nullopt tells the caller
// to pass the message to the default procedure.
std::optional<MRESULT> SysCommand(HWND hwnd, MPARAM mp1) {
  switch (SHORT1FROMMP(mp1)) {
    case SC_CLOSE: {
      HWND client = WinWindowFromID(hwnd, FID_CLIENT);
      // The client is asked first, so that it can decide about closing; a frame without a client
      // gets the message itself. Posting lets the system command return before the close is
      // handled.
      WinPostMsg(client ? client : hwnd, WM_CLOSE, nullptr, nullptr);
      return nullptr;
    }
    case SC_MINIMIZE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
      return nullptr;
    case SC_MAXIMIZE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
      return nullptr;
    case SC_RESTORE:
      WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_RESTORE);
      return nullptr;
    case SC_HIDE:
      WinShowWindow(hwnd, FALSE);
      return nullptr;
    case SC_MOVE:
    case SC_SIZE:
      return nullptr;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SetFrameLeastClientSize(HWND hwndFrame, SIZEL client) {
  // Sets a bound for later drags and WM_QUERYTRACKINFO; the frame is not resized now, even if its
  // client is smaller. Values below 1 become 1.
  if (FrameData* d = DataOf(hwndFrame)) d->leastClient = SIZEL{std::max<LONG>(client.cx, 1), std::max<LONG>(client.cy, 1)};
}

ULONG FrameCreateFlags(HWND hwndFrame) {
  FrameData* d = DataOf(hwndFrame);
  return d ? EffectiveFlags(hwndFrame, d) : 0;
}

}  // namespace pmcontrols

using namespace pmcontrols;

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
  // Goes through a message so that a subclassed frame can answer in its own way. With fClient the
  // rectangle is a frame's and becomes its client's; without it, the other way round.
  return LONGFROMMR(WinSendMsg(hwndFrame, WM_CALCFRAMERECT, MPFROMP(prcl), MPFROMLONG(fClient)))
             ? TRUE
             : FALSE;
}

MRESULT FrameWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  FrameData* d = DataOf(hwnd);
  // Before WM_CREATE has stored the data and after WM_DESTROY has cleared it, the default
  // procedure answers. The cases below WM_CREATE can therefore use d without a check.
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE: {
      d = new (std::nothrow) FrameData;
      // A nonzero reply to WM_CREATE stops the creation of the window.
      if (!d) return MRFROMLONG(TRUE);
      // Control data that is absent or too short leaves the flags at zero, which makes a frame
      // without controls or resources.
      if (auto* cd = static_cast<const FRAMECDATA*>(mp1); cd && cd->cb >= sizeof(FRAMECDATA)) {
        d->createFlags = cd->flCreateFlags;
        d->hmod = cd->hmodResources;
        d->idResources = cd->idResources;
      }
      // Stored before the controls are created, because messages that reach the frame meanwhile
      // would otherwise go to the default procedure.
      WinSetWindowPtr(hwnd, kFrameStateWord, d);
      auto* cs = static_cast<const CREATESTRUCT*>(mp2);
      CreateFrameControls(hwnd, d, cs ? cs->pszText : nullptr);
      return nullptr;
    }
    case WM_DESTROY:
      // The word is cleared first, so that messages arriving during the cleanup do not reach data
      // about to be deleted.
      WinSetWindowPtr(hwnd, kFrameStateWord, nullptr);
      if (d->tracking) WinSetCapture(HWND_DESKTOP, 0);
      if (d->accel) WinDestroyAccelTable(d->accel);
      delete d;
      return nullptr;
    case WM_SIZE:
      FormatFrame(hwnd, d);
      return nullptr;
    case WM_FORMATFRAME:
      return MRFROMLONG(FormatFrame(hwnd, d));
    case WM_QUERYBORDERSIZE: {
      auto* size = static_cast<POINTL*>(PVOIDFROMMP(mp1));
      if (!size) return MRFROMLONG(FALSE);
      *size = BorderSize(hwnd, d);
      return MRFROMLONG(TRUE);
    }
    case WM_SETBORDERSIZE:
      d->borderSet = true;
      d->border = POINTL{std::max<LONG>(0, LONGFROMMP(mp1)), std::max<LONG>(0, LONGFROMMP(mp2))};
      FormatFrame(hwnd, d);
      return MRFROMLONG(TRUE);
    case WM_UPDATEFRAME: {
      // The frame controls that changed are already there or gone; the
      // frame grows or shrinks around its client, keeping its top edge, so
      // the client keeps the size its items were laid out for.
      HWND client = WinWindowFromID(hwnd, FID_CLIENT);
      SWP frame, inner;
      // A client with no width or height has no size worth keeping, so the frame then stays as it
      // is and only its parts are placed again.
      if (client && WinQueryWindowPos(hwnd, &frame) && WinQueryWindowPos(client, &inner) &&
          inner.cx > 0 && inner.cy > 0) {
        SIZEL want = pmlook::CurrentLook().FrameSizeForClient(SIZEL{inner.cx, inner.cy},
                                                      EffectiveFlags(hwnd, d), FrameStyle(hwnd), false);
        if (want.cx != frame.cx || want.cy != frame.cy) {
          // y counts upwards from the bottom, so keeping the top edge means moving the bottom one.
          // With y 100, height 300 and a wanted height of 320, y becomes 80 and the top stays at
          // 400.
          WinSetWindowPos(hwnd, 0, frame.x, frame.y + frame.cy - want.cy, want.cx, want.cy,
                          SWP_MOVE | SWP_SIZE);
          return MRFROMLONG(TRUE);  // WM_SIZE laid it out
        }
      }
      // With the frame's size unchanged no WM_SIZE will follow, yet the controls may have changed,
      // so they are laid out here.
      FormatFrame(hwnd, d);
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYFRAMECTLCOUNT: {
      ULONG count = 0;
      for (USHORT id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU, FID_VERTSCROLL,
                        FID_HORZSCROLL, FID_CLIENT})
        if (WinWindowFromID(hwnd, id)) ++count;
      return MRFROMLONG(count);
    }
    case WM_CALCFRAMERECT: {
      auto* r = static_cast<PRECTL>(mp1);
      if (!r) return MRFROMLONG(FALSE);
      ULONG flags = EffectiveFlags(hwnd, d);
      pmlook::Look& look = pmlook::CurrentLook();
      if (LONGFROMMP(mp2)) {
        pmlook::FrameLayout l = look.LayoutFrame(SIZEL{r->xRight - r->xLeft, r->yTop - r->yBottom}, flags,
                                         FrameStyle(hwnd), false);
        // The look lays out from the origin (0, 0), so the corner of the given rectangle is added
        // back to the result.
        LONG x = r->xLeft, y = r->yBottom;
        *r = RECTL{x + l.client.xLeft, y + l.client.yBottom, x + l.client.xRight, y + l.client.yTop};
      } else {
        SIZEL client{r->xRight - r->xLeft, r->yTop - r->yBottom};
        SIZEL frame = look.FrameSizeForClient(client, flags, FrameStyle(hwnd), false);
        // The layout of the computed frame shows where the client sits in it, and the frame's
        // corner is that far below and left of the client's. A client at (10, 10) with insets of 4
        // gives a frame at (6, 6).
        pmlook::FrameLayout l = look.LayoutFrame(frame, flags, FrameStyle(hwnd), false);
        LONG x = r->xLeft - l.client.xLeft, y = r->yBottom - l.client.yBottom;
        *r = RECTL{x, y, x + frame.cx, y + frame.cy};
      }
      return MRFROMLONG(TRUE);
    }
    case WM_PAINT:
      Paint(hwnd, d);
      return nullptr;
    case WM_ACTIVATE:
      SetActive(hwnd, d, LONGFROMMP(mp1) != 0);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      // The default procedure runs first because it stores the new text, which QueryText then
      // reads for the title bar.
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      auto* wp = static_cast<PWNDPARAMS>(mp1);
      if (wp && (wp->fsStatus & WPM_TEXT)) {
        if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR)) {
          PodBuffer<char> text;
          QueryText(hwnd, text);
          WinSetWindowText(title, text.Data());
        }
      }
      return r;
    }
    case WM_SETICON:
      d->icon = static_cast<HPOINTER>(LONGFROMMP(mp1));
      return MRFROMLONG(TRUE);
    case WM_QUERYICON:
      return MRFROMLONG(d->icon);
    case WM_COMMAND: {
      // As PM frames do: commands (menus, accelerators) belong to the client.
      HWND client = WinWindowFromID(hwnd, FID_CLIENT);
      // Sent rather than posted, so that the client's reply can be returned to the sender.
      return client ? WinSendMsg(client, msg, mp1, mp2) : nullptr;
    }
    case WM_SYSCOMMAND:
      if (std::optional<MRESULT> reply = SysCommand(hwnd, mp1)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_QUERYTRACKINFO: {
      auto* info = static_cast<PTRACKINFO>(PVOIDFROMMP(mp2));
      if (!info) return MRFROMLONG(FALSE);
      const SIZEL least = LeastFrameSize(hwnd, d);
      info->ptlMinTrackSize = POINTL{least.cx, least.cy};
      // The upper bound is never below the lower one, even when the least frame is larger than the
      // screen.
      info->ptlMaxTrackSize = POINTL{std::max(least.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN)),
                                     std::max(least.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN))};
      info->fs = LONGFROMMP(mp1);
      return MRFROMLONG(TRUE);
    }
    case WM_TRACKFRAME:
      // The message carries no pointer position, so the current one is asked for, already in
      // desktop coordinates. The mask keeps just the edge bits of the request.
      StartTracking(hwnd, d, LONGFROMMP(mp1) & TF_MOVE, [&] {
        POINTL p;
        WinQueryPointerPos(HWND_DESKTOP, &p);
        return p;
      }());
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DOWN: {
      POINTL p = PointerPosition(mp1);
      // A frame that cannot be sized has no edges to grab, and a point inside the border gives
      // none either; in both cases no drag starts.
      ULONG edges = Sizeable(hwnd, d) ? BorderEdges(hwnd, d, p) : 0;
      if (edges) StartTracking(hwnd, d, edges, DesktopPoint(hwnd, mp1));
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      if (d->tracking) Track(hwnd, d, DesktopPoint(hwnd, mp1));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (d->tracking) {
        // The last move placed the frame; the release only ends the drag.
        d->tracking = 0;
        WinSetCapture(HWND_DESKTOP, 0);
      }
      return MRFROMLONG(TRUE);
    case WM_TRANSLATEACCEL:
      // The accelerator tables first, then the action bar (F10, Alt and its
      // mnemonics).
      if (WinDefWindowProc(hwnd, msg, mp1, mp2)) return MRFROMLONG(TRUE);
      return MRFROMLONG(TranslateFrameMenuKey(hwnd, static_cast<PQMSG>(mp1)));
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
