#pragma once
// The code page of the process: 850 or 1208 (UTF-8), every text above the
// display drivers is in it. Chosen once at start-up, before any file is
// read or window made:
//   PM_CODEPAGE=850 or PM_CODEPAGE=1208 when set;
//   otherwise 1208 when the locale's character set (LC_ALL, LC_CTYPE, LANG)
//   is UTF-8, else 850.
// Any other PM_CODEPAGE value is reported in one line on standard error and
// the locale decides.
#include "platform/base/os2_types.h"

constexpr APIRET ERROR_CPLIST_TOO_SMALL = 473;

// Sets the process's code page as above and returns it.
ULONG ChooseProcessCodePage();

// arCP receives the process's code page; *pcCP the bytes written. cb is the
// size of arCP in bytes: ERROR_CPLIST_TOO_SMALL when it holds no ULONG.
APIRET DosQueryCp(ULONG cb, PULONG arCP, PULONG pcCP);
