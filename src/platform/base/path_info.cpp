/*
 * Turns a file name into an absolute path in two ways. One works on the text alone, passing the
 * current directory (for a relative name) and then the name through the same component appender.
 * The other asks realpath, so the file has to exist. Both build the path in heap memory and copy
 * it out only once its length is known to fit.
 */
#include "platform/base/path_info.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Appends the components of path to out[0..length), which is empty (the
// root) or a series of "/component". out must have room for
// length + strlen(path) + 1 bytes: the result never grows faster than path.
size_t AppendComponents(char* out, size_t length, const char* path) {
  const char* p = path;
  while (*p != '\0') {
    while (*p == '/') ++p;
    const char* start = p;
    while (*p != '\0' && *p != '/') ++p;
    const size_t n = static_cast<size_t>(p - start);
    // n is 0 when only slashes were left, as at the end of "/a/".
    if (n == 0 || (n == 1 && start[0] == '.')) continue;
    // With "/home/me" in out, ".." cuts back over "me" to length 6 and then drops the slash,
    // leaving "/home" at length 5.
    if (n == 2 && start[0] == '.' && start[1] == '.') {
      while (length > 0 && out[length - 1] != '/') --length;
      if (length > 0) --length;  // the slash itself; the root stays the root
      continue;
    }
    out[length++] = '/';
    std::memcpy(out + length, start, n);
    length += n;
  }
  return length;
}

}  // namespace

APIRET DosQueryPathInfo(PCSZ name, ULONG level, PVOID buf, ULONG size) {
  if (level != FIL_QUERYFULLNAME) return ERROR_INVALID_LEVEL;
  if (name == nullptr || buf == nullptr) return ERROR_INVALID_PARAMETER;
  if (name[0] == '\0') return ERROR_INVALID_NAME;

  char* directory = nullptr;
  if (name[0] != '/') {
    directory = getcwd(nullptr, 0);
    if (directory == nullptr) return errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_PATH_NOT_FOUND;
  }
  const size_t directory_length = directory != nullptr ? std::strlen(directory) : 0;
  // A relative name gains a slash in front: "/tmp" and "a" become the 6 bytes of "/tmp/a", which
  // is 4 + 1 + 1.
  char* work = static_cast<char*>(std::malloc(directory_length + std::strlen(name) + 2));
  if (work == nullptr) {
    std::free(directory);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  size_t length = directory != nullptr ? AppendComponents(work, 0, directory) : 0;
  std::free(directory);
  length = AppendComponents(work, length, name);
  // No component was left, as for "/" or "/..", so the root's own slash is put back.
  if (length == 0) work[length++] = '/';

  APIRET rc = NO_ERROR;
  if (length + 1 > size) {
    rc = ERROR_BUFFER_OVERFLOW;
  } else {
    std::memcpy(buf, work, length);
    static_cast<char*>(buf)[length] = '\0';
  }
  std::free(work);
  return rc;
}

APIRET QueryRealPath(PCSZ name, PVOID buf, ULONG size) {
  if (name == nullptr || buf == nullptr) return ERROR_INVALID_PARAMETER;
  if (name[0] == '\0') return ERROR_INVALID_NAME;
  // Given a null buffer, realpath allocates the result, which must be freed on both paths below.
  char* real = realpath(name, nullptr);
  if (real == nullptr) return errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_FILE_NOT_FOUND;
  const size_t length = std::strlen(real);
  APIRET rc = NO_ERROR;
  if (length + 1 > size) {
    rc = ERROR_BUFFER_OVERFLOW;
  } else {
    std::memcpy(buf, real, length + 1);
  }
  std::free(real);
  return rc;
}
