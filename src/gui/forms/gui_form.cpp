/*
 * Ties three layers of windows together: the frame object holds the frame window, the control
 * objects are attached to its children by FID_ identifier, and the form itself is attached to the
 * client. Create and a successful Load both go through these layers from the frame inwards; the
 * destructor lets go of the client first and the frame last. Position, text and visibility calls
 * go to the frame, while GetClientRect asks about the client. frameFlags is the form's own record
 * of frame features: the flag getters read it without asking the window, and the setters change it
 * and send it on.
 */
#include "gui/forms/gui_form.h"

#include "internal/form_client.h"
#include "gui/gui_application.h"
#include "gui/gui_module.h"

// The framework's own participant: "FormClient" joins the start-up chain
// before main, so every application registers it with its anchor block. It
// lives beside the form so that no program can have forms without it.
static GuiWindowRegistrar form_client_registrar(RegisterFormClientClass);

namespace {

constexpr ULONG kButtonBits = FCF_MINMAX | FCF_HIDEBUTTON;  // 0x01000030

// Flags of each button layout, by GuiForm::Buttons value.
constexpr ULONG kButtonFlags[] = {0, FCF_MINBUTTON, FCF_MAXBUTTON, FCF_MINMAX, FCF_HIDEBUTTON,
                                  FCF_HIDEMAX};

// A value past the end of the table gives 0, the same as NoButtons, so a number cast to the enum
// cannot read beyond the array.
ULONG ButtonFlags(unsigned value) {
  return value < sizeof kButtonFlags / sizeof kButtonFlags[0] ? kButtonFlags[value] : 0;
}

}  // namespace

GuiForm::GuiForm() = default;

// Takes only the base part from other; the embedded frame and control objects are
// default-constructed and frameFlags starts at 0.
GuiForm::GuiForm(const GuiForm& other) : GuiWindow(other) {}

GuiForm::~GuiForm() {
  // The form and the frame controls let go of their windows before the
  // frame destroys them, so no WM_DESTROY reaches a half-destroyed form.
  GuiWindow::Detach();
  titleBar.Detach();
  horizontalScrollBar.Detach();
  verticalScrollBar.Detach();
  systemMenu.Detach();
  minMaxButtons.Detach();
  // The objects above do not own their windows, so this is the step that destroys the frame, and
  // its children with it.
  frame.Detach();
}

// Needs an existing frame window, since the controls are found through it. Load tests the
// resulting handles afterwards to learn which controls the frame has.
void GuiForm::AttachFrameControls() {
  systemMenu.Attach(frame, FID_SYSMENU, 0);
  titleBar.Attach(frame, FID_TITLEBAR, 0);
  minMaxButtons.Attach(frame, FID_MINMAX, 0);
  verticalScrollBar.Attach(frame, FID_VERTSCROLL, 0);
  horizontalScrollBar.Attach(frame, FID_HORZSCROLL, 0);
}

void GuiForm::Create(const char* title, GuiWindow* parentWindow, GuiModule& module, ULONG id,
                     ULONG frameStyle, ULONG flags) {
  frameFlags = flags;
  HWND client = 0;
  frame.CreateStd(parentWindow, frameStyle, frameFlags, kFormClientClass, title, WS_VISIBLE,
                  module, id, client);
  AttachFrameControls();
  // Attached without ownership: the client is a child of the frame and is destroyed with it.
  Attach(client, 0);
}

int GuiForm::Load(GuiModule& module, ULONG id, GuiWindow* parentWindow, GuiWindow* ownerWindow) {
  if (!frame.Load(module, id, parentWindow, ownerWindow)) return 0;
  AttachFrameControls();
  Attach(frame, FID_CLIENT, 0);
  // What the template gave the frame.
  frameFlags = 0;
  if (systemMenu.handle() != 0) frameFlags |= FCF_SYSMENU;
  if (titleBar.handle() != 0) frameFlags |= FCF_TITLEBAR;
  // Only the presence of the control is tested, so it is recorded as both buttons and buttons()
  // then answers MinMaxButtons.
  if (minMaxButtons.handle() != 0) frameFlags |= FCF_MINMAX;
  if (verticalScrollBar.handle() != 0) frameFlags |= FCF_VERTSCROLL;
  if (horizontalScrollBar.handle() != 0) frameFlags |= FCF_HORZSCROLL;
  // The form keeps no object for the action bar, so its window is looked up directly.
  if (WinWindowFromID(frame.handle(), FID_MENU) != 0) frameFlags |= FCF_MENU;
  return 1;
}

