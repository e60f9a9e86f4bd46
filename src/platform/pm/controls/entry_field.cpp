// WC_ENTRYFIELD: a one-line text field. It keeps its own text (a text set
// through WinSetWindowText is kept whole, whatever the typing limit), the
// cursor, the selection and the first visible character, and answers the
// EM_* messages. Keys it has no use for go on to its owner.
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "internal/entry_field_text.h"

namespace pmcontrols {
namespace {

// One level of undo: the text before the last change, and where the cursor
// stood. Undoing swaps it with the text, so undo again redoes.
struct EntryUndo {
  PodBuffer<char> text;
  size_t cursor = 0;
  bool valid = false;
  bool typing = false;  // the last change was typing, which a further typed character extends
};

struct EntryFieldData {
  EntryText text;
  size_t first = 0;  // first visible byte, a character boundary
  bool changed = false;
  bool readOnly = false;
  bool tracking = false;
  EntryUndo undo;
  HWND menu = 0;  // the pop-up menu of editing commands, made on the first right click
};

// The items of the pop-up menu; their commands come back to the field.
constexpr USHORT kMenuUndo = 0x7F01, kMenuCut = 0x7F02, kMenuCopy = 0x7F03, kMenuPaste = 0x7F04,
                 kMenuDelete = 0x7F05, kMenuSelectAll = 0x7F06;

// The text as it stands, to become the undo text once a change is made.
struct Before {
  PodBuffer<char> text;
  size_t cursor = 0;
  bool ok = false;
};

Before TakeBefore(EntryFieldData* d) {
  Before b;
  b.ok = b.text.Assign(d->text.Data(), d->text.Length());
  b.cursor = d->text.Cursor();
  return b;
}

// A change was made: what it changed becomes the undo text, unless it goes
// on a run of typing.
void Remember(EntryFieldData* d, Before&& before, bool typing) {
  if (typing && d->undo.typing && d->undo.valid) return;
  d->undo.text = std::move(before.text);
  d->undo.cursor = before.cursor;
  d->undo.valid = before.ok;
  d->undo.typing = typing;
}

USHORT Clamp16(size_t v) { return static_cast<USHORT>(std::min<size_t>(v, 0xFFFF)); }

bool Bordered(HWND hwnd) { return (ControlStyle(hwnd) & ES_MARGIN) != 0; }

RECTL TextRect(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  return pmlook::CurrentLook().EntryFieldTextRect(r, Bordered(hwnd));
}

// Width of the character at byte p as the field draws it.
LONG CharacterWidth(HPS hps, pmlook::Look& look, const EntryText& text, size_t p, bool unreadable) {
  if (unreadable) return look.TextWidth(hps, "*", 1);
  return look.TextWidth(hps, text.Data() + p, static_cast<LONG>(text.NextCharacter(p) - p));
}

// The window system's cursor stands before byte `cursor` on the text row
// while the field has the focus: a bar when inserting, the character's width when
// overwriting. create: a new cursor (the focus came, the text rectangle or
// the mode changed); else it only moves.
void PlaceCursor(HWND hwnd, EntryFieldData* d, bool create) {
  if (WinQueryFocus(HWND_DESKTOP) != hwnd) return;
  RECTL t = TextRect(hwnd);
  pmlook::Look& look = pmlook::CurrentLook();
  HPS hps = WinGetPS(hwnd);
  bool unreadable = (ControlStyle(hwnd) & ES_UNREADABLE) != 0;
  size_t cursor = std::min(d->text.Cursor(), d->text.Length());
  // Scrolled off to the left (EM_SETFIRSTCHAR): outside the clip, hidden.
  LONG x = cursor < d->first ? t.xLeft - 1 : t.xLeft;
  for (size_t p = d->first; p < cursor && x < t.xRight; p = d->text.NextCharacter(p))
    x += CharacterWidth(hps, look, d->text, p, unreadable);
  LONG cx = 0;
  if (create && !d->text.InsertMode())
    cx = cursor < d->text.Length() ? CharacterWidth(hps, look, d->text, cursor, unreadable)
                                   : look.TextWidth(hps, " ", 1);
  WinReleasePS(hps);
  if (!create) {
    WinCreateCursor(hwnd, x, t.yBottom, 0, 0, CURSOR_SETPOS, nullptr);
    return;
  }
  WinCreateCursor(hwnd, x, t.yBottom, cx, t.yTop - t.yBottom, CURSOR_SOLID | CURSOR_FLASH, &t);
  WinShowCursor(hwnd, TRUE);
}

// Scrolls so that the cursor is visible; EN_SCROLL when the view moved.
void KeepCursorVisible(HWND hwnd, EntryFieldData* d) {
  RECTL t = TextRect(hwnd);
  LONG width = t.xRight - t.xLeft;
  size_t cursor = d->text.Cursor(), old = d->first;
  if (d->first > d->text.Length()) d->first = d->text.Length();
  if (cursor < d->first) {
    d->first = cursor;
  } else if (width > 0) {
    pmlook::Look& look = pmlook::CurrentLook();
    HPS hps = WinGetPS(hwnd);
    bool unreadable = (ControlStyle(hwnd) & ES_UNREADABLE) != 0;
    // The cursor stands before byte `cursor`; that character must be inside.
    LONG used = cursor < d->text.Length() ? CharacterWidth(hps, look, d->text, cursor, unreadable)
                                          : look.TextWidth(hps, " ", 1);
    size_t p = cursor;
    while (p > d->first) {
      const size_t before = d->text.PreviousCharacter(p);
      LONG w = CharacterWidth(hps, look, d->text, before, unreadable);
      if (used + w > width) break;
      used += w;
      p = before;
    }
    WinReleasePS(hps);
    if (p > d->first) d->first = p;
  }
  PlaceCursor(hwnd, d, false);
  if (d->first != old) {
    NotifyOwner(hwnd, EN_SCROLL, MPFROMHWND(hwnd));
    Invalidate(hwnd);
  }
}

// The text position under x (window coordinates).
size_t PositionAt(HWND hwnd, EntryFieldData* d, LONG x) {
  RECTL t = TextRect(hwnd);
  pmlook::Look& look = pmlook::CurrentLook();
  HPS hps = WinGetPS(hwnd);
  bool unreadable = (ControlStyle(hwnd) & ES_UNREADABLE) != 0;
  LONG at = t.xLeft;
  size_t p = d->first;
  while (p < d->text.Length()) {
    LONG w = CharacterWidth(hps, look, d->text, p, unreadable);
    if (x < at + (w + 1) / 2) break;
    at += w;
    p = d->text.NextCharacter(p);
  }
  WinReleasePS(hps);
  return p;
}

void Changed(HWND hwnd, EntryFieldData* d) {
  d->changed = true;
  // An edit may have joined the first visible character to the one before.
  d->first = d->text.CharacterStart(d->first);
  KeepCursorVisible(hwnd, d);
  Invalidate(hwnd);
  NotifyOwner(hwnd, EN_CHANGE, MPFROMHWND(hwnd));
}

void SelectionMoved(HWND hwnd, EntryFieldData* d) {
  d->undo.typing = false;  // typing after a move is a change of its own
  KeepCursorVisible(hwnd, d);
  Invalidate(hwnd);
}

// Swaps the text with the undo text.
bool Undo(HWND hwnd, EntryFieldData* d) {
  if (d->readOnly || !d->undo.valid) return false;
  const size_t cursor = d->text.Cursor();
  PodBuffer<char> now;
  if (!d->text.SetText(d->undo.text.Data(), d->undo.text.Size(), &now)) {
    NotifyOwner(hwnd, EN_MEMERROR, MPFROMHWND(hwnd));
    return false;
  }
  d->text.MoveCursor(std::min(d->undo.cursor, d->text.Length()), false);
  d->undo.text = std::move(now);
  d->undo.cursor = cursor;
  d->undo.typing = false;
  Changed(hwnd, d);
  return true;
}

// The clipboard and the primary selection take and give text alike.
using PutText = BOOL (*)(HAB, PCSZ);
using QueryText = LONG (*)(HAB, LONG, PCH);

bool CopySelection(EntryFieldData* d, PutText put = WinSetClipbrdText) {
  if (!d->text.HasSelection()) return false;
  size_t n = d->text.SelectionEnd() - d->text.SelectionStart();
  PodBuffer<char> bytes;
  if (!bytes.Resize(n + 1)) return false;
  std::copy(d->text.Data() + d->text.SelectionStart(), d->text.Data() + d->text.SelectionEnd(),
            bytes.Data());
  bytes[n] = '\0';
  return put(0, bytes.Data()) != FALSE;
}

// The user selected text: it becomes the primary selection, where the
// display has one. A hidden text is never handed out that way.
void OfferSelection(HWND hwnd, EntryFieldData* d) {
  if (!(ControlStyle(hwnd) & ES_UNREADABLE)) CopySelection(d, WinSetPrimaryText);
}

// The text of the clipboard or the primary selection, in buf; false when
// there is none.
bool FetchText(HWND hwnd, QueryText query, PodBuffer<char>& buf, size_t& length) {
  LONG n = query(0, 0, nullptr);
  if (n <= 0) return false;
  if (!buf.Resize(static_cast<size_t>(n) + 1)) {
    NotifyOwner(hwnd, EN_MEMERROR, MPFROMHWND(hwnd));
    return false;
  }
  n = query(0, n + 1, buf.Data());
  if (n <= 0) return false;
  length = static_cast<size_t>(n);
  return true;
}

bool InsertPasted(HWND hwnd, EntryFieldData* d, const char* text, size_t n) {
  Before before = TakeBefore(d);
  // One line: a pasted line end ends the text.
  size_t len = 0;
  while (len < n && text[len] != '\r' && text[len] != '\n') ++len;
  bool overflow = false;
  bool ok = d->text.InsertText(text, len, &overflow);
  if (overflow) NotifyOwner(hwnd, EN_OVERFLOW, MPFROMHWND(hwnd));
  if (ok) {
    Remember(d, std::move(before), false);
    Changed(hwnd, d);
  }
  return ok;
}

bool Paste(HWND hwnd, EntryFieldData* d) {
  if (d->readOnly) return false;
  PodBuffer<char> buf;
  size_t n = 0;
  return FetchText(hwnd, WinQueryClipbrdText, buf, n) && InsertPasted(hwnd, d, buf.Data(), n);
}

// The middle button pastes the primary selection where it is clicked. With
// none (a terminal has none) the click does nothing at all.
void PastePrimaryAt(HWND hwnd, EntryFieldData* d, LONG x) {
  if ((ControlStyle(hwnd) & WS_DISABLED) || d->readOnly) return;
  PodBuffer<char> buf;
  size_t n = 0;
  if (!FetchText(hwnd, WinQueryPrimaryText, buf, n)) return;
  WinSetFocus(HWND_DESKTOP, hwnd);
  d->text.MoveCursor(PositionAt(hwnd, d, x), false);
  SelectionMoved(hwnd, d);
  InsertPasted(hwnd, d, buf.Data(), n);
}

// Cut or clear: the selection goes, onto the clipboard when cutting.
bool RemoveSelection(HWND hwnd, EntryFieldData* d, bool copy) {
  if (d->readOnly || !d->text.HasSelection()) return false;
  if (copy && !CopySelection(d)) return false;
  Before before = TakeBefore(d);
  if (!d->text.DeleteSelection()) return false;
  Remember(d, std::move(before), false);
  Changed(hwnd, d);
  return true;
}

void TypeChar(HWND hwnd, EntryFieldData* d, const std::string& bytes) {
  const bool overSelection = d->text.HasSelection();
  // A character that goes on a run of typing keeps the undo text the run
  // began with, so the text is not copied for it.
  Before before = !overSelection && d->undo.typing && d->undo.valid ? Before{} : TakeBefore(d);
  bool overflow = false;
  bool ok = d->text.Type(bytes.data(), bytes.size(), &overflow);
  // The owner may raise the limit when told of the overflow, then we retry.
  if (overflow && NotifyOwner(hwnd, EN_OVERFLOW, MPFROMHWND(hwnd)))
    ok = d->text.Type(bytes.data(), bytes.size(), &overflow);
  if (ok) {
    // Typing over a selection starts a change of its own, which the
    // characters typed after it extend.
    if (overSelection) d->undo.typing = false;
    Remember(d, std::move(before), true);
    Changed(hwnd, d);
  } else if (!overflow) {
    NotifyOwner(hwnd, EN_MEMERROR, MPFROMHWND(hwnd));
  }
}

void Paint(HWND hwnd, EntryFieldData* d) {
  PaintScope paint(hwnd);
  ULONG style = ControlStyle(hwnd);
  pmlook::ControlState state = BasicState(hwnd);
  pmlook::EntryFieldView view;
  size_t first = std::min(d->first, d->text.Length());
  view.text = d->text.Data() + first;
  view.length = static_cast<LONG>(d->text.Length() - first);
  view.cursor = state.focused && paint.Look().DrawsCaret()
                    ? static_cast<LONG>(d->text.Cursor()) - static_cast<LONG>(first)
                    : -1;
  view.selStart = static_cast<LONG>(d->text.SelectionStart()) - static_cast<LONG>(first);
  view.selEnd = static_cast<LONG>(d->text.SelectionEnd()) - static_cast<LONG>(first);
  view.unreadable = (style & ES_UNREADABLE) != 0;
  view.border = (style & ES_MARGIN) != 0;
  paint.Look().DrawEntryField(paint.Hps(), paint.Rect(), view, state);
}

std::optional<MRESULT> Key(HWND hwnd, EntryFieldData* d, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  if (!k.down()) return std::nullopt;
  EntryText& t = d->text;
  if (k.flags & KC_VIRTUALKEY) {
    bool shift = k.shift(), ctrl = k.ctrl();
    switch (k.vk) {
      case VK_LEFT:
        if (k.alt()) break;
        t.MoveCursor(ctrl ? t.PreviousWordStart(t.Cursor()) : t.PreviousCharacter(t.Cursor()), shift);
        SelectionMoved(hwnd, d);
        if (shift) OfferSelection(hwnd, d);
        return MRFROMLONG(TRUE);
      case VK_RIGHT:
        if (k.alt()) break;
        t.MoveCursor(ctrl ? t.NextWordStart(t.Cursor()) : t.NextCharacter(t.Cursor()), shift);
        SelectionMoved(hwnd, d);
        if (shift) OfferSelection(hwnd, d);
        return MRFROMLONG(TRUE);
      case VK_HOME:
        t.MoveCursor(0, shift);
        SelectionMoved(hwnd, d);
        if (shift) OfferSelection(hwnd, d);
        return MRFROMLONG(TRUE);
      case VK_END:
        t.MoveCursor(t.Length(), shift);
        SelectionMoved(hwnd, d);
        if (shift) OfferSelection(hwnd, d);
        return MRFROMLONG(TRUE);
      case VK_BACKSPACE: {
        if (k.alt()) {  // undo, PM's key for it
          if (!Undo(hwnd, d)) WinAlarm(HWND_DESKTOP, WA_WARNING);
          return MRFROMLONG(TRUE);
        }
        if (d->readOnly) return MRFROMLONG(TRUE);
        Before before = TakeBefore(d);
        if (t.Backspace()) {
          Remember(d, std::move(before), false);
          Changed(hwnd, d);
        }
        return MRFROMLONG(TRUE);
      }
      case VK_DELETE:
        if (shift) {  // cut
          RemoveSelection(hwnd, d, true);
        } else if (!d->readOnly) {
          Before before = TakeBefore(d);
          if (t.Delete()) {
            Remember(d, std::move(before), false);
            Changed(hwnd, d);
          }
        }
        return MRFROMLONG(TRUE);
      case VK_INSERT:
        if (ctrl) {
          CopySelection(d);
        } else if (shift) {
          Paste(hwnd, d);
        } else {
          t.SetInsertMode(!t.InsertMode());
          PlaceCursor(hwnd, d, true);
          NotifyOwner(hwnd, EN_INSERTMODETOGGLE, MPFROMHWND(hwnd));
          Invalidate(hwnd);
        }
        return MRFROMLONG(TRUE);
      default:
        break;
    }
  }
  // The editing chords of today's programs; they reach the field only where
  // no accelerator of the window uses them.
  if (k.hasChar() && k.ctrl() && !k.alt()) {
    switch (k.ch | 0x20) {
      case 'a':
        t.Select(0, t.Length());
        SelectionMoved(hwnd, d);
        OfferSelection(hwnd, d);
        return MRFROMLONG(TRUE);
      case 'c':
        CopySelection(d);
        return MRFROMLONG(TRUE);
      case 'x':
        RemoveSelection(hwnd, d, true);
        return MRFROMLONG(TRUE);
      case 'v':
        Paste(hwnd, d);
        return MRFROMLONG(TRUE);
      case 'z':
        if (!Undo(hwnd, d)) WinAlarm(HWND_DESKTOP, WA_WARNING);
        return MRFROMLONG(TRUE);
      default:
        break;
    }
  }
  // Printable characters; Ctrl and Alt chords belong to the owner.
  // A read-only field leaves them to its owner (a drop-down list combo box
  // searches its list with them).
  std::string bytes;
  if (k.hasChar() && !(k.flags & (KC_CTRL | KC_ALT)) && IsTypedCharacter(k.ch) &&
      !(k.flags & KC_DEADKEY) && !d->readOnly && AppendTypedCharacter(bytes, k.ch)) {
    for (int i = 0; i < std::max<int>(1, k.repeat); ++i) TypeChar(hwnd, d, bytes);
    return MRFROMLONG(TRUE);
  }
  return std::nullopt;
}

// A right click: the editing commands at the pointer, those that can do
// nothing now greyed.
void ShowEditMenu(HWND hwnd, EntryFieldData* d, POINTL at) {
  if (!d->menu) {
    d->menu = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, hwnd, HWND_TOP, 0, nullptr, nullptr);
    if (!d->menu) return;
    const struct {
      USHORT id;
      const char* text;
    } items[] = {{kMenuUndo, "~Undo"},     {kMenuCut, "Cu~t"},       {kMenuCopy, "~Copy"},
                 {kMenuPaste, "~Paste"},   {kMenuDelete, "~Delete"}, {kMenuSelectAll, "Select ~all"}};
    for (const auto& item : items) {
      MENUITEM mi{MIT_END, MIS_TEXT, 0, item.id, 0, 0};
      WinSendMsg(d->menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(item.text));
    }
  }
  const bool selection = d->text.HasSelection();
  const struct {
    USHORT id;
    bool enabled;
  } states[] = {{kMenuUndo, d->undo.valid && !d->readOnly}, {kMenuCut, selection && !d->readOnly},
                {kMenuCopy, selection},                      {kMenuPaste, !d->readOnly},
                {kMenuDelete, selection && !d->readOnly},    {kMenuSelectAll, d->text.Length() > 0}};
  for (const auto& state : states)
    WinSendMsg(d->menu, MM_SETITEMATTR, MPFROM2SHORT(state.id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, state.enabled ? 0 : MIA_DISABLED));
  WinPopupMenu(hwnd, hwnd, d->menu, at.x, at.y, 0,
               PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

MRESULT EditCommand(HWND hwnd, EntryFieldData* d, USHORT command) {
  switch (command) {
    case kMenuUndo: Undo(hwnd, d); break;
    case kMenuCut: RemoveSelection(hwnd, d, true); break;
    case kMenuCopy: CopySelection(d); break;
    case kMenuPaste: Paste(hwnd, d); break;
    case kMenuDelete: RemoveSelection(hwnd, d, false); break;
    case kMenuSelectAll:
      d->text.Select(0, d->text.Length());
      SelectionMoved(hwnd, d);
      OfferSelection(hwnd, d);
      break;
    default: break;
  }
  return nullptr;
}

MRESULT QueryParams(EntryFieldData* d, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(d->text.Length());
  if ((wp->fsStatus & WPM_TEXT) && wp->pszText) {
    ULONG n = wp->cchText ? std::min<ULONG>(wp->cchText - 1, static_cast<ULONG>(d->text.Length())) : 0;
    if (wp->cchText) {
      std::copy(d->text.Data(), d->text.Data() + n, wp->pszText);
      wp->pszText[n] = '\0';
    }
    wp->cchText = n;
  }
  if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
  if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = sizeof(ENTRYFDATA);
  if ((wp->fsStatus & WPM_CTLDATA) && wp->pCtlData && wp->cbCtlData >= sizeof(ENTRYFDATA)) {
    auto* ef = static_cast<ENTRYFDATA*>(wp->pCtlData);
    ef->cb = sizeof(ENTRYFDATA);
    ef->cchEditLimit = Clamp16(d->text.Limit());
    ef->ichMinSel = Clamp16(d->text.SelectionStart());
    ef->ichMaxSel = Clamp16(d->text.SelectionEnd());
  }
  return MRFROMLONG(TRUE);
}

MRESULT SetParams(HWND hwnd, EntryFieldData* d, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  if (wp->fsStatus & WPM_TEXT) {
    const char* s = wp->pszText ? wp->pszText : "";
    const void* nul = wp->pszText ? std::memchr(s, '\0', wp->cchText) : s;
    const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : wp->cchText;
    // A text set by the program (an effect, say) is a change the user can
    // take back too; the text it replaces becomes the undo text as it is.
    Before before;
    before.cursor = d->text.Cursor();
    before.ok = true;
    if (!d->text.SetText(s, n, &before.text)) {
      NotifyOwner(hwnd, EN_MEMERROR, MPFROMHWND(hwnd));
      return MRFROMLONG(FALSE);
    }
    if (before.text.Size() != n || (n && std::memcmp(before.text.Data(), d->text.Data(), n) != 0))
      Remember(d, std::move(before), false);
    d->first = 0;
    Changed(hwnd, d);
  }
  return MRFROMLONG(TRUE);
}

}  // namespace

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT EntryFieldWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* d = ControlStateOf<EntryFieldData>(hwnd);
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE: {
      d = new (std::nothrow) EntryFieldData;
      if (!d) return MRFROMLONG(TRUE);
      auto* cs = static_cast<const CREATESTRUCT*>(mp2);
      if (cs && cs->pszText && !d->text.SetText(cs->pszText, std::char_traits<char>::length(cs->pszText))) {
        delete d;
        return MRFROMLONG(TRUE);
      }
      if (auto* ef = static_cast<const ENTRYFDATA*>(mp1); ef && ef->cb >= sizeof(ENTRYFDATA)) {
        d->text.SetLimit(ef->cchEditLimit);
        d->text.Select(ef->ichMinSel, ef->ichMaxSel);
      }
      d->readOnly = (ControlStyle(hwnd) & ES_READONLY) != 0;
      SetControlState(hwnd, d);
      return nullptr;
    }
    case WM_DESTROY:
      WinDestroyCursor(hwnd);  // fails harmlessly when the cursor is not ours
      if (d->menu) WinDestroyWindow(d->menu);
      SetControlState(hwnd, nullptr);
      if (d->tracking) WinSetCapture(HWND_DESKTOP, 0);
      delete d;
      return nullptr;
    case WM_PAINT:
      Paint(hwnd, d);
      return nullptr;
    case WM_SIZE:
      KeepCursorVisible(hwnd, d);
      PlaceCursor(hwnd, d, true);  // a new text rectangle clips it
      return nullptr;
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(d, static_cast<PWNDPARAMS>(mp1));
    case WM_SETWINDOWPARAMS:
      return SetParams(hwnd, d, static_cast<PWNDPARAMS>(mp1));
    case WM_CHAR:
      if (std::optional<MRESULT> reply = Key(hwnd, d, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
      if (SHORT1FROMMP(mp2)) {
        PlaceCursor(hwnd, d, true);
      } else {
        WinDestroyCursor(hwnd);
      }
      NotifyOwner(hwnd, SHORT1FROMMP(mp2) ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(hwnd));
      Invalidate(hwnd);
      return nullptr;
    case WM_ENABLE:
    case WM_PRESPARAMCHANGED:
      Invalidate(hwnd);
      return nullptr;
    case WM_BUTTON1DOWN:
      if (ControlStyle(hwnd) & WS_DISABLED) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      d->text.MoveCursor(PositionAt(hwnd, d, PointerPosition(mp1).x),
                         (SHORT2FROMMP(mp2) & KC_SHIFT) != 0);
      d->tracking = true;
      WinSetCapture(HWND_DESKTOP, hwnd);
      SelectionMoved(hwnd, d);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK: {
      // Selects the word under the pointer.
      size_t at = PositionAt(hwnd, d, PointerPosition(mp1).x);
      size_t start = d->text.PreviousWordStart(at < d->text.Length() ? at + 1 : at);
      size_t end = d->text.NextWordStart(start);
      while (end > start && (d->text.Data()[end - 1] == ' ')) --end;
      d->text.Select(start, end);
      SelectionMoved(hwnd, d);
      OfferSelection(hwnd, d);
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      if (d->tracking) {
        d->text.MoveCursor(PositionAt(hwnd, d, PointerPosition(mp1).x), true);
        SelectionMoved(hwnd, d);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON2UP:
      // On the release, so that it does not choose an item of the menu.
      if (ControlStyle(hwnd) & WS_DISABLED) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      ShowEditMenu(hwnd, d, PointerPosition(mp1));
      return MRFROMLONG(TRUE);
    case WM_COMMAND:
      return EditCommand(hwnd, d, SHORT1FROMMP(mp1));
    case WM_BUTTON1UP:
      if (d->tracking) {
        d->tracking = false;
        WinSetCapture(HWND_DESKTOP, 0);
        // A drag (or a Shift+click) ends a selection.
        OfferSelection(hwnd, d);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON3DOWN:
      PastePrimaryAt(hwnd, d, PointerPosition(mp1).x);
      return MRFROMLONG(TRUE);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_ENTRYFIELD);
    case EM_QUERYCHANGED: {
      bool changed = d->changed;
      d->changed = false;
      return MRFROMLONG(changed ? TRUE : FALSE);
    }
    case EM_QUERYSEL:
      return MRFROM2SHORT(Clamp16(d->text.SelectionStart()), Clamp16(d->text.SelectionEnd()));
    case EM_SETSEL: {
      // 0xFFFF reaches the end of the text, also past 16 bits.
      const USHORT anchor = SHORT1FROMMP(mp1), cursor = SHORT2FROMMP(mp1);
      d->text.Select(anchor == 0xFFFF ? SIZE_MAX : anchor, cursor == 0xFFFF ? SIZE_MAX : cursor);
      SelectionMoved(hwnd, d);
      return MRFROMLONG(TRUE);
    }
    case EM_SETTEXTLIMIT:
      d->text.SetLimit(SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case EM_CUT:
      return MRFROMLONG(RemoveSelection(hwnd, d, true) ? TRUE : FALSE);
    case EM_COPY:
      return MRFROMLONG(CopySelection(d) ? TRUE : FALSE);
    case EM_CLEAR:
      return MRFROMLONG(RemoveSelection(hwnd, d, false) ? TRUE : FALSE);
    case EM_PASTE:
      return MRFROMLONG(Paste(hwnd, d) ? TRUE : FALSE);
    case EM_QUERYFIRSTCHAR:
      return MRFROMSHORT(static_cast<SHORT>(Clamp16(d->first)));
    case EM_SETFIRSTCHAR: {
      size_t first = d->text.CharacterStart(SHORT1FROMMP(mp1));
      if (first != d->first) {
        d->first = first;
        PlaceCursor(hwnd, d, false);
        NotifyOwner(hwnd, EN_SCROLL, MPFROMHWND(hwnd));
        Invalidate(hwnd);
      }
      return MRFROMLONG(TRUE);
    }
    case EM_QUERYREADONLY:
      return MRFROMLONG(d->readOnly ? TRUE : FALSE);
    case EM_SETREADONLY: {
      bool old = d->readOnly;
      d->readOnly = SHORT1FROMMP(mp1) != 0;
      ULONG style = ControlStyle(hwnd);
      WinSetWindowULong(hwnd, QWL_STYLE, d->readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY));
      return MRFROMLONG(old ? TRUE : FALSE);
    }
    case EM_SETINSERTMODE: {
      bool old = d->text.InsertMode();
      d->text.SetInsertMode(SHORT1FROMMP(mp1) != 0);
      if (old != d->text.InsertMode()) PlaceCursor(hwnd, d, true);
      return MRFROMLONG(old ? TRUE : FALSE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
