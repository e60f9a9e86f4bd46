/*
 * Parses tilde-marked control texts a byte at a time, both to strip the marks for display and to
 * find the letter a typed key is compared with. ShownText and MnemonicOf must agree on what counts
 * as a mark.
 */
#include "platform/pm/look/mnemonic_text.h"

#include <string_view>

#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/cp850.h"

namespace pmlook {

size_t ShownText(const char* text, char* out, size_t capacity, long* mnemonicAt) {
  if (mnemonicAt) *mnemonicAt = -1;
  size_t shown = 0;
  if (!text) text = "";
  for (const char* p = text; *p; ++p) {
    char c = *p;
    if (c == '~') {
      if (p[1] == '~') {
        // Skips one tilde of the pair; c still holds the other and is stored below.
        ++p;
      } else if (p[1]) {
        if (mnemonicAt && *mnemonicAt < 0) *mnemonicAt = static_cast<long>(shown);
        continue;
      } else {
        continue;  // a trailing tilde marks nothing
      }
    }
    // Counting goes on when the buffer is full. With capacity 4, "~A~~bcd" stores "A~b" but
    // returns 5.
    if (out && shown + 1 < capacity) out[shown] = c;
    ++shown;
  }
  if (out && capacity) out[shown < capacity ? shown : capacity - 1] = '\0';
  return shown;
}

char32_t MnemonicOf(const char* text) {
  if (!text) return 0;
  for (const char* p = text; *p; ++p) {
    if (*p != '~') continue;
    if (p[1] == '~') {
      ++p;
      continue;
    }
    if (!p[1]) return 0;
    // The cast keeps bytes above 0x7F from going negative where char is signed.
    if (!text::RunIsUtf8()) return text::Cp850ToUnicode(static_cast<uint8_t>(p[1]));
    char32_t character = 0;
    text::DecodeUtf8(std::string_view(p + 1), character);
    return character;
  }
  return 0;
}

bool MnemonicMatches(const char* text, ULONG typed) {
  const char32_t m = MnemonicOf(text);
  // Without this, a text with no mnemonic could match a zero key.
  if (m == 0 || typed == 0) return false;
  const char32_t character = text::RunIsUtf8() || typed > 0xFF ? static_cast<char32_t>(typed)
                                                              : text::Cp850ToUnicode(static_cast<uint8_t>(typed));
  return text::SameIgnoringCase(m, character);
}

}  // namespace pmlook
