/*
 * Checks the conversions between code page 850 bytes, Unicode characters and UTF-8 text.
 * Single-character lookups are tested first in both directions, then whole strings, then the UTF-8
 * decoder and encoder. Two readings of a byte are kept apart: as text, 0x18 is a control
 * character, while as a screen glyph it is an arrow.
 */
#include "text/cp850.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(Cp850, SampleBytesMapToTheirCharacters) {
  struct Case {
    uint8_t byte;
    char32_t character;
  };
  const Case cases[] = {
      {0x41, U'A'},    {0x80, U'Ç'},    {0x81, U'ü'},    {0x9B, U'ø'},    {0x9C, U'£'},
      {0x9D, U'Ø'},    {0x9E, U'×'},    {0x9F, U'ƒ'},    {0xA8, U'¿'},    {0xA9, U'®'},
      {0xB3, U'│'},    {0xB8, U'©'},    {0xBD, U'¢'},    {0xBE, U'¥'},    {0xC4, U'─'},
      {0xC9, U'╔'},    {0xCD, U'═'},    {0xCF, U'¤'},    {0xD0, U'ð'},    {0xD5, U'ı'},
      {0xDA, U'┌'},    {0xDB, U'█'},    {0xDD, U'¦'},    {0xE1, U'ß'},    {0xE6, U'µ'},
      {0xEE, U'¯'},    {0xF0, U'\u00AD'}, {0xF2, U'‗'},  {0xF5, U'§'},    {0xFA, U'·'},
      {0xFE, U'■'},    {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp850ToUnicode(c.byte), c.character) << std::hex << int(c.byte);
    EXPECT_EQ(UnicodeToCp850(c.character), c.byte) << std::hex << int(c.byte);
  }
}

TEST(Cp850, EveryByteRoundTripsAndNoTwoBytesShareACharacter) {
  for (int b = 0; b < 256; ++b) {
    // Also proves that no two bytes share a character: the reverse lookup returns one value, so
    // one of the two would come back as the other.
    EXPECT_EQ(UnicodeToCp850(Cp850ToUnicode(static_cast<uint8_t>(b))), b) << b;
  }
}

TEST(Cp850, ControlBytesDrawAsGraphicsButGraphicsAreNotText) {
  EXPECT_EQ(Cp850ToUnicode(0x18), U'\x18');
  EXPECT_EQ(Cp850GlyphToUnicode(0x18), U'↑');
  EXPECT_EQ(Cp850GlyphToUnicode(0x1F), U'▼');
  EXPECT_EQ(Cp850GlyphToUnicode(0x10), U'►');
  EXPECT_EQ(Cp850GlyphToUnicode(0x7F), U'⌂');
  EXPECT_EQ(Cp850GlyphToUnicode(0x00), U' ');
  EXPECT_EQ(Cp850GlyphToUnicode(0x82), U'é');
  // Glyph pictures have no way back, so the arrow drawn for 0x18 yields -1. That value lies
  // outside 0 to 255 and can't be confused with a byte.
  EXPECT_EQ(UnicodeToCp850(U'↑'), -1);
  EXPECT_EQ(UnicodeToCp850(U'§'), 0xF5);  // has a byte of its own besides the glyph of 0x15
}

TEST(Cp850, CharactersWithoutAByteAreDropped) {
  // The literals are split because a hex escape takes every hex digit after it, so the "e" would
  // join \x9F. Dropping the euro sign leaves the spaces on both sides, hence two before the 5.
  EXPECT_EQ(Utf8ToCp850("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5 \xF0\x9F\x98\x80!"), "Gr\x81\xE1" "e  5 !");
  EXPECT_EQ(UnicodeToCp850(U'€'), -1);
  EXPECT_EQ(UnicodeToCp850(0x110000), -1);
}

TEST(Cp850, TextRoundTripsThroughUtf8) {
  std::string all;
  // Starts at 0, so the string also holds an embedded NUL that must survive both conversions.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp850ToUtf8(all);
  EXPECT_EQ(Utf8ToCp850(utf8), all);
  EXPECT_EQ(Cp850ToUtf8("caf\x82"), "caf\xC3\xA9");
  EXPECT_EQ(Cp850ToUtf8("\x82t\xB0 ok"), "\xC3\xA9t\xE2\x96\x91 ok");
  EXPECT_EQ(Cp850GlyphsToUtf8("\x1E\xC4"), "\xE2\x96\xB2\xE2\x94\x80");
}

TEST(Utf8, DecodesValidSequencesAndRejectsMalformedOnesByteByByte) {
  struct Case {
    std::string bytes;
    char32_t character;
    // Bytes consumed. Malformed input uses just 1, so decoding resumes at the very next byte and
    // the "A" after a lone \xC3 is kept.
    size_t used;
  };
  const Case cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9x", U'é', 2},
      {"\xE2\x82\xAC", U'€', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\x80", 0xFFFD, 1},              // stray continuation
      {"\xC0\xAF", 0xFFFD, 1},          // overlong '/'
      {"\xE0\x80\xAF", 0xFFFD, 1},      // overlong
      {"\xED\xA0\x80", 0xFFFD, 1},      // surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1},  // past U+10FFFF
      {"\xE2\x82", 0xFFFD, 1},          // truncated
      {"\xC3" "A", 0xFFFD, 1},          // continuation missing
      {"\xFF", 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    char32_t got = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, got), c.used) << c.bytes;
    EXPECT_EQ(got, c.character) << c.bytes;
    // Expecting 0xFFFD stands for "malformed" here, so a valid encoding of U+FFFD can't be a row
    // in this table and is checked after the loop.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.character != 0xFFFD) << c.bytes;
  }
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself is a character
  EXPECT_EQ(Utf8ToCp850("\xC3" "A\xE2\x82"), "A");
}

TEST(Utf8, EncodesEveryLengthAndReplacesInvalidValues) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'é');
  AppendUtf8(out, U'€');
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  out.clear();
  // A surrogate and the first value past U+10FFFF each become the three bytes of U+FFFD.
  AppendUtf8(out, 0xD800);
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace text
