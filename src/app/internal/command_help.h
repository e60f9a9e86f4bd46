#pragma once
#include <cstdio>

// What `quipsy --help` (or -h) prints: the usage, one line per option, the
// exit statuses and where the tag file is looked for when none is named.
void PrintCommandHelp(std::FILE* out);

// `quipsy VERSION` for --version.
void PrintVersion(std::FILE* out);
