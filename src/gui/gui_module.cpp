/*
 * Keeps a module handle together with the path name the system reports for it. The name buffer is
 * sized from a system limit that is queried once and shared by all objects.
 */
#include "gui/gui_module.h"

#include <cstdlib>

#include "platform/base/module_name.h"
#include "platform/base/system_info.h"

namespace {

// When the system cannot say, the traditional limit.
constexpr ULONG kFallbackMaxPath = 260;

ULONG QueryMaxPathLength() {
  ULONG length = 0;
  if (DosQuerySysInfo(QSV_MAX_PATH_LENGTH, QSV_MAX_PATH_LENGTH, &length, sizeof length) !=
          NO_ERROR ||
      length == 0) {
    return kFallbackMaxPath;
  }
  return length;
}

// Queried once, at class set-up before main.
[[maybe_unused]] const ULONG max_path_ready = GuiModule::MaxPathLength();

}  // namespace

ULONG GuiModule::MaxPathLength() {
  static const ULONG length = QueryMaxPathLength();
  // A function-local static, so a module constructed during another file's static initialization
  // still gets a valid length.
  return length;
}

GuiModule::GuiModule(HMODULE handle)
    : moduleHandle(handle), moduleName(static_cast<char*>(std::malloc(MaxPathLength() + 1))) {
  // Without a buffer the object stays usable: name() gives an empty string.
  if (moduleName == nullptr) return;
  moduleName[0] = '\0';
  // One extra byte holds the NUL: a limit of 260 allocates 261.
  if (DosQueryModuleName(handle, MaxPathLength() + 1, moduleName) != NO_ERROR) moduleName[0] = '\0';
}

GuiModule::~GuiModule() { std::free(moduleName); }

const char* GuiModule::name() const { return moduleName != nullptr ? moduleName : ""; }

HMODULE GuiModule::handle() const { return moduleHandle; }
