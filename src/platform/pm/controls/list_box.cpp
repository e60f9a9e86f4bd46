// WC_LISTBOX: a list of text items addressed by 16-bit signed indexes, with
// selection (single, LS_MULTIPLESEL, LS_EXTENDEDSEL), a cursor item, a top
// index and an item handle per item. It answers the LM_* messages and tells
// its owner LN_SELECT, LN_ENTER, LN_SCROLL, LN_SETFOCUS and LN_KILLFOCUS.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "internal/list_box_items.h"
#include "internal/list_item_store.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace pmcontrols {
namespace {

// Indexes are 16-bit signed, so 32767 items is as far as a list goes.
constexpr size_t kMaxItems = 32767;

// The per-window state: WM_CREATE allocates it and WM_DESTROY frees it. Selection marks live in
// items, while top, cursor and anchor are indexes that insertions, deletions and LM_DELETEALL must
// correct. In an empty list the cursor and the anchor are 0, so test the cursor with Valid before
// using it as an item.
struct ListBoxData {
  ListItemStore items;
  // Index of the item in the first row. SetTop clamps it so that a long enough list fills the
  // window.
  LONG top = 0;
  LONG cursor = 0;
  LONG anchor = 0;  // extended selection: where a Shift range starts
  LONG itemHeight = 0;  // 0: the look's
  // True from a button 1 press to its release, while this window holds the pointer capture.
  bool tracking = false;
};

const char* TextOf(const ListBoxData* d, LONG i) { return d->items.Text(static_cast<size_t>(i)); }

LONG Count(const ListBoxData* d) { return static_cast<LONG>(d->items.size()); }
bool Valid(const ListBoxData* d, LONG i) { return i >= 0 && i < Count(d); }
// The sign matters: 0xFFFF arrives as -1, so Valid rejects it unless the message gives that value
// a meaning of its own.
SHORT Index16(MPARAM mp) { return static_cast<SHORT>(SHORT1FROMMP(mp)); }

bool Multiple(HWND hwnd) { return (ControlStyle(hwnd) & (LS_MULTIPLESEL | LS_EXTENDEDSEL)) != 0; }

RECTL ItemsRect(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  return pmlook::CurrentLook().ListBoxItemsRect(r);
}

// The result is at least 1 because Visible and ItemAt divide by it.
LONG ItemHeight(HWND hwnd, const ListBoxData* d) {
  if (d->itemHeight > 0) return d->itemHeight;
  HPS hps = WinGetPS(hwnd);
  LONG h = pmlook::CurrentLook().ListItemHeight(hps);
  WinReleasePS(hps);
  return std::max<LONG>(h, 1);
}

// Counts whole rows only: 50 units of height with 16-unit items give 3. The least is 1, even in a
// window lower than one item.
LONG Visible(HWND hwnd, const ListBoxData* d) {
  RECTL r = ItemsRect(hwnd);
  return std::max<LONG>(1, (r.yTop - r.yBottom) / ItemHeight(hwnd, d));
}

// Clamps top so that the last page stays full: with 10 items and 4 visible the largest top is 6,
// so a request for 8 gives 6. An unchanged top returns without a repaint or LN_SCROLL, so callers
// that changed something else must invalidate the window themselves.
void SetTop(HWND hwnd, ListBoxData* d, LONG top) {
  LONG maxTop = std::max<LONG>(0, Count(d) - Visible(hwnd, d));
  top = std::clamp<LONG>(top, 0, maxTop);
  if (top == d->top) return;
  d->top = top;
  Invalidate(hwnd);
  NotifyOwner(hwnd, LN_SCROLL, MPFROMHWND(hwnd));
}

// Scrolls by the least that brings the item into view. With top 0 and 4 visible rows, item 5 sets
// top to 2, which shows items 2 to 5.
void ShowItem(HWND hwnd, ListBoxData* d, LONG i) {
  LONG visible = Visible(hwnd, d);
  if (i < d->top) SetTop(hwnd, d, i);
  else if (i >= d->top + visible) SetTop(hwnd, d, i - visible + 1);
}

bool SelectOnly(ListBoxData* d, LONG i) { return d->items.SelectOnly(i); }

void SelectionChanged(HWND hwnd) {
  Invalidate(hwnd);
  NotifyOwner(hwnd, LN_SELECT, MPFROMHWND(hwnd));
}

// Where an item goes for an insertion index (LIT_END, a sort order or an
// index up to the count); -1 for any other. Texts sort by their bytes.
LONG InsertPosition(const ListBoxData* d, LONG where, std::string_view text) {
  if (where == LIT_END) return Count(d);
  // The scan stops at the first item that sorts strictly beyond the text, so equal texts keep
  // their order of arrival: "b" goes to 1 in a list of "a" and "c", and to 2 in a list of "a" and
  // "b". The result is a sorted place only if the list is already in that order.
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    LONG pos = 0;
    while (pos < Count(d)) {
      const auto k = static_cast<size_t>(pos);
      const int c = std::string_view(d->items.Text(k), d->items.Length(k)).compare(text);
      if (where == LIT_SORTASCENDING ? c > 0 : c < 0) break;
      ++pos;
    }
    return pos;
  }
  return where >= 0 && where <= Count(d) ? where : -1;
}

