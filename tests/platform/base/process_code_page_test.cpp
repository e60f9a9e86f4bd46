/*
 * Checks how the process picks its code page from PM_CODEPAGE and the locale. A value of 850 or
 * 1208 wins; with anything else the locale decides, and a set but unusable value is also reported
 * on standard error. The choice is process-wide state, so the test reads it back through
 * text::RunCodePage and DosQueryCp and sets a fixed page at the end.
 */
#include "platform/base/process_code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "text/code_page.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  // A null value unsets the variable. The old value is copied because setenv may invalidate the
  // pointer from getenv; name is kept as a bare pointer and must outlive the object.
  ScopedVariable(const char* variable, const char* value) : name(variable) {
    if (const char* previous = std::getenv(variable)) old = previous, had = true;
    if (value) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
  }
  ~ScopedVariable() {
    if (had) {
      setenv(name, old.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  const char* name;
  std::string old;
  // Tells a variable that was unset from one that was set to an empty string.
  bool had = false;
};

TEST(ProcessCodePage, ChosenFromTheVariableElseTheLocale) {
  struct Case {
    const char* pmCodepage;
    const char* lcAll;
    ULONG chosen;
    bool complains;
  };
  // An empty PM_CODEPAGE counts as set and draws the complaint, while an unset one is silent.
  const Case cases[] = {
      {nullptr, "C.UTF-8", 1208, false},
      {nullptr, "C", 850, false},
      {nullptr, "POSIX", 850, false},
      {"850", "C.UTF-8", 850, false},
      {"1208", "C", 1208, false},
      {"utf8", "C.UTF-8", 1208, true},
      {"437", "C", 850, true},
      {"", "C", 850, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pmCodepage ? c.pmCodepage : "(unset)") + " " + c.lcAll);
    ScopedVariable code_page("PM_CODEPAGE", c.pmCodepage);
    ScopedVariable locale("LC_ALL", c.lcAll);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ChooseProcessCodePage(), c.chosen);
    const std::string complaint = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(static_cast<ULONG>(text::RunCodePage()), c.chosen);
    // Room for two entries, yet one is reported, so bytes is the size of a single ULONG.
    ULONG reported[2] = {0, 0}, bytes = 0;
    EXPECT_EQ(DosQueryCp(sizeof reported, reported, &bytes), NO_ERROR);
    EXPECT_EQ(reported[0], c.chosen);
    EXPECT_EQ(bytes, sizeof(ULONG));
    if (c.complains) {
      EXPECT_EQ(complaint, "PM_CODEPAGE=" + std::string(c.pmCodepage) +
                               " is neither 850 nor 1208; the locale's code page " +
                               std::to_string(c.chosen) + " is used\n");
    } else {
      EXPECT_EQ(complaint, "");
    }
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

TEST(ProcessCodePage, QueryNeedsRoomForOneCodePage) {
  // Starts at 7 so that the zero checked below must have been written by the failing call.
  ULONG reported = 0, bytes = 7;
  EXPECT_EQ(DosQueryCp(sizeof reported - 1, &reported, &bytes), ERROR_CPLIST_TOO_SMALL);
  EXPECT_EQ(bytes, 0u);
  EXPECT_EQ(DosQueryCp(sizeof reported, nullptr, &bytes), ERROR_INVALID_PARAMETER);
}

}  // namespace
