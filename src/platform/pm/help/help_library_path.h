#pragma once
// Where a help library named by a program is found. A name without a
// directory is looked up in the directories of the HELP environment variable
// (separated by ';' or ':'), then beside the executable, then in the
// installed data directory. A name with a directory is used as it is. In each
// directory the name is tried as given and then without regard to case, so
// "QUIPSY.HLP" finds quipsy.hlp.
#include <string>

// The full path of a regular file, or an empty string when there is none.
std::string FindHelpLibraryFile(const char* name);

// The directory searched last; QUIPSY_DATA_DIR at build time.
const char* InstalledHelpDirectory();
