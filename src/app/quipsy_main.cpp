#include "app/quipsy_main.h"

#include <memory>

#include "core/options.h"
#include "effects/random.h"
#include "gui/gui_application.h"
#include "mainwin/frame1_window.h"
#include "mainwin/quipsy_help.h"
#include "platform/base/base.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"

namespace {

// The seed is the clock in seconds since 1970, low 32 bits; the time
// query's error value when the clock cannot be read.
uint32_t ClockSeed() {
  ULONG seconds = 0;
  if (DosQuerySysInfo(QSV_TIME_LOW, QSV_TIME_LOW, &seconds, sizeof seconds) != NO_ERROR) {
    return 4294967295u;
  }
  return seconds;
}

}  // namespace

int QuipsyMain(int argc, char** argv, char** /*envp*/) {
  auto application = std::make_unique<GuiApplication>();

  CommandLineOptions options;
  const OptionError error = ReadOptions(argc, argv, options);
  if (error != OptionError::kNone) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, kUsageText, OptionErrorTitle(error), 1,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
    return 1;
  }

  auto form = std::make_unique<Frame1_WINDOW>(options.wordwrap, options.length, options.prefix);
  if (!form->Load(*application, quipsy::kMainWindowId, &application->Desktop(), nullptr)) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The main window could not be loaded.", "Internal Error",
                  0, 0);
    return 1;
  }

  GuiHelpInstance& help = QuipsyHelp();
  if (help.Create("Quipsy", "QUIPSY.HLP", nullptr, *application, quipsy::kHelpTableId, 0)) {
    help.AssociateWith(&form->Frame());
  } else {
    WinMessageBox(HWND_DESKTOP, form->Frame().handle(), "On-line help is not available.",
                  "Configuration error", 0, MB_OK | MB_WARNING | MB_MOVEABLE);
  }

  if (options.jh3) form->jhrepbutton.checked(1);
  form->clip(options.clip);

  if (options.tag_file != nullptr) {
    char full[4096];
    if (DosQueryPathInfo(options.tag_file, FIL_QUERYFULLNAME, full, sizeof full) == NO_ERROR) {
      form->LoadTagsFromFile(full);
    } else {
      form->LoadTagsFromFile(options.tag_file);
    }
  }

  SeedRandom(ClockSeed());
  // Sent directly, not through the queue, so both are done before Process.
  form->Command(quipsy::kCmdRandomTag, CMDSRC_PUSHBUTTON, 0);
  if (options.auto_write) form->Command(quipsy::kCmdWrite, CMDSRC_PUSHBUTTON, 0);
  if (options.help_requested) help.DisplayHelp(static_cast<USHORT>(quipsy::kPanelCommandLine));

  const ULONG result = form->Process();
  form->Unload();
  form.reset();
  application.reset();
  return static_cast<int>(result);
}
