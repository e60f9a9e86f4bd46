// WC_MLE: the window procedure, its MLM_* messages, keys and pointer.
#include "internal/mle.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/pm/controls/control_support.h"
#include "internal/mle_state.h"

namespace pmcontrols {
namespace {

// Runs a multi-line edit control by turning window messages, keys, pointer events and scroll
// commands into changes on one heap-allocated Mle object per window. MleWindowProc builds that
// object on WM_CREATE, fetches it for later messages and frees it on WM_DESTROY. Each message goes
// to HandleMlm first; window messages follow, with keys passed to MleChar and pointer events to
// MlePointer. An empty optional from these three means "not handled". Anchor, cursor, firstLine
// and xOffset refer to the current text and its line layout, so a text or width change is followed
// by MleReformat before redrawing.
constexpr USHORT kVertScrollId = 1;
constexpr USHORT kHorzScrollId = 2;

// A signed reply and a signed parameter, as the MLM_ messages carry them.
MRESULT ReplyLong(LONG v) { return MRFROMLONG(static_cast<ULONG>(v)); }
LONG SignedParam(MPARAM mp) { return static_cast<LONG>(LONGFROMMP(mp)); }

// Text given as window text may end its lines with CR LF.
LONG StoreWithoutCr(const char* s, LONG n, PodBuffer<char>& out) {
  out.Clear();
  // Dropping characters can only shorten the text, so reserving n bytes up front is enough for
  // every PushBack below. A failed reserve is reported as -1, which no real length can equal.
  if (!out.Reserve(static_cast<size_t>(n))) return -1;
  for (LONG i = 0; i < n; ++i) {
    // Only a CR directly before an LF is dropped: the four bytes "a\r\nb" become the three bytes
    // "a\nb". A lone CR, or one at the very end, is kept.
    if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') continue;
    out.PushBack(s[i]);
  }
  return static_cast<LONG>(out.Size());
}

// Replaces the whole text and returns false when memory runs out. A null s is read as an empty
// string, so n must then be 0. Both creation and WM_SETWINDOWPARAMS come through here.
bool SetAllText(Mle* m, const char* s, LONG n) {
  PodBuffer<char> clean;
  LONG k = StoreWithoutCr(s ? s : "", n, clean);
  if (k < 0) return false;
  // The limit applies after the CRs are gone, so they don't count against it. With a limit of 10,
  // a cleaned length of 12 is cut to 10; a negative limit means no limit.
  if (m->limit >= 0 && k > m->limit) k = m->limit;
  if (!m->text.Assign(clean.Data(), k)) return false;
  // These offsets and the undo record describe the old text. They are reset before MleReformat and
  // the owner's notification, so neither runs with positions beyond the new text.
  m->anchor = m->cursor = 0;
  m->firstLine = 0;
  m->xOffset = 0;
  m->undo.valid = false;
  m->changed = true;
  MleReformat(m);
  NotifyOwner(m->hwnd, MLN_CHANGE, nullptr);
  MleChanged(m);
  return true;
}

// Returning TRUE tells the window manager to abandon the creation; FALSE lets it go on.
MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* m = new (std::nothrow) Mle;
  if (!m) return MRFROMLONG(TRUE);
  m->hwnd = hwnd;
  // The state is attached before any child window is created, so messages that reach this
  // procedure meanwhile find an object and not a null pointer.
  SetControlState(hwnd, m);
  auto* cs = static_cast<PCREATESTRUCT>(PVOIDFROMMP(mp2));
  // The style comes from the creation data when there is some, and otherwise from the window
  // itself.
  ULONG style = cs ? cs->flStyle : ControlStyle(hwnd);
  m->wrap = (style & MLS_WORDWRAP) != 0;
  m->border = (style & MLS_BORDER) != 0;
  m->readOnly = (style & MLS_READONLY) != 0;
  m->ignoreTab = (style & MLS_IGNORETAB) != 0;
  m->undoEnabled = !(style & MLS_DISABLEUNDO);
  LONG anchor = 0, cursor = 0;
  // The control data is optional. Without it, the limit and format fields keep the values the Mle
  // object was constructed with, and the selection starts at 0.
  if (auto* data = static_cast<const MLECTLDATA*>(PVOIDFROMMP(mp1))) {
    m->ieFormat = data->afIEFormat;
    m->limit = static_cast<LONG>(data->cchText);
    if (m->limit < 0) m->limit = MLE_NOLIMIT;
    anchor = data->iptAnchor;
    cursor = data->iptCursor;
    m->formatFlags = data->afFormatFlags ? data->afFormatFlags : MLFFMTRECT_MATCHWINDOW;
    m->formatSize = SIZEL{data->cxFormat, data->cyFormat};
  }
  if (style & MLS_VSCROLL) {
    // The scroll bars are created with zero size, and this window is both parent and owner, so
    // their WM_VSCROLL and WM_HSCROLL messages come back here. WM_SIZE gives them their place.
    m->vscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd,
                                 HWND_TOP, kVertScrollId, nullptr, nullptr);
  }
  if (style & MLS_HSCROLL) {
    m->hscroll = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, hwnd,
                                 HWND_TOP, kHorzScrollId, nullptr, nullptr);
  }
  MleUpdateMetrics(m);
  const char* text = cs && cs->pszText ? cs->pszText : "";
  // The limit and wrap settings must be in place by now, because SetAllText cuts the text to the
  // limit and lays it out.
  SetAllText(m, text, static_cast<LONG>(std::strlen(text)));
  // SetAllText marks the text as changed, but the initial text is not an edit, so the flag is
  // cleared again.
  m->changed = false;
  LONG len = m->text.Length();
  // SetAllText also puts the selection at 0, so the requested one is applied afterwards. It is
  // clamped to the stored text, which can be shorter than the caller's after CR removal and the
  // limit.
  m->anchor = std::clamp<LONG>(anchor, 0, len);
  m->cursor = std::clamp<LONG>(cursor, 0, len);
  return MRFROMLONG(FALSE);
}

