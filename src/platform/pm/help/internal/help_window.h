#pragma once
// The help window: a frame beside the application's window whose client is
// the help viewer, a read-only window of our own class that shows one page
// (a panel, the contents or the index) with its links and keeps the pages
// that came before for going back.
#include "internal/help_instance.h"

namespace pmhelp {

// Shows a page, opening the help window when it is not open. 0, or the
// help manager's error code when the page does not exist.
ULONG ShowHelpPage(HelpInstance& instance, const HelpPage& page);
void CloseHelpWindow(HelpInstance& instance);
// After a change of title, libraries or panel-id display.
void RefreshHelpWindow(HelpInstance& instance);

// What the help window of an instance shows, for tests and scripts: false
// when it is not open.
bool QueryHelpWindowPage(HWND hwndInstance, HelpPage* page);

}  // namespace pmhelp
