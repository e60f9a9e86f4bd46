// An X display that accepts the connection and never answers: the program
// must not wait for it longer than its bound, and must say which display
// it left out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "program_exit.h"
#include "shell_run.h"

namespace {

constexpr int kBoundMs = 3000;

// A TCP listener on the port of display 127.0.0.1:N that never accepts: the
// kernel completes the connection, nothing ever answers on it.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (int number = 150; number < 250 && name_.empty(); ++number) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd_ < 0) return;
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(6000 + number));
      if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0) {
        name_ = "127.0.0.1:" + std::to_string(number);
      } else {
        close(fd_);
        fd_ = -1;
      }
    }
  }
  ~SilentDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

TEST(SilentDisplay, InteractiveRunGoesOnWithoutItWithinTheBound) {
  SilentDisplay display;
  ASSERT_FALSE(display.name().empty()) << "no free display port";
  RunDirectory dir;
  ASSERT_TRUE(dir.ok());
  dir.WriteWorkFile("t.txt", "one\n");
  dir.WriteWorkFile("script", "key Return\n");
  const ShellRun run = RunShell(dir, "unset PM_DRIVER TERM; DISPLAY=" + display.name() +
                                         " PM_INPUT=script exec \"$QUIPSY\" t.txt");
  ASSERT_EQ(run.failure, "");
  const std::string line = "quipsy: the X display \"" + display.name() + "\" does not answer; going on without it\n";
  EXPECT_EQ(run.err.substr(0, line.size()), line);
  EXPECT_GE(run.elapsed_ms, kBoundMs - 100);
  EXPECT_LT(run.elapsed_ms, kBoundMs + 5000);
  EXPECT_NE(run.exit_code, -1);
}

// /AUTO opens no display at all: the silent one costs it nothing.
TEST(SilentDisplay, AutoRunNeverWaitsForIt) {
  SilentDisplay display;
  ASSERT_FALSE(display.name().empty()) << "no free display port";
  RunDirectory dir;
  ASSERT_TRUE(dir.ok());
  dir.WriteWorkFile("t.txt", "one\n");
  const ShellRun run =
      RunShell(dir, "unset PM_DRIVER; DISPLAY=" + display.name() + " TERM=xterm exec \"$QUIPSY\" /AUTO t.txt");
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "one\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, program_exit::kWritten);
  EXPECT_LT(run.elapsed_ms, 1000);
}

}  // namespace
