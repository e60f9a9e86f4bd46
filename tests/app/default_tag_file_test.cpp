/*
 * Checks which tag file is chosen by default: the one named by a variable, then the user's
 * collection, then the bundled one. The fixture builds real files under a temporary root for
 * FindDefaultTagFile, which needs them to exist, while DefaultTagFileCandidates is compared as a
 * plain list of paths. The last test fills the environment from the process's own variables
 * instead of by hand.
 */
#include "internal/default_tag_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DefaultTagFile : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place; root takes the finished name only
    // once that has succeeded.
    char pattern[] = "/tmp/quipsy-default-tags.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  // Creates the parent directories first, because ofstream makes none, and returns the full path
  // for use as an expected value.
  std::string Make(const std::string& relative) {
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "a tagline\n";
    return path.string();
  }

  std::string root;
};

// Each of the three sources present or absent: the first present one wins.
TEST_F(DefaultTagFile, FirstThatExistsInOrder) {
  const std::string variable = root + "/mine.txt";
  const std::string home = root + "/home";
  const std::string user = home + "/.local/share/quipsy/taglines.txt";
  const std::string bundled = root + "/share/quipsy/taglines.txt";
  // Each bit of present stands for one source: 0 has no file and expects an empty result, while 6
  // has the user and bundled files and expects the user's.
  for (int present = 0; present < 8; ++present) {
    // Clears the previous round's files; otherwise mine.txt from round 1 would still be there in
    // round 2 and win.
    fs::remove_all(root);
    fs::create_directories(root);
    if (present & 1) Make("mine.txt");
    if (present & 2) Make("home/.local/share/quipsy/taglines.txt");
    if (present & 4) Make("share/quipsy/taglines.txt");
    const std::string expected = (present & 1) ? variable : (present & 2) ? user : (present & 4) ? bundled : "";
    TagFileEnvironment environment;
    // xdgDataHome stays at its default here, so the user's file is looked for under home.
    environment.quipsyTagfile = variable.c_str();
    environment.home = home.c_str();
    environment.bundled = {bundled};
    EXPECT_EQ(FindDefaultTagFile(environment), expected) << "present " << present;
  }
}

TEST_F(DefaultTagFile, UserCollectionFollowsXdgDataHome) {
  const std::string home = root + "/home";
  const std::string data = root + "/data";
  struct Case {
    const char* xdgDataHome;
    std::string expected;
  } cases[] = {
      {nullptr, home + "/.local/share/quipsy/taglines.txt"},
      {"", home + "/.local/share/quipsy/taglines.txt"},
      {"relative/data", home + "/.local/share/quipsy/taglines.txt"},  // not a valid XDG value
      {data.c_str(), data + "/quipsy/taglines.txt"},
  };
  // Whole lists are compared, so the order counts, and an unset quipsyTagfile must add no entry.
  // None of these paths has to exist.
  for (const Case& c : cases) {
    TagFileEnvironment environment;
    environment.xdgDataHome = c.xdgDataHome;
    environment.home = home.c_str();
    environment.bundled = {"/b/taglines.txt"};
    EXPECT_EQ(DefaultTagFileCandidates(environment), (std::vector<std::string>{c.expected, "/b/taglines.txt"}))
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
  }
  // No home and no variables: only the bundled collection.
  TagFileEnvironment bare;
  // An empty variable counts as unset and must not become an empty candidate.
  bare.quipsyTagfile = "";
  bare.bundled = {"/b/taglines.txt"};
  EXPECT_EQ(DefaultTagFileCandidates(bare), (std::vector<std::string>{"/b/taglines.txt"}));
}

TEST_F(DefaultTagFile, ADirectoryIsNoTagFile) {
  // The path exists but is a directory, so a bare existence test would pick it over the bundled
  // file.
  fs::create_directories(root + "/mine.txt");
  const std::string bundled = Make("taglines.txt");
  TagFileEnvironment environment;
  // A named string, because the environment keeps only a pointer to its characters.
  const std::string variable = root + "/mine.txt";
  environment.quipsyTagfile = variable.c_str();
  environment.bundled = {bundled};
  EXPECT_EQ(FindDefaultTagFile(environment), bundled);
}

// This test program is no quipsy build output: the bundled collection is
// looked for beside it in ../share/quipsy only.
TEST(ProcessTagFileEnvironment, ReadsTheVariables) {
  setenv("QUIPSY_TAGFILE", "/x/tags.txt", 1);
  setenv("XDG_DATA_HOME", "/x/data", 1);
  const TagFileEnvironment environment = ProcessTagFileEnvironment();
  EXPECT_STREQ(environment.quipsyTagfile, "/x/tags.txt");
  EXPECT_STREQ(environment.xdgDataHome, "/x/data");
  // Fatal on failure, as the next lines index the first entry. They compare just the last two path
  // parts, since what comes before depends on where the test program lies.
  ASSERT_EQ(environment.bundled.size(), 1u);
  EXPECT_EQ(fs::path(environment.bundled[0]).filename(), "taglines.txt");
  EXPECT_EQ(fs::path(environment.bundled[0]).parent_path().filename(), "quipsy");
  unsetenv("QUIPSY_TAGFILE");
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
