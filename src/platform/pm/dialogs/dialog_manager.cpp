// The dialog manager: dialogs from templates, the modal loop and the default
// dialog procedure. The dialog window is the template's first item (a
// frame); its dismissal state lives in the frame words QWS_FLAGS
// (FF_DLGDISMISSED) and QWS_RESULT, its initial focus in QWL_HWNDFOCUSSAVE.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/resource_module.h"
#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/frame_window.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "internal/dialog_fit.h"
#include "internal/dialog_items.h"
#include "internal/dialog_records.h"
#include "internal/dialog_units.h"
#include "platform/pm/look/look.h"

namespace pmdialogs {
namespace {

PVOID PresParamsOf(DialogItemRecord& r) { return r.presParams.empty() ? nullptr : r.presParams.data(); }

// The procedure of the dialog window's class: what WinDefDlgProc hands on to.
PFNWP ClassProcedure(HWND hwnd) {
  char name[64];
  if (WinQueryClassName(hwnd, sizeof name, name) <= 0) return nullptr;
  CLASSINFO info;
  if (!WinQueryClassInfo(0, name, &info)) return nullptr;
  return info.pfnWindowProc;
}

bool IsFrame(HWND hwnd) {
  char name[64];
  if (WinQueryClassName(hwnd, sizeof name, name) <= 0) return false;
  CLASSINFO info;
  return WinQueryClassInfo(0, name, &info) && (info.flClassStyle & CS_FRAME);
}

// A dialog fitted to a cell screen, kept so that it can be fitted again
// when the screen changes size: the fit's inputs and where each window was
// put. A window found elsewhere was placed by the application (or the user)
// and keeps its place; the dialog's frame moved as a whole keeps the move.
struct FittedDialog {
  HWND dlg = 0;
  std::vector<FitItem> natural;  // as the template lays them out
  FitFrame frame;
  POINTL inset{0, 0};  // the inside of the frame within the frame window
  std::vector<HWND> windows;
  std::vector<SWP> placed;  // each window as the fit last placed it
};

struct FittedDialogs {
  std::mutex lock;
  std::vector<FittedDialog> dialogs;
};

FittedDialogs& Fitted() {
  static FittedDialogs* fitted = new FittedDialogs;
  return *fitted;
}

SWP PositionOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);  // a window that is gone: zeros, and moving it fails
  return swp;
}