// The cursor and the anchor stay on their items when one is inserted at
// pos, making the list count items long.
void KeepMarksOver(ListBoxData* d, LONG pos, LONG count) {
  // A count of 1 means the list was empty before; the marks then stay at 0, on the new item.
  if (count > 1 && d->cursor >= pos) ++d->cursor;
  if (count > 1 && d->anchor >= pos) ++d->anchor;
}

// Moves the items from `from` on to pos, as if each had been inserted there
// in turn. Appended items stay: the cursor and the anchor are below the old
// count (or 0 in an empty list), so they stay too.
void MoveTailTo(ListBoxData* d, LONG pos, LONG from) {
  if (pos == from) return;
  d->items.MoveTailTo(static_cast<size_t>(pos), static_cast<size_t>(from));
  // Replays the insertions one by one for the marks. With 3 old items and 2 new ones moved to
  // position 1, a cursor at 2 becomes 3 and then 4, while a cursor at 0 stays.
  for (LONG k = 0; k < Count(d) - from; ++k) KeepMarksOver(d, pos + k, from + k + 1);
}

// A text of an insertion message: null is empty.
std::string_view ItemText(const char* text) { return text ? text : ""; }

bool StoreAtEnd(ListBoxData* d, std::string_view text) { return d->items.Append(text.data(), text.size()); }

// Appends first and moves the item afterwards, so a failure for memory leaves the order and the
// marks untouched. The position is found before the append, while the new text is not yet among
// those compared.
MRESULT InsertItem(HWND hwnd, ListBoxData* d, SHORT where, std::string_view text) {
  if (d->items.size() >= kMaxItems) return MRFROMSHORT(LIT_ERROR);
  const LONG pos = InsertPosition(d, where, text);
  if (pos < 0) return MRFROMSHORT(LIT_ERROR);
  const LONG from = Count(d);
  if (!StoreAtEnd(d, text)) return MRFROMSHORT(LIT_MEMERROR);
  MoveTailTo(d, pos, from);
  Invalidate(hwnd);
  return MRFROMSHORT(static_cast<SHORT>(pos));
}

// LM_INSERTMULTITEMS: up to the first item the list has no room or memory
// for; one repaint for them all. With lengths given no text is measured.
MRESULT InsertItems(HWND hwnd, ListBoxData* d, const LBOXINFO* info, const PSZ* texts) {
  if (!info || !texts) return MRFROMLONG(0);
  // The longer record is read only when LBI_LENGTHS says the caller passed one; otherwise the
  // texts must end in a NUL.
  const ULONG* lengths =
      (info->reserved & LBI_LENGTHS) ? reinterpret_cast<const LBOXINFOLENGTHS*>(info)->pulItemLengths : nullptr;
  auto text = [texts, lengths](size_t k) {
    if (!lengths) return ItemText(texts[k]);
    return texts[k] ? std::string_view(texts[k], lengths[k]) : std::string_view("");
  };
  const LONG where = info->lItemIndex;
  // Cuts the batch to the room left. The subtraction cannot wrap, since neither insertion path
  // lets the list pass kMaxItems.
  const size_t n = std::min<size_t>(info->ulItemCount, kMaxItems - d->items.size());
  size_t stored = 0;
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    for (; stored < n; ++stored) {
      // Each text needs its own search, because those stored before it in this batch already count
      // in the order.
      const LONG pos = InsertPosition(d, where, text(stored));
      const LONG from = Count(d);
      if (!StoreAtEnd(d, text(stored))) break;
      MoveTailTo(d, pos, from);
    }
  } else {
    // The sort orders were handled above, so the text plays no part here and an empty one will do.
    const LONG pos = InsertPosition(d, where, {});
    if (pos < 0) return MRFROMLONG(0);
    const LONG from = Count(d);
    if (lengths) {
      stored = d->items.AppendAll(texts, lengths, n, {info->reserved2, kMaxItems - d->items.size()});
    } else {
      while (stored < n && StoreAtEnd(d, text(stored))) ++stored;
    }
    // The whole batch moves at once, which keeps its order: 2 items put at 1 in a list of 3 are
    // appended at 3 and 4, then become 1 and 2. If memory ran out part way, the items that were
    // stored still move.
    MoveTailTo(d, pos, from);
  }
  if (stored) Invalidate(hwnd);
  return MRFROMLONG(static_cast<LONG>(stored));
}

