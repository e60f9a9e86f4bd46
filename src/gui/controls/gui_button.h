#pragma once
// A button control: push button, check box, three-state box, radio button
// or user button. The live state (checked, highlighted, default) is always
// asked of the control; the backing fields only hold what creation or a
// copy put there.
#include "gui/gui_window.h"

class GuiButton : public GuiWindow {
 public:
  // Kinds of button for Create. The three-state kinds come before the radio
  // kinds here, after them in the style numbers; any value above 7 gives a
  // push button.
  enum Type : unsigned char {
    PushButton = 0,
    CheckBox = 1,
    AutoCheckBox = 2,
    ThreeState = 3,
    AutoThreeState = 4,
    RadioButton = 5,
    AutoRadioButton = 6,
    UserButton = 7,
  };

  GuiButton();
  // A new, unattached button holding the source's live state in its fields.
  GuiButton(const GuiButton& other);
  ~GuiButton() override;
  // Copies the fields, not the state of the control.
  virtual GuiButton& operator=(const GuiButton& other);

  // 0 not checked, 1 checked, 2 indeterminate.
  virtual USHORT checked();
  virtual void checked(USHORT value);
  // BS_DEFAULT (0x0400) for a push button that has it, else 0.
  virtual ULONG isdefault();
  virtual void isdefault(ULONG value);
  virtual ULONG highlight();
  virtual void highlight(ULONG value);
  // Zero-based index of the checked button of the group, -1 for none.
  virtual SHORT checkindex();

  // Runs before the control's own processing of every BM_CLICK; its result
  // is ignored.
  virtual MRESULT Click(MPARAM mp1);

  // Nonzero when the window was created and bound to the object.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID ctlData,
                     PVOID presParams, ULONG style);
  // A visible tab-stop button of the given kind.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     Type type, ULONG checked, ULONG highlight);
  // A visible tab-stop bitmap push button.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     ULONG checkState, ULONG highlightState, ULONG image);
  using GuiWindow::Create;

  MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2) override;

  // The button style Create asks for with a kind.
  static ULONG StyleForType(Type type);

 protected:
  // Backing fields: written by creation, copying and assignment only; the
  // getters ask the control unless said otherwise.
  USHORT checkedField = 0;
  ULONG isdefaultField = 0;
  ULONG highlightField = 0;
  SHORT checkindexField = 0;
};
