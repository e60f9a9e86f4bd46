#include "platform/pm/look/mnemonic_text.h"

size_t ShownText(const char* text, char* out, size_t capacity, long* mnemonicAt) {
  if (mnemonicAt) *mnemonicAt = -1;
  size_t shown = 0;
  if (!text) text = "";
  for (const char* p = text; *p; ++p) {
    char c = *p;
    if (c == '~') {
      if (p[1] == '~') {
        ++p;
      } else if (p[1]) {
        if (mnemonicAt && *mnemonicAt < 0) *mnemonicAt = static_cast<long>(shown);
        continue;
      } else {
        continue;  // a trailing tilde marks nothing
      }
    }
    if (out && shown + 1 < capacity) out[shown] = c;
    ++shown;
  }
  if (out && capacity) out[shown < capacity ? shown : capacity - 1] = '\0';
  return shown;
}

unsigned char MnemonicOf(const char* text) {
  if (!text) return 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '~') continue;
    if (p[1] == '~') {
      ++p;
      continue;
    }
    return static_cast<unsigned char>(p[1]);
  }
  return 0;
}

static unsigned char FoldAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool MnemonicMatches(const char* text, unsigned char typed) {
  unsigned char m = MnemonicOf(text);
  return m != 0 && typed != 0 && FoldAscii(m) == FoldAscii(typed);
}
