#pragma once
#include "platform/pm/pm_menu_template.h"

namespace quipsy {
// Menu 3000: the main window's action bar.
extern const MENUTEMPLATE kMainMenu;
}  // namespace quipsy
