/*
 * Turns errno values and base-service return codes into sentences for message boxes. Known numbers
 * map to string literals, which stay valid for the whole run. Other numbers are put together in
 * one buffer per thread: errno values take the C library's text, finished with a full stop, while
 * return codes get a generic sentence with the number.
 */
#include "platform/base/error_text.h"

#include <errno.h>
#include <string.h>

#include <cstdio>

namespace {

// Shared by both functions below, so on one thread a call to either may overwrite a text the other
// returned earlier.
thread_local char fallback[160];

// strerror_r comes in two flavours: XSI returns int and fills the buffer,
// GNU returns the text. Either way the caller gets the text.
[[maybe_unused]] const char* StrerrorResult(int, const char* buffer) { return buffer; }
// Overload resolution on the type strerror_r returns picks the right flavour at compile time, and
// the other overload stays unused. The GNU text need not lie in the buffer passed in.
[[maybe_unused]] const char* StrerrorResult(const char* text, const char*) { return text; }

}  // namespace

const char* FileSystemErrorText(int error_number) {
  switch (error_number) {
    case 0: return "The operation completed successfully.";
    case ENOENT: return "The system cannot find the file specified.";
    case ENOTDIR: return "The system cannot find the path specified.";
    case EACCES:
    case EPERM: return "Access is denied.";
    case EISDIR: return "The name specified is a directory, not a file.";
    case EMFILE:
    case ENFILE: return "The system cannot open the file because too many files are open.";
    case ENOMEM: return "There is not enough memory available to process this command.";
    case ENAMETOOLONG: return "The file name or extension is too long.";
    case ELOOP: return "The name cannot be resolved because of too many symbolic links.";
    case EEXIST: return "The file already exists.";
    case ENOSPC: return "There is not enough space on the disk.";
    case EROFS: return "The disk is write-protected.";
    case EIO: return "The system cannot read from or write to the device.";
    case ENXIO:
    case ENODEV: return "The device is not ready.";
    case ETXTBSY:
    case EBUSY: return "The file is in use by another process.";
    case EFBIG: return "The file is too large.";
    case EINVAL: return "The parameter is incorrect.";
    case EINTR: return "The operation was interrupted.";
    default: break;
  }
  // The XSI flavour's int result is dropped, so an empty buffer is the sign that no text was
  // delivered; clearing it first keeps the previous call's text from being taken for this one's.
  fallback[0] = '\0';
  const char* text = StrerrorResult(strerror_r(error_number, fallback, sizeof fallback), fallback);
  if (text == nullptr || text[0] == '\0') {
    std::snprintf(fallback, sizeof fallback, "The system reported error %d.", error_number);
    return fallback;
  }
  // A text held by the C library is copied, since the full stop can only be added in our own
  // buffer. When the text is already there the copy is skipped, because snprintf must not read
  // from the buffer it writes.
  if (text != fallback) {
    std::snprintf(fallback, sizeof fallback, "%s", text);
  }
  // The C library's texts end without a full stop; ours all have one.
  const size_t length = strlen(fallback);
  // The stop and the new terminator need two places: "Broken pipe" has 11 characters, so they go
  // to indexes 11 and 12. A text that fills all 159 usable characters stays as it is.
  if (length > 0 && fallback[length - 1] != '.' && length + 1 < sizeof fallback) {
    fallback[length] = '.';
    fallback[length + 1] = '\0';
  }
  return fallback;
}

const char* ReturnCodeText(APIRET rc) {
  switch (rc) {
    case NO_ERROR: return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.";
    case ERROR_TOO_MANY_OPEN_FILES: return "The system cannot open the file because too many files are open.";
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_INVALID_HANDLE: return "The handle is not valid.";
    case ERROR_NOT_ENOUGH_MEMORY: return "There is not enough memory available to process this command.";
    case ERROR_BAD_LENGTH: return "The buffer is too small for the result.";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.";
    case ERROR_BUFFER_OVERFLOW: return "The result does not fit in the buffer.";
    case ERROR_INVALID_NAME: return "The file name, directory name or volume label syntax is incorrect.";
    case ERROR_INVALID_LEVEL: return "The information level is not supported.";
    case ERROR_FILENAME_EXCED_RANGE: return "The file name or extension is too long.";
    case ERROR_NOT_OWNER: return "The semaphore is not owned by the calling thread.";
    case ERROR_TOO_MANY_SEM_REQUESTS: return "The semaphore has been requested too many times.";
    case ERROR_SEM_BUSY: return "The semaphore is in use.";
    case ERROR_INVALID_FREQUENCY: return "The frequency is outside the range the speaker can play.";
    case ERROR_SEM_OWNER_DIED: return "The previous owner of the semaphore ended without releasing it.";
    case ERROR_TIMEOUT: return "The time-out period expired.";
    default: break;
  }
  // The cast makes the argument match %u whatever integer type APIRET is.
  std::snprintf(fallback, sizeof fallback, "The system reported error %u.", static_cast<unsigned>(rc));
  return fallback;
}
