/*
 * Drives a Presentation Manager list box by messages: a method packs its arguments into the two
 * message parameters, calls SendMsg, and unpacks the reply as a signed 16-bit value or a whole
 * 32-bit one. Items, selection and handles are not cached here, so a query costs a message and
 * reflects the control at that moment. The object must be bound to a window, by Create for
 * instance, before these calls mean anything. The two fields are filled by copying and assignment
 * and are not consulted by the getters.
 */
#include "gui/controls/gui_list_box.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiListBox::GuiListBox() = default;

// GuiWindow is a virtual base, so the GuiWindow(other) initializer takes effect only when
// GuiListBox is the most derived class; a class built on top must initialize GuiWindow itself. The
// cast is needed because count() and top() are non-const members that send messages.
GuiListBox::GuiListBox(const GuiListBox& other) : GuiWindow(other) {
  GuiListBox& source = const_cast<GuiListBox&>(other);
  countField = source.count();
  topField = source.top();
}

GuiListBox::~GuiListBox() = default;

// Takes over the stored fields without querying other's control, unlike the copy constructor, so
// the values can be older than what that control now shows.
GuiListBox& GuiListBox::operator=(const GuiListBox& other) {
  GuiWindow::operator=(other);
  countField = other.countField;
  topField = other.topField;
  return *this;
}

int GuiListBox::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                       GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                       int horzScroll, int multipleSel, int extendedSel, int ownerDraw,
                       int noAdjustPos) {
  ULONG style = WS_VISIBLE;
  if (horzScroll) style |= LS_HORZSCROLL;
  if (multipleSel) style |= LS_MULTIPLESEL;
  if (extendedSel) style |= LS_EXTENDEDSEL;
  if (ownerDraw) style |= LS_OWNERDRAW;
  if (noAdjustPos) style |= LS_NOADJUSTPOS;
  return GuiWindow::Create(WC_LISTBOX, text, style, parent, x, y, cx, cy, owner, insertBehind,
                           id, nullptr, presParams);
}

SHORT GuiListBox::count() { return LowSigned(SendMsg(LM_QUERYITEMCOUNT, nullptr, nullptr)); }

SHORT GuiListBox::top() { return LowSigned(SendMsg(LM_QUERYTOPINDEX, nullptr, nullptr)); }

void GuiListBox::top(SHORT index) { SendMsg(LM_SETTOPINDEX, SignedParam(index), nullptr); }

ULONG GuiListBox::DeleteAll() { return Whole(SendMsg(LM_DELETEALL, nullptr, nullptr)); }

SHORT GuiListBox::DeleteItem(SHORT index) {
  return LowSigned(SendMsg(LM_DELETEITEM, SignedParam(index), nullptr));
}

// LIT_END in the index parameter is what makes this an append; otherwise the message is the one
// InsertItem sends.
SHORT GuiListBox::AppendItem(PCSZ text) {
  return LowSigned(SendMsg(LM_INSERTITEM, SignedParam(LIT_END), MPFROMP(text)));
}

SHORT GuiListBox::InsertItem(SHORT index, PCSZ text) {
  return LowSigned(SendMsg(LM_INSERTITEM, SignedParam(index), MPFROMP(text)));
}

ULONG GuiListBox::AppendItems(const PCSZ* texts, ULONG count) { return AppendItems(texts, nullptr, count); }

ULONG GuiListBox::AppendItems(const PCSZ* texts, const ULONG* lengths, ULONG count, ULONG expectedBytes) {
  // The control gets the address of the inner info member, and the lengths pointer travels behind
  // it, announced by LBI_LENGTHS. Without lengths, expectedBytes is dropped: a null lengths with
  // 500 expected sends 0. The structure is on the stack, which works because the message is sent,
  // not posted.
  LBOXINFOLENGTHS info{{LIT_END, count, lengths ? LBI_LENGTHS : 0, lengths ? expectedBytes : 0}, lengths};
  return Whole(SendMsg(LM_INSERTMULTITEMS, MPFROMP(&info.info), MPFROMP(texts)));
}

ULONG GuiListBox::QueryItemHandle(SHORT index) {
  return Whole(SendMsg(LM_QUERYITEMHANDLE, SignedParam(index), nullptr));
}

SHORT GuiListBox::QueryItemText(SHORT index, SHORT maxLength, char* buffer) {
  // Index goes in the low half, capacity in the high half: item 3 with room for 64 gives
  // 0x00400003. The buffer must really have room for maxLength characters.
  MPARAM mp1 = MPFROM2SHORT(static_cast<USHORT>(index), static_cast<USHORT>(maxLength));
  return LowSigned(SendMsg(LM_QUERYITEMTEXT, mp1, MPFROMP(buffer)));
}

SHORT GuiListBox::QueryItemTextLength(SHORT index) {
  return LowSigned(SendMsg(LM_QUERYITEMTEXTLENGTH, SignedParam(index), nullptr));
}

SHORT GuiListBox::QuerySelItemFirst() {
  return LowSigned(SendMsg(LM_QUERYSELECTION, SignedParam(LIT_FIRST), nullptr));
}

// Pass the index returned last. Stop at -1: LIT_FIRST has the same value as LIT_NONE, so feeding
// it back starts the walk over.
SHORT GuiListBox::QuerySelItemNext(SHORT after) {
  return LowSigned(SendMsg(LM_QUERYSELECTION, SignedParam(after), nullptr));
}

SHORT GuiListBox::QueryCursorItem() {
  return LowSigned(SendMsg(LM_QUERYSELECTION, SignedParam(LIT_CURSOR), nullptr));
}

USHORT GuiListBox::SearchCommand(SearchType type) {
  switch (type) {
    case Exact: return LSS_CASESENSITIVE;
    case ExactAnyCase: return 0;
    case Prefix: return LSS_PREFIX | LSS_CASESENSITIVE;
    case PrefixAnyCase: return LSS_PREFIX;
    case Substring: return LSS_SUBSTRING | LSS_CASESENSITIVE;
    case SubstringAnyCase: return LSS_SUBSTRING;
  }
  // Reached by a value matching no case, such as 9 cast to SearchType.
  return LSS_CASESENSITIVE;
}

SHORT GuiListBox::SearchString(SearchType type, SHORT start, PCSZ text) {
  MPARAM mp1 = MPFROM2SHORT(SearchCommand(type), static_cast<USHORT>(start));
  return LowSigned(SendMsg(LM_SEARCHSTRING, mp1, MPFROMP(text)));
}

ULONG GuiListBox::SelectItem(SHORT index, ULONG select) {
  return Whole(SendMsg(LM_SELECTITEM, SignedParam(index), MPFROMLONG(select)));
}

ULONG GuiListBox::SetItemHandle(SHORT index, ULONG handle) {
  return Whole(SendMsg(LM_SETITEMHANDLE, SignedParam(index), MPFROMLONG(handle)));
}

ULONG GuiListBox::SetItemHeight(ULONG height) {
  return Whole(SendMsg(LM_SETITEMHEIGHT, MPFROMLONG(height), nullptr));
}

ULONG GuiListBox::SetItemText(SHORT index, PCSZ text) {
  return Whole(SendMsg(LM_SETITEMTEXT, SignedParam(index), MPFROMP(text)));
}
