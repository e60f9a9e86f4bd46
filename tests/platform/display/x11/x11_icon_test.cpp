/*
 * Checks the conversion of PAM images into the array of cardinals that describes a window icon:
 * width, height, then one ARGB value per pixel, row by row. AppendPamIcon adds one such block to a
 * vector, and ProgramIcon holds several blocks back to back.
 */
#include "internal/x11_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Pam(const std::string& header, const std::string& pixels) {
  return "P7\n" + header + "ENDHDR\n" + pixels;
}

const std::string kHeader1x2 = "WIDTH 1\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n";

TEST(X11Icon, PamPixelsBecomeArgbCardinals) {
  std::vector<unsigned long> out = {7};
  // The length of 8 is passed because the last alpha byte is zero, where a plain C string would
  // end.
  ASSERT_TRUE(x11::AppendPamIcon(Pam("# a comment\n" + kHeader1x2, std::string("\x11\x22\x33\x44\xAA\xBB\xCC\x00", 8)), out));
  // Bytes 11 22 33 44 in RGBA order become 0x44112233; the leading 7 shows that earlier content
  // stays.
  const std::vector<unsigned long> expected = {7, 1, 2, 0x44112233ul, 0x00AABBCCul};
  EXPECT_EQ(out, expected);
}

TEST(X11Icon, RejectsWhatIsNotAnRgbAlphaPam) {
  const std::string two_pixels(8, '\xFF');
  const std::string cases[] = {
      "P6\n1 2\n255\n" + two_pixels,
      Pam("WIDTH 1\nHEIGHT 2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n", two_pixels),
      Pam("WIDTH 1\nHEIGHT 2\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\n", two_pixels),
      Pam(kHeader1x2, two_pixels.substr(1)),
      Pam("WIDTH x\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", two_pixels),
      Pam("WIDTH 0\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n", two_pixels),
      "P7\n" + kHeader1x2 + two_pixels,  // no ENDHDR
      "",
  };
  for (const std::string& pam : cases) {
    std::vector<unsigned long> out;
    EXPECT_FALSE(x11::AppendPamIcon(pam, out)) << pam.substr(0, 40);
    EXPECT_TRUE(out.empty());
  }
}

TEST(X11Icon, TheProgramIconHasThreeSizesOfTheBlueTile) {
  const std::vector<unsigned long>& icon = x11::ProgramIcon();
  size_t at = 0;
  for (unsigned long size : {16ul, 32ul, 48ul}) {
    ASSERT_LT(at + 2, icon.size());
    EXPECT_EQ(icon[at], size);
    EXPECT_EQ(icon[at + 1], size);
    // At size 16 the sample below is row 5, column 2.
    const unsigned long* pixels = &icon[at + 2];
    EXPECT_EQ(pixels[0] >> 24, 0u) << "a transparent corner at " << size;
    // A third of the way down the left edge lies inside the tile.
    EXPECT_EQ(pixels[size / 3 * size + size / 8], 0xFF3584E4ul) << size;
    at += 2 + size * size;
  }
  // Nothing follows the last block: 258 + 1026 + 2306 = 3590 entries.
  EXPECT_EQ(at, icon.size());
}

}  // namespace
