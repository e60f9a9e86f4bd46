// Writing the tagline out: to standard output or to a new jh?.rep file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "core/line_breaker.h"
#include "mainwin/frame1_window.h"
#include "platform/base/error_text.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"
#include "text/code_page.h"

namespace {

// An output stream buffer over a file descriptor; every flush writes
// through, so each line reaches the file when it ends. The first failure is
// kept, and nothing more is written after it.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FdOutputBuffer() override { sync(); }

  // The errno of the first failed write, 0 when every write succeeded.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    const char* p = pbase();
    while (error_ == 0 && p < pptr()) {
      const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        break;
      }
      p += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0 ? 0 : -1;
  }

 private:
  int fd_;
  int error_ = 0;
  char buffer_[4096];
};

// Writes the tagline to fd; 0 on success, else the errno of the failure.
int WriteTo(Frame1_WINDOW& form, int fd, LineEnd line_end) {
  FdOutputBuffer buffer(fd);
  std::ostream out(&buffer);
  // What cannot be read in whole is not written at all: never an empty or
  // an older text in place of the one shown.
  if (!form.WriteTagline(out, line_end)) return ENOMEM;
  out.flush();
  return buffer.error();
}

}  // namespace

bool Frame1_WINDOW::WriteTagline(std::ostream& out, LineEnd line_end) {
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
    // Whatever the streams hold goes first, so the bytes keep their order.
    std::cout.flush();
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
