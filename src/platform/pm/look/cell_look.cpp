// The cell look of the frame and the dialog controls; menus, multi-line
// entry fields and scroll bars have files of their own.
#include "internal/cell_look.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "internal/cell_primitives.h"
#include "internal/colours.h"
#include "internal/drawing.h"
#include "platform/display/driver.h"
#include "platform/pm/look/mnemonic_text.h"
#include "platform/pm/look/text_lines.h"
#include "text/character.h"
#include "text/code_page.h"
#include "text/column_fit.h"

namespace pmlook {
namespace {

// The start of an entry field's text that can show in `width` columns and
// the first character that does not fit: every offset past it lies past
// the right edge, as it would in the whole text, so nothing beyond it need
// be read however long the text is. Unreadable text shows a one-column star
// for each character.
std::string_view VisiblePart(text::CodePage cp, std::string_view all, LONG width, bool unreadable) {
  const auto columns = static_cast<size_t>(std::max<LONG>(width, 0));
  size_t end = 0;
  if (unreadable) {
    // Counting up to and including columns takes one character more than fits: 10 columns give up
    // to 11 characters. DrawEntryField needs that extra one to tell an offset at the right edge
    // from one past it.
    for (size_t count = 0; count <= columns && end < all.size(); ++count) end += text::CharacterLength(cp, all, end);
  } else {
    // Readable text is cut by columns and not by characters, as a character may be wider than one
    // column.
    end = text::BytesWithinColumns(cp, all, columns);
    end += text::CharacterLength(cp, all, end);
  }
  return all.substr(0, end);
}

// The border may be asked for by the creation flags or by the frame style; either is enough.
// Layout, size calculation and drawing share this test, so the border cells reserved are the ones
// drawn.
bool HasBorder(ULONG fcf, ULONG fs) {
  return (fcf & (FCF_SIZEBORDER | FCF_DLGBORDER | FCF_BORDER)) ||
         (fs & (FS_SIZEBORDER | FS_DLGBORDER | FS_BORDER));
}

LONG MinMaxButtons(ULONG fcf) {
  return ((fcf & FCF_MINBUTTON) ? 1 : 0) + ((fcf & FCF_MAXBUTTON) ? 1 : 0) +
         ((fcf & FCF_HIDEBUTTON) ? 1 : 0);
}

// A menu does not count here, because it gets a row of its own below the decorations.
bool HasDecorationRow(ULONG fcf) {
  return (fcf & (FCF_TITLEBAR | FCF_SYSMENU)) || MinMaxButtons(fcf) > 0;
}

// A check mark and the text after it: "[x] Text", "(*) Text".
void DrawMarked(HPS hps, const RECTL& rect, const char mark[3], const char* text,
                const ControlState& state) {
  LONG y = MiddleRow(rect);
  LONG fg = state.disabled ? kDisabledText : kTextColour;
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  // The mark has no terminating zero, so its length is passed. It fills columns 0 to 2, column 3
  // stays blank and the label starts at column 4.
  Put(hps, rect.xLeft, y, mark, 3, fg, kDialogColour, rect.xRight);
  ShownLabel shown(text);
  bool hilite = state.focused || state.pressed;
  // The highlight covers the label and leaves the mark in its normal colours. A focused or pressed
  // control takes the highlight text colour even when it is disabled.
  Put(hps, rect.xLeft + 4, y, shown.text, shown.length, hilite ? kHiliteText : fg,
      hilite ? kHiliteBack : kDialogColour, rect.xRight);
  MarkLabel(hps, shown, rect.xLeft + 4, y, rect.xRight, hilite ? display::kCellReverse : 0);
}

}  // namespace

LONG CellLook::CharWidth(HPS) { return 1; }
LONG CellLook::CharHeight(HPS) { return 1; }

// The length counts bytes and the result counts columns; a UTF-8 character of several bytes may
// fill a single column.
LONG CellLook::TextWidth(HPS, const char* text, LONG length) { return Columns(text, length); }

LONG CellLook::LabelWidth(HPS, const char* text, LONG length) {
  if (!text || length <= 0) return 0;
  // The caller's text may end at length without a zero, or at a zero before length. The copy
  // handles both and gives ShownText a terminated string.
  const std::string raw(text, strnlen(text, static_cast<size_t>(length)));
  std::string shown(raw.size() + 1, '\0');
  const size_t n = ShownText(raw.c_str(), shown.data(), shown.size(), nullptr);
  return Columns(shown.data(), static_cast<LONG>(n));
}

// Rectangles are in frame coordinates with y growing upwards, and right and top are exclusive. For
// a 40 by 10 bordered frame with title bar, system menu, two buttons, menu and vertical scroll
// bar, the system menu is columns 1 to 3 and the buttons 33 to 38 of row 9, the menu is row 8, the
// scroll bar is column 38 and the client is 37 by 7. FrameSizeForClient must stay the inverse of
// this.
FrameLayout CellLook::LayoutFrame(SIZEL frame, ULONG fcf, ULONG fs, bool native) {
  FrameLayout l{};
  LONG w = std::max<LONG>(frame.cx, 0), h = std::max<LONG>(frame.cy, 0);
  LONG b = (!native && HasBorder(fcf, fs)) ? 1 : 0;
  LONG top = h - b;
  if (!native && HasDecorationRow(fcf)) {
    // The decorations sit on the top border row, or take the top row.
    LONG row = h - 1;
    // With a border the top row was already taken off by b, so it is taken off here only when
    // there is none.
    if (!b) top = h - 1;
    LONG left = b, right = w - b;
    if (fcf & FCF_SYSMENU) {
      // System menu and buttons claim their columns from the two ends first, three for each mark,
      // and the title bar gets what remains. The limits keep them from overlapping in a narrow
      // frame.
      l.sysMenu = RECTL{left, row, std::min(left + 3, right), row + 1};
      left = l.sysMenu.xRight;
    }
    LONG buttons = MinMaxButtons(fcf);
    if (buttons) {
      l.minMax = RECTL{std::max(left, right - 3 * buttons), row, right, row + 1};
      right = l.minMax.xLeft;
    }
    if (fcf & FCF_TITLEBAR) l.titleBar = RECTL{left, row, right, row + 1};
  }
  if (fcf & FCF_MENU) {
    l.menu = RECTL{b, top - 1, w - b, top};
    top -= 1;
  }
  LONG bottom = b, right = w - b;
  // The column of the vertical bar goes first, so the horizontal bar ends before it. The vertical
  // bar then starts above the horizontal one, and the corner cell belongs to neither.
  if (fcf & FCF_VERTSCROLL) right -= 1;
  if (fcf & FCF_HORZSCROLL) {
    l.horzScroll = RECTL{b, bottom, right, bottom + 1};
    bottom += 1;
  }
  if (fcf & FCF_VERTSCROLL) l.vertScroll = RECTL{right, bottom, right + 1, top};
  // In a frame too small for its parts the client becomes empty instead of having its edges
  // reversed.
  l.client = RECTL{b, bottom, std::max(b, right), std::max(bottom, top)};
  return l;
}

SIZEL CellLook::FrameSizeForClient(SIZEL client, ULONG fcf, ULONG fs, bool native) {
  LONG b = (!native && HasBorder(fcf, fs)) ? 1 : 0;
  SIZEL s{client.cx + 2 * b, client.cy + 2 * b};
  // With a border the decorations share its top row, which 2 * b has already counted. A 37 by 7
  // client with border, title bar, menu and vertical scroll bar gives 40 by 10.
  if (!native && HasDecorationRow(fcf) && !b) s.cy += 1;
  if (fcf & FCF_MENU) s.cy += 1;
  if (fcf & FCF_HORZSCROLL) s.cy += 1;
  if (fcf & FCF_VERTSCROLL) s.cx += 1;
  return s;
}

LONG CellLook::ListItemHeight(HPS) { return 1; }
LONG CellLook::EntryFieldHeight(HPS) { return 1; }
LONG CellLook::ScrollBarWidth() { return 1; }
LONG CellLook::ScrollBarHeight() { return 1; }
LONG CellLook::DropButtonWidth() { return 1; }
// Three cells each way are the least that leaves an item cell inside the border. DrawListBoxFrame
// and ListBoxItemsRect both ask here, so items are not laid over border cells.
bool CellLook::ListBoxHasBorder(const RECTL& r) { return Width(r) >= 3 && Height(r) >= 3; }
// DrawEntryField marks the cursor cell itself.
bool CellLook::DrawsCaret() { return false; }
bool CellLook::TextWidthIsColumns() { return true; }
// One line on a cell screen: the brackets mark the button.
LONG CellLook::PushButtonHeight(LONG lineHeight) { return lineHeight; }
bool CellLook::FitsDialogsToScreen() { return true; }

void CellLook::FillBackground(HPS hps, const RECTL& rect, LONG colour) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, colour);
}

