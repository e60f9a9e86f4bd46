// Writing the tagline out: to standard output or to a new jh?.rep file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/line_breaker.h"
#include "mainwin/frame1_window.h"
#include "platform/base/error_text.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"
#include "text/code_page.h"

namespace {

// Lines to a file descriptor, each written through when it ends (a line
// longer than the buffer goes out in buffer-sized writes before that). The
// first failure is kept, and nothing more is written after it.
class FdLineOutput final : public LineOutput {
 public:
  explicit FdLineOutput(int descriptor) : fd(descriptor) {}

  // The errno of the first failed write, 0 when every write succeeded.
  int Error() const { return error; }

  void Write(const char* bytes, size_t n) override {
    while (n > 0) {
      if (used == sizeof buffer) WriteThrough();
      const size_t part = n < sizeof buffer - used ? n : sizeof buffer - used;
      std::memcpy(buffer + used, bytes, part);
      used += part;
      bytes += part;
      n -= part;
    }
  }
  void EndLine() override { WriteThrough(); }

 private:
  void WriteThrough() {
    const char* p = buffer;
    const char* end = buffer + used;
    while (error == 0 && p < end) {
      const ssize_t n = ::write(fd, p, static_cast<size_t>(end - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : EIO;
        break;
      }
      p += n;
    }
    used = 0;
  }

  int fd;
  int error = 0;
  size_t used = 0;
  char buffer[4096];
};

// Writes the tagline to fd; 0 on success, else the errno of the failure.
int WriteTo(Frame1_WINDOW& form, int fd, LineEnd line_end) {
  FdLineOutput out(fd);
  // What cannot be read in whole is not written at all: never an empty or
  // an older text in place of the one shown.
  if (!form.WriteTagline(out, line_end)) return ENOMEM;
  return out.Error();
}

}  // namespace

bool Frame1_WINDOW::WriteTagline(LineOutput& out, LineEnd line_end) {
  const char* current = tagcombo.text();
  if (current == nullptr) return false;
  WriteTaglineLines(out, text::RunCodePage(), current, std::strlen(current), wordwrap, length, prefix, line_end);
  return true;
}

void Frame1_WINDOW::ReportWriteError(int error_number, const char* target) {
  writeOutcome = WriteOutcome::kFailed;
  char message[4096];
  std::snprintf(message, sizeof message, "%s \"%s\".", FileSystemErrorText(error_number), target);
  WinMessageBox(HWND_DESKTOP, Frame().handle(), message, "File error", 1, MB_CANCEL | MB_ERROR | MB_MOVEABLE);
}

void Frame1_WINDOW::WriteAndExit() {
  writeOutcome = WriteOutcome::kNotTried;
  if (taglineLost && (stdoutbutton.checked() || jhrepbutton.checked())) {
    writeOutcome = WriteOutcome::kFailed;
    std::fputs("quipsy: not enough memory for the tagline chosen; nothing was written\n", stderr);
    return;
  }
  if (stdoutbutton.checked()) {
    if (clipTarget && WriteToClipboard()) {
      writeOutcome = WriteOutcome::kWritten;
      Dismiss(1);
      return;
    }
    // Whatever stdio holds goes first, so the bytes keep their order.
    std::fflush(stdout);
    if (const int error = WriteTo(*this, STDOUT_FILENO, LineEnd::kLf)) {
      ReportWriteError(error, "standard output");
      return;
    }
    writeOutcome = WriteOutcome::kWritten;
    Dismiss(1);
    return;
  }
  if (!jhrepbutton.checked()) return;
  char name[] = "jh?.rep";
  for (char digit = '0'; digit <= '9'; ++digit) {
    name[2] = digit;
    // Created new or not at all: an existing file or link is never opened.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    int error = WriteTo(*this, fd, LineEnd::kCrLf);
    // A full disk may only show when the file is closed.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) {
      // Never left half-written.
      ::unlink(name);
      ReportWriteError(error, name);
      return;
    }
    writeOutcome = WriteOutcome::kWritten;
    Dismiss(1);
    return;
  }
  writeOutcome = WriteOutcome::kNoFreeName;
  WinMessageBox(HWND_DESKTOP, Frame().handle(), "Too many JH?.REP files", "File error",
                quipsy::kTooManyRepFilesBoxId, MB_CANCEL | MB_ERROR | MB_HELP | MB_MOVEABLE);
}
