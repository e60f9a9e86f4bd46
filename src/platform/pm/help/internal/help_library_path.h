#pragma once
// Where a help library named by a program is found. A name without a
// directory is looked up in the directories of the HELP environment variable
// (separated by ';' or ':'), then in the program's data directories (beside
// the executable, then bin/../share/quipsy from it). A name with a directory
// is used as it is. In each directory the name is tried as given and then
// without regard to case, so "QUIPSY.HLP" finds quipsy.hlp.
#include <string>

namespace pmhelp {

// The full path of a regular file, or an empty string when there is none.
std::string FindHelpLibraryFile(const char* name);

}  // namespace pmhelp
