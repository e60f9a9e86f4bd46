// The process entry. The shell has already split the arguments; they are
// joined into a command-line block with a quoting the splitter turns back
// into exactly the same arguments, then split again as the program expects.
#include <csignal>
#include <cstdio>
#include <utility>

#include "core/command_line_block.h"
#include "core/command_line_split.h"
#include "core/startup/quipsy_main.h"

int main(int argc, char** argv, char** envp) {
  // A closed standard output is a write error, not a death.
  std::signal(SIGPIPE, SIG_IGN);

  CommandLineBlock block;
  ArgumentVector arguments;
  if (!BuildCommandLineBlock(argc, argv, block) || !SplitCommandLine(block.data(), arguments)) {
    std::fputs("quipsy: not enough memory for the command line\n", stderr);
    return 1;
  }
  // The argument strings live until the process ends.
  static ArgumentVector kept;
  kept = std::move(arguments);
  return QuipsyMain(kept.argc(), kept.argv(), envp);
}
