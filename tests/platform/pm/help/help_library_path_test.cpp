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
    char pattern[] = "/tmp/helppathXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    first_ = root_ + "/first";
    second_ = root_ + "/second";
    mkdir(first_.c_str(), 0700);
    mkdir(second_.c_str(), 0700);
    if (const char* help = getenv("HELP")) saved_ = help, hadHelp_ = true;
  }
  void TearDown() override {
    if (hadHelp_) setenv("HELP", saved_.c_str(), 1);
    else unsetenv("HELP");
    std::string cmd = "rm -rf '" + root_ + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  static void Touch(const std::string& path) {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs(".panel 1 One\n", f);
    fclose(f);
  }
  std::string root_, first_, second_, saved_;
  bool hadHelp_ = false;
};

TEST_F(HelpLibraryPath, SearchesTheHelpDirectoriesInOrder) {
  Touch(second_ + "/LIB.HLP");
  setenv("HELP", (root_ + "/missing;" + first_ + ":" + second_).c_str(), 1);
  EXPECT_EQ(FindHelpLibraryFile("LIB.HLP"), second_ + "/LIB.HLP") << "both separators work";

  Touch(first_ + "/lib.hlp");
  EXPECT_EQ(FindHelpLibraryFile("LIB.HLP"), first_ + "/lib.hlp") << "an earlier directory wins, in any case";
  EXPECT_EQ(FindHelpLibraryFile("Lib.Hlp"), first_ + "/lib.hlp");

  mkdir((second_ + "/DIR.HLP").c_str(), 0700);
  EXPECT_EQ(FindHelpLibraryFile("DIR.HLP"), "") << "only regular files count";
  EXPECT_EQ(FindHelpLibraryFile("NONE.HLP"), "");
  EXPECT_EQ(FindHelpLibraryFile(""), "");
  EXPECT_EQ(FindHelpLibraryFile(nullptr), "");
}

TEST_F(HelpLibraryPath, UsesANameWithADirectoryAsItIs) {
  Touch(first_ + "/x.hlp");
  setenv("HELP", second_.c_str(), 1);
  EXPECT_EQ(FindHelpLibraryFile((first_ + "/X.HLP").c_str()), first_ + "/x.hlp");
  EXPECT_EQ(FindHelpLibraryFile((second_ + "/x.hlp").c_str()), "");
}

TEST_F(HelpLibraryPath, FindsTheCopyBesideTheExecutable) {
  // The build copies the program's library next to the test programs.
  setenv("HELP", first_.c_str(), 1);
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  std::string dir(exe);
  dir.resize(dir.rfind('/'));
  EXPECT_EQ(FindHelpLibraryFile("quipsy.hlp"), dir + "/QUIPSY.HLP");
}

}  // namespace
