#pragma once
// The file system side of the standard file dialog: splitting a typed or
// starting name into a directory and a pattern, matching names against the
// pattern without regard to letter case, listing a directory, and joining a
// typed name onto the current directory. File names pass as they are.
#include <string>
#include <vector>

namespace pmdialogs {

struct DirectoryAndPattern {
  std::string directory;  // absolute, without a trailing slash (except "/")
  std::string pattern;    // "*" when none was given
  std::string name;       // a file name given without wildcards, else empty
};

bool HasWildcards(const std::string& s);

// "dir/*.TXT", "*.TXT", "/abs/name.txt", a directory, or "" (the current
// directory and "*"); relative directories are taken from cwd.
DirectoryAndPattern SplitDirectoryAndPattern(const std::string& request, const std::string& cwd);

// Shell-style * and ? (and [...]), letters compared without case.
bool PatternMatches(const std::string& pattern, const std::string& name);

struct DirectoryListing {
  std::vector<std::string> directories;  // ".." first unless at the root, then sorted
  std::vector<std::string> files;        // matching regular files, sorted
  bool readable = false;
};
DirectoryListing ListDirectory(const std::string& directory, const std::string& pattern);

// The absolute, normalised path for a name typed in a directory ("." and
// ".." taken out, repeated slashes folded).
std::string JoinPath(const std::string& directory, const std::string& name);

bool IsDirectory(const std::string& path);
// Whether path names something that exists (following symbolic links).
bool Exists(const std::string& path);

// "~" and "~/..." with the home directory put in (from $HOME, else the
// password database); any other name, and a home that cannot be found,
// left as it is.
std::string ExpandHome(const std::string& typed);
std::string CurrentDirectory();

}  // namespace pmdialogs