MRESULT QueryParams(Mle* m, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  ULONG len = static_cast<ULONG>(m->text.Length());
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = len;
  if ((wp->fsStatus & WPM_TEXT) && wp->pszText) {
    // One byte of the caller's buffer is kept for the terminator. Asking for WPM_TEXT alone with
    // cchText 10 and a text of 25 bytes copies 9, puts the null at index 9 and reports 9.
    ULONG n = wp->cchText ? std::min(wp->cchText - 1, len) : 0;
    if (wp->cchText) {
      std::memcpy(wp->pszText, m->text.Data(), n);
      wp->pszText[n] = '\0';
    }
    wp->cchText = n;
  }
  if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
  if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
  return MRFROMLONG(TRUE);
}

// Copies the selection as a null-terminated string and returns its length without the terminator.
// A size of 0 means no limit was given, so the buffer must then hold the whole selection plus one
// byte.
LONG QuerySelText(Mle* m, char* buffer, ULONG size) {
  if (!buffer) return 0;
  LONG lo = MleSelMin(m), hi = MleSelMax(m);
  LONG n = hi - lo;
  if (size) {
    if (size == 1) {
      buffer[0] = '\0';
      return 0;
    }
    n = std::min<LONG>(n, static_cast<LONG>(size - 1));
  }
  std::memcpy(buffer, m->text.Data() + lo, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// A line argument of -1 (or an insertion point of -1) means the cursor's.
LONG LineArg(Mle* m, LONG line) { return line < 0 ? m->text.LineFromChar(m->cursor) : line; }
// Only negative values are replaced here. A position past the end passes through, so callers
// compare it with the text length themselves.
LONG IptArg(Mle* m, LONG ipt) { return ipt < 0 ? m->cursor : ipt; }

// Answers the MLM_ messages. The optional is needed because a zero reply is a valid answer, and
// MleWindowProc must tell it from a message that isn't handled here. Edits requested by message
// pass false as the last argument of the editing helpers, where the keyboard paths pass true.
std::optional<MRESULT> HandleMlm(Mle* m, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case MLM_SETTEXTLIMIT: {
      LONG limit = SignedParam(mp1);
      // Existing text is not shortened when the new limit is smaller; the reply only reports that
      // it is too long.
      m->limit = limit < 0 ? MLE_NOLIMIT : limit;
      return MRFROMLONG(m->limit >= 0 && m->text.Length() > m->limit ? MLE_TXTLIMITEXCEEDED : 0);
    }
    case MLM_QUERYTEXTLIMIT:
      return ReplyLong(m->limit);
    case MLM_SETFORMATRECT: {
      ULONG flags = LONGFROMMP(mp2);
      m->formatFlags = flags;
      // A null rectangle leaves the previous size in place while the flags still change. Window
      // coordinates grow upwards, so the height is top minus bottom.
      if (auto* r = static_cast<PRECTL>(PVOIDFROMMP(mp1))) {
        m->formatSize = SIZEL{r->xRight - r->xLeft, r->yTop - r->yBottom};
      }
      // A horizontal limit turns wrapping on. Sending the message again without that flag does not
      // turn it off; MLM_SETWRAP does.
      if (flags & MLFFMTRECT_LIMITHORZ) m->wrap = true;
      MleReformat(m);
      MleShowCursor(m);
      return MRFROMLONG(TRUE);
    }
    case MLM_QUERYFORMATRECT: {
      if (auto* r = static_cast<PRECTL>(PVOIDFROMMP(mp1))) *r = MleTextRect(m);
      if (auto* f = static_cast<PULONG>(PVOIDFROMMP(mp2))) *f = m->formatFlags;
      return MRFROMLONG(TRUE);
    }
    case MLM_SETWRAP:
      // Wrapping changes where lines begin, so the layout is rebuilt before the cursor is brought
      // into view.
      m->wrap = LONGFROMMP(mp1) != 0;
      MleReformat(m);
      MleShowCursor(m);
      return MRFROMLONG(TRUE);
    case MLM_QUERYWRAP:
      return MRFROMLONG(m->wrap ? TRUE : FALSE);
    case MLM_SETTABSTOP: {
      LONG tab = SignedParam(mp1);
      if (tab <= 0) return MRFROMLONG(FALSE);
      m->tabStop = tab;
      m->tabStopSet = true;
      MleReformat(m);
      MleChanged(m);
      return MRFROMLONG(TRUE);
    }
    case MLM_QUERYTABSTOP:
      return ReplyLong(m->tabStop);
    case MLM_SETREADONLY: {
      BOOL previous = m->readOnly ? TRUE : FALSE;
      m->readOnly = LONGFROMMP(mp1) != 0;
      return MRFROMLONG(previous);
    }
    case MLM_QUERYREADONLY:
      return MRFROMLONG(m->readOnly ? TRUE : FALSE);
    case MLM_QUERYCHANGED:
      return MRFROMLONG(m->changed ? TRUE : FALSE);
    case MLM_SETCHANGED: {
      BOOL previous = m->changed ? TRUE : FALSE;
      m->changed = LONGFROMMP(mp1) != 0;
      return MRFROMLONG(previous);
    }
    case MLM_QUERYLINECOUNT:
      return ReplyLong(m->text.LineCount());
    case MLM_CHARFROMLINE:
      return ReplyLong(m->text.LineStart(LineArg(m, SignedParam(mp1))));
    case MLM_LINEFROMCHAR: {
      LONG ipt = IptArg(m, SignedParam(mp1));
      // A position equal to the text length is valid, being the insertion point after the last
      // character. Only positions beyond it give -1.
      return ReplyLong(ipt > m->text.Length() ? -1 : m->text.LineFromChar(ipt));
    }
    case MLM_QUERYLINELENGTH: {
      LONG ipt = IptArg(m, SignedParam(mp1));
      if (ipt > m->text.Length()) return ReplyLong(0);
      LONG line = m->text.LineFromChar(ipt);
      return ReplyLong(m->text.LineLimit(line) - m->text.LineStart(line));
    }
    case MLM_QUERYTEXTLENGTH:
      return ReplyLong(m->text.Length());
    case MLM_QUERYFORMATTEXTLENGTH:
      return ReplyLong(MleFormatLength(m, IptArg(m, SignedParam(mp1)), SignedParam(mp2)));
    case MLM_QUERYFORMATLINELENGTH: {
      LONG ipt = IptArg(m, SignedParam(mp1));
      if (ipt > m->text.Length()) return ReplyLong(0);
      LONG line = m->text.LineFromChar(ipt);
      // The count runs from the given position to the end of its line, not from the line's start.
      return ReplyLong(MleFormatLength(m, ipt, m->text.LineLimit(line) - ipt));
    }
    case MLM_FORMAT:
      if (LONGFROMMP(mp1) > MLFIE_RTF) return MRFROMLONG(FALSE);
      m->ieFormat = LONGFROMMP(mp1);
      return MRFROMLONG(TRUE);
    case MLM_SETIMPORTEXPORT:
      // Only the pointer is kept, so the caller's buffer must stay valid for as long as imports
      // and exports are to use it.
      m->ieBuffer = static_cast<char*>(PVOIDFROMMP(mp1));
      m->ieSize = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case MLM_QUERYIMPORTEXPORT:
      if (auto* p = static_cast<PVOID*>(PVOIDFROMMP(mp1))) *p = m->ieBuffer;
      if (auto* n = static_cast<PULONG>(PVOIDFROMMP(mp2))) *n = m->ieSize;
      return MRFROMLONG(m->ieFormat);
    case MLM_IMPORT:
      return ReplyLong(MleImport(m, static_cast<IPT*>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2)));
    case MLM_EXPORT:
      return ReplyLong(MleExport(m, static_cast<IPT*>(PVOIDFROMMP(mp1)), static_cast<ULONG*>(PVOIDFROMMP(mp2))));
    case MLM_DELETE: {
      LONG start = std::clamp<LONG>(SignedParam(mp1), 0, m->text.Length());
      // Clamping the count to what remains after start keeps the sum within the text, even for a
      // huge count.
      LONG end = start + std::clamp<LONG>(SignedParam(mp2), 0, m->text.Length() - start);
      // Whole characters go: a range that cuts one takes all of it.
      if (m->text.CharacterStart(end) != end) end = m->text.NextCharacter(m->text.CharacterStart(end));
      start = m->text.CharacterStart(start);
      const LONG count = end - start;
      MleReplace(m, start, count, nullptr, 0, MLM_DELETE, false);
      MleShowCursor(m);
      return ReplyLong(count);
    }
    case MLM_INSERT: {
      const char* s = static_cast<const char*>(PVOIDFROMMP(mp1));
      if (!s) return ReplyLong(0);
      return ReplyLong(MleReplaceSelection(m, s, static_cast<LONG>(std::strlen(s)), MLM_INSERT, false));
    }
    case MLM_SETSEL:
      MleSetSelection(m, SignedParam(mp1), SignedParam(mp2));
      return MRFROMLONG(TRUE);
    case MLM_QUERYSEL:
      switch (LONGFROMMP(mp1)) {
        case MLFQS_MINMAXSEL:
          // Both offsets share one reply with 16 bits each. The single-value queries below return
          // a full LONG, which longer texts need.
          return MRFROM2SHORT(static_cast<USHORT>(MleSelMin(m)), static_cast<USHORT>(MleSelMax(m)));
        case MLFQS_MINSEL: return ReplyLong(MleSelMin(m));
        case MLFQS_MAXSEL: return ReplyLong(MleSelMax(m));
        case MLFQS_ANCHORSEL: return ReplyLong(m->anchor);
        case MLFQS_CURSORSEL: return ReplyLong(m->cursor);
        default: return ReplyLong(-1);
      }
    case MLM_QUERYSELTEXT:
      return ReplyLong(QuerySelText(m, static_cast<char*>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2)));
    case MLM_QUERYUNDO:
      if (!m->undo.valid) return MRFROMLONG(0);
      return MRFROM2SHORT(m->undo.kind, m->undo.redo ? TRUE : FALSE);
    case MLM_UNDO:
      return MRFROMLONG(MleUndoLast(m) ? TRUE : FALSE);
    case MLM_RESETUNDO:
      m->undo.valid = false;
      return MRFROMLONG(TRUE);
    case MLM_QUERYFONT:
    // Both font messages are answered with FALSE and change nothing.
    case MLM_SETFONT:
      return MRFROMLONG(FALSE);
    case MLM_SETTEXTCOLOR: {
      LONG previous = m->textColour;
      m->textColour = SignedParam(mp1);
      MleChanged(m);
      return ReplyLong(previous);
    }
    case MLM_QUERYTEXTCOLOR:
      return ReplyLong(m->textColour);
    case MLM_SETBACKCOLOR: {
      LONG previous = m->backColour;
      m->backColour = SignedParam(mp1);
      MleChanged(m);
      return ReplyLong(previous);
    }
    case MLM_QUERYBACKCOLOR:
      return ReplyLong(m->backColour);
    case MLM_QUERYFIRSTCHAR:
      return ReplyLong(m->text.LineStart(m->firstLine));
    case MLM_SETFIRSTCHAR: {
      LONG ipt = SignedParam(mp1);
      if (ipt < 0 || ipt > m->text.Length()) return MRFROMLONG(FALSE);
      m->firstLine = m->text.LineFromChar(ipt);
      NotifyOwner(m->hwnd, MLN_VSCROLL, nullptr);
      MleChanged(m);
      return MRFROMLONG(TRUE);
    }
    case MLM_CUT:
      return ReplyLong(MleCut(m, false));
    case MLM_COPY:
      return ReplyLong(MleCopy(m));
    case MLM_PASTE:
      return ReplyLong(MlePaste(m, false));
    case MLM_CLEAR:
      return ReplyLong(MleClear(m, false));
    case MLM_ENABLEREFRESH:
      // Refresh is switched on before MleShowCursor and MleChanged run, so that they are not
      // called while updates are still held back. repaintPending is cleared first, so the
      // postponed work is done once.
      m->refresh = true;
      if (m->repaintPending) {
        m->repaintPending = false;
        MleShowCursor(m);
      }
      MleChanged(m);
      return MRFROMLONG(TRUE);
    case MLM_DISABLEREFRESH:
      m->refresh = false;
      return MRFROMLONG(TRUE);
    case MLM_SEARCH:
      return MRFROMLONG(MleSearch(m, LONGFROMMP(mp1), static_cast<PMLE_SEARCHDATA>(PVOIDFROMMP(mp2))));
    default:
      return std::nullopt;
  }
}

}  // namespace

