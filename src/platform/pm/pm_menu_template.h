#pragma once
// Menu templates: what a menu resource (RT_MENU) holds and WinCreateMenu
// takes. A template is plain C++ data: items in order, each with its id, its
// text (a tilde before the mnemonic letter, a tab before the accelerator text
// shown at the right), its MIS_* style, MIA_* attributes and, for MIS_SUBMENU
// items, the template of the submenu.
//
//   constexpr MENUTEMPLATEITEM kFileItems[] = {
//       {1001, "~Open...\tCtrl-O", MIS_TEXT, 0, nullptr}};
//   constexpr MENUTEMPLATE kFile = MenuTemplate(kFileItems);
//   constexpr MENUTEMPLATEITEM kBarItems[] = {
//       {1000, "~File", MIS_TEXT | MIS_SUBMENU, 0, &kFile}};
//   constexpr MENUTEMPLATE kBar = MenuTemplate(kBarItems);
//   RegisterResource(kExecutableModule, RT_MENU, 3000, &kBar, sizeof kBar);
#include <cstddef>

#include "platform/pm/pm_types.h"

struct MENUTEMPLATE;

struct MENUTEMPLATEITEM {
  USHORT id;
  PCSZ pszText;                // null for separators and items without text
  USHORT afStyle;              // MIS_*
  USHORT afAttribute;          // MIA_*
  const MENUTEMPLATE* pSubmenu;  // the submenu of a MIS_SUBMENU item, else null
};

struct MENUTEMPLATE {
  USHORT codepage;  // of the texts; 850
  USHORT cItems;
  const MENUTEMPLATEITEM* aItems;
};
using PMENUTEMPLATE = MENUTEMPLATE*;

template <size_t N>
constexpr MENUTEMPLATE MenuTemplate(const MENUTEMPLATEITEM (&items)[N], USHORT codepage = 850) {
  return MENUTEMPLATE{codepage, static_cast<USHORT>(N), items};
}