void CellLook::DrawFrameBorder(HPS hps, const RECTL& rect, const FrameView& view) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  if (HasBorder(view.createFlags, view.frameStyle))
    Box(hps, rect, view.active, kTextColour, kDialogColour);
}

void CellLook::DrawTitleBar(HPS hps, const RECTL& rect, const char* title, bool active) {
  LONG w = Width(rect);
  if (w <= 0 || Height(rect) <= 0) return;
  LONG y = MiddleRow(rect);
  LONG fg = active ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT;
  LONG bg = active ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE;
  // The rule is drawn across the whole width first, and the title then covers its middle; a double
  // line marks the active window.
  PutRepeat(hps, rect.xLeft, y, active ? kDoubleHorz : kHorz, w, kTextColour, kDialogColour);
  ShownLabel shown(title);
  // Two columns are kept for the blanks around the title. With a width of 2 or less nothing is
  // left for it and the rule stands alone.
  LONG n = std::min(shown.columns, std::max<LONG>(w - 2, 0));
  if (n <= 0) return;
  // " Title " centred on the line.
  LONG x = rect.xLeft + (w - n - 2) / 2;
  if (x < rect.xLeft) x = rect.xLeft;
  Put(hps, x, y, " ", 1, fg, bg, rect.xRight);
  // The closing blank is placed by the width Put returns, not by the width that was asked for.
  n = Put(hps, x + 1, y, shown.text, shown.length, fg, bg, x + 1 + n);
  Put(hps, x + 1 + n, y, " ", 1, fg, bg, rect.xRight);
}