// Replies the count in both cases: the items left, or the unchanged count for a bad index.
MRESULT DeleteItem(HWND hwnd, ListBoxData* d, SHORT i) {
  if (!Valid(d, i)) return MRFROMSHORT(static_cast<SHORT>(Count(d)));
  d->items.Remove(static_cast<size_t>(i));
  // Count is already the new one here. A mark after the deleted item follows its own item down; a
  // mark on it stays and so names the next item, unless it was the last: deleting item 3 of 4
  // takes a cursor at 3 to 2.
  if (d->cursor > i || d->cursor >= Count(d)) d->cursor = std::max<LONG>(0, d->cursor - 1);
  if (d->anchor > i || d->anchor >= Count(d)) d->anchor = std::max<LONG>(0, d->anchor - 1);
  // A shorter list may no longer fill the window from the old top, so top is clamped again.
  SetTop(hwnd, d, d->top);
  Invalidate(hwnd);
  return MRFROMSHORT(static_cast<SHORT>(Count(d)));
}

// Whether an item's first character is a typed one (WM_CHAR's), ignoring case.
bool StartsWithCharacter(const char* item, ULONG typed) {
  if (!item || !*item) return false;
  char32_t first = 0, wanted = static_cast<char32_t>(typed);
  if (text::RunIsUtf8()) {
    text::DecodeUtf8(std::string_view(item), first);
  } else {
    first = text::Cp850ToUnicode(static_cast<uint8_t>(item[0]));
    wanted = typed <= 0xFF ? text::Cp850ToUnicode(static_cast<uint8_t>(typed)) : wanted;
  }
  return text::SameIgnoringCase(first, wanted);
}

