#pragma once
// The code page of a run: every text above the display drivers is bytes in
// it. Fixed once at start-up, before any file is read or window made.
#include <cstdint>

namespace text {

enum class CodePage : uint16_t {
  kCp850 = 850,  // one byte a character, the original program's text
  kUtf8 = 1208,  // UTF-8, by user-perceived character
};

// Code page 850 until start-up sets another.
CodePage RunCodePage();
void SetRunCodePage(CodePage code_page);

inline bool RunIsUtf8() { return RunCodePage() == CodePage::kUtf8; }

}  // namespace text
