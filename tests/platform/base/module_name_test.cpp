/*
 * Checks that DosQueryModuleName gives the path of the running executable, how it treats the
 * buffer length, and that it refuses an unknown module. The module handle comes from the process
 * information block.
 */
#include "platform/base/module_name.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/base/info_blocks.h"
#include "platform/base/resource_module.h"

namespace {

// Failure gives an empty string, which callers must rule out before using the name.
std::string ExecutableName() {
  PPIB pib = nullptr;
  DosGetInfoBlocks(nullptr, &pib);
  char buf[PATH_MAX + 1];
  if (DosQueryModuleName(pib->pib_hmte, sizeof buf, buf) != NO_ERROR) return "";
  return buf;
}

TEST(ModuleName, IsTheFullPathOfThisTestProgram) {
  const std::string name = ExecutableName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.front(), '/');
  // Ties the test to the name of its binary: renaming the test program means changing this.
  const std::string tail = "/test_platform_base";
  ASSERT_GE(name.size(), tail.size());
  EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
  EXPECT_EQ(access(name.c_str(), X_OK), 0);

  char buf[PATH_MAX + 1];
  // A null handle also means the running executable.
  ASSERT_EQ(DosQueryModuleName(NULLHANDLE, sizeof buf, buf), NO_ERROR);
  EXPECT_EQ(name, buf);
}

TEST(ModuleName, BufferMustHoldThePathAndItsNul) {
  const std::string name = ExecutableName();
  ASSERT_FALSE(name.empty());
  char buf[PATH_MAX + 1];
  // The length includes the closing NUL: a path of 20 characters needs 21, and 20 is refused.
  const ULONG fit = static_cast<ULONG>(name.size() + 1);
  ASSERT_EQ(DosQueryModuleName(kExecutableModule, fit, buf), NO_ERROR);
  EXPECT_EQ(name, buf);
  // After this fill, a NUL in the first byte can only come from the failing call.
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(DosQueryModuleName(kExecutableModule, fit - 1, buf), ERROR_BAD_LENGTH);
  EXPECT_EQ(buf[0], '\0') << "left empty, as a caller that ignores the result expects";
  EXPECT_EQ(DosQueryModuleName(kExecutableModule, 0, buf), ERROR_BAD_LENGTH);
}

TEST(ModuleName, OtherModulesAreUnknown) {
  char buf[PATH_MAX + 1];
  EXPECT_EQ(DosQueryModuleName(kExecutableModule + 1, sizeof buf, buf), ERROR_INVALID_HANDLE);
}

}  // namespace
