// Any argument vector of bytes 1..255 must come back unchanged from
// blocking and splitting. The input's NUL bytes separate the arguments; the
// first piece is the program name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_line_block.h"
#include "core/command_line_split.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  CommandLineBlock block;
  if (!BuildCommandLineBlock(static_cast<int>(args.size()), argv.data(), block)) std::abort();
  // Exactly two NULs: after the name and at the end.
  const size_t name_size = args[0].size() + 1;
  if (block.Size() < name_size + 1 || block.Data()[block.Size() - 1] != '\0' ||
      std::strlen(block.Data() + name_size) != block.Size() - name_size - 1) {
    std::abort();
  }

  ArgumentVector split;
  if (!SplitCommandLine(block.Data(), split)) std::abort();
  if (split.Argc() != static_cast<int>(args.size()) || split.Argv()[split.Argc()] != nullptr) {
    std::abort();
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != split.Argv()[i]) std::abort();
  }
  return 0;
}