ULONG GuiForm::Process() { return frame.Process(); }

BOOL GuiForm::Dismiss(ULONG result) { return frame.Dismiss(result); }

void GuiForm::Unload() { frame.Detach(); }

void GuiForm::GetClientRect(LONG& x, LONG& y, LONG& cx, LONG& cy) {
  // A failed query gives four zeros, not the rectangle an earlier call left in positionScratch.
  if (!WinQueryWindowPos(handle(), &positionScratch)) positionScratch = SWP{};
  x = positionScratch.x;
  y = positionScratch.y;
  cx = positionScratch.cx;
  cy = positionScratch.cy;
}

void GuiForm::EnableSizing(ULONG flag) {
  SysMenu().EnableItem(SC_MINIMIZE, flag);
  SysMenu().EnableItem(SC_MAXIMIZE, flag);
  SysMenu().EnableItem(SC_RESTORE, flag);
  Buttons().enabled(TRUE);
}

void GuiForm::EnableClose(ULONG flag) { SysMenu().EnableItem(SC_CLOSE, flag); }

void GuiForm::UpdateFrame() {
  frame.SendMsg(WM_UPDATEFRAME, MPFROMLONG(frameFlags), nullptr);
}

// Touches only the given bit. Setting a bit that is already set changes nothing in frameFlags, but
// the frame still gets its message.
void GuiForm::FrameFlag(ULONG bit, BOOL value) {
  frameFlags = value ? (frameFlags | bit) : (frameFlags & ~bit);
  UpdateFrame();
}

// Masks out the other features and looks for an exact match: 0x30 is MinMaxButtons, and 0x01000020
// is HideMaxButtons. A combination without a table entry, such as 0x01000010, reads as NoButtons.
enum GuiForm::Buttons GuiForm::buttons() {
  ULONG bits = frameFlags & kButtonBits;
  for (unsigned value = MinButton; value <= HideMaxButtons; ++value) {
    if (bits == ButtonFlags(value)) return static_cast<enum Buttons>(value);
  }
  return NoButtons;
}

void GuiForm::buttons(enum Buttons value) {
  // The old button bits must go first: from MinMaxButtons (0x30) to MinButton (0x10), a plain OR
  // would leave 0x30.
  frameFlags = (frameFlags & ~kButtonBits) | ButtonFlags(value);
  UpdateFrame();
}

BOOL GuiForm::sysmenu() { return (frameFlags & FCF_SYSMENU) != 0; }
void GuiForm::sysmenu(BOOL value) { FrameFlag(FCF_SYSMENU, value); }
BOOL GuiForm::appmenu() { return (frameFlags & FCF_MENU) != 0; }
void GuiForm::appmenu(BOOL value) { FrameFlag(FCF_MENU, value); }
BOOL GuiForm::vertscroll() { return (frameFlags & FCF_VERTSCROLL) != 0; }
void GuiForm::vertscroll(BOOL value) { FrameFlag(FCF_VERTSCROLL, value); }
BOOL GuiForm::horzscroll() { return (frameFlags & FCF_HORZSCROLL) != 0; }
void GuiForm::horzscroll(BOOL value) { FrameFlag(FCF_HORZSCROLL, value); }