bool SamePlace(const SWP& a, const SWP& b) {
  return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// Lays the dialog out again for the current screen. False when it is gone.
bool Refit(FittedDialog& f) {
  if (!WinIsWindow(0, f.dlg)) return false;
  SWP now = PositionOf(f.dlg);
  const SWP& was = f.placed[0];
  // Made wider or narrower by the application: the layout is its own. The
  // height may have changed (an action bar added), and stays as it is now.
  if (now.cx != was.cx) return true;
  std::vector<FitItem> items = f.natural;
  RECTL& root = items[0].rect;
  const LONG naturalCx = root.xRight - root.xLeft;
  root.xLeft += now.x - was.x;
  root.xRight = root.xLeft + naturalCx;
  root.yBottom += now.y - was.y;
  root.yTop = root.yBottom + now.cy - f.frame.bottom - f.frame.top;
  std::vector<RECTL> rects = FittedItemRects(std::move(items), f.frame);
  const RECTL& inside = rects[0];
  WinSetWindowPos(f.dlg, 0, inside.xLeft, inside.yBottom,
                  inside.xRight - inside.xLeft + f.frame.left + f.frame.right, now.cy,
                  SWP_MOVE | SWP_SIZE);
  f.placed[0] = PositionOf(f.dlg);
  for (size_t i = 1; i < f.windows.size(); ++i) {
    const RECTL& n = f.natural[i].rect;
    // Items without a size are placed by their frame.
    if (n.xRight <= n.xLeft || n.yTop <= n.yBottom) continue;
    if (!SamePlace(PositionOf(f.windows[i]), f.placed[i])) continue;
    RECTL r = rects[i];
    if (f.natural[i].parent == 0) {
      r.xLeft += f.inset.x;
      r.xRight += f.inset.x;
      r.yBottom += f.inset.y;
      r.yTop += f.inset.y;
    }
    WinSetWindowPos(f.windows[i], 0, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                    SWP_MOVE | SWP_SIZE);
    f.placed[i] = PositionOf(f.windows[i]);
  }
  return true;
}

void RefitDialogs(SIZEL) {
  if (!pmlook::CurrentLook().FitsDialogsToScreen()) return;
  std::vector<FittedDialog> dialogs;
  {
    std::lock_guard<std::mutex> guard(Fitted().lock);
    dialogs.swap(Fitted().dialogs);
  }
  // Without the lock: moving windows sends messages, which may create dialogs.
  std::vector<FittedDialog> alive;
  for (FittedDialog& f : dialogs)
    if (Refit(f)) alive.push_back(std::move(f));
  std::lock_guard<std::mutex> guard(Fitted().lock);
  for (FittedDialog& f : Fitted().dialogs) alive.push_back(std::move(f));  // created meanwhile
  Fitted().dialogs.swap(alive);
}

void KeepFitted(FittedDialog f) {
  pmcore::SetScreenSizeHook(RefitDialogs);
  std::lock_guard<std::mutex> guard(Fitted().lock);
  std::vector<FittedDialog>& all = Fitted().dialogs;
  all.erase(std::remove_if(all.begin(), all.end(),
                           [](const FittedDialog& d) { return !WinIsWindow(0, d.dlg); }),
            all.end());
  all.push_back(std::move(f));
}

HWND CreateFromRecords(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, DialogRecords& records,
                       PVOID pCreateParams) {
  pmcontrols::RegisterBuiltInClasses(0);
  DialogItemRecord& root = records.items[0];
  HWND dlg = WinCreateWindow(hwndParent, root.className, root.text.c_str(), root.style & ~WS_VISIBLE, 0, 0,
                             0, 0, hwndOwner, HWND_TOP, root.id, const_cast<void*>(root.ctlData),
                             PresParamsOf(root));
  if (!dlg) return 0;
  if (!IsFrame(dlg)) {
    // Dismissal needs the frame words; a dialog is a frame.
    WinDestroyWindow(dlg);
    return 0;
  }
  DialogUnits units = DialogUnitsOf(dlg);
  // The template gives the size inside the frame; the frame grows around it.
  RECTL inside = units.Rect(root.x, root.y, root.cx, root.cy);
  RECTL outer = inside;
  WinCalcFrameRect(dlg, &outer, FALSE);
  // A cell screen narrower than the dialog gets it narrowed to fit (the
  // frame's corner goes where the template puts the dialog).
  const FitFrame frame{0, (outer.xRight - outer.xLeft) - (inside.xRight - inside.xLeft), 0,
                       (outer.yTop - outer.yBottom) - (inside.yTop - inside.yBottom)};
  std::vector<FitItem> natural = DialogFitItems(records, units);
  std::vector<RECTL> rects = FittedItemRects(natural, frame);
  inside = rects[0];
  outer = inside;
  WinCalcFrameRect(dlg, &outer, FALSE);
  POINTL offset{inside.xLeft - outer.xLeft, inside.yBottom - outer.yBottom};
  WinSetWindowPos(dlg, 0, inside.xLeft, inside.yBottom, outer.xRight - outer.xLeft,
                  outer.yTop - outer.yBottom, SWP_MOVE | SWP_SIZE);

  std::vector<HWND> created(records.items.size(), 0);
  created[0] = dlg;
  for (size_t i = 1; i < records.items.size(); ++i) {
    DialogItemRecord& r = records.items[i];
    HWND parent = created[static_cast<size_t>(r.parent)];
    RECTL rect = rects[i];
    // Items of the dialog window itself stand in the area inside the frame.
    if (r.parent == 0) {
      rect.xLeft += offset.x;
      rect.xRight += offset.x;
      rect.yBottom += offset.y;
      rect.yTop += offset.y;
    }
    HWND item = WinCreateWindow(parent, r.className, r.text.c_str(), r.style, rect.xLeft, rect.yBottom,
                                rect.xRight - rect.xLeft, rect.yTop - rect.yBottom, parent,
                                HWND_BOTTOM, r.id, const_cast<void*>(r.ctlData), PresParamsOf(r));
    if (!item) {
      WinDestroyWindow(dlg);
      return 0;
    }
    created[i] = item;
  }
  // A client item is placed by its frame, whatever the template says.
  WinSendMsg(dlg, WM_UPDATEFRAME, MPFROMLONG(pmcontrols::FrameCreateFlags(dlg)), nullptr);
  // Where a window manager sizes the dialog, it is never made smaller than
  // the template (a cell screen fits it to the screen instead).
  if (!pmlook::CurrentLook().FitsDialogsToScreen())
    pmcontrols::SetFrameLeastClientSize(dlg,
                                        SIZEL{inside.xRight - inside.xLeft, inside.yTop - inside.yBottom});
  // A later screen size fits the dialog again (before WM_INITDLG, so that
  // what the dialog procedure moves stays where it put it).
  if (pmlook::CurrentLook().FitsDialogsToScreen()) {
    FittedDialog f;
    f.dlg = dlg;
    f.natural = std::move(natural);
    f.frame = frame;
    f.inset = offset;
    f.windows = created;
    for (HWND w : created) f.placed.push_back(PositionOf(w));
    KeepFitted(std::move(f));
  }

  WinSubclassWindow(dlg, pfnDlgProc ? pfnDlgProc : WinDefDlgProc);
  HWND focus = records.focusItem > 0 ? created[static_cast<size_t>(records.focusItem)] : 0;
  if (!focus) focus = FirstTabStopIn(dlg);
  WinSetWindowULong(dlg, QWL_HWNDFOCUSSAVE, focus);
  // WM_INITDLG: TRUE means the procedure has set the focus itself.
  bool focusTaken = WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(focus), pCreateParams) != nullptr;
  if (!WinIsWindow(0, dlg)) return 0;
  if (root.style & WS_VISIBLE) {
    WinShowWindow(dlg, TRUE);
    if (!focusTaken && focus) WinSetFocus(HWND_DESKTOP, focus);
  }
  return dlg;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    if (!parent || parent == HWND_DESKTOP || parent == HWND_OBJECT) return hwnd;
    hwnd = parent;
  }
  return 0;
}