// Compares byte by byte, with m the item's length. LSS_SUBSTRING wins over LSS_PREFIX, and with
// neither the whole text must match. An empty search text is found in every item by those two, but
// otherwise matches only an empty item.
bool Matches(const char* item, size_t m, const char* find, USHORT cmd) {
  bool exactCase = (cmd & LSS_CASESENSITIVE) != 0;
  auto eq = [exactCase](char a, char b) {
    if (exactCase) return a == b;
    // The casts matter: toupper is undefined for a negative char other than EOF, which bytes above
    // 0x7F can be.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  size_t n = std::strlen(find);
  auto at = [&](size_t off) {
    for (size_t k = 0; k < n; ++k)
      if (!eq(item[off + k], find[k])) return false;
    return true;
  };
  if (cmd & LSS_SUBSTRING) {
    // Adding on the left avoids an unsigned wrap when the search text is the longer one. An item
    // of 5 bytes and a search text of 3 are tried at offsets 0 to 2.
    for (size_t off = 0; off + n <= m; ++off)
      if (at(off)) return true;
    return false;
  }
  if (cmd & LSS_PREFIX) return n <= m && at(0);
  return n == m && at(0);
}

// Searches from the item after `start` round to `start` itself.
SHORT Search(const ListBoxData* d, USHORT cmd, SHORT start, const char* find) {
  LONG count = Count(d);
  if (!find || count == 0) return LIT_NONE;
  if (start != LIT_FIRST && !Valid(d, start)) return LIT_ERROR;
  // May equal count when the start is the last item; the modulo below wraps it. With 4 items and
  // start 2 the order is 3, 0, 1, 2.
  LONG from = start == LIT_FIRST ? 0 : start + 1;
  for (LONG k = 0; k < count; ++k) {
    LONG i = (from + k) % count;
    if (Matches(TextOf(d, i), d->items.Length(static_cast<size_t>(i)), find, cmd)) return static_cast<SHORT>(i);
  }
  return LIT_NONE;
}

// Moves the cursor as a key or the pointer does; in a single-selection list
// the selection follows it.
void MoveCursorTo(HWND hwnd, ListBoxData* d, LONG i, bool extend) {
  if (Count(d) == 0) return;
  i = std::clamp<LONG>(i, 0, Count(d) - 1);
  d->cursor = i;
  ShowItem(hwnd, d, i);
  ULONG style = ControlStyle(hwnd);
  bool changed = false;
  if (!(style & (LS_MULTIPLESEL | LS_EXTENDEDSEL))) {
    changed = SelectOnly(d, i);
  } else if (style & LS_EXTENDEDSEL) {
    if (!extend) d->anchor = i;
    // The range from the anchor to the cursor replaces the whole selection. With the anchor at 2,
    // extending to 5 selects 2 to 5, and going back to 3 deselects 4 and 5.
    LONG a = std::min(d->anchor, i), b = std::max(d->anchor, i);
    for (LONG k = 0; k < Count(d); ++k) {
      bool want = k >= a && k <= b;
      if (d->items.Selected(static_cast<size_t>(k)) != want) {
        d->items.Select(static_cast<size_t>(k), want);
        changed = true;
      }
    }
  }
  // Needed even when no mark changed, because the cursor item is drawn differently.
  Invalidate(hwnd);
  if (changed) SelectionChanged(hwnd);
}

// In a single-selection list this can select the cursor item but not deselect it; LN_SELECT goes
// out only if it was not selected yet.
void ToggleCursorItem(HWND hwnd, ListBoxData* d) {
  if (!Valid(d, d->cursor)) return;
  const auto i = static_cast<size_t>(d->cursor);
  if (Multiple(hwnd)) {
    d->items.Select(i, !d->items.Selected(i));
    SelectionChanged(hwnd);
  } else if (!d->items.Selected(i)) {
    SelectOnly(d, d->cursor);
    SelectionChanged(hwnd);
  }
}

// Window coordinates grow upwards and yTop lies just outside the rectangle, hence the - 1. With
// yTop 100 and a height of 16, y 99 to 84 is the first row and 83 starts the second. Blank space
// below the last item gives -1.
LONG ItemAt(HWND hwnd, const ListBoxData* d, POINTL p) {
  RECTL r = ItemsRect(hwnd);
  if (p.y >= r.yTop || p.y < r.yBottom) return -1;
  LONG i = d->top + (r.yTop - 1 - p.y) / ItemHeight(hwnd, d);
  return Valid(d, i) ? i : -1;
}

void Paint(HWND hwnd, ListBoxData* d) {
  PaintScope paint(hwnd);
  pmlook::Look& look = paint.Look();
  pmlook::ControlState state = BasicState(hwnd);
  look.DrawListBoxFrame(paint.Hps(), paint.Rect(), state);
  RECTL items = look.ListBoxItemsRect(paint.Rect());
  LONG h = ItemHeight(hwnd, d);
  LONG visible = Visible(hwnd, d);
  bool ownerDraw = (ControlStyle(hwnd) & LS_OWNERDRAW) != 0;
  HWND owner = ControlOwner(hwnd);
  for (LONG row = 0; row < visible; ++row) {
    LONG i = d->top + row;
    // Rows are laid downwards from yTop, matching ItemAt: with yTop 100 and h 16, row 1 spans 68
    // to 84.
    RECTL r{items.xLeft, items.yTop - (row + 1) * h, items.xRight, items.yTop - row * h};
    // Visible reports 1 even when not one whole row fits; this keeps such a row from being drawn
    // outside the items' area.
    if (r.yBottom < items.yBottom) break;
    if (!Valid(d, i)) {
      look.FillBackground(paint.Hps(), r, SYSCLR_ENTRYFIELD);
      continue;
    }
    const auto k = static_cast<size_t>(i);
    const bool selected = d->items.Selected(k);
    if (ownerDraw && owner) {
      OWNERITEM oi{hwnd, paint.Hps(), selected ? 1U : 0U, 0, 0, 0, r, i, d->items.Handle(k)};
      // A nonzero reply means the owner drew the item; on zero the look draws it as usual.
      if (WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(static_cast<SHORT>(ControlId(hwnd))),
                     MPFROMP(&oi)))
        continue;
    }
    look.DrawListItem(paint.Hps(), r, d->items.Text(k), static_cast<LONG>(d->items.Length(k)), selected,
                      i == d->cursor, state.focused);
  }
  RECTL bar{paint.Rect().xRight - 1, items.yBottom, paint.Rect().xRight, items.yTop};
  if (look.ListBoxHasBorder(paint.Rect()))
    look.DrawScrollIndicator(paint.Hps(), bar, d->top, visible, Count(d));
}

