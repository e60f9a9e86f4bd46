/*
 * Checks how a help library's name is turned into a path. Each test gets a temporary root with two
 * directories, places files there with Touch and points HELP at them before it calls
 * FindHelpLibraryFile. The HELP variable belongs to the whole process, so SetUp saves it and
 * TearDown restores it.
 */
#include "internal/help_library_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace pmhelp;

namespace {

class HelpLibraryPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/helppathXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    first = root + "/first";
    second = root + "/second";
    mkdir(first.c_str(), 0700);
    mkdir(second.c_str(), 0700);
    // The flag tells an unset HELP from one set to an empty string, which the saved text alone
    // cannot.
    if (const char* help = getenv("HELP")) saved = help, hadHelp = true;
  }
  void TearDown() override {
    if (hadHelp) setenv("HELP", saved.c_str(), 1);
    else unsetenv("HELP");
    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  static void Touch(const std::string& path) {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(".panel 1 One\n", f);
    fclose(f);
  }
  std::string root, first, second, saved;
  bool hadHelp = false;
};

TEST_F(HelpLibraryPath, SearchesTheHelpDirectoriesInOrder) {
  Touch(second + "/LIB.HLP");
  setenv("HELP", (root + "/missing;" + first + ":" + second).c_str(), 1);
  EXPECT_EQ(FindHelpLibraryFile("LIB.HLP"), second + "/LIB.HLP") << "both separators work";

  Touch(first + "/lib.hlp");
  EXPECT_EQ(FindHelpLibraryFile("LIB.HLP"), first + "/lib.hlp") << "an earlier directory wins, in any case";
  EXPECT_EQ(FindHelpLibraryFile("Lib.Hlp"), first + "/lib.hlp");

  mkdir((second + "/DIR.HLP").c_str(), 0700);
  EXPECT_EQ(FindHelpLibraryFile("DIR.HLP"), "") << "only regular files count";
  EXPECT_EQ(FindHelpLibraryFile("NONE.HLP"), "");
  EXPECT_EQ(FindHelpLibraryFile(""), "");
  EXPECT_EQ(FindHelpLibraryFile(nullptr), "");
}

TEST_F(HelpLibraryPath, UsesANameWithADirectoryAsItIs) {
  Touch(first + "/x.hlp");
  setenv("HELP", second.c_str(), 1);
  // HELP names just the second directory, so this hit comes from the path itself; the case of the
  // file name still does not matter.
  EXPECT_EQ(FindHelpLibraryFile((first + "/X.HLP").c_str()), first + "/x.hlp");
  EXPECT_EQ(FindHelpLibraryFile((second + "/x.hlp").c_str()), "");
}

TEST_F(HelpLibraryPath, FindsTheCopyBesideTheExecutable) {
  // The build copies the program's library next to the test programs.
  setenv("HELP", first.c_str(), 1);
  char exe[4096];
  // readlink adds no terminator, so one byte of the buffer is held back for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  std::string dir(exe);
  dir.resize(dir.rfind('/'));
  EXPECT_EQ(FindHelpLibraryFile("quipsy.hlp"), dir + "/QUIPSY.HLP");
}

}  // namespace