bool Dismissed(HWND dlg) { return (WinQueryWindowUShort(dlg, QWS_FLAGS) & FF_DLGDISMISSED) != 0; }

void ClearDismissed(HWND dlg) {
  WinSetWindowUShort(dlg, QWS_FLAGS, WinQueryWindowUShort(dlg, QWS_FLAGS) & ~FF_DLGDISMISSED);
}

// The focus a dialog starts with: the item it asked for, else the first tab
// stop.
void FocusDialog(HWND dlg) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus && (focus == dlg || WinIsChild(focus, dlg))) return;
  HWND saved = WinQueryWindowULong(dlg, QWL_HWNDFOCUSSAVE);
  if (!saved || !WinIsWindow(0, saved) || !WinIsChild(saved, dlg)) saved = FirstTabStopIn(dlg);
  WinSetFocus(HWND_DESKTOP, saved ? saved : dlg);
}

}  // namespace

}  // namespace pmdialogs

using namespace pmdialogs;

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                  PVOID pCreateParams) {
  DialogRecords records;
  if (ReadDialogTemplate(pdlgt, pdlgt ? pdlgt->cbTemplate : 0, &records) != TemplateError::kNone)
    return 0;
  return CreateFromRecords(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, pfnDlgProc, records,
                           pCreateParams);
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  ResourceData r = FindResource(hmod ? hmod : kExecutableModule, RT_DIALOG, idDlg);
  if (!r.data) return 0;
  DialogRecords records;
  if (ReadDialogTemplate(r.data, r.size, &records) != TemplateError::kNone) return 0;
  return CreateFromRecords(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, pfnDlgProc, records,
                           pCreateParams);
}

