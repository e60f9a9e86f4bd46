#include "core/command_line_block.h"

#include <cstdlib>
#include <cstring>

// The splitter treats a backslash as special only directly before a double
// quote. So a literal double quote is written \" and a literal backslash as
// it is: the only byte that can follow it is then another backslash or the
// argument's own bytes, never a quote that opens or closes a section, as
// long as no section ends right after it. An argument that needs quoting
// (empty, or holding a separator) is therefore quoted up to its trailing run
// of backslashes, which follows the closing quote unquoted.

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool NeedsQuotes(const char* argument) {
  if (*argument == '\0') return true;
  for (const char* p = argument; *p != '\0'; ++p) {
    if (IsSeparator(*p)) return true;
  }
  return false;
}

// Writes the quoted argument to `out` (when not null) and returns its length.
size_t QuoteArgument(const char* argument, char* out) {
  const size_t length = std::strlen(argument);
  const bool quoted = NeedsQuotes(argument);
  size_t body = length;
  if (quoted) {
    while (body > 0 && argument[body - 1] == '\\') --body;
  }
  size_t n = 0;
  auto put = [&](char c) {
    if (out != nullptr) out[n] = c;
    ++n;
  };
  if (quoted) put('"');
  for (size_t i = 0; i < body; ++i) {
    if (argument[i] == '"') put('\\');
    put(argument[i]);
  }
  if (quoted) put('"');
  for (size_t i = body; i < length; ++i) put('\\');
  return n;
}

}  // namespace

CommandLineBlock::~CommandLineBlock() { Release(); }

void CommandLineBlock::Release() {
  std::free(data);
  data = nullptr;
  size = 0;
}

bool BuildCommandLineBlock(int argc, const char* const* argv, CommandLineBlock& block) {
  block.Release();
  const char* name = (argc > 0 && argv != nullptr && argv[0] != nullptr) ? argv[0] : "";
  const size_t name_size = std::strlen(name) + 1;

  size_t size = name_size + 1;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    size += QuoteArgument(argv[i], nullptr) + (i > 1 ? 1 : 0);
  }

  char* data = static_cast<char*>(std::malloc(size));
  if (data == nullptr) return false;
  std::memcpy(data, name, name_size);
  char* out = data + name_size;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (i > 1) *out++ = ' ';
    out += QuoteArgument(argv[i], out);
  }
  *out = '\0';

  block.data = data;
  block.size = size;
  return true;
}
