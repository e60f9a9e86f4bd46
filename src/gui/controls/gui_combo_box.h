#pragma once
// A combo box control: an entry field joined to a list. The control answers
// the entry-field and the list-box messages itself, so the class is both;
// the two share one GuiWindow part and its window handle.
#include "gui/controls/gui_entry_field.h"
#include "gui/controls/gui_list_box.h"

class GuiComboBox : public GuiEntryField, public GuiListBox {
 public:
  // Any other value gives a simple combo box.
  enum Type : unsigned char {
    Simple = 0,        // CBS_SIMPLE: the list always shown
    DropDown = 1,      // CBS_DROPDOWN: editable, drop-down list
    DropDownList = 2,  // CBS_DROPDOWNLIST: selection only
  };

  GuiComboBox();
  GuiComboBox(const GuiComboBox& other);
  ~GuiComboBox() override;
  virtual GuiComboBox& operator=(const GuiComboBox& other);

  // Nonzero while the list is dropped down; setting drops it or hides it.
  virtual ULONG list_showing();
  virtual void list_showing(ULONG value);
  // Highlights the entry field as a whole.
  virtual ULONG SetHighlight(USHORT highlight);
  // A visible combo box without WS_TABSTOP.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     Type type);
  using GuiWindow::Create;

  static ULONG StyleForType(Type type);

 private:
  // An entry field or a list box alone is not a combo box.
  using GuiEntryField::Create;
  using GuiListBox::Create;

 protected:
  // Backing fields: written by creation, copying and assignment only; the
  // getters ask the control unless said otherwise.
  ULONG listShowingField = 0;
};
