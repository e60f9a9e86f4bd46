#pragma once
// A single-line entry field control. The control cannot be asked for its
// text limit or insert mode, so the object keeps the last values set; all
// else is asked of the control. GuiWindow is a virtual base (see
// GuiComboBox).
#include "gui/gui_window.h"

class GuiEntryField : public virtual GuiWindow {
 public:
  GuiEntryField();
  GuiEntryField(const GuiEntryField& other);
  ~GuiEntryField() override;
  virtual GuiEntryField& operator=(const GuiEntryField& other);

  virtual USHORT firstchar();
  virtual void firstchar(USHORT value);
  // The ends of the selection; setting one keeps the other.
  virtual USHORT minsel();
  virtual void minsel(USHORT value);
  virtual USHORT maxsel();
  virtual void maxsel(USHORT value);
  // The stored text limit: 0 until Create or a set gives one.
  virtual USHORT maxlength();
  virtual void maxlength(USHORT value);
  virtual ULONG readonly();
  virtual void readonly(ULONG value);
  // Nonzero when the text changed since the last query, which clears the
  // control's flag. Setting it does nothing.
  virtual ULONG changed();
  virtual void changed(ULONG value);
  // The stored insert mode: 0 until set.
  virtual ULONG insertmode();
  virtual void insertmode(ULONG value);

  virtual ULONG Clear();
  virtual ULONG Copy();
  virtual ULONG Cut();
  virtual ULONG Paste();

  // A visible tab-stop entry field with the given selection and text limit.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     USHORT minSel, USHORT maxSel, USHORT maxLength);
  using GuiWindow::Create;

 protected:
  // The stored text limit and insert mode behind their attributes.
  USHORT maxlengthField = 0;
  ULONG insertmodeField = 0;
};