void CellLook::DrawFrameControl(HPS hps, const RECTL& rect, USHORT frameId, ULONG fcf, bool) {
  LONG y = MiddleRow(rect);
  switch (frameId) {
    case FID_SYSMENU: {
      const std::string mark = Marked('[', kSquare, ']');
      // The length comes from the string and is not a fixed 3, because a graphics character takes
      // several bytes in a UTF-8 run.
      Put(hps, rect.xLeft, y, mark.data(), static_cast<LONG>(mark.size()), kTextColour, kDialogColour, rect.xRight);
      break;
    }
    case FID_MINMAX: {
      LONG x = rect.xLeft;
      // The buttons run from left to right as hide, minimize, maximize, and an absent one leaves
      // no gap. Three columns for each must agree with the width LayoutFrame reserves.
      if (fcf & FCF_HIDEBUTTON) Put(hps, x, y, "[_]", 3, kTextColour, kDialogColour, rect.xRight), x += 3;
      if (fcf & FCF_MINBUTTON) Put(hps, x, y, "[v]", 3, kTextColour, kDialogColour, rect.xRight), x += 3;
      if (fcf & FCF_MAXBUTTON) Put(hps, x, y, "[^]", 3, kTextColour, kDialogColour, rect.xRight);
      break;
    }
    case FID_VERTSCROLL:
    case FID_HORZSCROLL:
      for (LONG row = rect.yBottom; row < rect.yTop; ++row)
        PutRepeat(hps, rect.xLeft, row, kLightShade, Width(rect), kTextColour, kDialogColour);
      break;
    default:
      Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, SYSCLR_MENU);
      break;
  }
}

