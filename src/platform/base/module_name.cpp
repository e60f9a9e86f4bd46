/*
 * Finds the running executable's path by reading the /proc/self/exe link, and refuses any other
 * module handle.
 */
#include "platform/base/module_name.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/resource_module.h"

APIRET DosQueryModuleName(HMODULE hmod, ULONG len, PCHAR buf) {
  if (hmod != kExecutableModule && hmod != NULLHANDLE) return ERROR_INVALID_HANDLE;
  if (buf == nullptr) return ERROR_INVALID_PARAMETER;
  // One byte more than a path can have, so a full buffer means truncation.
  char path[PATH_MAX + 1];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return ERROR_FILE_NOT_FOUND;
  if (static_cast<size_t>(length) + 1 > len) {
    if (len > 0) buf[0] = '\0';
    return ERROR_BAD_LENGTH;
  }
  // readlink adds no NUL, so exactly length bytes are copied and the terminator is stored
  // separately; the check above has reserved its byte.
  std::memcpy(buf, path, static_cast<size_t>(length));
  buf[length] = '\0';
  return NO_ERROR;
}
