#include "internal/quipsy_main.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "internal/command_help.h"
#include "internal/default_tag_file.h"
#include "internal/exit_status.h"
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

// Loads the tag file under its full name when the system can tell it; false
// when the file could not be read (its box has been shown).
bool LoadTagFile(Frame1_WINDOW& form, const char* name) {
  // The file the shell would open: through its symbolic links when it
  // exists, by the name's text otherwise.
  char full[4096];
  if (QueryRealPath(name, full, sizeof full) == NO_ERROR ||
      DosQueryPathInfo(name, FIL_QUERYFULLNAME, full, sizeof full) == NO_ERROR) {
    return form.LoadTagsFromFile(full) == 1;
  }
  return form.LoadTagsFromFile(name) == 1;
}

// The status of an /AUTO run, once Write and exit has been sent. A run
// that had no tagline to write still wrote its empty line, and says why.
int AutoRunStatus(Frame1_WINDOW& form, bool tag_file_read) {
  if (form.write_outcome() != Frame1_WINDOW::WriteOutcome::kWritten) return kExitError;
  if (!tag_file_read) return kExitError;
  if (form.tagcombo.count() == 0) {
    if (form.filename() != nullptr) {
      std::fprintf(stderr, "quipsy: %s holds no tagline\n", form.filename());
    } else {
      std::fputs("quipsy: no tag file was given, and there is no default one (see quipsy --help)\n", stderr);
    }
    return kExitError;
  }
  return kExitWritten;
}

// --help, -h and --version, each only as the one argument; -1 for any
// other command line.
int AnswerInformationRequest(int argc, char** argv) {
  if (argc != 2) return -1;
  const char* argument = argv[1];
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
    PrintCommandHelp(stdout);
  } else if (std::strcmp(argument, "--version") == 0) {
    PrintVersion(stdout);
  } else {
    return -1;
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExitWritten : kExitError;
}

// Help for the main window, or a warning that there is none.
void StartHelp(GuiHelpInstance& help, GuiApplication& application, Frame1_WINDOW& form) {
  if (help.Create("Quipsy", "QUIPSY.HLP", nullptr, application, quipsy::kHelpTableId, 0)) {
    help.AssociateWith(&form.Frame());
  } else {
    WinMessageBox(HWND_DESKTOP, form.Frame().handle(), "On-line help is not available.", "Configuration error", 0,
                  MB_OK | MB_WARNING | MB_MOVEABLE);
  }
}

}  // namespace

int QuipsyMain(int argc, char** argv, char** /*envp*/) {
  // Before any file is read or window made: all text is in this code page.
  ChooseProcessCodePage();
  const int answered = AnswerInformationRequest(argc, argv);
  if (answered >= 0) return answered;

  // The options come before any display: a run that writes at once is a
  // command, which opens no display and leaves the terminal alone, also to
  // report a bad command line.
  CommandLineOptions options;
  const OptionError error = ReadOptions(argc, argv, options);
  if (options.autoWrite || (error != OptionError::kNone && NamesAutoOption(argc, argv))) WinUseNoDisplay();

  auto application = std::make_unique<GuiApplication>();
  if (application->AnchorHandle() == NULLHANDLE) {
    if (error != OptionError::kNone) {
      std::fprintf(stderr, "%s: %s\n", OptionErrorTitle(error), kUsageText);
    } else if (ERRORIDERROR(application->LastError()) == PMERR_RESOURCE_NOT_FOUND) {
      // Already said why.
    } else {
      std::fputs("quipsy: there is no X display or terminal to show the window on; "
                 "quipsy /AUTO writes a tagline without one\n",
                 stderr);
    }
    return kExitError;
  }

  if (error != OptionError::kNone) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, kUsageText, OptionErrorTitle(error), 1,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
    return kExitError;
  }

  auto form = std::make_unique<Frame1_WINDOW>(options.wordwrap, options.length, options.prefix);
  if (!form->Load(*application, quipsy::kMainWindowId, &application->Desktop(), nullptr)) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The main window could not be loaded.", "Internal Error",
                  0, 0);
    return kExitError;
  }

  // A command shows no help, so it neither looks for the library nor
  // reports one missing.
  GuiHelpInstance& help = QuipsyHelp();
  if (!options.autoWrite) StartHelp(help, *application, *form);

  if (options.jh3) form->jhrepbutton.checked(1);
  form->clip(options.clip);

  const char* tag_file = options.tagFile;
  std::string default_tag_file;
  if (tag_file == nullptr && !options.helpRequested) {
    default_tag_file = FindDefaultTagFile(ProcessTagFileEnvironment());
    if (!default_tag_file.empty()) tag_file = default_tag_file.c_str();
  }
  const bool tag_file_read = tag_file == nullptr || LoadTagFile(*form, tag_file);

  SeedRandom(ClockSeed());
  // Sent directly, not through the queue, so both are done before Process.
  form->Command(quipsy::kCmdRandomTag, CMDSRC_PUSHBUTTON, 0);

  int status = kExitClosed;
  if (options.autoWrite) {
    // A command: whatever happened, the window is not run.
    form->Command(quipsy::kCmdWrite, CMDSRC_PUSHBUTTON, 0);
    status = AutoRunStatus(*form, tag_file_read);
  } else {
    if (options.helpRequested) help.DisplayHelp(static_cast<USHORT>(quipsy::kPanelCommandLine));
    // Write and exit is the only way the form is dismissed with 1.
    if (form->Process() == 1) status = kExitWritten;
  }
  form->Unload();
  form.reset();
  application.reset();
  return status;
}
