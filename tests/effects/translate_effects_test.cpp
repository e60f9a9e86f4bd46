/*
 * Checks four in-place text translations through small wrappers that take and return strings, so
 * that the tables below can hold them as plain function pointers. Hand-written examples come
 * first, then each non-zero byte alone and all of them in one text, and last long inputs that grow
 * to two or three times their letters. The expected values are raw bytes, not UTF-8.
 */
#include "internal/translate_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "support/effects_fixture.h"

namespace {

using Translate = void (*)(char*);

// Each translation in the room the dispatcher gives it.
std::string Greek(const std::string& t) { return ApplyInPlace(TranslateGreek, t, 1); }
std::string Kool(const std::string& t) { return ApplyInPlace(TranslateKoolDude, t, 1); }
// The last argument equals the longest replacement listed in kTables for that translation: three
// bytes here, as for 'A', two for Spell, and one for Greek and Kool, which never lengthen the
// text.
std::string Art(const std::string& t) { return ApplyInPlace(TranslateLetterArt, t, 3); }
std::string Spell(const std::string& t) { return ApplyInPlace(TranslateSpellIt, t, 2); }

TEST(TranslateEffectsTest, Examples) {
  struct Case {
    std::string (*op)(const std::string&);
    std::string text;
    // Some literals are split after an escape, as in "\xD0" "e": a hex escape takes in every hex
    // digit that follows, so an unsplit 'e' would become part of the number.
    std::string expected;
  } cases[] = {
      {Greek, "Hello World", "\x60\x65\x6C\x6C\x6F\x20\x57\x6F\x70\x6C\xD0"},
      {Greek, "Cool dude, nice site!", "Kool \xD0u\xD0" "e, vike si\xC2" "e!"},
      {Kool, "Cool dude, nice site!", "K00l dud3, n1k3 z1t3!"},
      {Kool, "Hello World", "H3ll0 W0rld"},
      {Kool, "TAG 42", "TAG 42"},
      {Art, "Hi all", "\x7C\x2D\x7C\xAD\x20\xA6\x6C\x6C"},
      {Art, "TAG 42", "\xC4\xC2\xC4\x2F\x2D\x5C\x5B\xC2\x20\x34\x32"},
      {Spell, "Hi all", "AjEy AyElEl"},
      {Spell, "TAG 42", "TeAyGi 42"},
      {Art, "", ""},
      {Spell, "", ""},
      {Spell, "\x8E\x99\x81 5_-", "\x8E\x99\x81 5_-"},
      {Art, "\x8E\x99\x81 5_-", "\x8E\x99\x81 5_-"},
      {Greek, "\x8E\x99\x81 5_-", "\x8E\x99\x81 5_-"},
      {Kool, "\x8E\x99\x81 5_-", "\x8E\x99\x81 5_-"},
      // Inserted letters are not translated again.
      {Art, "FPegjlmnpquvwz", "FPegjlmnpquvwz"},
      {Spell, "aAzZ", "AyAyZdZd"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.text), c.expected) << "[" << c.text << "]";
}

// Expected result of each translation for every single byte: the listed
// letters map as given, every other byte maps to itself.
struct ByteTable {
  const char* name;
  std::string (*op)(const std::string&);
  // The values are strings because a replacement may be longer than the letter: LetterArt turns
  // 'W' into three bytes.
  std::map<char, std::string> letters;
};

// Listing a letter that maps to itself, as Greek does with 'a', has the same effect as leaving it
// out. KoolDude therefore names only the ten letters it changes. Upper and lower case need
// separate entries, since the lookup is by exact byte.
const ByteTable kTables[] = {
    {"Greek", Greek,
     {{'a', "a"},    {'b', "\xE1"}, {'c', "k"},    {'d', "\xD0"}, {'e', "e"},    {'f', "f"},
      {'g', "\xDA"}, {'h', "`"},    {'i', "i"},    {'j', "i"},    {'k', "k"},    {'l', "l"},
      {'m', "\xE6"}, {'n', "v"},    {'o', "o"},    {'p', "\xF4"}, {'q', "k"},    {'r', "p"},
      {'s', "s"},    {'t', "\xC2"}, {'u', "u"},    {'v', "\xE1"}, {'w', "w"},    {'x', "x"},
      {'y', "i"},    {'z', "z"},
      {'A', "A"},    {'B', "\xE1"}, {'C', "K"},    {'D', "\xD0"}, {'E', "E"},    {'F', "F"},
      {'G', "\xDA"}, {'H', "`"},    {'I', "I"},    {'J', "I"},    {'K', "K"},    {'L', "L"},
      {'M', "\xE6"}, {'N', "V"},    {'O', "O"},    {'P', "\xF4"}, {'Q', "K"},    {'R', "P"},
      {'S', "S"},    {'T', "\xC2"}, {'U', "U"},    {'V', "\xE1"}, {'W', "W"},    {'X', "X"},
      {'Y', "I"},    {'Z', "Z"}}},
    {"KoolDude", Kool,
     {{'C', "K"}, {'c', "k"}, {'E', "3"}, {'e', "3"}, {'I', "1"}, {'i', "1"},
      {'O', "0"}, {'o', "0"}, {'S', "Z"}, {'s', "z"}}},
    {"LetterArt", Art,
     {{'A', "/-\\"},  {'B', "|3"},  {'C', "("},    {'D', "|)"},  {'E', "\xD5"},
      {'F', "F"},     {'G', "[\xC2"}, {'H', "|-|"}, {'I', "|"},   {'J', "_|"},
      {'K', "|{"},    {'L', "|_"},  {'M', "|V|"},  {'N', "|\\|"}, {'O', "()"},
      {'P', "P"},     {'Q', "(),"}, {'R', "|2"},   {'S', "5"},   {'T', "\xC4\xC2\xC4"},
      {'U', "|_|"},   {'V', "\\/"}, {'W', "\\x/"}, {'X', "><"},  {'Y', "\xC0\xC2\xD9"},
      {'Z', "2"},
      {'a', "\xA6"}, {'b', "\xE8"}, {'c', "\xBD"}, {'d', "\xD0"}, {'e', "e"},
      {'f', "\x9F"}, {'g', "g"},    {'h', "\xC3\xBF"}, {'i', "\xAD"}, {'j', "j"},
      {'k', "\xB3\xAE"}, {'l', "l"}, {'m', "m"},   {'n', "n"},    {'o', "\xA7"},
      {'p', "p"},    {'q', "q"},    {'r', "\xDA"}, {'s', "$"},    {'t', "\xC5"},
      {'u', "u"},    {'v', "v"},    {'w', "w"},    {'x', "\x9E"}, {'y', "\xBE"},
      {'z', "z"}}},
    {"SpellIt", Spell,
     {{'a', "Ay"}, {'b', "Be"}, {'c', "Ce"}, {'d', "De"}, {'e', "Ee"}, {'f', "Ef"},
      {'g', "Gi"}, {'h', "Aj"}, {'i', "Ey"}, {'j', "Je"}, {'k', "Ke"}, {'l', "El"},
      {'m', "Em"}, {'n', "En"}, {'o', "Oh"}, {'p', "Pe"}, {'q', "Qu"}, {'r', "Ar"},
      {'s', "Es"}, {'t', "Te"}, {'u', "Oo"}, {'v', "Ve"}, {'w', "2u"}, {'x', "Ex"},
      {'y', "Yi"}, {'z', "Zd"},
      {'A', "Ay"}, {'B', "Be"}, {'C', "Ce"}, {'D', "De"}, {'E', "Ee"}, {'F', "Ef"},
      {'G', "Gi"}, {'H', "Aj"}, {'I', "Ey"}, {'J', "Je"}, {'K', "Ke"}, {'L', "El"},
      {'M', "Em"}, {'N', "En"}, {'O', "Oh"}, {'P', "Pe"}, {'Q', "Qu"}, {'R', "Ar"},
      {'S', "Es"}, {'T', "Te"}, {'U', "Oo"}, {'V', "Ve"}, {'W', "2u"}, {'X', "Ex"},
      {'Y', "Yi"}, {'Z', "Zd"}}},
};

TEST(TranslateEffectsTest, EveryByteMapsAsTabled) {
  for (const ByteTable& t : kTables) {
    std::string all, expected;
    // Zero is left out because it ends the char* text that the translations work on.
    for (int b = 1; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const auto it = t.letters.find(c);
      // A byte without an entry must come back as itself, which also covers digits, punctuation
      // and everything from 0x80 up.
      const std::string want = it == t.letters.end() ? std::string(1, c) : it->second;
      EXPECT_EQ(t.op(std::string(1, c)), want) << t.name << " byte 0x" << std::hex << b;
      all += c;
      expected += want;
    }
    // All bytes in one text: each letter's string lands in its own place.
    EXPECT_EQ(t.op(all), expected) << t.name;
  }
}

// No time is measured here: a translation that moved the whole tail for each letter would show
// only as a very long run. The assertions check that the size and the ends of the large results
// are right.
TEST(TranslateEffectsTest, GrowingTranslationsAreLinear) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "Ab 1";
  const std::string spelled = Spell(text);
  // The 800000 input bytes hold 400000 letters, which double, and 400000 spaces and digits, which
  // stay: 1200000 in all.
  ASSERT_EQ(spelled.size(), 2 * 400000 + 400000u);
  EXPECT_EQ(spelled.substr(0, 12), "AyBe 1AyBe 1");
  // The last "Ab 1" becomes these six bytes, so a text cut short or shifted at its end fails here.
  EXPECT_EQ(spelled.substr(spelled.size() - 6), "AyBe 1");

  // Each 'W' grows to three bytes, the most LetterArt produces, so the result is the longest
  // possible for an input of this length.
  const std::string art = Art(std::string(1000000, 'W'));
  ASSERT_EQ(art.size(), 3000000u);
  EXPECT_EQ(art.substr(art.size() - 6), "\\x/\\x/");
}

}  // namespace
