#pragma once
// The tag file of a run that names none: the first that exists of the file
// named by QUIPSY_TAGFILE, the user's collection under XDG_DATA_HOME (or
// ~/.local/share when that is unset, empty or relative), and the collection
// that comes with the program.
#include <string>
#include <vector>

struct TagFileEnvironment {
  const char* quipsyTagfile = nullptr;  // the variables' values, null when unset
  const char* xdgDataHome = nullptr;
  const char* home = nullptr;
  std::vector<std::string> bundled;  // the program's own collection, where it may be
};

// The environment of this process; the bundled collection is looked for
// beside the executable (../share/quipsy in an install) and, when the
// executable runs from its build folder, in the source tree's examples.
TagFileEnvironment ProcessTagFileEnvironment();

// The places to look, in order.
std::vector<std::string> DefaultTagFileCandidates(const TagFileEnvironment& environment);

// The first candidate that exists and is not a directory; empty when none.
std::string FindDefaultTagFile(const TagFileEnvironment& environment);