void CellLook::DrawPushButton(HPS hps, const RECTL& rect, const char* text,
                              const ControlState& state) {
  LONG w = Width(rect);
  if (w <= 0 || Height(rect) <= 0) return;
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  LONG y = MiddleRow(rect);
  bool hilite = state.focused || state.pressed;
  // Disabled text keeps its own colour even under the highlight, while the background still
  // follows focus and press.
  LONG fg = state.disabled ? kDisabledText : (hilite ? kHiliteText : kTextColour);
  LONG bg = hilite ? kHiliteBack : kButtonColour;
  Fill(hps, rect.xLeft, y, rect.xRight, y + 1, bg);
  ShownLabel shown(text);
  // The two brackets need a cell each; a single-cell button shows just the start of its text.
  if (w >= 2) {
    char open = state.isDefault ? '<' : '[';
    char close = state.isDefault ? '>' : ']';
    Put(hps, rect.xLeft, y, &open, 1, fg, bg, rect.xRight);
    Put(hps, rect.xRight - 1, y, &close, 1, fg, bg, rect.xRight);
    LONG inner = w - 2;
    LONG n = std::min(shown.columns, inner);
    // Centred between the brackets: in a width of 10, "OK" has 8 inner columns, so (8 - 2) / 2 = 3
    // blanks follow the bracket and the text starts at column 4. The right limit passed to Put
    // keeps long text off the closing bracket.
    LONG x = rect.xLeft + 1 + (inner - n) / 2;
    Put(hps, x, y, shown.text, shown.length, fg, bg, rect.xRight - 1);
    // Focus and default can hold together, so their attributes are combined. MarkLabel gets the
    // same base because the mnemonic lies on cells marked with it.
    uint8_t base = (hilite ? display::kCellReverse : 0) | (state.isDefault ? display::kCellBold : 0);
    if (base) MarkCells(hps, rect.xLeft, y, rect.xRight, base);
    MarkLabel(hps, shown, x, y, rect.xRight - 1, base);
  } else {
    Put(hps, rect.xLeft, y, shown.text, shown.length, fg, bg, rect.xRight);
  }
}

void CellLook::DrawCheckBox(HPS hps, const RECTL& rect, const char* text,
                            const ControlState& state) {
  // Check state 1 shows x, 2 shows a dash for the third state, and any other value shows an empty
  // box.
  char mark[3] = {'[', state.check == 1 ? 'x' : state.check == 2 ? '-' : ' ', ']'};
  DrawMarked(hps, rect, mark, text, state);
}

void CellLook::DrawRadioButton(HPS hps, const RECTL& rect, const char* text,
                               const ControlState& state) {
  char mark[3] = {'(', state.check ? '*' : ' ', ')'};
  DrawMarked(hps, rect, mark, text, state);
}

void CellLook::DrawUserButton(HPS hps, const RECTL& rect, const ControlState&) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
}

