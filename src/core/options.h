#pragma once
#include <cstdint>

// Reading the options of a run from the argument vector. No windows here:
// the caller shows the error box (kUsageText under OptionErrorTitle, OK
// button, error icon, moveable, owned by the desktop, id 1) and ends with 2.

inline constexpr const char kUsageText[] =
    "Usage: QUIPSY [/?] [/AUTO] [/JH3] [/CLIP] [/WORDWRAP[-|+]] [/LENGTH:n] [/PREFIX:str] [Tagfile]";
inline constexpr const char kBadOptionTitle[] = "Bad option";
inline constexpr const char kTooManyArgumentsTitle[] = "Too many arguments";

struct CommandLineOptions {
  bool helpRequested = false;
  bool autoWrite = false;  // AUTO: write a tagline at once
  bool jh3 = false;         // JH3: output to a JH?.REP file
  bool clip = false;        // CLIP: standard output's text goes to the clipboard instead
  int wordwrap = 0;         // 0 or 1
  uint32_t length = 76;
  // Both point into the argument vector, which must outlive the run.
  const char* prefix = nullptr;
  const char* tagFile = nullptr;
};

enum class OptionError {
  kNone,
  kBadOption,         // no keyword matches
  kTooManyArguments,  // a second file name
};

// The box title for an error; null for kNone.
const char* OptionErrorTitle(OptionError error);

// Whether any argument that starts with a switch character (/ or -) names
// the AUTO keyword among its keywords, read as far as they read. A run asked
// to write at once reports even a bad command line without a window.
bool NamesAutoOption(int argc, const char* const* argv);

// Reads argv[1] .. argv[argc - 1]. On success fills `options` and returns
// kNone; on an error stops at the faulty argument, leaves `options` at the
// defaults and returns the error.
OptionError ReadOptions(int argc, const char* const* argv, CommandLineOptions& options);
