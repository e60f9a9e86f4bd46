// Menus from templates: WinCreateMenu, WinLoadMenu (a menu resource onto a
// frame as its FID_MENU action bar) and the class registration of WC_MENU.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/resource_module.h"
#include "text/code_page_text.h"
#include "text/utf8.h"
#include "internal/menu.h"
#include "internal/menu_state.h"

namespace pmcontrols {
namespace {

// Templates are data of the program; a template that refers back to itself
// must not recurse without end.
thread_local int buildDepth = 0;

bool IsDesktopLike(HWND hwnd) { return hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || hwnd == 0; }

}  // namespace

bool HasOwnProcedure(HWND hwnd) {
  return WinQueryWindowPtr(hwnd, QWP_PFNWP) == reinterpret_cast<PVOID>(MenuWindowProc);
}

bool BuildMenuFromTemplate(HWND hwnd, const MENUTEMPLATE* menuTemplate) {
  return BuildMenuFromTemplate(hwnd, HasOwnProcedure(hwnd) ? MenuStateOf(hwnd) : nullptr, menuTemplate);
}

bool BuildMenuFromTemplate(HWND hwnd, MenuState* self, const MENUTEMPLATE* menuTemplate) {
  if (!menuTemplate) return true;
  if (buildDepth >= kMaxMenuDepth) return false;
  ++buildDepth;
  const size_t countBefore = self ? self->items.Size() : 0;
  // The labels are copied into one block that lives as long as the menu;
  // the few that are not ASCII are converted and held by their items.
  char* labels = nullptr;
  if (self && !self->templateLabels) {
    size_t size = 0;
    for (USHORT i = 0; i < menuTemplate->cItems; ++i) {
      if (PCSZ text = menuTemplate->aItems[i].pszText) size += std::strlen(text) + 1;
    }
    if (size) labels = static_cast<char*>(std::malloc(size));
    self->templateLabels = labels;
  }
  char* nextLabel = labels;
  bool ok = true;
  for (USHORT i = 0; ok && i < menuTemplate->cItems; ++i) {
    const MENUTEMPLATEITEM& t = menuTemplate->aItems[i];
    MENUITEM mi{};
    mi.iPosition = MIT_END;
    mi.afStyle = t.afStyle;
    mi.afAttribute = t.afAttribute;
    mi.id = t.id;
    if ((t.afStyle & MIS_SUBMENU) && t.pSubmenu) {
      // Submenus are hidden top-level pop-ups owned by the menu that holds
      // their item.
      mi.hwndSubMenu = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, hwnd, HWND_TOP,
                                       t.id, const_cast<MENUTEMPLATE*>(t.pSubmenu), nullptr);
      if (!mi.hwndSubMenu) {
        ok = false;
        break;
      }
    }
    // Templates are code page 850; the menu holds the run's code page. ASCII
    // is the same in both, so most labels go in as they are.
    std::string converted;
    PCSZ label = t.pszText;
    bool kept = false;
    if (label) {
      const std::string_view text(label);
      if (!text::IsAscii(text)) {
        converted = text::Cp850ToCodePage(text::RunCodePage(), text);
        label = converted.c_str();
      } else if (nextLabel) {
        std::memcpy(nextLabel, label, text.size() + 1);
        label = nextLabel;
        nextLabel += text.size() + 1;
        kept = true;
      }
    }
    SHORT pos;
    if (self) {
      // The submenu was made with this menu as its owner already.
      pos = InsertMenuEntry(self, &mi, label, kept, true);
    } else {
      pos = static_cast<SHORT>(
          SHORT1FROMMR(WinSendMsg(hwnd, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(label))));
    }
    if (pos < 0) {
      if (mi.hwndSubMenu) WinDestroyWindow(mi.hwndSubMenu);
      ok = false;
    }
  }
  if (self && self->items.Size() != countBefore) ItemChanged(self);
  --buildDepth;
  return ok;
}

}  // namespace pmcontrols

using namespace pmcontrols;

HWND WinCreateMenu(HWND hwndParent, PVOID lpmt) {
  if (!lpmt) return 0;
  bool bar = !IsDesktopLike(hwndParent);
  HWND parent = hwndParent ? hwndParent : HWND_DESKTOP;
  ULONG style = bar ? (WS_VISIBLE | MS_ACTIONBAR) : 0;
  return WinCreateWindow(parent, WC_MENU, "", style, 0, 0, 0, 0, parent, HWND_TOP,
                         bar ? FID_MENU : 0, lpmt, nullptr);
}

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  ResourceData res = FindResource(hmod, RT_MENU, idMenu);
  if (!res.data || res.size < sizeof(MENUTEMPLATE)) return 0;
  if (!IsDesktopLike(hwndFrame)) {
    // A frame has one action bar: the new one replaces the old.
    HWND old = WinWindowFromID(hwndFrame, FID_MENU);
    if (old) WinDestroyWindow(old);
  }
  return WinCreateMenu(hwndFrame, const_cast<void*>(res.data));
}
