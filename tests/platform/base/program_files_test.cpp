/*
 * Checks how data directories are found relative to the running program: its own directory first,
 * then the shared one reached by a relative path.
 */
#include "platform/base/program_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

// The join works on text. From "/opt/q/bin", "./../../x//y/" climbs twice to "/opt" and then adds
// x and y.
TEST(ProgramFiles, JoinRelativePath) {
  struct Case {
    const char* dir;
    const char* relative;
    const char* joined;
  } cases[] = {
      {"/opt/q/bin", "../share/quipsy", "/opt/q/share/quipsy"},
      {"/opt/q/bin", "./../../x//y/", "/opt/x/y"},
      {"/bin", "../share/quipsy", "/share/quipsy"},
      {"/", "../share", "/share"},
      {"/usr/bin", "", "/usr/bin"},
      {"/usr/bin", "share", "/usr/bin/share"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinRelativePath(c.dir, c.relative), c.joined) << c.dir << " + " << c.relative;
  }
}

TEST(ProgramFiles, DataDirectoriesAreFoundFromTheExecutable) {
  char exe[4096];
  // readlink adds no NUL, so the returned count is the string's length.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string dir(exe, static_cast<size_t>(n));
  dir.resize(dir.rfind('/'));
  EXPECT_EQ(ExecutableDirectory(), dir);
  const std::vector<std::string> expected = {dir, JoinRelativePath(dir, DataDirectoryFromBinary())};
  EXPECT_EQ(ProgramDataDirectories(), expected);
  EXPECT_STREQ(DataDirectoryFromBinary(), "../share/quipsy") << "the build's install layout";
}

}  // namespace
