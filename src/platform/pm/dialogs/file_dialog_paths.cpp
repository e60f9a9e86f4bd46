/*
 * Turns a typed or starting name into an absolute directory, a pattern and perhaps a file name,
 * and lists a directory's entries. SplitDirectoryAndPattern builds its paths with JoinPath, which
 * works on text alone; the other checks go through stat, which follows symbolic links. No state is
 * kept between calls.
 */
#include "internal/file_dialog_paths.h"
#include "text/case_fold.h"

#include <dirent.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace pmdialogs {
namespace {

}  // namespace

bool HasWildcards(const std::string& s) { return s.find_first_of("*?[") != std::string::npos; }

std::string CurrentDirectory() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string ExpandHome(const std::string& typed) {
  // Only a bare tilde or one followed by a slash is expanded; "~name" comes back unchanged.
  if (typed.empty() || typed[0] != '~' || (typed.size() > 1 && typed[1] != '/')) return typed;
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else {
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. pw_dir can point
    // into buf, hence the copy into home before buf goes.
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  if (home.empty()) return typed;
  return home + typed.substr(1);
}

// Each ".." drops the part before it, and at the root there is nothing to drop: "/a/b" with "../c"
// gives "/a/c", and "/" with ".." stays "/".
std::string JoinPath(const std::string& directory, const std::string& name) {
  std::string whole = (!name.empty() && name[0] == '/') ? name : directory + "/" + name;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= whole.size()) {
    size_t j = whole.find('/', i);
    if (j == std::string::npos) j = whole.size();
    std::string part = whole.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

DirectoryAndPattern SplitDirectoryAndPattern(const std::string& request, const std::string& cwd) {
  DirectoryAndPattern f;
  size_t slash = request.rfind('/');
  // The slash stays in dir so that "/name" gives "/"; an empty dir means cwd.
  std::string dir = slash == std::string::npos ? std::string() : request.substr(0, slash + 1);
  std::string last = slash == std::string::npos ? request : request.substr(slash + 1);
  f.directory = dir.empty() ? JoinPath(cwd, ".") : JoinPath(cwd, dir);
  if (last.empty()) {
    f.pattern = "*";
  } else if (HasWildcards(last)) {
    f.pattern = last;
  } else if (IsDirectory(JoinPath(f.directory, last))) {
    f.directory = JoinPath(f.directory, last);
    f.pattern = "*";
  } else {
    f.pattern = "*";
    f.name = last;
  }
  return f;
}

// FNM_PERIOD lets only a dot in the pattern match a leading dot, so "*" leaves out ".profile" and
// ".*" finds it.
bool PatternMatches(const std::string& pattern, const std::string& name) {
  // A backslash is a character of the name, as in the patterns of the
  // original file system, not an escape.
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD | FNM_NOESCAPE) == 0;
}

DirectoryListing ListDirectory(const std::string& directory, const std::string& pattern) {
  DirectoryListing out;
  DIR* d = opendir(directory.c_str());
  if (!d) return out;
  out.readable = true;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // A link whose target is gone is skipped here, and a link to a directory is listed as a
    // directory.
    if (stat(JoinPath(directory, name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      out.directories.push_back(name);
    } else if (S_ISREG(st.st_mode) && PatternMatches(pattern, name)) {
      out.files.push_back(name);
    }
  }
  closedir(d);
  std::sort(out.directories.begin(), out.directories.end(), text::LessIgnoringAsciiCase);
  std::sort(out.files.begin(), out.files.end(), text::LessIgnoringAsciiCase);
  // Added after the sort so that it comes first whatever the other names are.
  if (directory != "/") out.directories.insert(out.directories.begin(), "..");
  return out;
}

}  // namespace pmdialogs