ULONG WinProcessDlg(HWND hwndDlg) {
  if (!WinIsWindow(0, hwndDlg)) return DID_ERROR;
  if (Dismissed(hwndDlg)) {
    ClearDismissed(hwndDlg);
    return WinQueryWindowUShort(hwndDlg, QWS_RESULT);
  }
  HAB hab = WinQueryAnchorBlock(hwndDlg);
  HWND owner = WinQueryWindow(hwndDlg, QW_OWNER);
  HWND ownerTop = owner ? TopLevelOf(owner) : 0;
  if (ownerTop == hwndDlg) ownerTop = 0;
  // Modal for the owner: its frame takes no input until we are done.
  bool ownerWasEnabled = ownerTop && WinIsWindowEnabled(ownerTop);
  if (ownerTop) {
    pmcore::SetWindowModal(hwndDlg, ownerTop);
    if (ownerWasEnabled) WinEnableWindow(ownerTop, FALSE);
  }
  WinShowWindow(hwndDlg, TRUE);
  FocusDialog(hwndDlg);
  ULONG result = DID_CANCEL;
  QMSG qmsg;
  bool quit = false;
  while (!Dismissed(hwndDlg)) {
    if (!WinGetMsg(hab, &qmsg, 0, 0, 0)) {
      quit = true;
      break;
    }
    WinDispatchMsg(hab, &qmsg);
    if (!WinIsWindow(0, hwndDlg)) break;
  }
  bool alive = WinIsWindow(0, hwndDlg) != FALSE;
  if (alive && !quit && Dismissed(hwndDlg)) {
    result = WinQueryWindowUShort(hwndDlg, QWS_RESULT);
    ClearDismissed(hwndDlg);
  }
  if (alive) {
    WinShowWindow(hwndDlg, FALSE);
    if (ownerTop) pmcore::SetWindowModal(hwndDlg, 0);
  }
  if (ownerTop && WinIsWindow(0, ownerTop)) {
    if (ownerWasEnabled) WinEnableWindow(ownerTop, TRUE);
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (!focus || !WinIsChild(focus, ownerTop)) {
      HWND saved = WinQueryWindowULong(ownerTop, QWL_HWNDFOCUSSAVE);
      WinSetFocus(HWND_DESKTOP, saved && WinIsWindow(0, saved) ? saved : ownerTop);
    }
  }
  // A quit ends the loops around this one too.
  if (quit) WinPostMsg(0, WM_QUIT, nullptr, nullptr);
  return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  if (!WinIsWindow(0, hwndDlg)) return FALSE;
  WinSetWindowUShort(hwndDlg, QWS_RESULT, static_cast<USHORT>(usResult));
  WinSetWindowUShort(hwndDlg, QWS_FLAGS, WinQueryWindowUShort(hwndDlg, QWS_FLAGS) | FF_DLGDISMISSED);
  WinShowWindow(hwndDlg, FALSE);
  return TRUE;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (!dlg) return DID_ERROR;
  ULONG result = WinProcessDlg(dlg);
  WinDestroyWindow(dlg);
  return result;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  PFNWP base = ClassProcedure(hwndDlg);
  if (!base || base == WinDefDlgProc) base = WinDefWindowProc;
  switch (msg) {
    case WM_INITDLG:
      return MRFROMLONG(FALSE);
    case WM_COMMAND:
      // A dialog with a client is a form: its commands are the client's.
      if (WinWindowFromID(hwndDlg, FID_CLIENT)) return base(hwndDlg, msg, mp1, mp2);
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return nullptr;
    case WM_CLOSE:
      if (WinWindowFromID(hwndDlg, FID_CLIENT)) return base(hwndDlg, msg, mp1, mp2);
      WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
      return nullptr;
    case WM_CHAR: {
      if (WinProcessDlgKey(hwndDlg, mp1, mp2, PDK_DIALOG)) return MRFROMLONG(TRUE);
      USHORT flags = SHORT1FROMMP(mp1);
      if ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_ESC &&
          !(flags & (KC_KEYUP | KC_CTRL | KC_ALT | KC_SHIFT))) {
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(TRUE);
      }
      return base(hwndDlg, msg, mp1, mp2);
    }
    default:
      return base(hwndDlg, msg, mp1, mp2);
  }
}

BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
  if (!prgwptl) return FALSE;
  DialogUnits u = DialogUnitsOf(hwndDlg);
  for (ULONG i = 0; i < cwpt; ++i) {
    POINTL& p = prgwptl[i];
    p = fCalcWindowCoords ? POINTL{u.X(p.x), u.Y(p.y)} : POINTL{u.BackX(p.x), u.BackY(p.y)};
  }
  return TRUE;
}
