// WinMessageBox: a dialog built from the built-in classes. The frame gets the
// box's window id (help finds its panel by it), an icon static, the text
// and the buttons of the style, the default one as MB_DEFBUTTONn says (the
// first one unless told otherwise). Esc answers Cancel where there is one.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/frame_window.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/help_hook.h"
#include "platform/pm/look/look.h"
#include "platform/pm/look/mnemonic_text.h"
#include "platform/pm/look/text_lines.h"

namespace pmdialogs {
namespace {

struct ButtonChoice {
  ULONG id;
  const char* text;
};

// The buttons of each MB_* set, in order.
std::vector<ButtonChoice> ButtonsFor(ULONG style) {
  const ButtonChoice ok{MBID_OK, "OK"}, cancel{MBID_CANCEL, "Cancel"}, yes{MBID_YES, "~Yes"},
      no{MBID_NO, "~No"}, retry{MBID_RETRY, "~Retry"}, abort{MBID_ABORT, "~Abort"},
      ignore{MBID_IGNORE, "~Ignore"}, enter{MBID_ENTER, "~Enter"};
  std::vector<ButtonChoice> b;
  switch (style & 0x000F) {
    case MB_OKCANCEL: b = {ok, cancel}; break;
    case MB_RETRYCANCEL: b = {retry, cancel}; break;
    case MB_ABORTRETRYIGNORE: b = {abort, retry, ignore}; break;
    case MB_YESNO: b = {yes, no}; break;
    case MB_YESNOCANCEL: b = {yes, no, cancel}; break;
    case MB_CANCEL: b = {cancel}; break;
    case MB_ENTER: b = {enter}; break;
    case MB_ENTERCANCEL: b = {enter, cancel}; break;
    default: b = {ok}; break;
  }
  if (style & MB_HELP) b.push_back(ButtonChoice{MBID_HELP, "Help"});
  return b;
}

LONG IconFor(ULONG style) {
  switch (style & 0x00F0) {
    case MB_ICONQUESTION: return SPTR_ICONQUESTION;
    case MB_ICONEXCLAMATION: return SPTR_ICONWARNING;
    case MB_ICONASTERISK: return SPTR_ICONINFORMATION;
    case MB_ICONHAND: return SPTR_ICONERROR;
    default: return 0;
  }
}

// What the box remembers while it runs (QWL_USER of its frame points here).
struct BoxState {
  ULONG style;
  ULONG idWindow;
  bool hasCancel;
  ULONG closeAnswer;  // what closing the box answers
};

BoxState* StateOf(HWND hwnd) { return static_cast<BoxState*>(WinQueryWindowPtr(hwnd, QWL_USER)); }

MRESULT MessageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  BoxState* s = StateOf(hwnd);
  if (!s) return WinDefDlgProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_COMMAND: {
      ULONG id = SHORT1FROMMP(mp1);
      // DID_CANCEL (Esc) and MBID_CANCEL are the same number: without a
      // Cancel button, Esc does nothing.
      if (id == MBID_CANCEL && !s->hasCancel) return nullptr;
      WinDismissDlg(hwnd, id);
      return nullptr;
    }
    case WM_CLOSE:
      WinDismissDlg(hwnd, s->closeAnswer);
      return nullptr;
    case WM_HELP: {
      // Help for the box is help for its window id, not for its owner.
      MPARAM help = MPFROMSHORT(static_cast<SHORT>(s->idWindow));
      if (pmcore::HelpHook hook = pmcore::CurrentHelpHook()) return hook(hwnd, help, mp2);
      HWND owner = WinQueryWindow(hwnd, QW_OWNER);
      return owner ? WinSendMsg(owner, WM_HELP, help, mp2) : nullptr;
    }
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

struct Line {
  LONG start, length;
};

}  // namespace

}  // namespace pmdialogs

