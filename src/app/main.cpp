// The process entry. The shell has already split the arguments; they are
// joined into a command-line block with a quoting the splitter turns back
// into exactly the same arguments, then split again as the program expects.
#include <csignal>
#include <cstdio>
#include <new>

#include "internal/exit_status.h"
#include "internal/quipsy_main.h"
#include "internal/standard_descriptors.h"
#include "core/command_line_block.h"
#include "core/command_line_split.h"

namespace {

void OpenStandardDescriptorsFirst(int, char**, char**) { OpenStandardDescriptors(); }

}  // namespace

// Before the static initialisers, which may already open files.
__attribute__((section(".preinit_array"), used)) static void (*const kOpenStandardDescriptors)(int, char**, char**) =
    OpenStandardDescriptorsFirst;

int main(int argc, char** argv, char** envp) {
  // A closed standard output is a write error, not a death.
  std::signal(SIGPIPE, SIG_IGN);

  CommandLineBlock block;
  // The argument strings live until the process ends.
  static ArgumentVector arguments;
  if (!BuildCommandLineBlock(argc, argv, block) || !SplitCommandLine(block.Data(), arguments)) {
    std::fputs("quipsy: not enough memory for the command line\n", stderr);
    return kExitError;
  }
  // Allocation failures on user data take their own paths; one anywhere
  // else still ends the run with a word, never through std::terminate.
  try {
    return QuipsyMain(arguments.Argc(), arguments.Argv(), envp);
  } catch (const std::bad_alloc&) {
    std::fputs("quipsy: not enough memory\n", stderr);
    return kExitError;
  }
}
