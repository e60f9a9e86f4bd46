#pragma once
// The full path of a module. Only the executable (kExecutableModule, or
// NULLHANDLE) is a module here.
#include "platform/base/os2_types.h"

// Writes the path and its NUL into buf. ERROR_BAD_LENGTH when len cannot hold
// both (buf is then left as an empty string when len > 0), ERROR_INVALID_HANDLE
// for any other module, ERROR_FILE_NOT_FOUND when the system cannot tell.
APIRET DosQueryModuleName(HMODULE hmod, ULONG len, PCHAR buf);
