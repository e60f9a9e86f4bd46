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
    for (int number = 150; number < 250 && name.empty(); ++number) {
      fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(6000 + number));
      if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 8) == 0) {
        name = "127.0.0.1:" + std::to_string(number);
      } else {
        close(fd);
        fd = -1;
      }
    }
  }
  ~SilentDisplay() {
    if (fd >= 0) close(fd);
  }
  const std::string& Name() const { return name; }

 private:
  int fd = -1;
  std::string name;
};

TEST(SilentDisplay, InteractiveRunGoesOnWithoutItWithinTheBound) {
  SilentDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "no free display port";
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("t.txt", "one\n");
  dir.WriteWorkFile("script", "key Return\n");
  const ShellRun run = RunShell(dir, "unset PM_DRIVER TERM; DISPLAY=" + display.Name() +
                                         " PM_INPUT=script exec \"$QUIPSY\" t.txt");
  ASSERT_EQ(run.failure, "");
  const std::string line = "quipsy: the X display \"" + display.Name() + "\" does not answer; going on without it\n";
  EXPECT_EQ(run.err.substr(0, line.size()), line);
  EXPECT_GE(run.elapsedMs, kBoundMs - 100);
  EXPECT_LT(run.elapsedMs, kBoundMs + 5000);
  EXPECT_NE(run.exitCode, -1);
}

// /AUTO opens no display at all: the silent one costs it nothing.
TEST(SilentDisplay, AutoRunNeverWaitsForIt) {
  SilentDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "no free display port";
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("t.txt", "one\n");
  const ShellRun run =
      RunShell(dir, "unset PM_DRIVER; DISPLAY=" + display.Name() + " TERM=xterm exec \"$QUIPSY\" /AUTO t.txt");
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "one\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitCode, program_exit::kWritten);
  EXPECT_LT(run.elapsedMs, 1000);
}

}  // namespace