void CellLook::DrawStaticText(HPS hps, const RECTL& rect, const char* text, ULONG dt,
                              bool disabled) {
  LONG w = Width(rect), h = Height(rect);
  if (w <= 0 || h <= 0) return;
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  char buf[4096];
  const char* s = text ? text : "";
  LONG len = static_cast<LONG>(std::strlen(s));
  long mnemonic = -1;  // its shown index, underlined
  if (dt & DT_MNEMONIC) {
    // The text is copied only when a mnemonic has to be taken out; otherwise the caller's string
    // is used in place. From here on s, len and mnemonic all refer to the shown text, so the line
    // offsets below fit the index.
    size_t n = ShownText(s, buf, sizeof buf, &mnemonic);
    // The length is held to what buf can contain, so that text too long for it is cut and not read
    // past the end.
    len = static_cast<LONG>(std::min(n, sizeof buf - 1));
    s = buf;
  }
  struct Line {
    LONG start, length;
  };
  Line lines[256];
  LONG count = 0;
  // Lines are kept as offsets into s. Those after the 256th are dropped, which keeps the array
  // within bounds.
  BreakTextLines(s, len, w, (dt & DT_WORDBREAK) != 0, [&](LONG start, LONG n) {
    if (count < 256) lines[count++] = Line{start, n};
  });
  // Lines that do not fit the height are left off at the bottom, so h - shown is not negative
  // below.
  LONG shown = std::min(count, h);
  // Rows from the top; DT_VCENTER and DT_BOTTOM move the block down.
  LONG topRow = rect.yTop - 1;
  // With a height of 5 and 2 lines, centring moves the block down (5 - 2) / 2 = 1 row and bottom
  // alignment moves it 3.
  if (dt & DT_VCENTER) topRow -= (h - shown) / 2;
  else if (dt & DT_BOTTOM) topRow -= h - shown;
  LONG fg = disabled ? kDisabledText : kTextColour;
  for (LONG i = 0; i < shown; ++i) {
    // Limiting the width to w keeps the centring and right-alignment offsets from going negative;
    // a line that is too wide starts at the left edge.
    LONG n = std::min(Columns(s + lines[i].start, lines[i].length), w);
    LONG x = rect.xLeft;
    if (dt & DT_CENTER) x += (w - n) / 2;
    else if (dt & DT_RIGHT) x += w - n;
    Put(hps, x, topRow - i, s + lines[i].start, lines[i].length, fg, kDialogColour, rect.xRight);
    // The index counts bytes of the whole shown text, so the line holding it is looked for first,
    // and the bytes before it in that line are then measured in columns.
    if (mnemonic >= lines[i].start && mnemonic < lines[i].start + lines[i].length) {
      const LONG at = x + Columns(s + lines[i].start, mnemonic - lines[i].start);
      MarkCells(hps, at, topRow - i, at + 1, display::kCellUnderline);
    }
  }
}

void CellLook::DrawGroupBox(HPS hps, const RECTL& rect, const char* text) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  Box(hps, rect, false, kTextColour, kDialogColour);
  ShownLabel shown(text);
  // The title lies on the top border from the third column and stops two columns before the right
  // edge, so the corners and one border cell beside each stay visible. At width 20 it has columns
  // 2 to 17; at width 4 or less it is left out.
  if (Width(rect) - 4 > 0) Put(hps, rect.xLeft + 2, rect.yTop - 1, shown.text, shown.length, kTextColour,
                               kDialogColour, rect.xLeft + 2 + Width(rect) - 4);
}

void CellLook::DrawIcon(HPS hps, const RECTL& rect, LONG systemPointer, HPOINTER) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  // Any pointer without a mark of its own shows this one. All marks are three characters, which
  // the fixed length passed to Put relies on.
  const char* mark = "[#]";
  switch (systemPointer) {
    case SPTR_ICONERROR: mark = "(X)"; break;
    case SPTR_ICONWARNING: mark = "/!\\"; break;
    case SPTR_ICONINFORMATION: mark = "(i)"; break;
    case SPTR_ICONQUESTION: mark = "(?)"; break;
    default: break;
  }
  Put(hps, rect.xLeft, MiddleRow(rect), mark, 3, kTextColour, kDialogColour, rect.xRight);
}

void CellLook::DrawStaticRect(HPS hps, const RECTL& rect, ULONG style) {
  // The low four bits select the kind; other style bits must not affect the choice.
  switch (style & 0x000F) {
    case SS_FGNDRECT: Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kTextColour); break;
    case SS_HALFTONERECT: Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, SYSCLR_SHADOW); break;
    case SS_FGNDFRAME:
    case SS_HALFTONEFRAME:
    case SS_BKGNDFRAME:
      Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
      Box(hps, rect, false, kTextColour, kDialogColour);
      break;
    default: Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour); break;
  }
}

