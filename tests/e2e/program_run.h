#pragma once
#include <string>
#include <vector>

// Runs the built quipsy binary as a child process in a directory of its own,
// with a controlled environment: the headless driver, a PM_INPUT script, a
// PM_SCREEN file and, when a clock is given, a frozen time through libfaketime.

// The text with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// A fresh directory under /tmp: root() holds the captured streams, the input
// script and the screen file; work() is the program's working directory, so
// jh?.rep files land there and nothing else does. Removed on destruction.
class RunDirectory {
 public:
  RunDirectory();
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  bool Ok() const { return !root.empty(); }
  const std::string& Root() const { return root; }
  const std::string& Work() const { return work; }

  // name may hold folders, which are made.
  void WriteWorkFile(const std::string& name, const std::string& bytes) const;
  // Every regular file under work(), as (path relative to it, bytes), sorted.
  std::vector<std::pair<std::string, std::string>> WorkFiles() const;

 private:
  std::string root;
  std::string work;
};

struct ProgramRun {
  std::string out;     // standard output, byte for byte
  std::string err;     // standard error
  std::string screen;  // what the `screen` lines appended to PM_SCREEN
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string failure; // why the run itself failed (spawn, timeout); empty when it ran
};

struct RunRequest {
  std::vector<std::string> args = {};  // after the program name
  std::string script = "";            // PM_INPUT contents
  std::string clock = "";             // "YYYY-MM-DD hh:mm:ss" UTC, frozen; empty: the real clock
  bool closedStdout = false;     // standard output is a pipe nobody reads
  std::string stdoutPath = "";       // standard output opens this file instead (/dev/full)
  long fileSizeLimit = 0;       // RLIMIT_FSIZE in bytes, SIGXFSZ ignored; 0: none
  bool chooseDisplay = false;    // without PM_DRIVER (and without DISPLAY and TERM)
  std::vector<std::string> env = {};  // more variables, NAME=VALUE
  // The program runs from a folder of its own with its help library beside
  // it, so it finds no collection of its own to default to.
  bool outsideBuild = false;
  std::string codePage = "850";  // PM_CODEPAGE: most checks expect code page 850's bytes
};

// The built program linked (or copied) into dir.root()/bin, with the help
// library beside it when with_help; empty when that fails.
std::string ProgramOutsideItsBuild(const RunDirectory& dir, bool with_help);

// Runs the program in dir.work(); a run that takes longer than a few seconds
// is killed and reported in failure.
ProgramRun RunQuipsy(const RunDirectory& dir, const RunRequest& request);

// Seconds since 1970 of a "YYYY-MM-DD hh:mm:ss" UTC time.
long long EpochSeconds(const std::string& clock);

std::string ReadWholeFile(const std::string& path);
