// Pointers, the clipboard and the primary selection. Drivers draw their own
// pointer shapes, so a pointer handle only names a system pointer or a
// loaded icon resource.
#include <cstring>
#include <string>

#include "platform/base/resource_module.h"
#include "text/character.h"
#include "text/code_page_text.h"
#include "internal/display_link.h"
#include "internal/window_manager.h"
#include "platform/pm/pm_menus.h"

using namespace pmcore;

HPOINTER WinLoadPointer(HWND /*hwndDesktop*/, HMODULE hmod, ULONG idres) {
  ResourceData r = FindResource(hmod ? hmod : kExecutableModule, RT_POINTER, idres);
  if (!r.data) {
    SetError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  return 0x10000 | (idres & 0xFFFF);
}

BOOL WinDestroyPointer(HPOINTER hptr) { return hptr ? TRUE : FALSE; }

HPOINTER WinQuerySysPointer(HWND /*hwndDesktop*/, LONG iptr, BOOL /*fLoad*/) {
  return iptr > 0 ? static_cast<HPOINTER>(iptr) : 0;
}

BOOL WinSetPointer(HWND /*hwndDesktop*/, HPOINTER /*hptrNew*/) { return TRUE; }

BOOL WinOpenClipbrd(HAB /*hab*/) { return TRUE; }
BOOL WinCloseClipbrd(HAB /*hab*/) { return TRUE; }
BOOL WinEmptyClipbrd(HAB /*hab*/) { return SetClipboardText(std::string()) ? TRUE : FALSE; }

BOOL WinSetClipbrdText(HAB /*hab*/, PCSZ pszText) {
  if (!pszText) return FALSE;
  return SetClipboardText(text::CodePageToUtf8(text::RunCodePage(), pszText)) ? TRUE : FALSE;
}

BOOL WinKeepClipbrdText(HAB /*hab*/, PCSZ pszText) {
  if (!pszText) return FALSE;
  return KeepClipboardText(text::CodePageToUtf8(text::RunCodePage(), pszText)) ? TRUE : FALSE;
}

namespace {

// Selection text handed out in the run's code page; returns its length.
LONG CopyOut(const std::string& utf8, LONG cchMax, PCH pch) {
  // A character the code page has no byte for is left out, with a beep.
  bool lost = false;
  std::string text = text::Utf8ToCodePage(text::RunCodePage(), utf8, &lost);
  if (lost && pch) WinAlarm(HWND_DESKTOP, WA_ERROR);
  if (pch && cchMax > 0) {
    // A buffer too short for the whole text gets whole characters.
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(cchMax - 1));
    n = text::CharacterStartAtOrBefore(text::RunCodePage(), text, n);
    std::memcpy(pch, text.data(), n);
    pch[n] = '\0';
  }
  return static_cast<LONG>(text.size());
}

}  // namespace

LONG WinQueryClipbrdText(HAB /*hab*/, LONG cchMax, PCH pch) {
  std::string utf8;
  if (!QueryClipboardText(utf8)) return 0;
  return CopyOut(utf8, cchMax, pch);
}

BOOL WinSetPrimaryText(HAB /*hab*/, PCSZ pszText) {
  if (!pszText) return FALSE;
  return SetPrimaryText(text::CodePageToUtf8(text::RunCodePage(), pszText)) ? TRUE : FALSE;
}

LONG WinQueryPrimaryText(HAB /*hab*/, LONG cchMax, PCH pch) {
  std::string utf8;
  if (!QueryPrimaryText(utf8)) return 0;
  return CopyOut(utf8, cchMax, pch);
}