RECTL CellLook::EntryFieldTextRect(const RECTL& rect, bool border) {
  // DrawEntryField uses this same test for its box. If they differed, the text would cover the
  // border or leave an unused margin.
  if (border && Width(rect) >= 3 && Height(rect) >= 3) {
    LONG y = MiddleRow(rect);
    return RECTL{rect.xLeft + 1, y, rect.xRight - 1, y + 1};
  }
  LONG y = MiddleRow(rect);
  return RECTL{rect.xLeft, y, rect.xRight, y + 1};
}

void CellLook::DrawEntryField(HPS hps, const RECTL& rect, const EntryFieldView& view,
                              const ControlState& state) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kDialogColour);
  if (view.border && Width(rect) >= 3 && Height(rect) >= 3)
    Box(hps, rect, false, kTextColour, kDialogColour);
  RECTL t = EntryFieldTextRect(rect, view.border);
  LONG fg = state.disabled ? kDisabledText : kTextColour;
  Fill(hps, t.xLeft, t.yBottom, t.xRight, t.yTop, kFieldColour);
  LONG w = Width(t);
  // What shows: the text, or a star for each of its characters. Byte offsets
  // of the view become columns of the shown text.
  const text::CodePage cp = text::RunCodePage();
  // A negative length counts as empty. All later offsets refer to this visible start of the text,
  // which keeps the cost bound to the field's width.
  const std::string_view raw = VisiblePart(
      cp, std::string_view(view.text, static_cast<size_t>(std::max<LONG>(view.length, 0))), w, view.unreadable);
  std::string stars;
  auto column_of = [&](LONG offset) -> LONG {
    // Offsets past the visible part are pulled back to its end. In 10 columns of long ASCII text
    // raw has 11 bytes, so offset 50 becomes column 11, still past the right edge.
    offset = std::clamp<LONG>(offset, 0, static_cast<LONG>(raw.size()));
    if (!view.unreadable) return Columns(raw.data(), offset);
    return static_cast<LONG>(text::CharacterCount(cp, raw.substr(0, static_cast<size_t>(offset))));
  };
  const char* shown = raw.data();
  LONG shownLength = static_cast<LONG>(raw.size());
  if (view.unreadable) {
    // There is one star for each character and not for each byte, so the stars match the columns
    // that column_of returns.
    stars.assign(text::CharacterCount(cp, raw), '*');
    shown = stars.data();
    shownLength = static_cast<LONG>(stars.size());
  }
  Put(hps, t.xLeft, t.yBottom, shown, shownLength, fg, kFieldColour, t.xRight);
  // The selection shows in the highlight colours while the field has the focus.
  if (state.focused && view.selEnd > view.selStart) {
    // A selection that starts past the right edge gives b no greater than a, and nothing is drawn
    // for it.
    LONG a = column_of(view.selStart), b = std::min(column_of(view.selEnd), w);
    if (b > a) {
      RECTL sel{t.xLeft + a, t.yBottom, t.xLeft + b, t.yTop};
      GpiSetColor(hps, kHiliteText);
      Fill(hps, sel.xLeft, sel.yBottom, sel.xRight, sel.yTop, kHiliteBack);
      // Drawn again over the highlight, from the selection's first character.
      const LONG from = view.unreadable ? a : std::max<LONG>(view.selStart, 0);
      // Text is indexed by byte, but stars by column, since each star is one byte and one column.
      // If a two-byte, one-column character comes fourth, the fifth character is at byte 5 but
      // column 4.
      const LONG to = view.unreadable ? b : std::min<LONG>(view.selEnd, static_cast<LONG>(raw.size()));
      Put(hps, sel.xLeft, t.yBottom, shown + from, to - from, kHiliteText, kHiliteBack, sel.xRight);
      MarkCells(hps, sel.xLeft, t.yBottom, std::min(sel.xRight, t.xRight), display::kCellReverse);
    }
  }
  // The cursor shows as one underlined cell (the terminal's own cursor is
  // the driver's to place).
  const LONG cursor = view.cursor >= 0 ? column_of(view.cursor) : -1;
  // The cursor shows only while nothing is selected. After the last character of a full 10-column
  // field it is at column 10, outside the field, and no cell is marked.
  if (state.focused && cursor >= 0 && cursor < w && view.selEnd <= view.selStart)
    MarkCells(hps, t.xLeft + cursor, t.yBottom, t.xLeft + cursor + 1, display::kCellUnderline);
}

