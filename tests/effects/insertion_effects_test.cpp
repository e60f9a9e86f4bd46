/*
 * Checks the two effects that double a text in place: WideScreen puts a space after each byte,
 * white space included, and LocalEcho repeats each byte. Both run through Apply, which asks for
 * room for twice the length, and are compared with fixed examples and with strings built front to
 * back. Neither may move the shared random state.
 */
#include "internal/insertion_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "effects/random.h"
#include "support/effects_fixture.h"

namespace {

class InsertionEffectsTest : public RandomStateTest {};

using Effect = void (*)(char*);

// Runs the effect in a heap buffer of exactly 2 * len + 1 bytes, the
// capacity the caller guarantees, so a write past it shows under ASan.
std::string Apply(Effect effect, const std::string& text) { return ApplyInPlace(effect, text, 2); }

TEST_F(InsertionEffectsTest, Examples) {
  struct Case { Effect effect; const char* in; const char* out; } cases[] = {
      {WideScreen, "Hello World", "H e l l o   W o r l d "},
      {WideScreen, "", ""},
      {WideScreen, "x", "x "},
      {WideScreen, " \t", "  \t "},
      {LocalEcho, "Hello World", "HHeelllloo  WWoorrlldd"},
      {LocalEcho, "", ""},
      {LocalEcho, "x", "xx"},
      {LocalEcho, "\t\x9C", "\t\t\x9C\x9C"},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.effect, c.in), c.out) << '[' << c.in << ']';
}

TEST_F(InsertionEffectsTest, MatchesForwardConstructionAndDrawsNothing) {
  std::mt19937 gen(11);
  // Zero is left out because a NUL would end the text early; length 0 is allowed, so empty texts
  // occur.
  std::uniform_int_distribution<int> byte(1, 255), length(0, 64);
  SeedRandom(99);
  for (int i = 0; i < 2000; ++i) {
    std::string text(length(gen), ' ');
    for (char& c : text) c = static_cast<char>(byte(gen));
    // Built in separate strings, so no source byte can be overwritten before it is read, as could
    // happen when doubling in place.
    std::string wide, echo;
    for (char c : text) {
      wide += c;
      wide += ' ';
      echo += c;
      echo += c;
    }
    EXPECT_EQ(Apply(WideScreen, text), wide);
    EXPECT_EQ(Apply(LocalEcho, text), echo);
  }
  EXPECT_EQ(RandomState(), 99u);
}

}  // namespace
