#include "platform/pm/controls/builtin_classes.h"

#include <mutex>
#include <span>

#include "platform/pm/controls/control_support.h"
#include "platform/pm/controls/frame_window.h"
#include "internal/menu.h"
#include "internal/menu_state.h"
#include "internal/mle.h"
#include "internal/scroll_bar.h"
#include "internal/title_bar.h"
#include "platform/pm/core/builtin_class_hook.h"

namespace pmcontrols {
namespace {

struct BuiltInClass {
  PCSZ name;
  ULONG classStyle;
  PFNWP procedure;
  ULONG windowWords;
};

std::mutex registrationLock;
bool registered = false;

// Built on first use: the class names are inline variables initialised at
// run time, which clang 14 may do after a namespace-scope table that copies
// them, leaving its names null.
std::span<const BuiltInClass> BuiltInClassTable() {
  static const BuiltInClass classes[] = {
    {WC_FRAME, CS_FRAME | CS_CLIPCHILDREN | CS_SIZEREDRAW, FrameWindowProc, kFrameWindowWords},
    {WC_BUTTON, CS_SIZEREDRAW, ButtonWindowProc, kControlWindowWords},
    {WC_STATIC, CS_SIZEREDRAW, StaticWindowProc, kControlWindowWords},
    {WC_ENTRYFIELD, CS_SIZEREDRAW, EntryFieldWindowProc, kControlWindowWords},
    {WC_LISTBOX, CS_SIZEREDRAW, ListBoxWindowProc, kControlWindowWords},
    {WC_COMBOBOX, CS_SIZEREDRAW, ComboBoxWindowProc, kControlWindowWords},
    {WC_TITLEBAR, 0, TitleBarWindowProc, kControlWindowWords},
    {WC_SCROLLBAR, 0, ScrollBarWindowProc, kControlWindowWords},
    {WC_MENU, CS_SAVEBITS, MenuWindowProc, kMenuWindowWords},
    {WC_MLE, 0, MleWindowProc, kControlWindowWords},
    {kFrameControlClass, CS_SIZEREDRAW, FrameControlWindowProc, kControlWindowWords},
  };
  return classes;
}

}  // namespace

BOOL RegisterBuiltInClasses(HAB hab) {
  std::lock_guard<std::mutex> guard(registrationLock);
  if (registered) return TRUE;
  BOOL ok = TRUE;
  for (const BuiltInClass& c : BuiltInClassTable()) {
    // A class someone registered already (a replacement) is kept.
    CLASSINFO info;
    if (WinQueryClassInfo(hab, c.name, &info)) continue;
    if (!WinRegisterClass(hab, c.name, c.procedure, c.classStyle, c.windowWords)) ok = FALSE;
  }
  registered = ok;
  return ok;
}

namespace {
[[maybe_unused]] const bool installed = (pmcore::SetBuiltInClassRegistrar(RegisterBuiltInClasses), true);
}  // namespace

}  // namespace pmcontrols