void CellLook::DrawListBoxFrame(HPS hps, const RECTL& rect, const ControlState& state) {
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, kFieldColour);
  if (ListBoxHasBorder(rect)) Box(hps, rect, false, state.focused ? kHiliteBack : kTextColour,
                                  kDialogColour);
}

RECTL CellLook::ListBoxItemsRect(const RECTL& rect) {
  if (!ListBoxHasBorder(rect)) return rect;
  return RECTL{rect.xLeft + 1, rect.yBottom + 1, rect.xRight - 1, rect.yTop - 1};
}

void CellLook::DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length,
                            bool selected, bool cursor, bool focused) {
  LONG fg = selected ? kHiliteText : kTextColour;
  LONG bg = selected ? kHiliteBack : kFieldColour;
  // The cursor row of a focused list has its own background unless it is selected, when the
  // selection colours stay.
  if (cursor && focused && !selected) bg = SYSCLR_MENUHILITEBGND;
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, bg);
  const LONG y = MiddleRow(rect);
  // The whole row in one colour pair, the blanks after the text too.
  PutRepeat(hps, rect.xLeft, y, ' ', Width(rect), fg, bg);
  Put(hps, rect.xLeft, y, text, length, fg, bg, rect.xRight);
  // Reverse stands for selection and underline for the cursor, so a row that is both shows both.
  uint8_t a = (selected ? display::kCellReverse : 0) | (cursor && focused ? display::kCellUnderline : 0);
  if (a) MarkCells(hps, rect.xLeft, y, rect.xRight, a);
}

void CellLook::DrawScrollIndicator(HPS hps, const RECTL& rect, LONG first, LONG visible,
                                   LONG total) {
  LONG h = Height(rect);
  // Nothing is drawn when all items are visible. Past this test range is at least 1, so it can be
  // divided by.
  if (h <= 0 || Width(rect) <= 0 || total <= visible || visible <= 0) return;
  LONG range = total - visible;
  // Maps first to a row and rounds to the nearest. With 5 rows, 20 items and 5 visible, range is
  // 15: first 0 gives row 0, 7 gives (28 + 7) / 15 = 2 and 15 gives 4. A larger first is held to
  // the last row.
  LONG thumb = (h <= 1) ? 0 : (std::min(first, range) * (h - 1) + range / 2) / range;
  for (LONG i = 0; i < h; ++i) {
    // Row i counts from the top while y grows upwards, hence the subtraction.
    PutGlyph(hps, rect.xLeft, rect.yTop - 1 - i, (i == thumb) ? kFullBlock : kLightShade, kTextColour,
             kDialogColour, rect.xRight);
  }
}

void CellLook::DrawDropButton(HPS hps, const RECTL& rect, bool pressed) {
  LONG bg = pressed ? kHiliteBack : kButtonColour;
  Fill(hps, rect.xLeft, rect.yBottom, rect.xRight, rect.yTop, bg);
  Put(hps, rect.xLeft, MiddleRow(rect), "v", 1, pressed ? kHiliteText : kTextColour, bg,
      rect.xRight);
  // The reverse attribute repeats the pressed state for terminals where the colour change does not
  // show.
  if (pressed) MarkCells(hps, rect.xLeft, MiddleRow(rect), rect.xRight, display::kCellReverse);
}

}  // namespace pmlook
