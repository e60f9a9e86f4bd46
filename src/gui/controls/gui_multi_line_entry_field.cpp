/*
 * Wraps the multi-line entry field (MLE) control of Presentation Manager. Most properties are a
 * pair of query and set messages, so their values live in the control; the refresh state is the
 * exception and is kept in the object. Search and ReplaceAll differ in their option bits and
 * replacement text and share RunSearch, which does the exchange with the control. Create turns its
 * flags into styles and passes limits and selection as control data, and Event diverts two
 * messages past the base class.
 */
#include "internal/gui_multi_line_entry_field.h"

#include "internal/control_params.h"
#include "platform/pm/pm_mle.h"

using namespace gui_controls;

GuiMultiLineEntryField::GuiMultiLineEntryField() = default;

// The refresh state is the one thing of its own this class copies; text, selection and limits stay
// with the source's control.
GuiMultiLineEntryField::GuiMultiLineEntryField(const GuiMultiLineEntryField& other)
    : GuiWindow(other), refreshField(other.refreshField) {}

GuiMultiLineEntryField::~GuiMultiLineEntryField() = default;

GuiMultiLineEntryField& GuiMultiLineEntryField::operator=(const GuiMultiLineEntryField& other) {
  GuiWindow::operator=(other);
  refreshField = other.refreshField;
  return *this;
}

LONG GuiMultiLineEntryField::firstchar() {
  return static_cast<LONG>(Whole(SendMsg(MLM_QUERYFIRSTCHAR, nullptr, nullptr)));
}
void GuiMultiLineEntryField::firstchar(LONG value) {
  SendMsg(MLM_SETFIRSTCHAR, MPFROMLONG(static_cast<ULONG>(value)), nullptr);
}

LONG GuiMultiLineEntryField::anchorsel() {
  return static_cast<LONG>(Whole(SendMsg(MLM_QUERYSEL, MPFROMLONG(MLFQS_ANCHORSEL), nullptr)));
}
// MLM_SETSEL takes both ends at once, so the cursor is read first and sent back unchanged. With
// the anchor at 5 and the cursor at 12, anchorsel(8) sends 8 and 12. Leaving out the query would
// move the cursor as well.
void GuiMultiLineEntryField::anchorsel(LONG value) {
  MRESULT cursor = SendMsg(MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL), nullptr);
  SendMsg(MLM_SETSEL, MPFROMLONG(static_cast<ULONG>(value)), cursor);
}

LONG GuiMultiLineEntryField::cursorsel() {
  return static_cast<LONG>(Whole(SendMsg(MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL), nullptr)));
}
// The mirror case: the anchor is read and sent back. Changing both ends takes two calls and passes
// through a mixed selection: going from 5 and 12 to 20 and 30, anchor first, the control briefly
// holds 20 and 12.
void GuiMultiLineEntryField::cursorsel(LONG value) {
  MRESULT anchor = SendMsg(MLM_QUERYSEL, MPFROMLONG(MLFQS_ANCHORSEL), nullptr);
  SendMsg(MLM_SETSEL, anchor, MPFROMLONG(static_cast<ULONG>(value)));
}

ULONG GuiMultiLineEntryField::maxlength() {
  return Whole(SendMsg(MLM_QUERYTEXTLIMIT, nullptr, nullptr));
}
void GuiMultiLineEntryField::maxlength(ULONG value) {
  SendMsg(MLM_SETTEXTLIMIT, MPFROMLONG(value), nullptr);
}

// The interval between tab stops is in pels, not characters.
ULONG GuiMultiLineEntryField::tabwidth() {
  return Whole(SendMsg(MLM_QUERYTABSTOP, nullptr, nullptr));
}
void GuiMultiLineEntryField::tabwidth(ULONG value) {
  SendMsg(MLM_SETTABSTOP, MPFROMLONG(value), nullptr);
}

ULONG GuiMultiLineEntryField::readonly() {
  return Whole(SendMsg(MLM_QUERYREADONLY, nullptr, nullptr));
}
void GuiMultiLineEntryField::readonly(ULONG value) {
  SendMsg(MLM_SETREADONLY, MPFROMLONG(value), nullptr);
}

ULONG GuiMultiLineEntryField::changed() {
  return Whole(SendMsg(MLM_QUERYCHANGED, nullptr, nullptr));
}
// Passing 0 resets the flag, for example once the text has been saved, so that changed() then
// reports later edits.
void GuiMultiLineEntryField::changed(ULONG value) {
  SendMsg(MLM_SETCHANGED, MPFROMLONG(value), nullptr);
}

ULONG GuiMultiLineEntryField::wordwrap() { return Whole(SendMsg(MLM_QUERYWRAP, nullptr, nullptr)); }
void GuiMultiLineEntryField::wordwrap(ULONG value) {
  SendMsg(MLM_SETWRAP, MPFROMLONG(value), nullptr);
}

// The MLE has no message to ask for this state, so the answer is the value last given to the
// setter or copied in, not a reading from the control.
ULONG GuiMultiLineEntryField::refresh() { return refreshField; }
void GuiMultiLineEntryField::refresh(ULONG value) {
  refreshField = value;
  // Two separate messages stand for on and off, chosen by zero or nonzero. After passing 0, pass a
  // nonzero value again, or later changes to the text are not drawn.
  SendMsg(value ? MLM_ENABLEREFRESH : MLM_DISABLEREFRESH, nullptr, nullptr);
}

