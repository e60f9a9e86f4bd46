// WC_BUTTON: push buttons (with BS_DEFAULT, BS_HELP, BS_SYSCOMMAND), check
// boxes, three-state boxes, radio buttons, user buttons and bitmap buttons.
// A click on a push button posts WM_COMMAND (WM_HELP, WM_SYSCOMMAND) to the
// owner so the button has drawn itself released before the command runs;
// the other kinds send WM_CONTROL BN_CLICKED.
#include <new>
#include <optional>

#include "platform/pm/controls/builtin_classes.h"
#include "internal/button.h"
#include "platform/pm/controls/control_support.h"
#include "platform/pm/look/mnemonic_text.h"

namespace pmcontrols {
namespace {

// The state of one button, allocated in WM_CREATE and deleted in WM_DESTROY. hilite is the pressed
// look, which is separate from check.
struct ButtonData {
  USHORT check = 0;
  bool hilite = false;
  bool tracking = false;  // button 1 went down on us; we hold the capture
  LHANDLE image = 0;
};

ULONG PrimaryStyle(ULONG style) { return style & BS_PRIMARYSTYLES; }

// The kinds that post a command when clicked; the others notify the owner with BN_CLICKED.
bool IsPushLike(ULONG style) {
  ULONG p = PrimaryStyle(style);
  return p == BS_PUSHBUTTON || p == BS_USERBUTTON;
}

bool IsRadio(ULONG style) {
  ULONG p = PrimaryStyle(style);
  return p == BS_RADIOBUTTON || p == BS_AUTORADIOBUTTON;
}

bool IsCheckable(ULONG style) {
  ULONG p = PrimaryStyle(style);
  return p == BS_CHECKBOX || p == BS_AUTOCHECKBOX || p == BS_3STATE || p == BS_AUTO3STATE ||
         IsRadio(style);
}

bool IsThreeState(ULONG style) {
  ULONG p = PrimaryStyle(style);
  return p == BS_3STATE || p == BS_AUTO3STATE;
}

// Siblings in a group can be windows of any class, and the BM_ messages are meant for buttons
// only, so the class name "#3" is tested first.
bool IsButtonWindow(HWND hwnd) {
  char name[8];
  return WinQueryClassName(hwnd, sizeof name, name) > 0 && name[0] == '#' && name[1] == '3' &&
         name[2] == '\0';
}

// A value of 5 becomes 2 for a three-state button and 1 for the other kinds.
USHORT ClampCheck(ULONG style, ULONG value) {
  if (IsThreeState(style)) return static_cast<USHORT>(value > 2 ? 2 : value);
  return value ? 1 : 0;
}

// An unchanged value returns early, which saves a repaint when a whole group is cleared.
void SetCheck(HWND hwnd, ButtonData* d, USHORT value) {
  if (d->check == value) return;
  d->check = value;
  Invalidate(hwnd);
}

void SetHilite(HWND hwnd, ButtonData* d, bool on) {
  if (d->hilite == on) return;
  d->hilite = on;
  Invalidate(hwnd);
}

// The siblings of the button's group: from the nearest sibling at or before
// it with WS_GROUP (or the first sibling) up to the next WS_GROUP.
template <class Visit>
void ForEachInGroup(HWND hwnd, Visit visit) {
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  if (!parent) return;
  HWND start = 0;
  for (HWND c = WinQueryWindow(parent, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT)) {
    // With siblings A (WS_GROUP), B, C (WS_GROUP), D and hwnd D, start moves from A to C and the
    // second loop visits C and D. The test comes before the break below, so a button that has
    // WS_GROUP itself starts its own group.
    if (!start || (ControlStyle(c) & WS_GROUP)) start = c;
    if (c == hwnd) break;
  }
  for (HWND c = start; c; c = WinQueryWindow(c, QW_NEXT)) {
    // start usually has WS_GROUP itself and must not end the walk at once.
    if (c != start && (ControlStyle(c) & WS_GROUP)) break;
    visit(c);
  }
}

// Clicking an auto radio button checks it and clears every other radio
// button of its group.
void CheckExclusively(HWND hwnd) {
  // The message sent carries 0, and BM_SETCHECK comes back here only for a button left checked, so
  // the buttons do not go on clearing each other. Only auto radio buttons are cleared; a plain
  // BS_RADIOBUTTON in the group keeps its check.
  ForEachInGroup(hwnd, [hwnd](HWND c) {
    if (c == hwnd || !IsButtonWindow(c)) return;
    if (PrimaryStyle(ControlStyle(c)) == BS_AUTORADIOBUTTON)
      WinSendMsg(c, BM_SETCHECK, MPFROMSHORT(0), nullptr);
  });
}

// Gives the zero-based place of the first checked radio button, counting radio buttons only, or -1
// when none is checked. In a group of a static text and two radio buttons with the second checked
// the result is 1.
SHORT CheckIndex(HWND hwnd) {
  SHORT index = 0, found = -1;
  ForEachInGroup(hwnd, [&](HWND c) {
    if (found >= 0 || !IsButtonWindow(c) || !IsRadio(ControlStyle(c))) return;
    if (SHORT1FROMMR(WinSendMsg(c, BM_QUERYCHECK, nullptr, nullptr))) found = index;
    ++index;
  });
  return found;
}

// The common end of a mouse release, a key press and BM_CLICK. The check changes before the owner
// hears of it, so an owner that queries the button while handling BN_CLICKED sees the new state.
void Click(HWND hwnd, ButtonData* d, bool pointer) {
  ULONG style = ControlStyle(hwnd);
  if (style & WS_DISABLED) return;
  USHORT id = ControlId(hwnd);
  HWND owner = ControlOwner(hwnd);
  switch (PrimaryStyle(style)) {
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, d, d->check ? 0 : 1);
      break;
    case BS_AUTO3STATE:
      // Steps through 0, 1, 2 and back to 0.
      SetCheck(hwnd, d, static_cast<USHORT>((d->check + 1) % 3));
      break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, d, 1);
      CheckExclusively(hwnd);
      break;
    // The kinds that are not automatic keep their check here; it changes when someone sends
    // BM_SETCHECK.
    default:
      break;
  }
  if (IsPushLike(style)) {
    if (!owner) return;
    MPARAM mp2 = MPFROM2SHORT(CMDSRC_PUSHBUTTON, pointer ? TRUE : FALSE);
    // BS_HELP wins when BS_SYSCOMMAND is set as well.
    ULONG msg = (style & BS_HELP) ? WM_HELP : (style & BS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
    WinPostMsg(owner, msg, MPFROMSHORT(static_cast<SHORT>(id)), mp2);
  } else {
    NotifyOwner(hwnd, BN_CLICKED, MPFROMHWND(hwnd));
  }
}

void Paint(HWND hwnd, ButtonData* d) {
  PaintScope paint(hwnd);
  PodBuffer<char> text;
  QueryText(hwnd, text);
  ULONG style = ControlStyle(hwnd);
  pmlook::ControlState state = BasicState(hwnd);
  state.pressed = d->hilite;
  state.check = d->check;
  // A user button's default state is not set here but reaches its owner through BDS_DEFAULT below.
  state.isDefault = PrimaryStyle(style) == BS_PUSHBUTTON && (style & BS_DEFAULT);
  pmlook::Look& look = paint.Look();
  switch (PrimaryStyle(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      look.DrawCheckBox(paint.Hps(), paint.Rect(), text.Data(), state);
      break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      look.DrawRadioButton(paint.Hps(), paint.Rect(), text.Data(), state);
      break;
    case BS_USERBUTTON: {
      look.DrawUserButton(paint.Hps(), paint.Rect(), state);
      // The look has drawn first, so the owner paints over it in the same presentation space. ub
      // lives on the stack, so its address holds only while the notification runs.
      USERBUTTON ub{hwnd, paint.Hps(), d->hilite ? BDS_HILITED : 0U, 0};
      if (style & WS_DISABLED) ub.fsState |= BDS_DISABLED;
      if (style & BS_DEFAULT) ub.fsState |= BDS_DEFAULT;
      NotifyOwner(hwnd, BN_PAINT, MPFROMP(&ub));
      break;
    }
    default:
      look.DrawPushButton(paint.Hps(), paint.Rect(), text.Data(), state);
      break;
  }
}

ULONG DialogCode(ULONG style) {
  switch (PrimaryStyle(style)) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_PUSHBUTTON | ((style & BS_DEFAULT) ? DLGC_DEFAULT : 0);
    case BS_USERBUTTON:
      return DLGC_BUTTON | DLGC_PUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default:
      return DLGC_BUTTON | DLGC_CHECKBOX;
  }
}

// An empty result means the key was not used, and the caller passes it to the default procedure.
// Enter on a check box or radio button goes that way.
std::optional<MRESULT> Key(HWND hwnd, ButtonData* d, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  ULONG style = ControlStyle(hwnd);
  bool plain = !(k.flags & (KC_CTRL | KC_ALT));
  // Terminals send no key releases, so the click comes with the press; a
  // held key's repeats do not click again.
  if (plain && k.virtualKey(VK_SPACE)) {
    // Releases and repeats of the space bar do not click, but they still count as handled.
    if (k.down() && !(k.flags & KC_PREVDOWN)) Click(hwnd, d, false);
    return MRFROMLONG(TRUE);
  }
  // A push button with the focus is the one Enter presses.
  if (plain && IsPushLike(style) && (k.virtualKey(VK_NEWLINE) || k.virtualKey(VK_ENTER))) {
    if (k.down()) Click(hwnd, d, false);
    return MRFROMLONG(TRUE);
  }
  return std::nullopt;
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT ButtonWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  ButtonData* d = ControlStateOf<ButtonData>(hwnd);
  // Messages that come before WM_CREATE has stored the state, or after WM_DESTROY has cleared it,
  // get the default handling.
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE: {
      d = new (std::nothrow) ButtonData;
      // TRUE as the reply to WM_CREATE makes the window's creation fail.
      if (!d) return MRFROMLONG(TRUE);
      auto* cd = static_cast<const BTNCDATA*>(mp1);
      ULONG style = ControlStyle(hwnd);
      // The control data is optional; cb shows that the whole structure is there before its fields
      // are read.
      if (cd && cd->cb >= sizeof(BTNCDATA)) {
        d->check = ClampCheck(style, cd->fsCheckState);
        d->hilite = cd->fsHiliteState != 0;
        d->image = cd->hImage;
        if (!IsCheckable(style)) d->check = 0;
      }
      SetControlState(hwnd, d);
      return nullptr;
    }
    case WM_DESTROY:
      // The state is detached first, so a message that arrives while the capture is released finds
      // no state instead of one about to be deleted.
      SetControlState(hwnd, nullptr);
      if (d->tracking) WinSetCapture(HWND_DESKTOP, 0);
      delete d;
      return nullptr;
    case WM_PAINT:
      Paint(hwnd, d);
      return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK: {
      ULONG style = ControlStyle(hwnd);
      if (style & WS_DISABLED) return MRFROMLONG(TRUE);
      if (!(style & BS_NOPOINTERFOCUS)) WinSetFocus(HWND_DESKTOP, hwnd);
      // The capture brings moves and the release here even when the pointer has left the button.
      d->tracking = true;
      WinSetCapture(HWND_DESKTOP, hwnd);
      SetHilite(hwnd, d, true);
      if (msg == WM_BUTTON1DBLCLK && IsRadio(style))
        NotifyOwner(hwnd, BN_DBLCLICKED, MPFROMHWND(hwnd));
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      // While button 1 is held the pressed look follows the pointer: it goes when the pointer
      // leaves and returns when it comes back, and tracking goes on.
      if (d->tracking) SetHilite(hwnd, d, PointInWindow(hwnd, PointerPosition(mp1)));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (d->tracking) {
        d->tracking = false;
        WinSetCapture(HWND_DESKTOP, 0);
        bool inside = PointInWindow(hwnd, PointerPosition(mp1));
        // Tracking, capture and pressed look are all reset before the click, because Click can run
        // the owner's code. A release outside the button cancels the click.
        SetHilite(hwnd, d, false);
        if (inside) Click(hwnd, d, true);
      }
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      if (std::optional<MRESULT> reply = Key(hwnd, d, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
    case WM_ENABLE:
    case WM_PRESPARAMCHANGED:
      Invalidate(hwnd);
      return nullptr;
    case WM_SETWINDOWPARAMS: {
      // The default procedure handles the change first, so the repaint shows its result.
      MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Invalidate(hwnd);
      return r;
    }
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DialogCode(ControlStyle(hwnd)));
    case WM_MATCHMNEMONIC: {
      PodBuffer<char> text;
      QueryText(hwnd, text);
      return MRFROMLONG(pmlook::MnemonicMatches(text.Data(), LONGFROMMP(mp1)));
    }
    case BM_CLICK:
      // Click itself turns away a disabled button, so the message has no effect on one.
      Click(hwnd, d, false);
      return nullptr;
    case BM_QUERYCHECKINDEX:
      return MRFROMSHORT(IsRadio(ControlStyle(hwnd)) ? CheckIndex(hwnd) : -1);
    case BM_QUERYHILITE:
      return MRFROMLONG(d->hilite ? TRUE : FALSE);
    case BM_SETHILITE: {
      bool old = d->hilite;
      SetHilite(hwnd, d, SHORT1FROMMP(mp1) != 0);
      return MRFROMLONG(old ? TRUE : FALSE);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(static_cast<SHORT>(d->check));
    case BM_SETCHECK: {
      ULONG style = ControlStyle(hwnd);
      // The reply is the check from before the change. Buttons that cannot be checked ignore the
      // value and answer 0.
      USHORT old = d->check;
      if (IsCheckable(style)) SetCheck(hwnd, d, ClampCheck(style, SHORT1FROMMP(mp1)));
      // Auto radio buttons stay one exclusive choice however they are
      // checked, by a click or by this message.
      if (PrimaryStyle(style) == BS_AUTORADIOBUTTON && d->check) CheckExclusively(hwnd);
      return MRFROMSHORT(static_cast<SHORT>(old));
    }
    case BM_SETDEFAULT: {
      ULONG style = ControlStyle(hwnd);
      if (PrimaryStyle(style) != BS_PUSHBUTTON) return MRFROMLONG(FALSE);
      // Only this button's style bit changes; a sender that moves the default must clear it on the
      // former button itself.
      ULONG updated = SHORT1FROMMP(mp1) ? (style | BS_DEFAULT) : (style & ~BS_DEFAULT);
      if (updated != style) {
        WinSetWindowULong(hwnd, QWL_STYLE, updated);
        Invalidate(hwnd);
      }
      return MRFROMLONG(TRUE);
    }
    case BM_AUTOSIZE: {
      PodBuffer<char> text;
      QueryText(hwnd, text);
      HPS hps = WinGetPS(hwnd);
      pmlook::Look& look = pmlook::CurrentLook();
      LONG cw = look.CharWidth(hps), ch = look.CharHeight(hps);
      // Size() counts the terminating zero, which is not part of the label. With a label 40 wide
      // and characters 8 wide, the button becomes 40 + 4 * 8 = 72 wide and one character high.
      LONG width = look.LabelWidth(hps, text.Data(), static_cast<LONG>(text.Size() - 1));
      WinReleasePS(hps);
      // Two character widths of margin either side, whatever the kind.
      WinSetWindowPos(hwnd, 0, 0, 0, width + 4 * cw, ch, SWP_SIZE);
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
