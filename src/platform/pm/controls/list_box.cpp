// WC_LISTBOX: a list of text items addressed by 16-bit signed indexes, with
// selection (single, LS_MULTIPLESEL, LS_EXTENDEDSEL), a cursor item, a top
// index and an item handle per item. It answers the LM_* messages and tells
// its owner LN_SELECT, LN_ENTER, LN_SCROLL, LN_SETFOCUS and LN_KILLFOCUS.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/controls/control_support.h"
#include "platform/pm/controls/list_box_items.h"
#include "platform/pm/controls/text_blocks.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace {

// Indexes are 16-bit signed, so 32767 items is as far as a list goes.
constexpr size_t kMaxItems = 32767;

struct ListItem {
  const char* text;  // in ListBoxData::texts, NUL-terminated
  size_t length;
  ULONG handle;
  bool selected;
};

struct ListBoxData {
  PodBuffer<ListItem> items;
  TextBlocks texts;
  LONG top = 0;
  LONG cursor = 0;
  LONG anchor = 0;  // extended selection: where a Shift range starts
  LONG itemHeight = 0;  // 0: the look's
  bool tracking = false;
};

const char* TextOf(const ListBoxData* d, LONG i) { return d->items[static_cast<size_t>(i)].text; }

// Deleted and replaced texts leave room behind; once that is most of the
// store the items' texts move to a new one. Without the memory for it the
// room stays.
void DropText(ListBoxData* d, const ListItem& item) {
  d->texts.Drop(item.length);
  if (d->texts.unused() <= 4096 || d->texts.unused() <= d->texts.used()) return;
  TextBlocks packed;
  if (!packed.Reserve(d->texts.used())) return;
  for (size_t i = 0; i < d->items.size(); ++i) {
    ListItem& kept = d->items[i];
    kept.text = packed.Keep(kept.text, kept.length);
  }
  d->texts.Swap(packed);
}

// Stores a copy of text (null: empty) for an item; false without memory.
bool KeepText(ListBoxData* d, const char* text, ListItem& item) {
  if (!text) text = "";
  const size_t n = std::strlen(text);
  const char* copy = d->texts.Keep(text, n);
  if (!copy) return false;
  item.text = copy;
  item.length = n;
  return true;
}

LONG Count(const ListBoxData* d) { return static_cast<LONG>(d->items.size()); }
bool Valid(const ListBoxData* d, LONG i) { return i >= 0 && i < Count(d); }
SHORT Index16(MPARAM mp) { return static_cast<SHORT>(SHORT1FROMMP(mp)); }

bool Multiple(HWND hwnd) { return (ControlStyle(hwnd) & (LS_MULTIPLESEL | LS_EXTENDEDSEL)) != 0; }

RECTL ItemsRect(HWND hwnd) {
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  return pmlook::CurrentLook().ListBoxItemsRect(r);
}

LONG ItemHeight(HWND hwnd, const ListBoxData* d) {
  if (d->itemHeight > 0) return d->itemHeight;
  HPS hps = WinGetPS(hwnd);
  LONG h = pmlook::CurrentLook().ListItemHeight(hps);
  WinReleasePS(hps);
  return std::max<LONG>(h, 1);
}

LONG Visible(HWND hwnd, const ListBoxData* d) {
  RECTL r = ItemsRect(hwnd);
  return std::max<LONG>(1, (r.yTop - r.yBottom) / ItemHeight(hwnd, d));
}

void SetTop(HWND hwnd, ListBoxData* d, LONG top) {
  LONG maxTop = std::max<LONG>(0, Count(d) - Visible(hwnd, d));
  top = std::clamp<LONG>(top, 0, maxTop);
  if (top == d->top) return;
  d->top = top;
  Invalidate(hwnd);
  NotifyOwner(hwnd, LN_SCROLL, MPFROMHWND(hwnd));
}

void ShowItem(HWND hwnd, ListBoxData* d, LONG i) {
  LONG visible = Visible(hwnd, d);
  if (i < d->top) SetTop(hwnd, d, i);
  else if (i >= d->top + visible) SetTop(hwnd, d, i - visible + 1);
}

bool SelectOnly(ListBoxData* d, LONG i) {
  bool changed = false;
  for (LONG k = 0; k < Count(d); ++k) {
    bool want = k == i;
    if (d->items[static_cast<size_t>(k)].selected != want) {
      d->items[static_cast<size_t>(k)].selected = want;
      changed = true;
    }
  }
  return changed;
}

