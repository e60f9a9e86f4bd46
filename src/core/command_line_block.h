#pragma once
#include <cstddef>

// On Linux the shell has split the arguments already; the process entry
// joins them back into an OS/2 command-line block, quoted so that
// SplitCommandLine returns exactly the same vector.

// Owns the block: program name, NUL, argument text, NUL.
class CommandLineBlock {
 public:
  CommandLineBlock() = default;
  ~CommandLineBlock();
  CommandLineBlock(const CommandLineBlock&) = delete;
  CommandLineBlock& operator=(const CommandLineBlock&) = delete;

  // Null until a build succeeded.
  const char* Data() const { return data; }
  // Bytes of the block, both NULs included.
  size_t Size() const { return size; }

 private:
  friend bool BuildCommandLineBlock(int argc, const char* const* argv, CommandLineBlock& block);
  void Release();

  char* data = nullptr;
  size_t size = 0;
};

// argv[0] (empty when argc is 0 or it is null) becomes the program name, the
// rest the argument text. Any argument of bytes 1..255 survives the round
// trip, empty ones and those with blanks, tabs, CR, LF, double quotes and
// backslashes included. Returns false, and leaves `block` empty, when memory
// runs out.
bool BuildCommandLineBlock(int argc, const char* const* argv, CommandLineBlock& block);
