/*
 * Hands the main window's dialog, menu, accelerators and help tables to the executable's resource
 * module while statics are initialised, and keeps the combined result for the program to ask for.
 */
#include "internal/resource_registration.h"

#include "platform/base/resource_module.h"
#include "internal/help_tables.h"
#include "internal/main_accelerators.h"
#include "internal/main_dialog.h"
#include "internal/main_menu.h"
#include "resources/resource_ids.h"

namespace quipsy {
namespace {

bool RegisterAll() {
  bool ok = true;
  // The &= does not short-circuit, so one failed registration does not stop the later ones.
  ok &= RegisterResource(kExecutableModule, RT_DIALOG, kMainWindowId, &kMainDialog, sizeof kMainDialog);
  ok &= RegisterResource(kExecutableModule, RT_MENU, kMainWindowId, &kMainMenu, sizeof kMainMenu);
  const ACCELTABLE& accelerators = MainAccelerators();
  // ACCELTABLE declares a single entry, so sizeof would cut off the other 18; the size comes from
  // the count.
  ok &= RegisterResource(kExecutableModule, RT_ACCELTABLE, kMainWindowId, &accelerators,
                         AcceltableSize(accelerators.cAccel));
  ok &= RegisterResource(kExecutableModule, RT_HELPTABLE, kHelpTableId, kHelpTable, sizeof kHelpTable);
  ok &= RegisterResource(kExecutableModule, RT_HELPSUBTABLE, kHelpSubtableNone, kHelpSubtableEmpty,
                         sizeof kHelpSubtableEmpty);
  ok &= RegisterResource(kExecutableModule, RT_HELPSUBTABLE, kHelpSubtableMainWindow,
                         kHelpSubtableMain, sizeof kHelpSubtableMain);
  return ok;
}

const bool registered = RegisterAll();

}  // namespace

bool QuipsyResourcesRegistered() { return registered; }

}  // namespace quipsy