// Moves the view and leaves the cursor and selection alone. The position is a line index when
// vertical and a pixel offset when horizontal. Unknown commands, and moves that end where they
// began, return without a notification or redraw.
void MleScroll(Mle* m, bool vertical, USHORT cmd, SHORT pos) {
  if (vertical) {
    LONG visible = MleVisibleLines(m);
    LONG first = m->firstLine;
    switch (cmd) {
      case SB_LINEUP: --first; break;
      case SB_LINEDOWN: ++first; break;
      case SB_PAGEUP: first -= visible; break;
      case SB_PAGEDOWN: first += visible; break;
      case SB_SLIDERTRACK:
      case SB_SLIDERPOSITION: first = pos; break;
      default: return;
    }
    // The last page stays full: with 100 lines and 20 visible, the highest first line is 80, so a
    // page down from 70 stops at 80 and not 90. When everything fits, the maximum is 0.
    first = std::clamp<LONG>(first, 0, std::max<LONG>(m->text.LineCount() - visible, 0));
    if (first == m->firstLine) return;
    m->firstLine = first;
    NotifyOwner(m->hwnd, MLN_VSCROLL, nullptr);
  } else {
    // A column step is the width of a space, and at least 1 so that a zero width can't make the
    // arrows do nothing.
    LONG step = std::max<LONG>(m->widths[static_cast<unsigned char>(' ')], 1);
    LONG page = std::max<LONG>(MleTextRect(m).xRight - MleTextRect(m).xLeft, 1);
    LONG x = m->xOffset;
    switch (cmd) {
      case SB_LINELEFT: x -= step; break;
      case SB_LINERIGHT: x += step; break;
      case SB_PAGELEFT: x -= page; break;
      case SB_PAGERIGHT: x += page; break;
      case SB_SLIDERTRACK:
      case SB_SLIDERPOSITION: x = pos; break;
      default: return;
    }
    // With a widest line of 500 and a page of 300, the offset can reach 200. Lines narrower than
    // the page keep it at 0.
    x = std::clamp<LONG>(x, 0, std::max<LONG>(m->text.WidestLine() - page, 0));
    if (x == m->xOffset) return;
    m->xOffset = x;
    NotifyOwner(m->hwnd, MLN_HSCROLL, nullptr);
  }
  MleChanged(m);
}

