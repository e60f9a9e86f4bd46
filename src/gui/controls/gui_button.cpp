/*
 * Drives a window-system button by messages: getters and setters turn into BM_ messages, and their
 * replies are cut to the declared type. The Create overloads for a kind and for a bitmap pack the
 * starting state into a BTNCDATA and go through the plain Create to GuiWindow. Clicks come back
 * through Event, which calls the Click hook before the base class.
 */
#include "gui/controls/gui_button.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiButton::GuiButton() = default;

GuiButton::GuiButton(const GuiButton& other) : GuiWindow(other) {
  // The getters ask the control, so the source is not changed by them.
  GuiButton& source = const_cast<GuiButton&>(other);
  checkedField = source.checked();
  isdefaultField = source.isdefault();
  highlightField = source.highlight();
  checkindexField = source.checkindex();
}

GuiButton::~GuiButton() = default;

GuiButton& GuiButton::operator=(const GuiButton& other) {
  GuiWindow::operator=(other);
  checkedField = other.checkedField;
  isdefaultField = other.isdefaultField;
  highlightField = other.highlightField;
  checkindexField = other.checkindexField;
  return *this;
}

USHORT GuiButton::checked() { return LowUnsigned(SendMsg(BM_QUERYCHECK, nullptr, nullptr)); }

void GuiButton::checked(USHORT value) { SendMsg(BM_SETCHECK, MPFROMSHORT(value), nullptr); }

ULONG GuiButton::isdefault() {
  ULONG s = style();
  // The low three bits of the style are the button kind, and BS_DEFAULT counts only for a push
  // button. Style 0x0400 gives 0x0400, but 0x0402, an automatic check box, gives 0.
  if ((s & 0x0007) != BS_PUSHBUTTON) return 0;
  return s & BS_DEFAULT;
}

void GuiButton::isdefault(ULONG value) {
  // Only the low 16 bits travel. The getter's 0x0400 survives the cut, so its result can be passed
  // back in; 0x10000 would arrive as 0.
  SendMsg(BM_SETDEFAULT, MPFROMSHORT(LOUSHORT(value)), nullptr);
}

ULONG GuiButton::highlight() { return Whole(SendMsg(BM_QUERYHILITE, nullptr, nullptr)); }

void GuiButton::highlight(ULONG value) {
  SendMsg(BM_SETHILITE, MPFROMSHORT(LOUSHORT(value)), nullptr);
}

// Read as signed, so that a reply of 0xFFFF comes out as -1.
SHORT GuiButton::checkindex() { return LowSigned(SendMsg(BM_QUERYCHECKINDEX, nullptr, nullptr)); }

MRESULT GuiButton::Click(MPARAM) { return nullptr; }

ULONG GuiButton::StyleForType(Type type) {
  // A cast would not do: ThreeState is 3, but style 3 is BS_RADIOBUTTON and BS_3STATE is 5.
  switch (type) {
    case PushButton: return BS_PUSHBUTTON;
    case CheckBox: return BS_CHECKBOX;
    case AutoCheckBox: return BS_AUTOCHECKBOX;
    case ThreeState: return BS_3STATE;
    case AutoThreeState: return BS_AUTO3STATE;
    case RadioButton: return BS_RADIOBUTTON;
    case AutoRadioButton: return BS_AUTORADIOBUTTON;
    case UserButton: return BS_USERBUTTON;
  }
  return BS_PUSHBUTTON;
}

int GuiButton::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                      GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID ctlData,
                      PVOID presParams, ULONG style) {
  return GuiWindow::Create(WC_BUTTON, text, style, parent, x, y, cx, cy, owner, insertBehind, id,
                           ctlData, presParams);
}

int GuiButton::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                      GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                      Type type, ULONG checkedState, ULONG highlightState) {
  // Lives on the stack, so it is valid only while the creation call runs.
  BTNCDATA data{sizeof(BTNCDATA), LOUSHORT(checkedState), LOUSHORT(highlightState), 0};
  int result = Create(text, parent, x, y, cx, cy, owner, insertBehind, id, &data, presParams,
                      WS_VISIBLE | WS_TABSTOP | StyleForType(type));
  // Set whatever the result, so the fields hold the requested state even when creation fails.
  checkedField = LOUSHORT(checkedState);
  highlightField = highlightState;
  return result;
}

int GuiButton::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                      GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                      ULONG checkState, ULONG highlightState, ULONG image) {
  BTNCDATA data{sizeof(BTNCDATA), LOUSHORT(checkState), LOUSHORT(highlightState), image};
  // BS_BITMAP leaves the kind bits 0, which makes it a push button. The backing fields are not
  // touched here.
  return Create(text, parent, x, y, cx, cy, owner, insertBehind, id, &data, presParams,
                WS_VISIBLE | WS_TABSTOP | BS_BITMAP);
}

MRESULT GuiButton::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The message goes on to the base class unchanged, so an override of Click cannot hold it back.
  if (msg == BM_CLICK) Click(mp1);
  return GuiWindow::Event(msg, mp1, mp2);
}
