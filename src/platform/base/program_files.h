#pragma once
// Where the program's own files are: found from the executable's location,
// so an installed prefix still works after it has been moved, and a build
// folder finds the copies made beside its programs.
#include <string>
#include <vector>

// The directory of the running executable (symbolic links resolved), or an
// empty string when the system cannot tell.
std::string ExecutableDirectory();

// The directories that may hold the program's data files, in the order to
// search them: the executable's own directory (a build folder), then the
// installed data directory beside it (bin/../share/quipsy). Empty when the
// executable cannot be located.
std::vector<std::string> ProgramDataDirectories();

// The data directory relative to a directory holding the executable, as
// installed: "../share/quipsy" for the usual layout.
const char* DataDirectoryFromBinary();

// dir joined with a relative path, ".." and "." resolved by the text alone.
std::string JoinRelativePath(const std::string& dir, const std::string& relative);
