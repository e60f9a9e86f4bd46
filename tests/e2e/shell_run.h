#pragma once
// Runs a shell command line that starts the built program, for runs the
// plain runner cannot set up: pipelines, devices as input, a changed
// environment. Time and peak memory are measured.
#include <string>

#include "program_run.h"

struct ShellRun {
  std::string out, err, screen;
  int exitCode = -1;   // -1 when the shell did not exit normally
  long elapsedMs = 0;
  long maxRssKb = 0;  // the largest peak of the processes it ran, sampled
  long cpuMs = 0;      // processor time of everything it ran
  std::string failure;  // why the run itself failed (spawn, timeout)
};

// Runs `command` with /bin/sh in dir.work(), the program's path in $QUIPSY,
// the headless display (PM_DRIVER=headless), PM_SCREEN in dir.root() and no
// script unless the command sets PM_INPUT. Standard input is /dev/null. A
// run longer than time_limit_ms is killed with everything it started.
ShellRun RunShell(const RunDirectory& dir, const std::string& command, int time_limit_ms = 30000);