std::optional<MRESULT> Key(HWND hwnd, ListBoxData* d, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  // Key releases and Alt or Ctrl combinations are left to default processing.
  if (!k.down() || k.alt() || k.ctrl()) return std::nullopt;
  // One row less than the window shows, so successive pages overlap by an item: 8 visible rows
  // move the cursor by 7.
  LONG page = std::max<LONG>(1, Visible(hwnd, d) - 1);
  bool extend = k.shift();
  if (k.flags & KC_VIRTUALKEY) {
    switch (k.vk) {
      case VK_UP: MoveCursorTo(hwnd, d, d->cursor - 1, extend); return MRFROMLONG(TRUE);
      case VK_DOWN: MoveCursorTo(hwnd, d, d->cursor + 1, extend); return MRFROMLONG(TRUE);
      case VK_PAGEUP: MoveCursorTo(hwnd, d, d->cursor - page, extend); return MRFROMLONG(TRUE);
      case VK_PAGEDOWN: MoveCursorTo(hwnd, d, d->cursor + page, extend); return MRFROMLONG(TRUE);
      case VK_HOME: MoveCursorTo(hwnd, d, 0, extend); return MRFROMLONG(TRUE);
      case VK_END: MoveCursorTo(hwnd, d, Count(d) - 1, extend); return MRFROMLONG(TRUE);
      case VK_SPACE: ToggleCursorItem(hwnd, d); return MRFROMLONG(TRUE);
      case VK_NEWLINE:
      case VK_ENTER:
        NotifyOwner(hwnd, LN_ENTER, MPFROMHWND(hwnd));
        return MRFROMLONG(TRUE);
      default: break;
    }
  }
  // A character jumps to the next item that starts with it, in any case.
  if (k.hasChar() && k.ch > 0x20 && IsTypedCharacter(k.ch)) {
    const LONG count = Count(d);
    // Starting after the cursor makes repeated presses step through the items with that letter;
    // the cursor's own item is tried last. The key counts as handled even if nothing matches.
    const LONG from = Valid(d, d->cursor) ? d->cursor + 1 : 0;
    for (LONG n = 0; n < count; ++n) {
      const LONG i = (from + n) % count;
      if (StartsWithCharacter(TextOf(d, i), k.ch)) {
        MoveCursorTo(hwnd, d, i, false);
        break;
      }
    }
    return MRFROMLONG(TRUE);
  }
  return std::nullopt;
}

void PointerSelect(HWND hwnd, ListBoxData* d, POINTL p, USHORT keys, bool down) {
  LONG i = ItemAt(hwnd, d, p);
  if (i < 0) {
    // Dragging past the ends scrolls.
    RECTL r = ItemsRect(hwnd);
    // Each pointer move beyond an edge aims one item past the visible rows, and MoveCursorTo
    // clamps that to the list and scrolls to it.
    if (!down && Count(d)) MoveCursorTo(hwnd, d, p.y >= r.yTop ? d->top - 1 : d->top + Visible(hwnd, d), false);
    return;
  }
  ULONG style = ControlStyle(hwnd);
  // Here a press toggles an item and a drag does nothing; otherwise each small pointer move would
  // toggle it again.
  if ((style & LS_MULTIPLESEL) && !(style & LS_EXTENDEDSEL)) {
    if (down) {
      d->cursor = i;
      ToggleCursorItem(hwnd, d);
    }
    return;
  }
  // Dragging extends just as Shift does, from the anchor that the press set: pressing on 2 and
  // dragging to 5 selects 2 to 5 in an extended list.
  MoveCursorTo(hwnd, d, i, (keys & KC_SHIFT) != 0 || !down);
}

}  // namespace

