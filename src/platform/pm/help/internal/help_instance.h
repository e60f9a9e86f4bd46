#pragma once
// The state of one help instance and the registry of instances and of the
// application windows associated with them. An instance is an object window
// of the help manager's class; everything else about it lives here. Only the
// thread that created an instance uses it.
#include <memory>
#include <string>
#include <vector>

#include "internal/help_document.h"
#include "internal/help_library.h"
#include "internal/help_table.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_help_extra.h"

namespace pmhelp {

struct HelpInstance {
  HWND hwnd = 0;
  std::string title;
  std::string libraryNames;
  // The libraries are found and checked when the instance is made, and read
  // only when help is first shown.
  std::vector<std::string> libraryPaths;
  std::vector<std::unique_ptr<HelpLibrary>> libraries;
  bool librariesLoaded = false;
  HelpTable table;
  bool showPanelIds = false;
  bool usingHelpReplaced = false;
  USHORT usingHelpPanel = 0;
  HWND active = 0;    // HM_SET_ACTIVE_WINDOW: the application window help is for
  HWND relative = 0;  // and the window the help window is placed beside
  HWND frame = 0;     // the help window, once shown
  HWND viewer = 0;
  HWND returnTo = 0;  // the window that was active when help came up

  HelpContent Content() const;
};

// The instance of an instance window, or null.
HelpInstance* FindHelpInstance(HWND hwndInstance);
// The instance whose help window hwnd is (or is inside), or null.
HelpInstance* HelpInstanceOfHelpWindow(HWND hwnd);

// The application window help is asked for: the one set with
// HM_SET_ACTIVE_WINDOW, else the active window when it belongs to the
// instance, else the window that asked (requester) when it belongs to the
// instance, else the first window associated with it; 0 when there is none.
HWND ActiveAppWindow(HelpInstance& instance, HWND requester = 0);

// Takes the blank-separated list of library names; false (nothing changed)
// when one of them cannot be found or its first line not be read. The
// libraries are not read yet.
bool LoadHelpLibraries(HelpInstance& instance, const char* names);

// Reads the libraries unless that was done; false when one of them cannot
// be read now.
bool EnsureHelpLibrariesLoaded(HelpInstance& instance);

}  // namespace pmhelp
