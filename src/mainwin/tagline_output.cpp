// Writing the tagline out: to standard output or to a new jh?.rep file.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <streambuf>

#include "core/line_breaker.h"
#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"

namespace {

// An output stream buffer over a file descriptor; every flush writes
// through, so each line reaches the file when it ends.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FdOutputBuffer() override { sync(); }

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
    while (p < pptr()) {
      const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        setp(buffer_, buffer_ + sizeof buffer_);
        return -1;  // write errors are not reported
      }
      p += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

 private:
  int fd_;
  char buffer_[4096];
};

}  // namespace

void Frame1_WINDOW::WriteTagline(std::ostream& out) {
  const char* current = tagcombo.text();
  if (current == nullptr) current = "";
  WriteTaglineLines(out, current, std::strlen(current), wordwrap, length, prefix);
}

void Frame1_WINDOW::WriteAndExit() {
  if (stdoutbutton.checked()) {
    if (clipTarget && WriteToClipboard()) {
      Dismiss(1);
      return;
    }
    WriteTagline(std::cout);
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
    {
      FdOutputBuffer buffer(fd);
      std::ostream file(&buffer);
      WriteTagline(file);
    }
    ::close(fd);
    Dismiss(1);
    return;
  }
  WinMessageBox(HWND_DESKTOP, Frame().handle(), "Too many JH?.REP files", "File error",
                quipsy::kTooManyRepFilesBoxId, MB_CANCEL | MB_ERROR | MB_HELP | MB_MOVEABLE);
}
