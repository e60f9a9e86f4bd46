/*
 * Checks two ways of turning a file name into an absolute one. DosQueryPathInfo at level
 * FIL_QUERYFULLNAME works on the text of the name, so the file need not exist and links stay as
 * written, while QueryRealPath asks the file system. The fixture gives a test its own current
 * directory and the expected strings are built from it, so the results depend on process-wide
 * state that TearDown must put back. Both calls must leave the caller's buffer untouched when the
 * name does not fit.
 */
#include "platform/base/path_info.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs each test in a fresh directory holding a symbolic link "up" -> "/",
// so a resolved link would show.
class PathInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    std::strcpy(dir, "/tmp/path_info_testXXXXXX");
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Taken from getcwd, not from dir, because /tmp may itself be a link and getcwd reports the
    // resolved path.
    cwd = here;
    // With cwd "/tmp/path_info_testAb12Cd" this gives "/tmp". A directory directly below the root
    // would give an empty string, hence the next step.
    parent = cwd.substr(0, cwd.rfind('/'));
    if (parent.empty()) parent = "/";
    ASSERT_EQ(symlink("/", "up"), 0);
  }
  // The paths here are absolute because a test may have changed the current directory. rmdir
  // removes an empty directory and nothing else, so a test that creates files has to delete them
  // itself.
  void TearDown() override {
    unlink((std::string(dir) + "/up").c_str());
    rmdir(dir);
    EXPECT_EQ(chdir(saved), 0);
  }

  // Returns the full name, or "rc N" on failure, so that a mismatch in an EXPECT_EQ shows the
  // error code. The buffer is filled with 'x' first, so the terminating NUL must come from the
  // call.
  std::string FullName(const char* name, APIRET* rc_out = nullptr) {
    char buf[PATH_MAX];
    std::memset(buf, 'x', sizeof buf);
    APIRET rc = DosQueryPathInfo(name, FIL_QUERYFULLNAME, buf, sizeof buf);
    if (rc_out != nullptr) *rc_out = rc;
    return rc == NO_ERROR ? std::string(buf) : std::string("rc ") + std::to_string(rc);
  }

  char saved[PATH_MAX];
  char dir[64];
  std::string cwd;
  std::string parent;
};

