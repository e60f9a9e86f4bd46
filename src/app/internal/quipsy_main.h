#pragma once

// The main routine: builds the application and the main window, reads the
// options, loads the tag file, shows a random tagline, writes it at once
// with /AUTO, runs the window and returns the exit code.
int QuipsyMain(int argc, char** argv, char** envp);
