/*
 * Wraps the entry-field control, sending an EM_ message for nearly every attribute. The text limit
 * and insert mode are the exception: their setters store the value and send it, and their getters
 * answer from the object. The two selection ends travel in one message, so changing one means
 * reading both first.
 */
#include "gui/controls/gui_entry_field.h"

#include "internal/control_params.h"

using namespace gui_controls;

namespace {

// The window system's entry-field control data: twelve bytes, the last four
// zero.
struct EntryFieldControlData {
  // Its size field is set to the size of this whole structure, 12, not to that of ENTRYFDATA
  // alone.
  ENTRYFDATA data;
  BYTE reserved[4];
};
// Stops the build if packing or type sizes change the layout the control is given.
static_assert(sizeof(EntryFieldControlData) == 12);

}  // namespace

GuiEntryField::GuiEntryField() = default;

// Takes the stored values only; no message is sent to either control.
GuiEntryField::GuiEntryField(const GuiEntryField& other)
    : GuiWindow(other), maxlengthField(other.maxlengthField), insertmodeField(other.insertmodeField) {}

GuiEntryField::~GuiEntryField() = default;

GuiEntryField& GuiEntryField::operator=(const GuiEntryField& other) {
  GuiWindow::operator=(other);
  maxlengthField = other.maxlengthField;
  insertmodeField = other.insertmodeField;
  return *this;
}

USHORT GuiEntryField::firstchar() {
  return LowUnsigned(SendMsg(EM_QUERYFIRSTCHAR, nullptr, nullptr));
}

void GuiEntryField::firstchar(USHORT value) { SendMsg(EM_SETFIRSTCHAR, MPFROMSHORT(value), nullptr); }

USHORT GuiEntryField::minsel() { return LowUnsigned(SendMsg(EM_QUERYSEL, nullptr, nullptr)); }

void GuiEntryField::minsel(USHORT value) {
  // EM_SETSEL sets both ends, so the other one is read back first. With 2 to 5 selected, minsel(3)
  // sends 3 and 5. The low half of the reply is the start, the high half the end.
  MRESULT current = SendMsg(EM_QUERYSEL, nullptr, nullptr);
  SendMsg(EM_SETSEL, MPFROM2SHORT(value, SHORT2FROMMR(current)), nullptr);
}

USHORT GuiEntryField::maxsel() { return SHORT2FROMMR(SendMsg(EM_QUERYSEL, nullptr, nullptr)); }

void GuiEntryField::maxsel(USHORT value) {
  MRESULT current = SendMsg(EM_QUERYSEL, nullptr, nullptr);
  SendMsg(EM_SETSEL, MPFROM2SHORT(SHORT1FROMMR(current), value), nullptr);
}

USHORT GuiEntryField::maxlength() { return maxlengthField; }

void GuiEntryField::maxlength(USHORT value) {
  // Stored whatever the control replies, and also when it is changed before a window exists.
  maxlengthField = value;
  SendMsg(EM_SETTEXTLIMIT, MPFROMSHORT(value), nullptr);
}

ULONG GuiEntryField::readonly() { return Whole(SendMsg(EM_QUERYREADONLY, nullptr, nullptr)); }

void GuiEntryField::readonly(ULONG value) { SendMsg(EM_SETREADONLY, MPFROMLONG(value), nullptr); }

ULONG GuiEntryField::changed() { return Whole(SendMsg(EM_QUERYCHANGED, nullptr, nullptr)); }

void GuiEntryField::changed(ULONG) {}

ULONG GuiEntryField::insertmode() { return insertmodeField; }

void GuiEntryField::insertmode(ULONG value) {
  insertmodeField = value;
  SendMsg(EM_SETINSERTMODE, MPFROMLONG(value), nullptr);
}

ULONG GuiEntryField::Clear() { return Whole(SendMsg(EM_CLEAR, nullptr, nullptr)); }
ULONG GuiEntryField::Copy() { return Whole(SendMsg(EM_COPY, nullptr, nullptr)); }
ULONG GuiEntryField::Cut() { return Whole(SendMsg(EM_CUT, nullptr, nullptr)); }
ULONG GuiEntryField::Paste() { return Whole(SendMsg(EM_PASTE, nullptr, nullptr)); }

int GuiEntryField::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                          GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                          USHORT minSel, USHORT maxSel, USHORT maxLength) {
  // Kept here because the control cannot be asked for it later. It stays set even if creation
  // fails.
  maxlengthField = maxLength;
  // The record wants the limit before the selection ends, unlike the parameter order. It need only
  // live until the creation call returns.
  EntryFieldControlData control{{sizeof(EntryFieldControlData), maxLength, minSel, maxSel}, {}};
  return GuiWindow::Create(WC_ENTRYFIELD, text, WS_VISIBLE | WS_TABSTOP, parent, x, y, cx, cy,
                           owner, insertBehind, id, &control, presParams);
}