using namespace pmdialogs;

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG idWindow, ULONG flStyle) {
  const char* text = pszText ? pszText : "";
  const char* title = pszCaption ? pszCaption : "Error";
  pmcore::NoteMessageBox(title, text);
  if (!pmcontrols::RegisterBuiltInClasses(0)) return MBID_ERROR;
  if (!hwndParent) hwndParent = HWND_DESKTOP;
  if (hwndOwner == HWND_DESKTOP) hwndOwner = 0;

  std::vector<ButtonChoice> buttons = ButtonsFor(flStyle);
  LONG icon = IconFor(flStyle);
  pmlook::Look& look = pmlook::CurrentLook();
  HPS hps = WinGetPS(HWND_DESKTOP);
  LONG cw = std::max<LONG>(look.CharWidth(hps), 1), ch = std::max<LONG>(look.CharHeight(hps), 1);
  LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);

  // The text in lines of at most two thirds of the screen (within reason).
  LONG columns = std::clamp<LONG>(sx / cw * 2 / 3, 20, 70);
  std::vector<Line> lines;
  LONG length = static_cast<LONG>(std::strlen(text));
  pmlook::BreakTextLines(text, length, columns, true, [&](LONG start, LONG n) { lines.push_back(Line{start, n}); });
  if (lines.empty()) lines.push_back(Line{0, 0});
  LONG maxLines = std::max<LONG>(1, sy / ch - 8);
  if (static_cast<LONG>(lines.size()) > maxLines) lines.resize(static_cast<size_t>(maxLines));
  LONG textColumns = 1;
  for (const Line& l : lines) textColumns = std::max(textColumns, l.length);

  // Buttons: a label with room around it, at least 8 characters wide.
  std::vector<LONG> widths;
  LONG buttonsWidth = 0;
  for (const ButtonChoice& b : buttons) {
    LONG w = std::max<LONG>(look.LabelWidth(hps, b.text, static_cast<LONG>(std::strlen(b.text))) / cw + 4, 8);
    widths.push_back(w);
    buttonsWidth += w + (buttonsWidth ? 2 : 0);
  }
  WinReleasePS(hps);
  LONG iconColumns = icon ? 5 : 0;
  LONG titleColumns = static_cast<LONG>(pmlook::ShownText(title, nullptr, 0, nullptr)) + 6;
  LONG innerColumns = std::max({iconColumns + textColumns, buttonsWidth, titleColumns}) + 4;
  LONG innerRows = static_cast<LONG>(lines.size()) + 4;  // margin, text, gap, buttons, margin

  ULONG fcf = FCF_TITLEBAR | FCF_DLGBORDER | ((flStyle & MB_MOVEABLE) ? FCF_SYSMENU : 0);
  FRAMECDATA fcd{sizeof(FRAMECDATA), fcf, 0, 0};
  pmcore::SetNextSurfaceHint(pmcore::SurfaceHint::kMessageBox);
  HWND box = WinCreateWindow(hwndParent, WC_FRAME, title, FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS,
                             0, 0, 0, 0, hwndOwner, HWND_TOP, idWindow, &fcd, nullptr);
  pmcore::SetNextSurfaceHint(pmcore::SurfaceHint::kNone);
  if (!box) return MBID_ERROR;

  const LONG bh = look.PushButtonHeight(ch);
  RECTL inside{0, 0, innerColumns * cw, innerRows * ch + (bh - ch)};
  RECTL outer = inside;
  WinCalcFrameRect(box, &outer, FALSE);
  LONG fx = outer.xRight - outer.xLeft, fy = outer.yTop - outer.yBottom;
  // Centred on the owner, or on the screen.
  RECTL area{0, 0, sx, sy};
  if (hwndOwner) {
    SWP o;
    HWND top = hwndOwner;
    while (WinQueryWindow(top, QW_PARENT) && WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP)
      top = WinQueryWindow(top, QW_PARENT);
    if (WinQueryWindowPos(top, &o) && o.cx > 0 && o.cy > 0) area = RECTL{o.x, o.y, o.x + o.cx, o.y + o.cy};
  }
  LONG x = std::clamp<LONG>(area.xLeft + (area.xRight - area.xLeft - fx) / 2, 0, std::max<LONG>(0, sx - fx));
  LONG y = std::clamp<LONG>(area.yBottom + (area.yTop - area.yBottom - fy) / 2, 0, std::max<LONG>(0, sy - fy));
  WinSetWindowPos(box, 0, x, y, fx, fy, SWP_MOVE | SWP_SIZE);
  LONG ox = inside.xLeft - outer.xLeft, oy = inside.yBottom - outer.yBottom;

  LONG textTop = oy + (innerRows - 1) * ch + (bh - ch);  // below the top margin
  if (icon) {
    std::string name = "#" + std::to_string(icon);
    WinCreateWindow(box, WC_STATIC, name.c_str(), WS_VISIBLE | SS_SYSICON, ox + 2 * cw, textTop - ch, 3 * cw,
                    ch, box, HWND_BOTTOM, 0xFFFF, nullptr, nullptr);
  }
  LONG textRows = static_cast<LONG>(lines.size());
  WinCreateWindow(box, WC_STATIC, text, WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK,
                  ox + (2 + iconColumns) * cw, textTop - textRows * ch, textColumns * cw, textRows * ch,
                  box, HWND_BOTTOM, 0xFFFE, nullptr, nullptr);

  size_t defaultIndex = (flStyle & MB_DEFBUTTON3) ? 2 : (flStyle & MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex >= buttons.size()) defaultIndex = 0;
  LONG bx = ox + (innerColumns - buttonsWidth) / 2 * cw;
  LONG by = oy + ch;
  HWND defaultButton = 0;
  BoxState state{flStyle, idWindow, false, 0};
  for (size_t i = 0; i < buttons.size(); ++i) {
    const ButtonChoice& b = buttons[i];
    ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? WS_GROUP : 0);
    if (b.id == MBID_HELP) style |= BS_HELP | BS_NOPOINTERFOCUS;
    if (i == defaultIndex) style |= BS_DEFAULT;
    HWND h = WinCreateWindow(box, WC_BUTTON, b.text, style, bx, by, widths[i] * cw, bh, box, HWND_BOTTOM, b.id,
                             nullptr, nullptr);
    if (i == defaultIndex) defaultButton = h;
    if (b.id == MBID_CANCEL) state.hasCancel = true;
    bx += (widths[i] + 2) * cw;
  }
  // Closing answers Cancel, else No, else the first button.
  state.closeAnswer = buttons.front().id;
  for (const ButtonChoice& b : buttons)
    if (b.id == MBID_NO) state.closeAnswer = MBID_NO;
  if (state.hasCancel) state.closeAnswer = MBID_CANCEL;

  WinSetWindowPtr(box, QWL_USER, &state);
  WinSubclassWindow(box, MessageBoxProc);
  WinSetWindowULong(box, QWL_HWNDFOCUSSAVE, defaultButton);
  ULONG result = WinProcessDlg(box);
  WinSetWindowPtr(box, QWL_USER, nullptr);
  WinDestroyWindow(box);
  return result;
}
