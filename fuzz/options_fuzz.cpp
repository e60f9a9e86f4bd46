// Splits the input as the argument text of a command-line block and reads
// the options from it: no crash, and whatever is read points into the
// arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/command_line_split.h"
#include "core/options.h"

namespace {

bool SameDefaults(const CommandLineOptions& o) {
  const CommandLineOptions d;
  return o.helpRequested == d.helpRequested && o.autoWrite == d.autoWrite && o.jh3 == d.jh3 &&
         o.wordwrap == d.wordwrap && o.length == d.length && o.prefix == d.prefix &&
         o.tagFile == d.tagFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string block("QUIPSY");
  block += '\0';
  block.append(reinterpret_cast<const char*>(data), size);
  block += '\0';

  ArgumentVector arguments;
  if (!SplitCommandLine(block.c_str(), arguments)) std::abort();
  const int argc = arguments.Argc();
  char** argv = arguments.Argv();

  CommandLineOptions o;
  const OptionError error = ReadOptions(argc, argv, o);
  if (error != OptionError::kNone) {
    if (!SameDefaults(o) || OptionErrorTitle(error) == nullptr) std::abort();
    return 0;
  }
  if (o.wordwrap != 0 && o.wordwrap != 1) std::abort();

  const bool help = argc > 1 && (std::strcmp(argv[1], "/?") == 0 || std::strcmp(argv[1], "-?") == 0);
  if (o.helpRequested != help) std::abort();
  if (help) {
    CommandLineOptions plain = o;
    plain.helpRequested = false;
    if (!SameDefaults(plain)) std::abort();
  }

  bool tag_file_found = o.tagFile == nullptr;
  bool prefix_found = o.prefix == nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (o.tagFile == a) tag_file_found = true;
    // The prefix lies after the switch character and the keyword, up to the NUL.
    if (o.prefix != nullptr && (a[0] == '/' || a[0] == '-') && o.prefix > a + 6 &&
        o.prefix <= a + std::strlen(a)) {
      if (std::strlen(o.prefix) != std::strlen(a) - static_cast<size_t>(o.prefix - a)) std::abort();
      prefix_found = true;
    }
  }
  if (!tag_file_found || !prefix_found) std::abort();
  return 0;
}
