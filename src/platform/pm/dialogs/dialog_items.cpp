// WinEnumDlgItem and the keyboard interface of dialogs. Items are the
// dialog window's children in enumeration order (top of the z-order first,
// which is template order: the dialog manager creates each item at the
// bottom). A group runs from an item with WS_GROUP (or the first item) to
// the item before the next WS_GROUP.
#include "internal/dialog_items.h"

#include <vector>

namespace pmdialogs {
namespace {

ULONG StyleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

bool Usable(HWND hwnd) {
  ULONG s = StyleOf(hwnd);
  return (s & WS_VISIBLE) && !(s & WS_DISABLED);
}

bool IsFrameControl(HWND hwnd) {
  USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  return id >= FID_SYSMENU && id <= FID_HORZSCROLL;
}

std::vector<HWND> Items(HWND hwndDlg) {
  std::vector<HWND> items;
  for (HWND c = WinQueryWindow(hwndDlg, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT))
    items.push_back(c);
  return items;
}

int IndexOf(const std::vector<HWND>& items, HWND hwnd) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == hwnd) return static_cast<int>(i);
  return -1;
}

bool TabItem(HWND hwnd) { return Usable(hwnd) && (StyleOf(hwnd) & WS_TABSTOP); }

// [first, last] of the group that holds item i.
void GroupBounds(const std::vector<HWND>& items, int i, int* first, int* last) {
  int f = i;
  while (f > 0 && !(StyleOf(items[static_cast<size_t>(f)]) & WS_GROUP)) --f;
  int l = i;
  while (l + 1 < static_cast<int>(items.size()) &&
         !(StyleOf(items[static_cast<size_t>(l + 1)]) & WS_GROUP))
    ++l;
  *first = f;
  *last = l;
}

HWND FirstTabStopBelow(HWND parent, bool top) {
  for (HWND c = WinQueryWindow(parent, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT)) {
    if (top && IsFrameControl(c)) continue;
    if (!Usable(c)) continue;
    if (StyleOf(c) & WS_TABSTOP) return c;
    if (HWND inner = FirstTabStopBelow(c, false)) return inner;
  }
  return 0;
}

ULONG DialogCode(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, nullptr, nullptr)); }

void Click(HWND hwnd) { WinSendMsg(hwnd, BM_CLICK, MPFROMSHORT(0), nullptr); }

// How the focus came: Tab only moves it, an arrow of a group also picks
// the radio button it lands on, a mnemonic also clicks the button it
// names.
enum class Move { kTab, kArrow, kMnemonic };

void FocusAndOperate(HWND hwnd, Move how) {
  if (!hwnd) return;
  WinSetFocus(HWND_DESKTOP, hwnd);
  const ULONG code = DialogCode(hwnd);
  if (how == Move::kArrow && (code & DLGC_RADIOBUTTON)) Click(hwnd);
  if (how == Move::kMnemonic && (code & DLGC_BUTTON)) Click(hwnd);
  // An entry field reached with the keyboard has its text selected, so
  // typing replaces it.
  if (code & DLGC_ENTRYFIELD) WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
}

// The first item whose mnemonic the character is; a disabled or hidden
// item cannot be operated with the pointer, so its mnemonic does not
// operate it either. A dialog's label hands its mnemonic on to the item
// after it; in a form the label takes the focus itself.
bool Mnemonic(HWND hwndDlg, USHORT character, ULONG flRules) {
  for (HWND c : Items(hwndDlg)) {
    if (!Usable(c) || IsFrameControl(c)) continue;
    if (!WinSendMsg(c, WM_MATCHMNEMONIC, MPFROMSHORT(static_cast<SHORT>(character)), nullptr)) continue;
    const bool passOn = !(flRules & PDK_FORM) && (DialogCode(c) & DLGC_STATIC);
    FocusAndOperate(passOn ? WinEnumDlgItem(hwndDlg, c, EDI_NEXTTABITEM) : c, Move::kMnemonic);
    return true;
  }
  return false;
}

void ClickDefaultButton(HWND hwndDlg) {
  for (HWND c : Items(hwndDlg)) {
    const ULONG code = DialogCode(c);
    if ((code & DLGC_BUTTON) && (code & DLGC_DEFAULT) && Usable(c)) {
      Click(c);
      return;
    }
  }
}

}  // namespace

