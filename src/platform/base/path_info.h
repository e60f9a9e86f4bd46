#pragma once
// Path information. Only the fully qualified name is offered.
#include "platform/base/os2_types.h"

constexpr ULONG FIL_STANDARD = 1;
constexpr ULONG FIL_QUERYEASIZE = 2;
constexpr ULONG FIL_QUERYEASFROMLIST = 3;
constexpr ULONG FIL_QUERYFULLNAME = 5;

// With FIL_QUERYFULLNAME writes the fully qualified form of name into buf:
// absolute (a relative name is taken against the current directory), "." and
// ".." resolved by the text alone, repeated and trailing slashes dropped,
// symbolic links left as they are. The file need not exist.
// ERROR_INVALID_LEVEL for any other level; ERROR_BUFFER_OVERFLOW when the
// name and its NUL do not fit in size bytes (buf is then unchanged);
// ERROR_INVALID_NAME for an empty name; ERROR_PATH_NOT_FOUND when the current
// directory cannot be named.
APIRET DosQueryPathInfo(PCSZ name, ULONG level, PVOID buf, ULONG size);

// The real path of a file that exists: absolute, with every symbolic link,
// "." and ".." resolved by the file system, so it names the file that
// opening name opens. ERROR_FILE_NOT_FOUND when name names nothing (or
// cannot be resolved), ERROR_INVALID_NAME for an empty name,
// ERROR_BUFFER_OVERFLOW when the path and its NUL do not fit in size bytes
// (buf is then unchanged).
APIRET QueryRealPath(PCSZ name, PVOID buf, ULONG size);
