/*
 * Checks the parser for strings that pair rendering mechanisms with formats, then the Drg calls
 * that answer questions about a drag item. ParseRmf is tested directly with a table of inputs. The
 * fixture puts the same syntax into the string handles of a DRAGITEM, so the later tests reach it
 * through the item. SetUp makes the handles and TearDown deletes them, so each fixture test starts
 * with its own item.
 */
#include "internal/rendering_formats.h"

#include <gtest/gtest.h>

#include "platform/pm/pm_drag.h"

namespace {

// The comparison covers order as well as content: a cross product varies its right list fastest,
// and terms joined by a comma keep their order in the string.
TEST(RenderingFormats, ParsesPairsAndCrossProducts) {
  struct Case {
    const char* rmf;
    bool ok;
    std::vector<pmdrag::RenderingPair> pairs;
  };
  const Case cases[] = {
      {"<DRM_OS2FILE,DRF_TEXT>", true, {{"DRM_OS2FILE", "DRF_TEXT"}}},
      {" < DRM_OS2FILE , DRF_TEXT > ", true, {{"DRM_OS2FILE", "DRF_TEXT"}}},
      {"(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT,DRF_UNKNOWN)",
       true,
       {{"DRM_OS2FILE", "DRF_TEXT"}, {"DRM_OS2FILE", "DRF_UNKNOWN"}, {"DRM_PRINT", "DRF_TEXT"}, {"DRM_PRINT", "DRF_UNKNOWN"}}},
      {"<DRM_PRINT,DRF_TEXT>,(DRM_OS2FILE) x (DRF_TEXT)",
       true,
       {{"DRM_PRINT", "DRF_TEXT"}, {"DRM_OS2FILE", "DRF_TEXT"}}},
      {"<DRM_X,Plain Text>", true, {{"DRM_X", "Plain Text"}}},
      {"", false, {}},
      {"<DRM_OS2FILE>", false, {}},
      {"<DRM_OS2FILE,DRF_TEXT", false, {}},
      {"<DRM_OS2FILE,DRF_TEXT>,", false, {}},
      {"<DRM_OS2FILE,DRF_TEXT> junk", false, {}},
      {"(DRM_OS2FILE)(DRF_TEXT)", false, {}},
      {"(DRM_OS2FILE,)x(DRF_TEXT)", false, {}},
      {"<,DRF_TEXT>", false, {}},
  };
  for (const Case& c : cases) {
    // The vector starts with a stale pair, so a parser that appends is caught, and so is a failed
    // parse that leaves old pairs behind: the failing rows expect an empty vector.
    std::vector<pmdrag::RenderingPair> pairs{{"stale", "stale"}};
    EXPECT_EQ(pmdrag::ParseRmf(c.rmf, pairs), c.ok) << c.rmf;
    EXPECT_EQ(pairs, c.pairs) << c.rmf;
  }
}

class DragItemVerify : public ::testing::Test {
 protected:
  void SetUp() override {
    item.hstrType = DrgAddStrHandle("Plain Text, Unknown");
    item.hstrRMF = DrgAddStrHandle("(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT,DRF_UNKNOWN)");
  }
  void TearDown() override {
    DrgDeleteStrHandle(item.hstrType);
    DrgDeleteStrHandle(item.hstrRMF);
  }
  DRAGITEM item{};
};

TEST_F(DragItemVerify, MechanismsAndFormats) {
  struct Case {
    const char* mech;
    const char* fmt;
    BOOL expected;
  };
  // A null mechanism or format matches anything, but names given together must both fit, and case
  // counts: DRM_OS2FILE is offered, yet drm_os2file is refused.
  for (Case c : {Case{"DRM_PRINT", "DRF_UNKNOWN", TRUE}, Case{"DRM_OS2FILE", "DRF_TEXT", TRUE},
                 Case{"DRM_PRINT", nullptr, TRUE}, Case{nullptr, "DRF_UNKNOWN", TRUE}, Case{nullptr, nullptr, TRUE},
                 Case{"DRM_DDE", nullptr, FALSE}, Case{"DRM_OS2FILE", "DRF_BITMAP", FALSE},
                 Case{"drm_os2file", "DRF_TEXT", FALSE}})
    EXPECT_EQ(DrgVerifyRMF(&item, c.mech, c.fmt), c.expected)
        << (c.mech ? c.mech : "any") << " " << (c.fmt ? c.fmt : "any");

  EXPECT_TRUE(DrgVerifyNativeRMF(&item, "<DRM_OS2FILE,DRF_TEXT>"));
  // One matching pair is enough: the first term fails, but the product expands to a pair of
  // DRM_OS2FILE and DRF_TEXT, the item's first and so native pair.
  EXPECT_TRUE(DrgVerifyNativeRMF(&item, "<DRM_DDE,DRF_TEXT>,(DRM_OS2FILE)x(DRF_TEXT,DRF_BITMAP)"));
  EXPECT_FALSE(DrgVerifyNativeRMF(&item, "<DRM_PRINT,DRF_TEXT>")) << "supported, but not native";
  EXPECT_FALSE(DrgVerifyNativeRMF(&item, "garbage"));
  EXPECT_FALSE(DrgVerifyNativeRMF(&item, nullptr));

  // The length leaves out the terminator: 11 characters, 8 characters, two brackets and a comma
  // make 22.
  EXPECT_EQ(DrgQueryNativeRMFLen(&item), 22u);
  char buf[32];
  EXPECT_TRUE(DrgQueryNativeRMF(&item, sizeof buf, buf));
  EXPECT_STREQ(buf, "<DRM_OS2FILE,DRF_TEXT>");
  char small[6];
  EXPECT_FALSE(DrgQueryNativeRMF(&item, sizeof small, small)) << "too small: truncated and reported";
  // Six bytes hold five characters and the terminator.
  EXPECT_STREQ(small, "<DRM_");

  // An item whose string does not parse fails even the query with two nulls, which succeeds on a
  // good item.
  DRAGITEM broken{};
  broken.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE");
  EXPECT_EQ(DrgQueryNativeRMFLen(&broken), 0u);
  EXPECT_FALSE(DrgQueryNativeRMF(&broken, sizeof buf, buf));
  EXPECT_FALSE(DrgVerifyRMF(&broken, nullptr, nullptr));
  DrgDeleteStrHandle(broken.hstrRMF);
  EXPECT_FALSE(DrgVerifyRMF(nullptr, nullptr, nullptr));
}

TEST_F(DragItemVerify, Types) {
  EXPECT_TRUE(DrgVerifyTrueType(&item, "Plain Text"));
  EXPECT_FALSE(DrgVerifyTrueType(&item, "Unknown")) << "only the first type is the true type";
  EXPECT_TRUE(DrgVerifyType(&item, "Unknown"));
  EXPECT_TRUE(DrgVerifyType(&item, "Bitmap,Unknown"));
  EXPECT_FALSE(DrgVerifyType(&item, "Bitmap"));
  EXPECT_FALSE(DrgVerifyType(&item, "Plain"));

  // Eight bytes leave room for seven characters, so "Plain Text" is cut while "Unknown" fits
  // exactly.
  char match[8] = "stale";
  EXPECT_TRUE(DrgVerifyTypeSet(&item, "Unknown,Plain Text", sizeof match, match));
  EXPECT_STREQ(match, "Plain T") << "the item's true type wins, truncated to the buffer";
  EXPECT_TRUE(DrgVerifyTypeSet(&item, "Unknown", sizeof match, match));
  EXPECT_STREQ(match, "Unknown");
  EXPECT_FALSE(DrgVerifyTypeSet(&item, "Bitmap", sizeof match, match));
  EXPECT_STREQ(match, "");
  // With no buffer the call still gives its yes or no.
  EXPECT_TRUE(DrgVerifyTypeSet(&item, "Unknown", 0, nullptr));
}

}  // namespace
