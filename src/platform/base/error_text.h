#pragma once
// User-readable texts for failures, one sentence without a line break, for
// messages built as: text, " \"", the name, "\".".
#include "platform/base/os2_types.h"

// For an errno value from a file operation. Numbers without a text of our own
// get the C library's text. The text stays valid until the calling thread
// asks again.
const char* FileSystemErrorText(int error_number);

// For a base-service return code; unknown codes get a generic text with the
// number. Valid until the calling thread asks again.
const char* ReturnCodeText(APIRET rc);