// Features are independent bits joined by OR. A title bar (0x1), a system menu (0x2) and
// MinMaxButtons (0x30), with all else zero, give 0x33.
ULONG GuiForm::MakeFlags(ULONG titleBarFlag, ULONG sysMenu, ULONG menu, enum Buttons buttonLayout,
                         ULONG vertScroll, ULONG horzScroll, ULONG sizeBorder, ULONG border,
                         ULONG dlgBorder, ULONG accelTable, ULONG icon, ULONG shellPosition,
                         ULONG sysModal, ULONG noByteAlign, ULONG taskList, ULONG noMoveWithOwner,
                         ULONG autoIcon) {
  ULONG flags = ButtonFlags(buttonLayout);
  if (titleBarFlag) flags |= FCF_TITLEBAR;
  if (sysMenu) flags |= FCF_SYSMENU;
  if (menu) flags |= FCF_MENU;
  if (vertScroll) flags |= FCF_VERTSCROLL;
  if (horzScroll) flags |= FCF_HORZSCROLL;
  if (sizeBorder) flags |= FCF_SIZEBORDER;
  if (border) flags |= FCF_BORDER;
  if (dlgBorder) flags |= FCF_DLGBORDER;
  if (accelTable) flags |= FCF_ACCELTABLE;
  if (icon) flags |= FCF_ICON;
  if (shellPosition) flags |= FCF_SHELLPOSITION;
  if (sysModal) flags |= FCF_SYSMODAL;
  if (noByteAlign) flags |= FCF_NOBYTEALIGN;
  if (taskList) flags |= FCF_TASKLIST;
  if (noMoveWithOwner) flags |= FCF_NOMOVEWITHOWNER;
  if (autoIcon) flags |= FCF_AUTOICON;
  return flags;
}

MRESULT GuiForm::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CLOSE) return CloseEvent(mp1, mp2);
  return GuiWindow::Event(msg, mp1, mp2);
}

MRESULT GuiForm::CloseEvent(MPARAM mp1, MPARAM mp2) {
  // Names the base version explicitly; a plain Event call would dispatch back to GuiForm::Event
  // and recurse without end.
  return GuiWindow::Event(WM_CLOSE, mp1, mp2);
}

MRESULT GuiForm::Command(ULONG, USHORT, USHORT) { return nullptr; }

// From here on the calls go to the frame object. The base versions would act on the client, the
// window this object is attached to, and so move or hide it inside an unchanged frame.
BOOL GuiForm::MoveTo(LONG x, LONG y) { return frame.MoveTo(x, y); }
BOOL GuiForm::MoveTo(LONG x, LONG y, LONG cx, LONG cy) { return frame.MoveTo(x, y, cx, cy); }
BOOL GuiForm::Resize(LONG cx, LONG cy) { return frame.Resize(cx, cy); }
BOOL GuiForm::Activate() { return frame.Activate(); }

BOOL GuiForm::flashing() { return frame.flashing(); }
void GuiForm::flashing(BOOL value) { frame.flashing(value); }
BOOL GuiForm::enabled() { return frame.enabled(); }
void GuiForm::enabled(BOOL value) { frame.enabled(value); }
BOOL GuiForm::visible() { return frame.visible(); }
void GuiForm::visible(BOOL value) { frame.visible(value); }
LONG GuiForm::left() { return frame.left(); }
BOOL GuiForm::left(LONG value) { return frame.left(value); }
LONG GuiForm::width() { return frame.width(); }
BOOL GuiForm::width(LONG value) { return frame.width(value); }
LONG GuiForm::height() { return frame.height(); }
BOOL GuiForm::height(LONG value) { return frame.height(value); }
LONG GuiForm::bottom() { return frame.bottom(); }
BOOL GuiForm::bottom(LONG value) { return frame.bottom(value); }
GuiWindow* GuiForm::parent() { return frame.parent(); }
void GuiForm::parent(GuiWindow* value) { frame.parent(value); }
GuiWindow* GuiForm::owner() { return frame.owner(); }
void GuiForm::owner(GuiWindow* value) { frame.owner(value); }
GuiWindow* GuiForm::sibling() { return frame.sibling(); }
void GuiForm::sibling(GuiWindow* value) { frame.sibling(value); }
const char* GuiForm::text() { return frame.text(); }
void GuiForm::text(const char* value) { frame.text(value); }