// Turns a key press into a movement, a clipboard action or an edit. The order of the tests
// matters: clipboard and undo combinations first, then movement, then editing keys, then typed
// characters. An empty result sends the key to the default procedure.
std::optional<MRESULT> MleChar(Mle* m, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  // Releases are answered with FALSE and do nothing, so each action happens on the press.
  if (!k.down()) return MRFROMLONG(FALSE);
  const bool vk = (k.flags & KC_VIRTUALKEY) != 0;
  auto move = [&](LONG to) {
    LONG len = m->text.Length();
    to = std::clamp<LONG>(to, 0, len);
    // With Shift held the anchor stays and the cursor moves, which extends the selection;
    // otherwise both go to the same place and the selection collapses.
    MleSetSelection(m, k.shift() ? m->anchor : to, to);
    if (k.shift()) MleOfferSelection(m);
  };
  auto line = [&]() { return m->text.LineFromChar(m->cursor); };
  auto toLine = [&](LONG target) {
    // goalX is the column that vertical movement aims for, and -1 means none is set. It is taken
    // from the cursor on the first vertical key and written back after the move, so going through
    // a short line doesn't lose the original column. Horizontal keys, edits and clicks reset it.
    if (m->goalX < 0) m->goalX = m->text.XOfChar(m->cursor);
    target = std::clamp<LONG>(target, 0, m->text.LineCount() - 1);
    LONG keep = m->goalX;
    move(m->text.CharAtX(target, keep));
    m->goalX = keep;
  };
  // Clipboard and undo keys, both the CUA and the common ones.
  if ((k.ctrl() && vk && k.vk == VK_INSERT) || (k.ctrl() && (k.ch == 'c' || k.ch == 'C' || k.ch == 3))) {
    MleCopy(m);
    return MRFROMLONG(TRUE);
  }
  if ((k.shift() && vk && k.vk == VK_DELETE) || (k.ctrl() && (k.ch == 'x' || k.ch == 'X' || k.ch == 24))) {
    if (!MleCut(m, true) && m->readOnly) WinAlarm(HWND_DESKTOP, WA_WARNING);
    return MRFROMLONG(TRUE);
  }
  if ((k.shift() && vk && k.vk == VK_INSERT) || (k.ctrl() && (k.ch == 'v' || k.ch == 'V' || k.ch == 22))) {
    if (m->readOnly) {
      WinAlarm(HWND_DESKTOP, WA_WARNING);
    } else {
      MlePaste(m, true);
    }
    return MRFROMLONG(TRUE);
  }
  if ((k.alt() && vk && k.vk == VK_BACKSPACE) || (k.ctrl() && (k.ch == 'z' || k.ch == 'Z' || k.ch == 26))) {
    if (!m->readOnly) MleUndoLast(m);
    return MRFROMLONG(TRUE);
  }
  if (vk) {
    switch (k.vk) {
      case VK_LEFT:
        m->goalX = -1;
        // With a selection and no Shift, Left collapses to its lower end and Right to its upper
        // end, instead of moving from the cursor.
        if (!k.shift() && MleSelMin(m) != MleSelMax(m)) {
          move(MleSelMin(m));
        } else {
          // Ctrl+Left looks from one position back, so that a cursor already at the start of a
          // word can go on to the previous one.
          move(k.ctrl() ? m->text.WordStart(std::max<LONG>(m->cursor - 1, 0)) : m->text.PreviousCharacter(m->cursor));
        }
        return MRFROMLONG(TRUE);
      case VK_RIGHT:
        m->goalX = -1;
        if (!k.shift() && MleSelMin(m) != MleSelMax(m)) {
          move(MleSelMax(m));
        } else if (k.ctrl()) {
          LONG p = m->text.WordEnd(m->cursor);
          while (p < m->text.Length() && (m->text.At(p) == ' ' || m->text.At(p) == '\t')) ++p;
          // Spaces and tabs after the word have been skipped, so the cursor lands on the next
          // word's first character or on the line break.
          move(p);
        } else {
          move(m->text.NextCharacter(m->cursor));
        }
        return MRFROMLONG(TRUE);
      case VK_UP: toLine(line() - 1); return MRFROMLONG(TRUE);
      case VK_DOWN: toLine(line() + 1); return MRFROMLONG(TRUE);
      // Page keys move by as many lines as are visible; toLine clamps the target to the first or
      // last line.
      case VK_PAGEUP: toLine(line() - MleVisibleLines(m)); return MRFROMLONG(TRUE);
      case VK_PAGEDOWN: toLine(line() + MleVisibleLines(m)); return MRFROMLONG(TRUE);
      case VK_HOME:
        m->goalX = -1;
        move(k.ctrl() ? 0 : m->text.LineStart(line()));
        return MRFROMLONG(TRUE);
      case VK_END:
        m->goalX = -1;
        move(k.ctrl() ? m->text.Length() : m->text.LineCursorEnd(line()));
        return MRFROMLONG(TRUE);
      case VK_INSERT:
        if (k.shift() || k.ctrl()) break;
        m->overwrite = !m->overwrite;
        MlePlaceCursor(m, true);
        return MRFROMLONG(TRUE);
      default:
        break;
    }
  }
  // The shared path for typed edits. It replaces the selection with the given text, so null with
  // length 0 deletes it.
  auto edit = [&](const char* s, LONG n) {
    m->goalX = -1;
    if (m->readOnly) {
      WinAlarm(HWND_DESKTOP, WA_WARNING);
      return;
    }
    MleReplaceSelection(m, s, n, WM_CHAR, true);
  };
  if (vk) {
    switch (k.vk) {
      case VK_BACKSPACE:
        if (MleSelMin(m) == MleSelMax(m)) {
          if (m->cursor == 0) return MRFROMLONG(TRUE);
          // With nothing selected, Backspace first selects the previous character by moving the
          // anchor, then deletes that selection. Delete does the same forwards. Stepping by
          // character keeps multi-byte ones whole.
          m->anchor = m->text.PreviousCharacter(m->cursor);
        }
        edit(nullptr, 0);
        return MRFROMLONG(TRUE);
      case VK_DELETE:
        if (MleSelMin(m) == MleSelMax(m)) {
          if (m->cursor >= m->text.Length()) return MRFROMLONG(TRUE);
          m->anchor = m->text.NextCharacter(m->cursor);
        }
        edit(nullptr, 0);
        return MRFROMLONG(TRUE);
      case VK_NEWLINE:
      case VK_ENTER:
        // A modified Enter isn't text here and goes on to the default procedure.
        if (k.ctrl() || k.alt()) break;
        edit("\n", 1);
        return MRFROMLONG(TRUE);
      case VK_TAB:
        // With MLS_IGNORETAB (or a modifier) Tab moves the focus instead.
        if (m->ignoreTab || k.ctrl() || k.alt() || k.shift()) break;
        edit("\t", 1);
        return MRFROMLONG(TRUE);
      default:
        break;
    }
  }
  std::string typed;
  if (k.hasChar() && !k.ctrl() && !k.alt() && IsTypedCharacter(k.ch) && AppendTypedCharacter(typed, k.ch)) {
    // Overwriting selects the character under the cursor so that the typed one replaces it. A line
    // break is left out, because replacing it would join two lines; there, and at the end of the
    // text, typing inserts.
    if (m->overwrite && MleSelMin(m) == MleSelMax(m) && m->cursor < m->text.Length() &&
        m->text.At(m->cursor) != '\n') {
      m->anchor = m->text.NextCharacter(m->cursor);
    }
    edit(typed.data(), static_cast<LONG>(typed.size()));
    return MRFROMLONG(TRUE);
  }
  return std::nullopt;
}