HWND DirectChildOf(HWND hwndDlg, HWND hwnd) {
  while (hwnd && hwnd != HWND_DESKTOP) {
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    if (parent == hwndDlg) return hwnd;
    hwnd = parent;
  }
  return 0;
}

}  // namespace pmdialogs

using namespace pmdialogs;

HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code) {
  std::vector<HWND> items = Items(hwndDlg);
  if (items.empty()) return 0;
  int n = static_cast<int>(items.size());
  int at = IndexOf(items, DirectChildOf(hwndDlg, hwnd));
  auto item = [&](int i) { return items[static_cast<size_t>(((i % n) + n) % n)]; };
  switch (code) {
    case EDI_FIRSTTABITEM:
      for (int i = 0; i < n; ++i)
        if (TabItem(item(i))) return item(i);
      return 0;
    case EDI_LASTTABITEM:
      for (int i = n - 1; i >= 0; --i)
        if (TabItem(item(i))) return item(i);
      return 0;
    case EDI_NEXTTABITEM:
    case EDI_PREVTABITEM: {
      int step = code == EDI_NEXTTABITEM ? 1 : -1;
      int start = at >= 0 ? at : (step > 0 ? -1 : n);
      for (int k = 1; k <= n; ++k)
        if (TabItem(item(start + step * k))) return item(start + step * k);
      return at >= 0 ? items[static_cast<size_t>(at)] : 0;
    }
    case EDI_FIRSTGROUPITEM:
    case EDI_LASTGROUPITEM:
    case EDI_NEXTGROUPITEM:
    case EDI_PREVGROUPITEM: {
      if (at < 0) return 0;
      int first, last;
      GroupBounds(items, at, &first, &last);
      int size = last - first + 1;
      auto member = [&](int k) { return items[static_cast<size_t>(first + ((k % size) + size) % size)]; };
      if (code == EDI_FIRSTGROUPITEM || code == EDI_LASTGROUPITEM) {
        bool forward = code == EDI_FIRSTGROUPITEM;
        for (int k = 0; k < size; ++k) {
          HWND h = member(forward ? k : size - 1 - k);
          if (Usable(h)) return h;
        }
        return items[static_cast<size_t>(at)];
      }
      int step = code == EDI_NEXTGROUPITEM ? 1 : -1;
      for (int k = 1; k < size; ++k) {
        HWND h = member(at - first + step * k);
        if (Usable(h)) return h;
      }
      return items[static_cast<size_t>(at)];
    }
    default:
      return 0;
  }
}

HWND pmdialogs::FirstTabStopIn(HWND hwndDlg) { return FirstTabStopBelow(hwndDlg, true); }

BOOL WinProcessDlgKey(HWND hwndDlg, MPARAM mp1, MPARAM mp2, ULONG flRules) {
  const USHORT flags = SHORT1FROMMP(mp1);
  const USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
  if (flags & KC_KEYUP) return FALSE;
  if (!(flags & KC_CTRL) && ch && Mnemonic(hwndDlg, ch, flRules)) return TRUE;
  if (!(flags & KC_VIRTUALKEY)) return FALSE;
  if (!(flRules & PDK_FORM) && (flags & (KC_CTRL | KC_ALT))) return FALSE;
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  switch (vk) {
    case VK_TAB:
      // A driver may report Shift+Tab as Tab with Shift down.
      FocusAndOperate(WinEnumDlgItem(hwndDlg, focus, (flags & KC_SHIFT) ? EDI_PREVTABITEM : EDI_NEXTTABITEM),
                      Move::kTab);
      return TRUE;
    case VK_BACKTAB:
      FocusAndOperate(WinEnumDlgItem(hwndDlg, focus, EDI_PREVTABITEM), Move::kTab);
      return TRUE;
    case VK_RIGHT:
    case VK_DOWN:
      FocusAndOperate(WinEnumDlgItem(hwndDlg, focus, EDI_NEXTGROUPITEM), Move::kArrow);
      return TRUE;
    case VK_LEFT:
    case VK_UP:
      FocusAndOperate(WinEnumDlgItem(hwndDlg, focus, EDI_PREVGROUPITEM), Move::kArrow);
      return TRUE;
    case VK_NEWLINE:
    case VK_ENTER:
      ClickDefaultButton(hwndDlg);
      return TRUE;
    default:
      return FALSE;
  }
}
