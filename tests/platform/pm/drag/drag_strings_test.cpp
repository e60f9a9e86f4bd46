/*
 * Exercises the table of drag strings, where equal texts share one counted handle. Each add needs
 * its own delete, and the handle goes stale with the last one. Queries on a stale or zero handle
 * give length 0, and an undersized buffer gets a shortened text that is still terminated.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/pm/pm_drag.h"

namespace {

// The count returned leaves out the terminator, so it has to match the length of the text.
std::string NameOf(HSTR h) {
  char buf[64];
  ULONG n = DrgQueryStrName(h, sizeof buf, buf);
  EXPECT_EQ(n, std::string(buf).size());
  return buf;
}

TEST(DragStrings, AddQueryAndDelete) {
  HSTR a = DrgAddStrHandle("DRT_TEXT");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(NameOf(a), "DRT_TEXT");
  EXPECT_EQ(DrgQueryStrNameLen(a), 8u);

  HSTR again = DrgAddStrHandle("DRT_TEXT");
  EXPECT_EQ(again, a) << "one handle per string";
  HSTR other = DrgAddStrHandle("DRT_UNKNOWN");
  EXPECT_NE(other, a);

  EXPECT_TRUE(DrgDeleteStrHandle(a));
  EXPECT_EQ(NameOf(a), "DRT_TEXT") << "still held by the second add";
  EXPECT_TRUE(DrgDeleteStrHandle(a));
  EXPECT_EQ(NameOf(a), "") << "gone after the last delete";
  EXPECT_EQ(DrgQueryStrNameLen(a), 0u);
  EXPECT_FALSE(DrgDeleteStrHandle(a)) << "a stale handle is refused";

  HSTR fresh = DrgAddStrHandle("DRT_TEXT");
  EXPECT_NE(fresh, a) << "handles are not reused at once";
  EXPECT_TRUE(DrgDeleteStrHandle(fresh));
  EXPECT_TRUE(DrgDeleteStrHandle(other));
}

TEST(DragStrings, QueriesTruncateAndRefuseBadArguments) {
  HSTR h = DrgAddStrHandle("source.txt");
  // Room for four characters and the terminator, so "source.txt" comes back as "sour".
  char buf[5] = "xxxx";
  EXPECT_EQ(DrgQueryStrName(h, sizeof buf, buf), 4u);
  EXPECT_STREQ(buf, "sour");
  EXPECT_EQ(DrgQueryStrName(h, 1, buf), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(DrgQueryStrName(h, 0, buf), 0u);
  EXPECT_EQ(DrgQueryStrName(h, 5, nullptr), 0u);
  EXPECT_EQ(DrgAddStrHandle(nullptr), 0u);
  EXPECT_EQ(DrgQueryStrNameLen(0), 0u);
  EXPECT_FALSE(DrgDeleteStrHandle(0));

  // Its length of 0 is also the answer for a bad handle, so only the nonzero handle tells them
  // apart.
  HSTR empty = DrgAddStrHandle("");
  EXPECT_NE(empty, 0u) << "an empty string has a handle too";
  EXPECT_EQ(DrgQueryStrNameLen(empty), 0u);
  EXPECT_TRUE(DrgDeleteStrHandle(empty));
  EXPECT_TRUE(DrgDeleteStrHandle(h));
}

}  // namespace
