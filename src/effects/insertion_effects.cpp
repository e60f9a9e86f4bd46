#include "internal/insertion_effects.h"

#include <cstring>

#include "internal/text_output.h"
#include "internal/utf8_characters.h"

namespace {

// Fills the doubled text from the back, so every source byte is read before
// its place is written over; each byte pair is made from one source byte.
template <typename Second>
void DoubleBytes(char* text, Second second) {
  const size_t len = std::strlen(text);
  text[2 * len] = '\0';
  for (size_t i = len; i-- > 0;) {
    const char c = text[i];
    text[2 * i] = c;
    text[2 * i + 1] = second(c);
  }
}

}  // namespace

void WideScreen(char* text) {
  DoubleBytes(text, [](char) { return ' '; });
}

void LocalEcho(char* text) {
  DoubleBytes(text, [](char c) { return c; });
}

namespace {

template <typename Second>
void DoubleCharacters(std::string_view text, TextOutput& out, Second second) {
  out.Reserve(2 * text.size());
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    out.Append(c.Character());
    second(c.Character());
  });
}

}  // namespace

void WideScreenCharacters(std::string_view text, TextOutput& out) {
  DoubleCharacters(text, out, [&out](std::string_view) { out.Append(' '); });
}

void LocalEchoCharacters(std::string_view text, TextOutput& out) {
  DoubleCharacters(text, out, [&out](std::string_view character) { out.Append(character); });
}
