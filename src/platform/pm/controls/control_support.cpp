/*
 * Reads window text, properties and message parameters into forms the controls can use. A paint
 * runs inside one PaintScope, whose lifetime brackets WinBeginPaint and WinEndPaint. A typed key
 * goes from ReadKey through IsTypedCharacter to AppendTypedCharacter, which yields the bytes to
 * insert.
 */
#include "platform/pm/controls/control_support.h"

#include "text/code_page_text.h"

namespace pmcontrols {

bool QueryText(HWND hwnd, PodBuffer<char>& out) {
  LONG length = WinQueryWindowTextLength(hwnd);
  if (length < 0) length = 0;
  if (!out.Resize(static_cast<size_t>(length) + 1)) {
    if (out.Resize(1)) out[0] = '\0';
    return false;
  }
  LONG got = WinQueryWindowText(hwnd, length + 1, out.Data());
  if (got < 0) got = 0;
  // Keeps the terminator inside the buffer: a length of 5 gives 6 bytes, so the last index is 5.
  if (got > length) got = length;
  out[static_cast<size_t>(got)] = '\0';
  out.Resize(static_cast<size_t>(got) + 1);
  return true;
}

USHORT ControlId(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }
HWND ControlOwner(HWND hwnd) { return WinQueryWindow(hwnd, QW_OWNER); }
ULONG ControlStyle(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
bool HasFocus(HWND hwnd) { return hwnd && WinQueryFocus(HWND_DESKTOP) == hwnd; }

MRESULT NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
  HWND owner = ControlOwner(hwnd);
  // With no owner the reply is zero, which TypeChar takes as no retry after an overflow.
  if (!owner) return nullptr;
  return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(ControlId(hwnd), code), mp2);
}

void Invalidate(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

PaintScope::PaintScope(HWND hwnd) : look(pmlook::CurrentLook()) {
  RECTL update;
  hps = WinBeginPaint(hwnd, 0, &update);
  WinQueryWindowRect(hwnd, &rect);
}

PaintScope::~PaintScope() { WinEndPaint(hps); }

pmlook::ControlState BasicState(HWND hwnd) {
  pmlook::ControlState s;
  s.focused = HasFocus(hwnd);
  s.disabled = (ControlStyle(hwnd) & WS_DISABLED) != 0;
  return s;
}

KeyInput ReadKey(MPARAM mp1, MPARAM mp2) {
  ULONG a = LONGFROMMP(mp1), b = LONGFROMMP(mp2);
  return KeyInput{static_cast<USHORT>(a), static_cast<UCHAR>(a >> 16), CHARFROMMP(mp2),
                  static_cast<USHORT>(b >> 16)};
}

bool IsTypedCharacter(ULONG ch) {
  if (ch < 0x20 || ch == 0x7F) return false;
  // A one-byte code page may have printable characters at 0x80 to 0x9F; in Unicode these are
  // control characters, refused below.
  if (!text::RunIsUtf8()) return ch <= 0xFF;
  return ch >= 0xA0 || ch < 0x80;
}

bool AppendTypedCharacter(std::string& out, ULONG ch) {
  if (!text::RunIsUtf8()) {
    // The cast keeps only the low byte, so 0x141 would go in as 0x41, an 'A'.
    if (ch > 0xFF) return false;
    out += static_cast<char>(ch);
    return true;
  }
  return text::AppendCharacter(text::CodePage::kUtf8, out, static_cast<char32_t>(ch));
}

POINTL PointerPosition(MPARAM mp1) {
  // The signed cast matters while the mouse is captured: 0xFFFF means x = -1, left of the window,
  // not 65535.
  return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

bool PointInWindow(HWND hwnd, POINTL p) {
  RECTL r;
  if (!WinQueryWindowRect(hwnd, &r)) return false;
  // Right and top edges are exclusive: in a window 10 wide, x = 9 is inside and 10 is not.
  return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop;
}

}  // namespace pmcontrols
