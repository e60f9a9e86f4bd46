/*
 * Wraps a scroll bar whose range and thumb size are each set by a message carrying two values.
 * Since a setter changes one value, the other comes from the object's fields, and the setters
 * store first and send second. Create, copying and assignment fill all five fields, so they should
 * hold the bar's real values before a single one is changed.
 */
#include "gui/controls/gui_scroll_bar.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiScrollBar::GuiScrollBar() = default;

// Position and range are asked of the source's control; the two sizes are its stored ones.
GuiScrollBar::GuiScrollBar(const GuiScrollBar& other) : GuiWindow(other) {
  GuiScrollBar& source = const_cast<GuiScrollBar&>(other);
  thumbField = source.thumb();
  firstField = source.first();
  lastField = source.last();
  nvisibleField = source.nvisible();
  ntotalField = source.ntotal();
}

GuiScrollBar::~GuiScrollBar() = default;

// Copies stored values and sends no range or size message here, so a bar already on screen is not
// updated by this class's part.
GuiScrollBar& GuiScrollBar::operator=(const GuiScrollBar& other) {
  GuiWindow::operator=(other);
  thumbField = other.thumbField;
  firstField = other.firstField;
  lastField = other.lastField;
  nvisibleField = other.nvisibleField;
  ntotalField = other.ntotalField;
  return *this;
}

SHORT GuiScrollBar::thumb() { return LowSigned(SendMsg(SBM_QUERYPOS, nullptr, nullptr)); }

void GuiScrollBar::thumb(SHORT value) { SendMsg(SBM_SETPOS, SignedParam(value), nullptr); }

// One reply holds both ends, first in the low half and last in the high half: 0x01F40000 means 0
// to 500.
SHORT GuiScrollBar::first() { return LowSigned(SendMsg(SBM_QUERYRANGE, nullptr, nullptr)); }

// The other end is taken from lastField. On an object whose fields are still at their defaults,
// first(5) sends the range 5 to 0.
void GuiScrollBar::first(SHORT value) {
  firstField = value;
  SendRange();
}

SHORT GuiScrollBar::last() { return HighSigned(SendMsg(SBM_QUERYRANGE, nullptr, nullptr)); }

// To keep the user's place, read thumb() before and set it again after: created at 10 and scrolled
// to 60, the slider returns to 10 when the range is resent.
void GuiScrollBar::last(SHORT value) {
  lastField = value;
  SendRange();
}

SHORT GuiScrollBar::nvisible() { return nvisibleField; }

// Changing both sizes takes two messages: from 10 of 100 to 20 of 200, the control first sees 20
// of 100.
void GuiScrollBar::nvisible(SHORT value) {
  nvisibleField = value;
  SendThumbSize();
}

SHORT GuiScrollBar::ntotal() { return ntotalField; }

void GuiScrollBar::ntotal(SHORT value) {
  ntotalField = value;
  SendThumbSize();
}

// The slider goes back to the stored position, not where the control has it.
void GuiScrollBar::SendRange() {
  SendMsg(SBM_SETSCROLLBAR, SignedParam(thumbField),
          MPFROM2SHORT(static_cast<USHORT>(firstField), static_cast<USHORT>(lastField)));
}

void GuiScrollBar::SendThumbSize() {
  SendMsg(SBM_SETTHUMBSIZE,
          MPFROM2SHORT(static_cast<USHORT>(nvisibleField), static_cast<USHORT>(ntotalField)),
          nullptr);
}

int GuiScrollBar::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                         GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                         Direction direction, USHORT highlight, SHORT autoTrack, SHORT autoSize,
                         SHORT thumbValue, SHORT firstValue, SHORT lastValue,
                         SHORT nvisibleValue, SHORT ntotalValue) {
  // Stored before the window exists, because the control data below is built from these fields and
  // later setters resend them. They keep the new values even if creation fails.
  thumbField = thumbValue;
  firstField = firstValue;
  lastField = lastValue;
  nvisibleField = nvisibleValue;
  ntotalField = ntotalValue;
  ULONG style = WS_VISIBLE | WS_TABSTOP;
  if (direction == Vertical) style |= SBS_VERT;
  if (autoTrack) style |= SBS_AUTOTRACK;
  if (autoSize) style |= SBS_AUTOSIZE;
  // SBCDATA wants the range before the slider position, while the parameters list the position
  // first; swapping them would compile unnoticed, since all are SHORT.
  SBCDATA control{sizeof(SBCDATA), highlight, firstField, lastField,
                  thumbField, nvisibleField, ntotalField};
  return GuiWindow::Create(WC_SCROLLBAR, text, style, parent, x, y, cx, cy, owner, insertBehind,
                           id, &control, presParams);
}