// Works on the selection, as Copy and Cut do, but leaves the clipboard alone. The replies of these
// calls are byte counts.
ULONG GuiMultiLineEntryField::Clear() { return Whole(SendMsg(MLM_CLEAR, nullptr, nullptr)); }
ULONG GuiMultiLineEntryField::Copy() { return Whole(SendMsg(MLM_COPY, nullptr, nullptr)); }
ULONG GuiMultiLineEntryField::Cut() { return Whole(SendMsg(MLM_CUT, nullptr, nullptr)); }
ULONG GuiMultiLineEntryField::Paste() { return Whole(SendMsg(MLM_PASTE, nullptr, nullptr)); }

// position is both input and output: it goes in as the start and comes back as whatever the
// control left in iptStart, so it can only be read after the send. The structure starts zeroed, so
// foundLength is 0 unless the control fills in a length.
ULONG GuiMultiLineEntryField::RunSearch(ULONG options, ULONG& position, ULONG stop, PCSZ text,
                                        ULONG textLength, PCSZ replacement,
                                        ULONG replacementLength, ULONG& foundLength) {
  MLE_SEARCHDATA search{};
  search.cb = sizeof(MLE_SEARCHDATA);
  search.pchFind = const_cast<PCHAR>(text);
  search.pchReplace = const_cast<PCHAR>(replacement);
  // The structure holds 16-bit lengths, so both texts must stay within 32767 bytes; a length of
  // 70000 would arrive as 4464.
  search.cchFind = static_cast<SHORT>(LOUSHORT(textLength));
  search.cchReplace = static_cast<SHORT>(LOUSHORT(replacementLength));
  search.iptStart = static_cast<IPT>(position);
  search.iptStop = static_cast<IPT>(stop);
  ULONG found = Whole(SendMsg(MLM_SEARCH, MPFROMLONG(options), MPFROMP(&search)));
  position = static_cast<ULONG>(search.iptStart);
  foundLength = search.cchFound;
  return found;
}

// After a hit, position is the start of the match and foundLength its length: a match at 40 of 5
// bytes ends at 45, where the next search can begin. The search text also fills the replacement
// slot, which has no effect because no change option is set.
ULONG GuiMultiLineEntryField::Search(ULONG& position, ULONG stop, PCSZ text, ULONG textLength,
                                     ULONG& foundLength, ULONG caseSensitive,
                                     ULONG selectMatch) {
  ULONG options = 0;
  if (caseSensitive) options |= MLFSEARCH_CASESENSITIVE;
  if (selectMatch) options |= MLFSEARCH_SELECTMATCH;
  return RunSearch(options, position, stop, text, textLength, text, textLength, foundLength);
}

ULONG GuiMultiLineEntryField::ReplaceAll(ULONG& position, ULONG stop, PCSZ text,
                                         ULONG textLength, PCSZ replacement,
                                         ULONG replacementLength, ULONG& foundLength,
                                         ULONG caseSensitive) {
  // MLFSEARCH_CHANGEALL makes one message replace all matches in the range, so no loop is needed
  // here.
  ULONG options = MLFSEARCH_CHANGEALL;
  if (caseSensitive) options |= MLFSEARCH_CASESENSITIVE;
  return RunSearch(options, position, stop, text, textLength, replacement, replacementLength,
                   foundLength);
}

int GuiMultiLineEntryField::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx,
                                   LONG cy, GuiWindow* owner, GuiWindow* insertBehind, ULONG id,
                                   PVOID presParams, ULONG border, ULONG disableUndo,
                                   ULONG hScroll, ULONG vScroll, ULONG ignoreTab, ULONG readOnly,
                                   ULONG wordWrap, ULONG anchor, ULONG cursor, ULONG maxLength) {
  ULONG style = WS_VISIBLE | WS_TABSTOP;
  if (border) style |= MLS_BORDER;
  if (disableUndo) style |= MLS_DISABLEUNDO;
  if (hScroll) style |= MLS_HSCROLL;
  if (vScroll) style |= MLS_VSCROLL;
  if (ignoreTab) style |= MLS_IGNORETAB;
  if (readOnly) style |= MLS_READONLY;
  if (wordWrap) style |= MLS_WORDWRAP;
  // This block carries what style bits cannot: text limit, initial selection and format. It is on
  // the stack and needs to last only for the create call below.
  MLECTLDATA control{};
  control.cbCtlData = sizeof(MLECTLDATA);
  // Import and export leave the text untranslated, with a bare line feed as the line end.
  control.afIEFormat = MLFIE_NOTRANS;
  control.cchText = maxLength;
  control.iptAnchor = static_cast<IPT>(anchor);
  control.iptCursor = static_cast<IPT>(cursor);
  control.cxFormat = -1;
  control.cyFormat = -1;
  // The formatting rectangle follows the window's size.
  control.afFormatFlags = MLFFMTRECT_MATCHWINDOW;
  control.pHWXCtlData = nullptr;
  return GuiWindow::Create(WC_MLE, text, style, parent, x, y, cx, cy, owner, insertBehind, id,
                           &control, presParams);
}

// The reply is the colour used before, which lets a caller restore it; SetBackColour works alike.
ULONG GuiMultiLineEntryField::SetTextColour(ULONG colour) {
  return Whole(SendMsg(MLM_SETTEXTCOLOR, MPFROMLONG(colour), nullptr));
}

ULONG GuiMultiLineEntryField::SetBackColour(ULONG colour) {
  return Whole(SendMsg(MLM_SETBACKCOLOR, MPFROMLONG(colour), nullptr));
}

MRESULT GuiMultiLineEntryField::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  // These two go straight to the default handling and never reach GuiWindow::Event. A derived
  // class that wants to react to sizing or timers must override Event itself.
  if (msg == WM_SIZE || msg == WM_TIMER) return DefEvent(msg, mp1, mp2);
  return GuiWindow::Event(msg, mp1, mp2);
}
