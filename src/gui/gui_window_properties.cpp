// Window creation and properties: thin mappings onto the window system on
// the object's handle. Nothing is cached except the flashing and update
// flags and the text buffer.
#include <cstdlib>
#include <cstring>

#include "gui/gui_module.h"
#include "gui/gui_process.h"
#include "gui/gui_window.h"

namespace {

// A null window stands for the desktop, both as parent and as owner.
HWND HandleOrDesktop(GuiWindow* window) {
  return window != nullptr ? window->handle() : HWND_DESKTOP;
}

// The copy comes from malloc and belongs to the caller; null means no memory. text itself must not
// be null.
char* CopyText(const char* text) {
  size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

BOOL GuiWindow::flashing() { return flashingValue; }

// The getter returns this flag without asking the window, so it tells what was last requested
// here.
void GuiWindow::flashing(BOOL value) {
  flashingValue = value;
  WinFlashWindow(windowHandle, value);
}

BOOL GuiWindow::update() { return updateValue; }

void GuiWindow::update(BOOL value) {
  updateValue = value;
  WinEnableWindowUpdate(windowHandle, value);
}

// The returned text belongs to the object and lasts until the next text call of either kind that
// gets its memory. Null means no memory, and then the earlier text stays valid.
const char* GuiWindow::text() {
  LONG length = WinQueryWindowTextLength(windowHandle);
  if (length < 0) length = 0;
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (buffer == nullptr) return nullptr;
  buffer[0] = '\0';
  // The size given includes the terminator: a text of 5 characters is read with size 6 into a
  // 6-byte buffer.
  LONG copied = WinQueryWindowText(windowHandle, length + 1, buffer);
  if (copied < 0) copied = 0;  // unreadable: an empty string
  if (copied > length) copied = length;
  buffer[copied] = '\0';
  std::free(textBuffer);
  textBuffer = buffer;
  return textBuffer;
}

void GuiWindow::text(const char* value) {
  if (value == nullptr) value = "";
  char* copy = CopyText(value);
  if (copy == nullptr) {
    // Short of memory, the window still gets the new text, while textBuffer keeps the old one.
    WinSetWindowText(windowHandle, value);
    return;
  }
  // value may be the old buffer itself (w.text(w.text())): the window gets
  // the new copy, never the freed original.
  std::free(textBuffer);
  textBuffer = copy;
  WinSetWindowText(windowHandle, textBuffer);
}

GuiWindow* GuiWindow::parent() { return Find(WinQueryWindow(windowHandle, QW_PARENT)); }

// Null is ignored here and in the owner setter; it does not mean the desktop as it does in Create.
void GuiWindow::parent(GuiWindow* value) {
  if (value != nullptr) WinSetParent(windowHandle, value->handle(), TRUE);
}

GuiWindow* GuiWindow::owner() { return Find(WinQueryWindow(windowHandle, QW_OWNER)); }

void GuiWindow::owner(GuiWindow* value) {
  if (value != nullptr) WinSetOwner(windowHandle, value->handle());
}

GuiWindow* GuiWindow::sibling() {
  // positionScratch is shared with the geometry properties, and each query overwrites it, so its
  // fields hold only until the next one.
  if (!WinQueryWindowPos(windowHandle, &positionScratch)) return nullptr;
  return Find(positionScratch.hwndInsertBehind);
}

// Only SWP_ZORDER is set, so the zero position and size are ignored. Null puts the window on top.
void GuiWindow::sibling(GuiWindow* value) {
  WinSetWindowPos(windowHandle, value != nullptr ? value->handle() : HWND_TOP, 0, 0, 0, 0,
                  SWP_ZORDER);
}

ULONG GuiWindow::style() { return WinQueryWindowULong(windowHandle, QWL_STYLE); }

void GuiWindow::style(ULONG value) { WinSetWindowULong(windowHandle, QWL_STYLE, value); }

USHORT GuiWindow::ID() { return WinQueryWindowUShort(windowHandle, QWS_ID); }

void GuiWindow::ID(USHORT value) { WinSetWindowUShort(windowHandle, QWS_ID, value); }

BOOL GuiWindow::enabled() { return WinIsWindowEnabled(windowHandle); }

void GuiWindow::enabled(BOOL value) { WinEnableWindow(windowHandle, value); }

BOOL GuiWindow::visible() { return WinIsWindowVisible(windowHandle); }

void GuiWindow::visible(BOOL value) { WinShowWindow(windowHandle, value); }

BOOL GuiWindow::StyleBit(ULONG bit) {
  return (WinQueryWindowULong(windowHandle, QWL_STYLE) & bit) != 0 ? TRUE : FALSE;
}

void GuiWindow::StyleBit(ULONG bit, BOOL value) {
  // Not locked: the window's own thread does the read-modify-write.
  ULONG word = WinQueryWindowULong(windowHandle, QWL_STYLE);
  // With word 0x5 and bit 0x4, TRUE leaves 0x5 and FALSE gives 0x1.
  word = value ? (word | bit) : (word & ~bit);
  WinSetWindowULong(windowHandle, QWL_STYLE, word);
}

// This pair and the ones below work on one style flag each. Setting it changes only the style
// word; nothing here repaints or moves the window.
BOOL GuiWindow::animate() { return StyleBit(WS_ANIMATE); }
void GuiWindow::animate(BOOL value) { StyleBit(WS_ANIMATE, value); }
BOOL GuiWindow::group() { return StyleBit(WS_GROUP); }
void GuiWindow::group(BOOL value) { StyleBit(WS_GROUP, value); }
BOOL GuiWindow::tabstop() { return StyleBit(WS_TABSTOP); }
void GuiWindow::tabstop(BOOL value) { StyleBit(WS_TABSTOP, value); }
BOOL GuiWindow::syncpaint() { return StyleBit(WS_SYNCPAINT); }
void GuiWindow::syncpaint(BOOL value) { StyleBit(WS_SYNCPAINT, value); }
BOOL GuiWindow::clipchildren() { return StyleBit(WS_CLIPCHILDREN); }
void GuiWindow::clipchildren(BOOL value) { StyleBit(WS_CLIPCHILDREN, value); }
BOOL GuiWindow::clipsiblings() { return StyleBit(WS_CLIPSIBLINGS); }
void GuiWindow::clipsiblings(BOOL value) { StyleBit(WS_CLIPSIBLINGS, value); }
BOOL GuiWindow::parentclip() { return StyleBit(WS_PARENTCLIP); }
void GuiWindow::parentclip(BOOL value) { StyleBit(WS_PARENTCLIP, value); }
BOOL GuiWindow::savebits() { return StyleBit(WS_SAVEBITS); }
void GuiWindow::savebits(BOOL value) { StyleBit(WS_SAVEBITS, value); }

// A failed query also reads as 0, as it does for bottom, width and height.
LONG GuiWindow::left() {
  return WinQueryWindowPos(windowHandle, &positionScratch) ? positionScratch.x : 0;
}

// MoveTo sets both coordinates, so the current y is read first and passed back unchanged; a failed
// query moves nothing.
BOOL GuiWindow::left(LONG value) {
  if (!WinQueryWindowPos(windowHandle, &positionScratch)) return FALSE;
  return MoveTo(value, positionScratch.y);
}

// The origin is the parent's lower left corner, so y counts upwards.
LONG GuiWindow::bottom() {
  return WinQueryWindowPos(windowHandle, &positionScratch) ? positionScratch.y : 0;
}

BOOL GuiWindow::bottom(LONG value) {
  if (!WinQueryWindowPos(windowHandle, &positionScratch)) return FALSE;
  return MoveTo(positionScratch.x, value);
}

LONG GuiWindow::width() {
  return WinQueryWindowPos(windowHandle, &positionScratch) ? positionScratch.cx : 0;
}

BOOL GuiWindow::width(LONG value) {
  if (!WinQueryWindowPos(windowHandle, &positionScratch)) return FALSE;
  return Resize(value, positionScratch.cy);
}

LONG GuiWindow::height() {
  return WinQueryWindowPos(windowHandle, &positionScratch) ? positionScratch.cy : 0;
}

// The lower left corner stays put, so a larger height raises the top edge.
BOOL GuiWindow::height(LONG value) {
  if (!WinQueryWindowPos(windowHandle, &positionScratch)) return FALSE;
  return Resize(positionScratch.cx, value);
}

// Without SWP_SIZE the two zeros are ignored. SWP_NOADJUST keeps the window from being sent
// WM_ADJUSTWINDOWPOS, so it cannot change the values.
BOOL GuiWindow::MoveTo(LONG x, LONG y) {
  return WinSetWindowPos(windowHandle, 0, x, y, 0, 0, SWP_MOVE | SWP_NOADJUST);
}

BOOL GuiWindow::MoveTo(LONG x, LONG y, LONG cx, LONG cy) {
  return WinSetWindowPos(windowHandle, 0, x, y, cx, cy, SWP_SIZE | SWP_MOVE | SWP_NOADJUST);
}

BOOL GuiWindow::Resize(LONG cx, LONG cy) {
  return WinSetWindowPos(windowHandle, 0, 0, 0, cx, cy, SWP_SIZE | SWP_NOADJUST);
}

// Returns only after the window has answered, so parameters may point at the caller's locals, as
// in QueryBorderSize. With PostMsg they may not: it queues the message and returns.
MRESULT GuiWindow::SendMsg(ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(windowHandle, msg, mp1, mp2);
}

BOOL GuiWindow::PostMsg(ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinPostMsg(windowHandle, msg, mp1, mp2);
}

GuiWindow* GuiWindow::QueryActive() { return Find(WinQueryActiveWindow(windowHandle)); }

BOOL GuiWindow::Activate() { return WinSetActiveWindow(HWND_DESKTOP, windowHandle); }

void GuiWindow::SetFocus() {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  ULONG pid = 0;
  ULONG tid = 0;
  // No focus window: nobody has it, or a program outside the window system
  // does, and then WinFocusChange itself only records the window in its
  // frame's QWL_HWNDFOCUSSAVE.
  bool ours = focus == 0 ||
              (WinQueryWindowProcess(focus, &pid, &tid) && pid == GuiProcess::CurrentProcessID());
  if (ours) {
    WinFocusChange(HWND_DESKTOP, windowHandle, 0);
    return;
  }
  // Another process has the focus and keeps it. A frame gives the focus to its saved window when
  // it is next activated, so this window is stored there. The slot belongs to frame windows, so
  // the parent must be one.
  HWND parentHandle = WinQueryWindow(windowHandle, QW_PARENT);
  if (parentHandle != 0) WinSetWindowULong(parentHandle, QWL_HWNDFOCUSSAVE, windowHandle);
}

GuiWindow* GuiWindow::QueryFocus() { return Find(WinQueryFocus(HWND_DESKTOP)); }

BOOL GuiWindow::SetPresParam(ULONG id, ULONG size, const void* value) {
  return WinSetPresParam(windowHandle, id, size, const_cast<void*>(value));
}

BOOL GuiWindow::RemovePresParam(ULONG id) { return WinRemovePresParam(windowHandle, id); }

// idFound tells which of the two ids was found. The result is the number of bytes stored in value,
// 0 when neither is present.
ULONG GuiWindow::QueryPresParam(ULONG id1, ULONG id2, ULONG& idFound, ULONG size, void* value,
                                ULONG options) {
  return WinQueryPresParam(windowHandle, id1, id2, &idFound, size, value, options);
}

// The size counts the terminator: "10.Helv" is passed with 8. font must not be null.
BOOL GuiWindow::SetFontNameSize(const char* font) {
  return SetPresParam(PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(font) + 1), font);
}

BOOL GuiWindow::InvalidateRect(const RECTL* rect, ULONG includeChildren) {
  return WinInvalidateRect(windowHandle, rect, includeChildren);
}

BOOL GuiWindow::ValidateRect(const RECTL* rect, ULONG includeChildren) {
  return WinValidateRect(windowHandle, rect, includeChildren);
}

BOOL GuiWindow::UpdateWindow() { return WinUpdateWindow(windowHandle); }

MRESULT GuiWindow::SetBorderSize(LONG cx, LONG cy) {
  return SendMsg(WM_SETBORDERSIZE, MPFROMLONG(static_cast<ULONG>(cx)),
                 MPFROMLONG(static_cast<ULONG>(cy)));
}

MRESULT GuiWindow::QueryBorderSize(POINTL& size) {
  return SendMsg(WM_QUERYBORDERSIZE, MPFROMP(&size), nullptr);
}

int GuiWindow::Create(PCSZ className, PCSZ windowText, ULONG windowStyle, GuiWindow* parentWindow,
                      LONG x, LONG y, LONG cx, LONG cy, GuiWindow* ownerWindow,
                      GuiWindow* insertBehind, ULONG id, PVOID controlData, PVOID presParams) {
  HWND created = WinCreateWindow(HandleOrDesktop(parentWindow), className, windowText,
                                 windowStyle, x, y, cx, cy, HandleOrDesktop(ownerWindow),
                                 insertBehind != nullptr ? insertBehind->handle() : HWND_TOP, id,
                                 controlData, presParams);
  // The object is attached only now, so messages sent during creation, such as WM_CREATE, do not
  // reach its operations or handlers.
  Attach(created, 1);
  return created != 0;
}

int GuiWindow::LoadDlg(GuiWindow* parentWindow, GuiWindow* ownerWindow, GuiModule& module,
                       ULONG id, PVOID createParams) {
  // The default dialog procedure becomes the previous procedure, so it
  // does the dialog's default processing.
  HWND loaded = WinLoadDlg(HandleOrDesktop(parentWindow), HandleOrDesktop(ownerWindow),
                           WinDefDlgProc, module.handle(), id, createParams);
  // WM_INITDLG has already been sent by now, so the object does not see it; setting up the
  // controls has to follow this call.
  Attach(loaded, 1);
  return loaded != 0;
}

int GuiWindow::CreateStd(GuiWindow* parentWindow, ULONG frameStyle, ULONG& frameFlags,
                         PCSZ clientClass, PCSZ title, ULONG clientStyle, GuiModule& module,
                         ULONG id, HWND& clientHandle) {
  // Cleared first so that the caller reads 0 if the call fails before storing a client handle.
  clientHandle = 0;
  HWND frame = WinCreateStdWindow(HandleOrDesktop(parentWindow), frameStyle, &frameFlags,
                                  clientClass, title, clientStyle, module.handle(), id,
                                  &clientHandle);
  // The object stands for the frame; the client is only reported by its handle.
  Attach(frame, 1);
  return frame != 0;
}