// Every event is first turned into a text position. The line is clamped to the existing ones, so
// points outside the text still give a usable position.
std::optional<MRESULT> MlePointer(Mle* m, ULONG msg, MPARAM mp1, MPARAM mp2) {
  POINTL p = PointerPosition(mp1);
  RECTL tr = MleTextRect(m);
  // The top edge is exclusive and y grows upwards. With yTop 100 and a line height of 16, y 99
  // gives (100-1-99)/16 = 0, the first visible line, and y 83 gives 1.
  LONG line = m->firstLine + (tr.yTop - 1 - p.y) / std::max<LONG>(m->lineHeight, 1);
  // Integer division rounds towards zero, so a point just above the rectangle would count as the
  // first visible line. It is set to the line before instead.
  if (p.y >= tr.yTop) line = m->firstLine - 1;
  line = std::clamp<LONG>(line, 0, m->text.LineCount() - 1);
  LONG ipt = m->text.CharAtX(line, p.x - tr.xLeft + m->xOffset);
  switch (msg) {
    case WM_BUTTON1DOWN: {
      if (WinQueryFocus(HWND_DESKTOP) != m->hwnd) WinSetFocus(HWND_DESKTOP, m->hwnd);
      m->goalX = -1;
      bool extend = (SHORT2FROMMP(mp2) & KC_SHIFT) != 0;
      MleSetSelection(m, extend ? m->anchor : ipt, ipt);
      m->selecting = true;
      // Capture keeps movement and the release coming here when the pointer leaves the window, so
      // the drag can be ended properly.
      WinSetCapture(HWND_DESKTOP, m->hwnd);
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      // Movement without a drag is left to the default procedure.
      if (!m->selecting) return std::nullopt;
      MleSetSelection(m, m->anchor, ipt);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
      if (m->selecting) {
        // The drag ends before the capture is given up, so a movement message caused by the
        // release can't extend the selection. Capture is released only if this window still holds
        // it.
        m->selecting = false;
        if (WinQueryCapture(HWND_DESKTOP) == m->hwnd) WinSetCapture(HWND_DESKTOP, 0);
        // A drag (or a Shift+click) ends a selection.
        MleOfferSelection(m);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      MleSetSelection(m, m->text.WordStart(ipt), m->text.WordEnd(ipt));
      MleOfferSelection(m);
      return MRFROMLONG(TRUE);
    case WM_BUTTON3DOWN:
      // The middle button pastes the primary selection where it is clicked.
      MlePastePrimaryAt(m, ipt);
      return MRFROMLONG(TRUE);
    default:
      return MRFROMLONG(FALSE);
  }
}

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT MleWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // WM_CREATE is handled before the lookup, because no state exists yet.
  if (msg == WM_CREATE) return Create(hwnd, mp1, mp2);
  Mle* m = MleOf(hwnd);
  // Messages that come before creation or after destruction have no object and get default
  // handling.
  if (!m) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (std::optional<MRESULT> reply = HandleMlm(m, msg, mp1, mp2)) return *reply;
  switch (msg) {
    case WM_DESTROY:
      WinDestroyCursor(hwnd);  // fails harmlessly when the cursor is not ours
      // The window lets go of the pointer before the object is deleted, so a later message finds
      // null and not freed memory.
      SetControlState(hwnd, nullptr);
      delete m;
      return nullptr;
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(m, static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)));
    case WM_SETWINDOWPARAMS: {
      auto* wp = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
      if (!wp) return MRFROMLONG(FALSE);
      if (wp->fsStatus & WPM_TEXT) {
        const char* s = wp->pszText ? wp->pszText : "";
        // cchText bounds the search for the terminator, so the text need not have one within that
        // length. A cchText of 0 empties the control.
        return MRFROMLONG(SetAllText(m, s, static_cast<LONG>(strnlen(s, wp->cchText))) ? TRUE : FALSE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case WM_PAINT:
      MlePaint(m);
      return nullptr;
    case WM_SIZE:
      // The scroll bars are placed before the text is laid out again, and the cursor is placed
      // last because its position depends on that layout.
      MleLayoutScrollBars(m);
      MleReformat(m);
      MleShowCursor(m);
      MlePlaceCursor(m, true);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      // The cached metrics are marked stale before the layout is rebuilt, since a new font changes
      // character widths and line height.
      m->metricsValid = false;
      MleReformat(m);
      MleChanged(m);
      MlePlaceCursor(m, true);
      return nullptr;
    case WM_SETFOCUS:
      // The low word of mp2 is nonzero when focus arrives. The cursor is shared by the whole
      // desktop, so it is given up when focus leaves.
      if (SHORT1FROMMP(mp2)) {
        MlePlaceCursor(m, true);
      } else {
        WinDestroyCursor(hwnd);
      }
      NotifyOwner(hwnd, SHORT1FROMMP(mp2) ? MLN_SETFOCUS : MLN_KILLFOCUS, MPFROMHWND(hwnd));
      MleChanged(m);
      return nullptr;
    case WM_ENABLE:
      MleChanged(m);
      return nullptr;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_MLE);
    case WM_CHAR:
      if (std::optional<MRESULT> reply = MleChar(m, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON3DOWN:
    case WM_MOUSEMOVE:
      if (std::optional<MRESULT> reply = MlePointer(m, msg, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_MOUSEWHEEL: {
      SHORT notches = static_cast<SHORT>(SHORT1FROMMP(mp2));
      // Each notch scrolls three lines: 2 notches give six single steps up, and -1 gives three
      // down. MleScroll clamps each step, so extra ones at either end do nothing.
      for (SHORT i = 0; i < (notches < 0 ? -notches : notches) * 3; ++i) {
        MleScroll(m, true, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      }
      return MRFROMLONG(TRUE);
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The high word of mp2 holds the command and the low word the slider position, which is read
      // as signed.
      MleScroll(m, msg == WM_VSCROLL, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2)));
      return nullptr;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