void SelectionChanged(HWND hwnd) {
  Invalidate(hwnd);
  NotifyOwner(hwnd, LN_SELECT, MPFROMHWND(hwnd));
}

LONG FirstSelectedAfter(const ListBoxData* d, LONG after) {
  for (LONG k = std::max<LONG>(after + 1, 0); k < Count(d); ++k)
    if (d->items[static_cast<size_t>(k)].selected) return k;
  return LIT_NONE;
}

// Where an item goes for an insertion index (LIT_END, a sort order or an
// index up to the count); -1 for any other.
LONG InsertPosition(const ListBoxData* d, LONG where, const char* text) {
  if (where == LIT_END) return Count(d);
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    const char* t = text ? text : "";
    LONG pos = 0;
    while (pos < Count(d)) {
      int c = std::strcmp(TextOf(d, pos), t);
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
  if (count > 1 && d->cursor >= pos) ++d->cursor;
  if (count > 1 && d->anchor >= pos) ++d->anchor;
}

// Appends an item holding a copy of text; false without memory.
bool StoreAtEnd(ListBoxData* d, const char* text) {
  ListItem item{};
  if (!d->items.Reserve(d->items.size() + 1) || !KeepText(d, text, item)) return false;
  d->items.PushBack(item);
  return true;
}

// Moves the items from `from` on to pos, as if each had been inserted there
// in turn. Appended items stay: the cursor and the anchor are below the old
// count (or 0 in an empty list), so they stay too.
void MoveTailTo(ListBoxData* d, LONG pos, LONG from) {
  if (pos == from) return;
  ListItem* items = d->items.data();
  std::rotate(items + pos, items + from, items + d->items.size());
  for (LONG k = 0; k < Count(d) - from; ++k) KeepMarksOver(d, pos + k, from + k + 1);
}

MRESULT InsertItem(HWND hwnd, ListBoxData* d, SHORT where, const char* text) {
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
// for; one repaint for them all.
MRESULT InsertItems(HWND hwnd, ListBoxData* d, const LBOXINFO* info, const PSZ* texts) {
  if (!info || !texts) return MRFROMLONG(0);
  const LONG where = info->lItemIndex;
  const size_t n = std::min<size_t>(info->ulItemCount, kMaxItems - d->items.size());
  size_t stored = 0;
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    for (; stored < n; ++stored) {
      const LONG pos = InsertPosition(d, where, texts[stored]);
      const LONG from = Count(d);
      if (!StoreAtEnd(d, texts[stored])) break;
      MoveTailTo(d, pos, from);
    }
  } else {
    const LONG pos = InsertPosition(d, where, nullptr);
    if (pos < 0) return MRFROMLONG(0);
    const LONG from = Count(d);
    while (stored < n && StoreAtEnd(d, texts[stored])) ++stored;
    MoveTailTo(d, pos, from);
  }
  if (stored) Invalidate(hwnd);
  return MRFROMLONG(static_cast<LONG>(stored));
}

MRESULT DeleteItem(HWND hwnd, ListBoxData* d, SHORT i) {
  if (!Valid(d, i)) return MRFROMSHORT(static_cast<SHORT>(Count(d)));
  const ListItem gone = d->items[static_cast<size_t>(i)];
  d->items.Replace(static_cast<size_t>(i), 1, nullptr, 0);
  DropText(d, gone);
  if (d->cursor > i || d->cursor >= Count(d)) d->cursor = std::max<LONG>(0, d->cursor - 1);
  if (d->anchor > i || d->anchor >= Count(d)) d->anchor = std::max<LONG>(0, d->anchor - 1);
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

bool Matches(const char* item, const char* find, USHORT cmd) {
  bool exactCase = (cmd & LSS_CASESENSITIVE) != 0;
  auto eq = [exactCase](char a, char b) {
    if (exactCase) return a == b;
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  size_t n = std::strlen(find), m = std::strlen(item);
  auto at = [&](size_t off) {
    for (size_t k = 0; k < n; ++k)
      if (!eq(item[off + k], find[k])) return false;
    return true;
  };
  if (cmd & LSS_SUBSTRING) {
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
  LONG from = start == LIT_FIRST ? 0 : start + 1;
  for (LONG k = 0; k < count; ++k) {
    LONG i = (from + k) % count;
    if (Matches(TextOf(d, i), find, cmd)) return static_cast<SHORT>(i);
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
    LONG a = std::min(d->anchor, i), b = std::max(d->anchor, i);
    for (LONG k = 0; k < Count(d); ++k) {
      bool want = k >= a && k <= b;
      if (d->items[static_cast<size_t>(k)].selected != want) {
        d->items[static_cast<size_t>(k)].selected = want;
        changed = true;
      }
    }
  }
  Invalidate(hwnd);
  if (changed) SelectionChanged(hwnd);
}

void ToggleCursorItem(HWND hwnd, ListBoxData* d) {
  if (!Valid(d, d->cursor)) return;
  ListItem& item = d->items[static_cast<size_t>(d->cursor)];
  if (Multiple(hwnd)) {
    item.selected = !item.selected;
    SelectionChanged(hwnd);
  } else if (!item.selected) {
    SelectOnly(d, d->cursor);
    SelectionChanged(hwnd);
  }
}

LONG ItemAt(HWND hwnd, const ListBoxData* d, POINTL p) {
  RECTL r = ItemsRect(hwnd);
  if (p.y >= r.yTop || p.y < r.yBottom) return -1;
  LONG i = d->top + (r.yTop - 1 - p.y) / ItemHeight(hwnd, d);
  return Valid(d, i) ? i : -1;
}

void Paint(HWND hwnd, ListBoxData* d) {
  PaintScope paint(hwnd);
  pmlook::Look& look = paint.look();
  pmlook::ControlState state = BasicState(hwnd);
  look.DrawListBoxFrame(paint.hps(), paint.rect(), state);
  RECTL items = look.ListBoxItemsRect(paint.rect());
  LONG h = ItemHeight(hwnd, d);
  LONG visible = Visible(hwnd, d);
  bool ownerDraw = (ControlStyle(hwnd) & LS_OWNERDRAW) != 0;
  HWND owner = ControlOwner(hwnd);
  for (LONG row = 0; row < visible; ++row) {
    LONG i = d->top + row;
    RECTL r{items.xLeft, items.yTop - (row + 1) * h, items.xRight, items.yTop - row * h};
    if (r.yBottom < items.yBottom) break;
    if (!Valid(d, i)) {
      look.FillBackground(paint.hps(), r, SYSCLR_ENTRYFIELD);
      continue;
    }
    const ListItem& item = d->items[static_cast<size_t>(i)];
    if (ownerDraw && owner) {
      OWNERITEM oi{hwnd, paint.hps(), item.selected ? 1U : 0U, 0, 0, 0, r, i, item.handle};
      if (WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(static_cast<SHORT>(ControlId(hwnd))),
                     MPFROMP(&oi)))
        continue;
    }
    look.DrawListItem(paint.hps(), r, item.text, static_cast<LONG>(item.length), item.selected,
                      i == d->cursor, state.focused);
  }
  RECTL bar{paint.rect().xRight - 1, items.yBottom, paint.rect().xRight, items.yTop};
  if (look.ListBoxHasBorder(paint.rect()))
    look.DrawScrollIndicator(paint.hps(), bar, d->top, visible, Count(d));
}

MRESULT Key(HWND hwnd, ListBoxData* d, MPARAM mp1, MPARAM mp2) {
  KeyInput k = ReadKey(mp1, mp2);
  if (!k.down() || k.alt() || k.ctrl()) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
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
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

void PointerSelect(HWND hwnd, ListBoxData* d, POINTL p, USHORT keys, bool down) {
  LONG i = ItemAt(hwnd, d, p);
  if (i < 0) {
    // Dragging past the ends scrolls.
    RECTL r = ItemsRect(hwnd);
    if (!down && Count(d)) MoveCursorTo(hwnd, d, p.y >= r.yTop ? d->top - 1 : d->top + Visible(hwnd, d), false);
    return;
  }
  ULONG style = ControlStyle(hwnd);
  if ((style & LS_MULTIPLESEL) && !(style & LS_EXTENDEDSEL)) {
    if (down) {
      d->cursor = i;
      ToggleCursorItem(hwnd, d);
    }
    return;
  }
  MoveCursorTo(hwnd, d, i, (keys & KC_SHIFT) != 0 || !down);
}

}  // namespace

bool ListBoxItemText(HWND list, LONG index, PodBuffer<char>& out) {
  auto* d = ControlStateOf<ListBoxData>(list);
  if (!d || !Valid(d, index)) return false;
  const ListItem& item = d->items[static_cast<size_t>(index)];
  if (!out.Resize(item.length + 1)) return false;
  std::memcpy(out.data(), item.text, item.length + 1);
  return true;
}

MRESULT ListBoxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* d = ControlStateOf<ListBoxData>(hwnd);
  if (!d && msg != WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CREATE:
      d = new (std::nothrow) ListBoxData;
      if (!d) return MRFROMLONG(TRUE);
      SetControlState(hwnd, d);
      return nullptr;
    case WM_DESTROY:
      SetControlState(hwnd, nullptr);
      if (d->tracking) WinSetCapture(HWND_DESKTOP, 0);
      delete d;
      return nullptr;
    case WM_PAINT:
      Paint(hwnd, d);
      return nullptr;
    case WM_SIZE:
      SetTop(hwnd, d, d->top);
      Invalidate(hwnd);
      return nullptr;
    case WM_CHAR:
      return Key(hwnd, d, mp1, mp2);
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
      SetTop(hwnd, d, d->top - static_cast<SHORT>(SHORT1FROMMP(mp2)) * 3);
      return MRFROMLONG(TRUE);
    case WM_QUERYDLGCODE:
      return MRFROMLONG(0);
    case LM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<SHORT>(Count(d)));
    case LM_INSERTITEM:
      return InsertItem(hwnd, d, Index16(mp1), static_cast<const char*>(mp2));
    case LM_INSERTMULTITEMS:
      return InsertItems(hwnd, d, static_cast<const LBOXINFO*>(mp1), static_cast<const PSZ*>(mp2));
    case LM_SETTOPINDEX: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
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
        changed = d->items[static_cast<size_t>(i)].selected != select;
        d->items[static_cast<size_t>(i)].selected = select;
        if (select) d->cursor = i;
      } else if (select) {
        changed = SelectOnly(d, i);
        d->cursor = i;
        ShowItem(hwnd, d, i);
      } else {
        changed = d->items[static_cast<size_t>(i)].selected;
        d->items[static_cast<size_t>(i)].selected = false;
      }
      if (changed) SelectionChanged(hwnd);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYSELECTION: {
      SHORT after = Index16(mp1);
      if (after == LIT_CURSOR) return MRFROMSHORT(Count(d) ? static_cast<SHORT>(d->cursor) : LIT_NONE);
      return MRFROMSHORT(static_cast<SHORT>(FirstSelectedAfter(d, after == LIT_FIRST ? -1 : after)));
    }
    case LM_SETITEMTEXT: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
      ListItem& item = d->items[static_cast<size_t>(i)];
      const ListItem old = item;
      if (!KeepText(d, static_cast<const char*>(mp2), item)) return MRFROMLONG(FALSE);
      DropText(d, old);
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMSHORT(LIT_ERROR);
      return MRFROMSHORT(static_cast<SHORT>(std::min<size_t>(d->items[static_cast<size_t>(i)].length, 0x7FFF)));
    }
    case LM_QUERYITEMTEXT: {
      SHORT i = Index16(mp1);
      SHORT max = static_cast<SHORT>(SHORT2FROMMP(mp1));
      auto* buffer = static_cast<char*>(mp2);
      if (!Valid(d, i) || !buffer || max <= 0) return MRFROMSHORT(0);
      const ListItem& item = d->items[static_cast<size_t>(i)];
      size_t n = std::min<size_t>(item.length, static_cast<size_t>(max - 1));
      std::memcpy(buffer, item.text, n);
      buffer[n] = '\0';
      return MRFROMSHORT(static_cast<SHORT>(n));
    }
    case LM_SETITEMHANDLE: {
      SHORT i = Index16(mp1);
      if (!Valid(d, i)) return MRFROMLONG(FALSE);
      d->items[static_cast<size_t>(i)].handle = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYITEMHANDLE: {
      SHORT i = Index16(mp1);
      return MRFROMLONG(Valid(d, i) ? d->items[static_cast<size_t>(i)].handle : 0);
    }
    case LM_SEARCHSTRING:
      return MRFROMSHORT(Search(d, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                                static_cast<const char*>(mp2)));
    case LM_SETITEMHEIGHT:
      d->itemHeight = static_cast<LONG>(LONGFROMMP(mp1));
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX:
      return MRFROMSHORT(Count(d) ? static_cast<SHORT>(d->top) : LIT_NONE);
    case LM_DELETEALL:
      d->items.clear();
      d->texts.Clear();
      d->top = d->cursor = d->anchor = 0;
      Invalidate(hwnd);
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
