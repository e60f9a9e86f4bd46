#pragma once
// A private Xvfb for a test: started on a free display number (Xvfb picks
// it and tells us through -displayfd), stopped when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

class XvfbServer {
 public:
  static bool Available() { return !FindProgram("Xvfb").empty(); }

  static std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
    return {};
  }

  // dpi: the screen's size in millimetres is set so that it has this resolution.
  bool Start(int dpi = 96, const char* geometry = "1024x768x24") {
    std::string program = FindProgram("Xvfb");
    if (program.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      std::string dpi_text = std::to_string(dpi);
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry, "-dpi",
            dpi_text.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
      Stop();
      return false;
    }
    name = ":" + number;
    return true;
  }

  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
    pid = -1;
  }

  ~XvfbServer() { Stop(); }

  const std::string& Name() const { return name; }
  pid_t Pid() const { return pid; }

  // Runs a command with DISPLAY set to this server; its exit status.
  // while_running is called until the command ends, so the test keeps
  // taking events (xdotool's "type" maps a key only while it types).
  template <class F>
  int Run(const std::vector<std::string>& args, F while_running) const {
    pid_t child = Spawn(args);
    if (child < 0) return -1;
    int status = 0;
    for (;;) {
      pid_t done = waitpid(child, &status, WNOHANG);
      if (done == child) break;
      if (done < 0) return -1;
      while_running();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int Run(const std::vector<std::string>& args) const {
    pid_t child = Spawn(args);
    if (child < 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t Spawn(const std::vector<std::string>& args) const {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
      setenv("DISPLAY", name.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return child;
  }

  pid_t pid = -1;
  std::string name;
};

// A fixture base that starts one server for all the tests of its suite
// (sharedServer stays null when Xvfb is missing or did not start).
template <typename Base = testing::Test>
class XvfbSuite : public Base {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbServer::Available()) return;
    sharedServer = new XvfbServer;
    if (!sharedServer->Start()) {
      delete sharedServer;
      sharedServer = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete sharedServer;
    sharedServer = nullptr;
  }

  static inline XvfbServer* sharedServer = nullptr;
};