bool ListBoxItemText(HWND list, LONG index, PodBuffer<char>& out) {
  auto* d = ControlStateOf<ListBoxData>(list);
  if (!d || !Valid(d, index)) return false;
  const auto i = static_cast<size_t>(index);
  // One byte more for the NUL, which the copy below takes along from the store.
  if (!out.Resize(d->items.Length(i) + 1)) return false;
  std::memcpy(out.Data(), d->items.Text(i), d->items.Length(i) + 1);
  return true;
}

}  // namespace pmcontrols

using namespace pmcontrols;

MRESULT ListBoxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* d = ControlStateOf<ListBoxData>(hwnd);
  // Messages that come before WM_CREATE has stored the state, or after WM_DESTROY has cleared it,
  // get default processing; the cases below may therefore use d freely.
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE:
      d = new (std::nothrow) ListBoxData;
      // Replying TRUE to WM_CREATE makes the window's creation fail.
      if (!d) return MRFROMLONG(TRUE);
      SetControlState(hwnd, d);
      return nullptr;
    case WM_DESTROY:
      // Cleared before the capture is released and the state deleted, so a message sent meanwhile
      // finds no state instead of one about to go.
      SetControlState(hwnd, nullptr);
      if (d->tracking) WinSetCapture(HWND_DESKTOP, 0);
      delete d;
      return nullptr;
    case WM_PAINT:
      Paint(hwnd, d);
      return nullptr;
    case WM_SIZE:
      // A taller window may need a smaller top: 10 items with top 6 and 4 rows drop to top 2 when
      // 8 rows fit.
      SetTop(hwnd, d, d->top);
      Invalidate(hwnd);
      return nullptr;
    case WM_CHAR:
      if (std::optional<MRESULT> reply = Key(hwnd, d, mp1, mp2)) return *reply;
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS:
      NotifyOwner(hwnd, LONGFROMMP(mp2) ? LN_SETFOCUS : LN_KILLFOCUS, MPFROMHWND(hwnd));
      Invalidate(hwnd);
      return nullptr;
    case WM_ENABLE:
    case WM_PRESPARAMCHANGED:
      Invalidate(hwnd);
      return nullptr;
    case WM_BUTTON1DOWN:
      if (ControlStyle(hwnd) & WS_DISABLED) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      d->tracking = true;
      // With the capture, moves and the release arrive even outside the window, which the
      // scrolling by dragging depends on.
      WinSetCapture(HWND_DESKTOP, hwnd);
      PointerSelect(hwnd, d, PointerPosition(mp1), SHORT2FROMMP(mp2), true);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (d->tracking) PointerSelect(hwnd, d, PointerPosition(mp1), SHORT2FROMMP(mp2), false);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (d->tracking) {
        d->tracking = false;
        WinSetCapture(HWND_DESKTOP, 0);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      // The second press of a double click selects like the first, then enters.
      if (ItemAt(hwnd, d, PointerPosition(mp1)) < 0) return MRFROMLONG(TRUE);
      PointerSelect(hwnd, d, PointerPosition(mp1), SHORT2FROMMP(mp2), true);
      NotifyOwner(hwnd, LN_ENTER, MPFROMHWND(hwnd));
      return MRFROMLONG(TRUE);
    case WM_MOUSEWHEEL:
      // Three items a notch, a positive count towards the start: from top 10, a count of 1 asks
      // for 7.
      SetTop(hwnd, d, d->top - static_cast<SHORT>(SHORT1FROMMP(mp2)) * 3);
      return MRFROMLONG(TRUE);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(0);
    case LM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<SHORT>(Count(d)));
    case LM_INSERTITEM:
      return InsertItem(hwnd, d, Index16(mp1), ItemText(static_cast<const char*>(mp2)));
    case LM_INSERTMULTITEMS:
      return InsertItems(hwnd, d, static_cast<const LBOXINFO*>(mp1), static_cast<const PSZ*>(mp2));
    case LM_SETTOPINDEX: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
      // The reply is TRUE even when the clamp in SetTop puts another item at the top.
      SetTop(hwnd, d, i);
      return MRFROMLONG(TRUE);
    }
    case LM_DELETEITEM:
      return DeleteItem(hwnd, d, Index16(mp1));
    case LM_SELECTITEM: {
      SHORT i = Index16(mp1);
      bool select = LONGFROMMP(mp2) != 0;
      bool changed = false;
      if (i == LIT_NONE) {
        changed = SelectOnly(d, -1);  // deselect all
      } else if (!Valid(d, i)) {
        return MRFROMLONG(FALSE);
      } else if (Multiple(hwnd)) {
        // Compared before the mark is set, so that selecting an item already selected sends no
        // LN_SELECT.
        changed = d->items.Selected(static_cast<size_t>(i)) != select;
        d->items.Select(static_cast<size_t>(i), select);
        if (select) d->cursor = i;
      } else if (select) {
        changed = SelectOnly(d, i);
        d->cursor = i;
        ShowItem(hwnd, d, i);
      } else {
        changed = d->items.Selected(static_cast<size_t>(i));
        d->items.Select(static_cast<size_t>(i), false);
      }
      if (changed) SelectionChanged(hwnd);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYSELECTION: {
      SHORT after = Index16(mp1);
      if (after == LIT_CURSOR) return MRFROMSHORT(Count(d) ? static_cast<SHORT>(d->cursor) : LIT_NONE);
      // The search is strictly after the given index, so a caller can pass each reply back in:
      // with 2 and 5 selected, LIT_FIRST gives 2, then 2 gives 5, then 5 gives -1.
      return MRFROMSHORT(static_cast<SHORT>(d->items.FirstSelectedAfter(after == LIT_FIRST ? -1 : after)));
    }
    case LM_SETITEMTEXT: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
      const std::string_view text = ItemText(static_cast<const char*>(mp2));
      if (!d->items.SetText(static_cast<size_t>(i), text.data(), text.size())) return MRFROMLONG(FALSE);
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMSHORT(LIT_ERROR);
      // Capped because the reply is a signed 16-bit number: a text of 40000 bytes reports 32767.
      return MRFROMSHORT(static_cast<SHORT>(std::min<size_t>(d->items.Length(static_cast<size_t>(i)), 0x7FFF)));
    }
    case LM_QUERYITEMTEXT: {
      SHORT i = Index16(mp1);
      SHORT max = static_cast<SHORT>(SHORT2FROMMP(mp1));
      auto* buffer = static_cast<char*>(mp2);
      if (!Valid(d, i) || !buffer || max <= 0) return MRFROMSHORT(0);
      // The caller's size includes the NUL: with room for 5, "abcdefg" is cut to "abcd" and the
      // reply is 4.
      size_t n = std::min<size_t>(d->items.Length(static_cast<size_t>(i)), static_cast<size_t>(max - 1));
      std::memcpy(buffer, d->items.Text(static_cast<size_t>(i)), n);
      buffer[n] = '\0';
      return MRFROMSHORT(static_cast<SHORT>(n));
    }
    case LM_SETITEMHANDLE: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
      return MRFROMLONG(d->items.SetHandle(static_cast<size_t>(i), LONGFROMMP(mp2)) ? TRUE : FALSE);
    }
    case LM_QUERYITEMHANDLE: {
      SHORT i = Index16(mp1);
      // A bad index replies 0, the same as an item without a handle.
      return MRFROMLONG(Valid(d, i) ? d->items.Handle(static_cast<size_t>(i)) : 0);
    }
    case LM_SEARCHSTRING:
      return MRFROMSHORT(Search(d, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                                static_cast<const char*>(mp2)));
    case LM_SETITEMHEIGHT:
      // Zero or less goes back to the look's height.
      d->itemHeight = static_cast<LONG>(LONGFROMMP(mp1));
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX:
      return MRFROMSHORT(Count(d) ? static_cast<SHORT>(d->top) : LIT_NONE);
    case LM_DELETEALL:
      d->items.Clear();
      // The marks must return to 0 with the items, since later insertions count on that in an
      // empty list.
      d->top = d->cursor = d->anchor = 0;
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
