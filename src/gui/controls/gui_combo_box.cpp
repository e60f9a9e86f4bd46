/*
 * Adds the messages for the dropped list and the highlight to what the entry-field and list-box
 * classes already send to the shared window. Create goes straight to GuiWindow with the combo box
 * class, so neither base creates a control of its own.
 */
#include "gui/controls/gui_combo_box.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiComboBox::GuiComboBox() = default;

// GuiWindow is a virtual base, so it is constructed from here; the GuiWindow initialiser in
// GuiEntryField's copy constructor is skipped for a combo box.
GuiComboBox::GuiComboBox(const GuiComboBox& other)
    : GuiWindow(other), GuiEntryField(other), GuiListBox(other) {
  listShowingField = const_cast<GuiComboBox&>(other).list_showing();
}

GuiComboBox::~GuiComboBox() = default;

GuiComboBox& GuiComboBox::operator=(const GuiComboBox& other) {
  // This call also assigns the shared GuiWindow part.
  GuiEntryField::operator=(other);
  GuiListBox::operator=(other);
  listShowingField = other.listShowingField;
  return *this;
}

ULONG GuiComboBox::list_showing() { return Whole(SendMsg(CBM_ISLISTSHOWING, nullptr, nullptr)); }

void GuiComboBox::list_showing(ULONG value) { SendMsg(CBM_SHOWLIST, MPFROMLONG(value), nullptr); }

ULONG GuiComboBox::SetHighlight(USHORT highlight) {
  return Whole(SendMsg(CBM_HILITE, MPFROMSHORT(highlight), nullptr));
}

ULONG GuiComboBox::StyleForType(Type type) {
  switch (type) {
    case Simple: return CBS_SIMPLE;
    case DropDown: return CBS_DROPDOWN;
    case DropDownList: return CBS_DROPDOWNLIST;
  }
  return CBS_SIMPLE;
}

int GuiComboBox::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                        GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                        Type type) {
  // No control data is passed and maxlengthField is not set, so maxlength() keeps its earlier
  // value.
  return GuiWindow::Create(WC_COMBOBOX, text, WS_VISIBLE | StyleForType(type), parent, x, y, cx,
                           cy, owner, insertBehind, id, nullptr, presParams);
}
