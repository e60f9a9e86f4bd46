#include "core/options.h"
#include "text/case_fold.h"

#include <sys/stat.h>

#include <cstring>

namespace {

// Length of `keyword` when the text at `p` starts with it, ignoring ASCII
// case; 0 otherwise.
size_t MatchKeyword(const char* p, const char* keyword) {
  size_t i = 0;
  for (; keyword[i] != '\0'; ++i) {
    if (text::AsciiLower(p[i]) != keyword[i]) return 0;  // also stops at the NUL of p
  }
  return i;
}

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads an unsigned decimal number as strtoul does with 32-bit longs:
// leading white space and a sign, minus negating modulo 2^32, saturation at
// 4294967295. Without digits the value is 0 and `p` stays where it was.
uint32_t ReadNumber(const char*& p) {
  const char* q = p;
  while (IsCSpace(*q)) ++q;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (*q < '0' || *q > '9') return 0;
  uint64_t value = 0;
  bool overflow = false;
  for (; *q >= '0' && *q <= '9'; ++q) {
    value = value * 10 + static_cast<uint64_t>(*q - '0');
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;  // keeps the product in range while digits remain
    }
  }
  p = q;
  if (overflow) return UINT32_MAX;
  uint32_t result = static_cast<uint32_t>(value);
  return negative ? 0u - result : result;
}

void SetFlag(const char*& p, int& flag) {
  if (*p == '+') {
    flag = 1;
    ++p;
  } else if (*p == '-') {
    flag = 0;
    ++p;
  } else {
    flag = !flag;
  }
}

void SetFlag(const char*& p, bool& flag) {
  int value = flag ? 1 : 0;
  SetFlag(p, value);
  flag = value != 0;
}

// Reads the run of keywords of one option argument, from after its switch
// character; `keywords` counts those read, also when a later one fails.
// named_auto, when given, is set once the AUTO keyword is read, even if a
// later keyword fails.
bool ReadKeywords(const char* p, char switch_char, CommandLineOptions& options, int& keywords,
                  bool* named_auto = nullptr) {
  keywords = 0;
  for (; *p != '\0'; ++keywords) {
    if (size_t n = MatchKeyword(p, "auto")) {
      p += n;
      SetFlag(p, options.autoWrite);
      if (named_auto != nullptr) *named_auto = true;
    } else if ((n = MatchKeyword(p, "jh3"))) {
      p += n;
      SetFlag(p, options.jh3);
    } else if ((n = MatchKeyword(p, "clip"))) {
      p += n;
      SetFlag(p, options.clip);
    } else if ((n = MatchKeyword(p, "wordwrap"))) {
      p += n;
      SetFlag(p, options.wordwrap);
    } else if ((n = MatchKeyword(p, "length"))) {
      p += n;
      if (*p == '=' || *p == ':') ++p;
      options.length = ReadNumber(p);
    } else if ((n = MatchKeyword(p, "prefix"))) {
      p += n;
      if (*p == '=' || *p == ':') ++p;
      options.prefix = p;
      p += std::strlen(p);
    } else {
      return false;
    }
    while (*p == switch_char) ++p;
  }
  return true;
}

// On Linux an absolute path begins with the switch character /. One that
// does not read as options is the tag file when it names something that
// exists, or when it does not even start with a keyword and goes on into a
// directory: `quipsy /home/me/tags.txt` works, and a mistyped path is told
// as a file that cannot be opened rather than as a bad option.
bool IsAbsolutePath(const char* argument, char switch_char, int keywords) {
  struct stat info;
  if (switch_char != '/') return false;
  if (keywords == 0 && std::strchr(argument + 1, '/') != nullptr) return true;
  return stat(argument, &info) == 0;
}

}  // namespace

const char* OptionErrorTitle(OptionError error) {
  switch (error) {
    case OptionError::kBadOption:
      return kBadOptionTitle;
    case OptionError::kTooManyArguments:
      return kTooManyArgumentsTitle;
    case OptionError::kNone:
      break;
  }
  return nullptr;
}

bool NamesAutoOption(int argc, const char* const* argv) {
  if (argv == nullptr) return false;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const char* argument = argv[i];
    if (argument[0] != '/' && argument[0] != '-') continue;
    CommandLineOptions scratch;
    bool named = false;
    int keywords = 0;
    ReadKeywords(argument + 1, argument[0], scratch, keywords, &named);
    if (named) return true;
  }
  return false;
}

OptionError ReadOptions(int argc, const char* const* argv, CommandLineOptions& options) {
  options = CommandLineOptions{};
  if (argv == nullptr || argc < 2 || argv[1] == nullptr) return OptionError::kNone;

  if (std::strcmp(argv[1], "/?") == 0 || std::strcmp(argv[1], "-?") == 0) {
    options.helpRequested = true;
    return OptionError::kNone;
  }

  CommandLineOptions read;
  char switch_char = '\0';
  bool options_ended = false;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const char* argument = argv[i];
    if (switch_char == '\0' && (argument[0] == '/' || argument[0] == '-')) {
      switch_char = argument[0];
    }
    if (options_ended || argument[0] == '\0' || argument[0] != switch_char) {
      if (read.tagFile != nullptr) return OptionError::kTooManyArguments;
      read.tagFile = argument;
    } else if (argument[1] == '\0') {
      // The switch character alone says nothing.
    } else if (argument[1] == switch_char && argument[2] == '\0') {
      options_ended = true;
    } else {
      // Keywords are read into a copy, so that a failed argument sets nothing.
      CommandLineOptions trial = read;
      int keywords = 0;
      if (ReadKeywords(argument + 1, switch_char, trial, keywords)) {
        read = trial;
      } else if (IsAbsolutePath(argument, switch_char, keywords)) {
        if (read.tagFile != nullptr) return OptionError::kTooManyArguments;
        read.tagFile = argument;
      } else {
        return OptionError::kBadOption;
      }
    }
  }
  options = read;
  return OptionError::kNone;
}
