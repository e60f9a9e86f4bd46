/*
 * Turns text in the run's encoding, UTF-8 or code page 850 as text::RunIsUtf8() says, into Unicode
 * for drawing and for window titles. Drawing reads one character at a time, shows control codes as
 * glyphs, drops ignorable characters and ties combining marks to the character before them. Titles
 * keep control codes as they are and are encoded again as UTF-8 or Latin-1.
 */
#include "internal/x11_text.h"

#include <utf8proc.h>

#include "text/code_page.h"
#include "text/cp850.h"
#include "text/utf8.h"

namespace x11 {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

constexpr utf8proc_option_t kCompose =
    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

// The text's characters, controls as text (not graphics), for titles.
template <class Each>
void ForEachCharacter(std::string_view text, Each each) {
  if (!text::RunIsUtf8()) {
    for (char c : text) each(text::Cp850ToUnicode(static_cast<uint8_t>(c)));
    return;
  }
  while (!text.empty()) {
    char32_t c = 0;
    // The loop ends only because DecodeUtf8 takes at least one byte of a text that is not empty.
    text.remove_prefix(text::DecodeUtf8(text, c));
    each(c);
  }
}

}  // namespace

// offset must lie inside text, as the byte there is read unchecked; it is moved past the character
// that is returned.
char32_t NextDrawnCharacter(std::string_view text, size_t& offset) {
  uint8_t byte = static_cast<uint8_t>(text[offset]);
  if (byte < 0x80 || !text::RunIsUtf8()) {
    ++offset;
    return text::Cp850GlyphToUnicode(byte);
  }
  char32_t c = 0;
  offset += text::DecodeUtf8(text.substr(offset), c);
  return IsControl(c) ? text::Cp850GlyphToUnicode(static_cast<uint8_t>(c)) : c;
}

bool PrefersEmojiFont(char32_t character) {
  if (character < 0x2000) return false;
  const utf8proc_property_t* p = utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
  return p->boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC &&
         utf8proc_charwidth(static_cast<utf8proc_int32_t>(character)) == 2;
}

// out may hold entries from earlier calls, so a mark or selector that opens text applies to the
// last of them.
void AppendDrawnCharacters(std::string_view text, std::vector<DrawnCharacter>& out) {
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char32_t c = NextDrawnCharacter(text, i);
    // Shortcut for plain text: U+0300 is CC 80 in UTF-8, so a next byte below 0xCC cannot begin a
    // mark. An "e" followed by CC 81 goes on to be composed.
    if (c < 0x300) {
      // No mark, selector or joiner below U+0300 but the soft hyphen, which shows.
      if (i >= text.size() || static_cast<uint8_t>(text[i]) < 0xCC || !text::RunIsUtf8()) {
        out.push_back({c, false, false});
        continue;
      }
    }
    const utf8proc_property_t* p = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
    if (c == 0xFE0F || c == 0xFE0E) {
      if (!out.empty() && !out.back().onPrevious) out.back().emoji = c == 0xFE0F;
      continue;
    }
    if (p->ignorable && c != 0xAD) continue;
    bool mark = p->category == UTF8PROC_CATEGORY_MN || p->category == UTF8PROC_CATEGORY_ME;
    if (mark) {
      out.push_back({c, !out.empty(), false});
      continue;
    }
    // A base: take the marks that follow it, and compose them where Unicode can.
    size_t end = i;
    size_t marks = 0;
    while (end < text.size()) {
      size_t next = end;
      char32_t m = NextDrawnCharacter(text, next);
      const utf8proc_property_t* q = utf8proc_get_property(static_cast<utf8proc_int32_t>(m));
      // Variation selectors are marks too, but choose rather than show.
      if ((q->category != UTF8PROC_CATEGORY_MN && q->category != UTF8PROC_CATEGORY_ME) ||
          q->ignorable)
        break;
      end = next;
      ++marks;
    }
    if (marks == 0 || !text::RunIsUtf8()) {
      out.push_back({c, false, PrefersEmojiFont(c)});
      continue;
    }
    utf8proc_int32_t composed[32];
    // For "e" and U+0301 this yields two code points, which the normalizing step joins into
    // U+00E9. A pair without a composed form stays two entries, the second with onPrevious set.
    utf8proc_ssize_t n = utf8proc_decompose(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data() + start),
        static_cast<utf8proc_ssize_t>(end - start), composed, 32, kCompose);
    if (n > 0 && n <= 32) n = utf8proc_normalize_utf32(composed, n, kCompose);
    // On bad input or more than 32 code points only the base goes out here; i still stands behind
    // it, so the marks follow one by one.
    if (n <= 0 || n > 32) {
      out.push_back({c, false, PrefersEmojiFont(c)});
      continue;
    }
    for (utf8proc_ssize_t k = 0; k < n; ++k) {
      char32_t d = static_cast<char32_t>(composed[k]);
      out.push_back({d, k > 0, k == 0 && PrefersEmojiFont(d)});
    }
    i = end;
  }
}

size_t DrawnPieceEnd(std::string_view text, size_t from, size_t least) {
  size_t end = from + least;
  // In UTF-8 a piece can grow well past least: with from 0 and least 3, the bytes 61 62 C3 A9 63
  // end at 4, not inside C3 A9.
  if (end >= text.size()) return text.size();
  if (!text::RunIsUtf8()) return end;
  // Marks, selectors and joiners are never ASCII, so nothing before an
  // ASCII byte reaches past it.
  while (end < text.size() && static_cast<uint8_t>(text[end]) >= 0x80) ++end;
  return end;
}

std::string TitleUtf8(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  ForEachCharacter(title, [&](char32_t c) { text::AppendUtf8(out, c); });
  return out;
}

std::string TitleLatin1(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  ForEachCharacter(title, [&](char32_t c) { out.push_back(c < 0x100 ? static_cast<char>(c) : '?'); });
  return out;
}

}  // namespace x11
