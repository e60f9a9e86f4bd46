/*
 * Cuts a command-line block into an argument vector held in two allocations: one buffer with all
 * the strings back to back, and one array of pointers into it. SplitCommandLine copies the program
 * name, has SplitArgumentText append the unquoted arguments behind it, then walks from NUL to NUL
 * to set the pointers. The result is handed over only once both allocations have succeeded, so a
 * failure leaves the vector empty.
 */
#include "core/command_line_split.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Writes the arguments of `text` NUL-terminated into `out` and returns how
// many there are. Each argument but the last gives up at least one separator
// for its NUL, so `out` needs strlen(text) + 1 bytes at most.
size_t SplitArgumentText(const char* text, char* out) {
  size_t count = 0;
  const char* p = text;
  for (;;) {
    while (IsSeparator(*p)) ++p;
    if (*p == '\0') return count;
    bool quoted = false;
    while (*p != '\0' && (quoted || !IsSeparator(*p))) {
      // Tested before the plain quote, inside quoted sections too. Of two backslashes and a quote,
      // the first backslash is copied and the second makes the quote literal.
      if (p[0] == '\\' && p[1] == '"') {
        *out++ = '"';
        p += 2;
      } else if (*p == '"') {
        quoted = !quoted;
        ++p;
      } else {
        *out++ = *p++;
      }
    }
    *out++ = '\0';
    ++count;
  }
}

}  // namespace

ArgumentVector::~ArgumentVector() { Release(); }

ArgumentVector::ArgumentVector(ArgumentVector&& other) noexcept
    : argc(other.argc), argv(other.argv), strings(other.strings) {
  other.argc = 0;
  other.argv = nullptr;
  other.strings = nullptr;
}

ArgumentVector& ArgumentVector::operator=(ArgumentVector&& other) noexcept {
  // Without this test, assigning to itself would free the very strings it keeps.
  if (this != &other) {
    Release();
    argc = other.argc;
    argv = other.argv;
    strings = other.strings;
    other.argc = 0;
    other.argv = nullptr;
    other.strings = nullptr;
  }
  return *this;
}

void ArgumentVector::Release() {
  std::free(argv);
  std::free(strings);
  argc = 0;
  argv = nullptr;
  strings = nullptr;
}

bool SplitCommandLine(const char* block, ArgumentVector& arguments) {
  arguments.Release();
  const char* name = block != nullptr ? block : "";
  const size_t name_size = std::strlen(name) + 1;
  const char* text = block != nullptr ? name + name_size : "";
  const size_t text_length = std::strlen(text);

  // Unquoting never lengthens the text: a "b c" is 7 bytes and becomes 6 with its NULs, where 8
  // are reserved.
  char* strings = static_cast<char*>(std::malloc(name_size + text_length + 1));
  if (strings == nullptr) return false;
  std::memcpy(strings, name, name_size);
  const size_t count = 1 + SplitArgumentText(text, strings + name_size);
  if (count > static_cast<size_t>(INT_MAX) - 1) {
    std::free(strings);
    return false;
  }

  char** argv = static_cast<char**>(std::malloc((count + 1) * sizeof(char*)));
  if (argv == nullptr) {
    std::free(strings);
    return false;
  }
  char* s = strings;
  for (size_t i = 0; i < count; ++i) {
    argv[i] = s;
    // An empty argument is a lone NUL, so the step is 1 and it still gets its pointer.
    s += std::strlen(s) + 1;
  }
  argv[count] = nullptr;

  arguments.argc = static_cast<int>(count);
  arguments.argv = argv;
  arguments.strings = strings;
  return true;
}