TEST_F(PathInfoTest, QualifiesNamesByTheirText) {
  struct Case {
    const char* name;
    std::string expected;
  };
  // For "a/b/c/../../.." three components are added and three taken away, which leaves cwd. A ".."
  // at the root stays there, "..." is an ordinary name, and a backslash is a plain character, not
  // a separator.
  const Case cases[] = {
      {"tags.txt", cwd + "/tags.txt"},  // need not exist
      {"./tags.txt", cwd + "/tags.txt"},
      {"sub/../tags.txt", cwd + "/tags.txt"},
      {"a/b/c/../../..", cwd},
      {".", cwd},
      {"./", cwd},
      {"..", parent},
      {"../x", parent + "/x"},
      {"dir/", cwd + "/dir"},
      {"dir//file", cwd + "/dir/file"},
      {".hidden", cwd + "/.hidden"},
      {"...", cwd + "/..."},
      {"up/..", cwd},           // the link is not followed
      {"up/etc", cwd + "/up/etc"},
      {"/abs/path", "/abs/path"},
      {"//abs///path//", "/abs/path"},
      {"/a/./b/../c", "/a/c"},
      {"/", "/"},
      {"/..", "/"},
      {"/../../x", "/x"},
      {"/a/..", "/"},
      {"back\\slash", cwd + "/back\\slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullName(c.name), c.expected) << "name: " << c.name;
  }
}

TEST_F(PathInfoTest, BufferMustHoldTheNameAndItsNul) {
  const std::string expected = cwd + "/tags.txt";
  char buf[PATH_MAX];
  // The size counts the terminating NUL, so fit - 1 is the largest size that must fail.
  const ULONG fit = static_cast<ULONG>(expected.size() + 1);
  EXPECT_EQ(DosQueryPathInfo("tags.txt", FIL_QUERYFULLNAME, buf, fit), NO_ERROR);
  EXPECT_EQ(std::string(buf), expected);

  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(DosQueryPathInfo("tags.txt", FIL_QUERYFULLNAME, buf, fit - 1), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(buf[0], 'x') << "the buffer is left alone";
  // Even the shortest result, "/", needs two bytes.
  EXPECT_EQ(DosQueryPathInfo("/", FIL_QUERYFULLNAME, buf, 1), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQueryPathInfo("/", FIL_QUERYFULLNAME, buf, 2), NO_ERROR);
  EXPECT_STREQ(buf, "/");
}

TEST_F(PathInfoTest, LongIntermediateNameThatShrinksStillFits) {
  // The components climbed out of are longer than the buffer; the result is not.
  std::string name = "/" + std::string(3000, 'a') + "/" + std::string(3000, 'b') + "/../../z";
  // The name has 6010 characters but its result "/z" takes three bytes with the NUL, so the size
  // check must apply to the finished name.
  char buf[8];
  EXPECT_EQ(DosQueryPathInfo(name.c_str(), FIL_QUERYFULLNAME, buf, sizeof buf), NO_ERROR);
  EXPECT_STREQ(buf, "/z");
}

TEST_F(PathInfoTest, RejectsOtherLevelsAndBadArguments) {
  char buf[64];
  // Name and buffer are valid here, which leaves the level as the sole reason to refuse.
  for (ULONG level : {0u, FIL_STANDARD, FIL_QUERYEASIZE, FIL_QUERYEASFROMLIST, 4u, 6u}) {
    EXPECT_EQ(DosQueryPathInfo("x", level, buf, sizeof buf), ERROR_INVALID_LEVEL) << level;
  }
  EXPECT_EQ(DosQueryPathInfo("", FIL_QUERYFULLNAME, buf, sizeof buf), ERROR_INVALID_NAME);
  EXPECT_EQ(DosQueryPathInfo(nullptr, FIL_QUERYFULLNAME, buf, sizeof buf), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosQueryPathInfo("x", FIL_QUERYFULLNAME, nullptr, sizeof buf), ERROR_INVALID_PARAMETER);
}

TEST_F(PathInfoTest, RemovedCurrentDirectoryFailsOnlyRelativeNames) {
  char gone[64];
  std::strcpy(gone, "/tmp/path_info_goneXXXXXX");
  ASSERT_NE(mkdtemp(gone), nullptr);
  // The process now stands in a directory that is about to be deleted, so getcwd has no path to
  // report. An absolute name does not need one and must still work. TearDown leaves through the
  // saved directory.
  ASSERT_EQ(chdir(gone), 0);
  ASSERT_EQ(rmdir(gone), 0);
  APIRET rc = NO_ERROR;
  FullName("tags.txt", &rc);
  EXPECT_EQ(rc, ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FullName("/etc/../tags.txt"), "/tags.txt");
}

// The real path follows the links, as opening the name does; only names of
// existing files have one.
TEST_F(PathInfoTest, RealPathResolvesLinksOfExistingFiles) {
  ASSERT_EQ(mkdir("real", 0755), 0);
  ASSERT_EQ(mkdir("real/sub", 0755), 0);
  // The link leads to real/sub, so "link/.." is real when followed but cwd when read as text. The
  // first case below tells the two apart.
  ASSERT_EQ(symlink("real/sub", "link"), 0);
  FILE* out = fopen("real/tags.txt", "w");
  ASSERT_NE(out, nullptr);
  fclose(out);
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"link/../tags.txt", cwd + "/real/tags.txt"},  // lexically: cwd_/tags.txt
      {"real/./sub/../tags.txt", cwd + "/real/tags.txt"},
      {"link", cwd + "/real/sub"},
      {"up/..", "/"},
      {"missing.txt", "rc 2"},
      {"link/../missing.txt", "rc 2"},
      {"", "rc 123"},
  };
  for (const Case& c : cases) {
    char buf[PATH_MAX];
    APIRET rc = QueryRealPath(c.name, buf, sizeof buf);
    EXPECT_EQ(rc == NO_ERROR ? std::string(buf) : "rc " + std::to_string(rc), c.expected) << "name: " << c.name;
  }
  const std::string expected = cwd + "/real/tags.txt";
  char buf[PATH_MAX];
  std::memset(buf, 'x', sizeof buf);
  // One byte short: expected.size() leaves no room for the NUL.
  EXPECT_EQ(QueryRealPath("link/../tags.txt", buf, static_cast<ULONG>(expected.size())), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(buf[0], 'x') << "the buffer is left alone";
  EXPECT_EQ(QueryRealPath("link/../tags.txt", buf, static_cast<ULONG>(expected.size() + 1)), NO_ERROR);
  EXPECT_EQ(std::string(buf), expected);
  // Contents go before their directories, or rmdir would fail here and again in TearDown.
  unlink("real/tags.txt");
  unlink("link");
  rmdir("real/sub");
  rmdir("real");
}

}  // namespace
