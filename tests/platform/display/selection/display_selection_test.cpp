/*
 * Checks which display driver is chosen from PM_DRIVER, DISPLAY and the terminal, what is printed
 * when one cannot be used, and how the registry treats repeated names. DisplayDriverCandidates is
 * tested through its arguments alone; the tests that open a driver set real environment variables
 * through Environment objects, which put them back at scope end. A fake driver is registered as
 * tty, and the shared flag fake_tty_opens decides whether it opens, so the flag must be set before
 * OpenDisplayDriver runs.
 */
#include "platform/display/selection/display_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver_registry.h"

namespace display {
namespace {

bool fake_tty_opens = true;

class FakeTtyDriver : public DisplayDriver {
 public:
  const char* Name() const override { return "fake-tty"; }
  bool Open() override { return fake_tty_opens; }
};

const DisplayDriverRegistration kFakeTty("tty", [] {
  return std::unique_ptr<DisplayDriver>(new FakeTtyDriver);
});

// Sets the variables for one test and puts the old values back.
class Environment {
 public:
  // A null value unsets the variable. The old value is copied into a string first, because setenv
  // and unsetenv may invalidate the pointer getenv returned.
  Environment(const char* variable, const char* value) : name(variable) {
    if (const char* previous = std::getenv(variable)) old = previous, had = true;
    if (value != nullptr) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }
  ~Environment() {
    if (had) {
      ::setenv(name, old.c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  const char* name;
  std::string old;
  // Tells a variable that was unset from one set to an empty string, so that the destructor
  // restores the right state.
  bool had = false;
};

using Names = std::vector<std::string>;

// A known PM_DRIVER comes first with headless behind it, whatever the display and terminal offer.
// Unset or empty, it leaves x11 when DISPLAY is not empty, then tty when there is a terminal; with
// neither the list is empty.
TEST(DisplaySelection, CandidatesFollowTheEnvironment) {
  struct Case {
    const char* pmDriver;
    const char* display;
    bool terminal;
    Names expected;
  };
  const Case cases[] = {
      {"headless", ":0", true, {"headless"}},
      {"tty", ":0", false, {"tty", "headless"}},
      {"x11", nullptr, false, {"x11", "headless"}},
      {nullptr, ":0", true, {"x11", "tty"}},
      {"", ":1", false, {"x11"}},
      {nullptr, "", true, {"tty"}},
      {nullptr, nullptr, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayDriverCandidates(c.pmDriver, c.display, c.terminal), c.expected)
        << (c.pmDriver ? c.pmDriver : "(unset)");
  }
  ::testing::internal::CaptureStderr();
  // An unknown name is reported and then treated as unset: no display but a terminal leaves tty.
  EXPECT_EQ(DisplayDriverCandidates("wayland", nullptr, true), (Names{"tty"}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "PM_DRIVER=wayland is not a display driver (x11, tty, headless)\n");
}

TEST(DisplaySelection, OpensTheDriverAskedForOrFallsBackToHeadless) {
  struct Case {
    const char* pmDriver;
    bool ttyOpens;
    const char* expected;  // nullptr: none opens
    const char* diagnostic;  // how standard error starts
  };
  // No x11 driver is linked in here, and no module lies beside the test.
  const Case cases[] = {
      {"headless", true, "headless", ""},
      {"tty", true, "fake-tty", ""},
      {"tty", false, "headless", "PM_DRIVER=tty: the display cannot be opened; using the headless driver\n"},
      {"x11", true, nullptr, "quipsy: PM_DRIVER=x11: the driver cannot be loaded: "},
  };
  for (const Case& c : cases) {
    Environment driver("PM_DRIVER", c.pmDriver);
    Environment input("PM_INPUT", nullptr);
    fake_tty_opens = c.ttyOpens;
    ::testing::internal::CaptureStderr();
    const std::unique_ptr<DisplayDriver> opened = OpenDisplayDriver();
    const std::string diagnostic = ::testing::internal::GetCapturedStderr();
    // rfind at position 0 tests for a prefix. An empty prefix matches any output, so the newline
    // count below is what shows that those cases print no line.
    EXPECT_EQ(diagnostic.rfind(c.diagnostic, 0), 0u) << c.pmDriver << ": " << diagnostic;
    EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), *c.diagnostic ? 1 : 0) << diagnostic;
    EXPECT_EQ(AskedDriverUnavailable(), c.expected == nullptr) << c.pmDriver;
    if (c.expected == nullptr) {
      EXPECT_EQ(opened, nullptr);
      continue;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->Name(), c.expected) << c.pmDriver;
  }
  fake_tty_opens = true;
}

TEST(DisplaySelection, WithNeitherDisplayNorTerminalNothingOpens) {
  Environment driver("PM_DRIVER", nullptr);
  Environment display("DISPLAY", nullptr);
  Environment term("TERM", nullptr);
  EXPECT_FALSE(TerminalUsable());
  EXPECT_EQ(OpenDisplayDriver(), nullptr);
}

// The fake tty would open here, so getting headless shows that PM_DRIVER is not followed, and the
// empty output that the missing script draws no complaint.
TEST(DisplaySelection, TheDeviceFreeDisplayIgnoresTheEnvironment) {
  Environment driver("PM_DRIVER", "tty");
  Environment input("PM_INPUT", "/nonexistent/script");
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<DisplayDriver> opened = OpenDeviceFreeDisplay();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(opened, nullptr);
  EXPECT_STREQ(opened->Name(), "headless");
}

TEST(DisplaySelection, AnX11DriverThatCannotBeLoadedGivesWayWithOneLine) {
  // No x11 driver is linked in here and no module lies beside the test.
  Environment driver("PM_DRIVER", nullptr);
  Environment display("DISPLAY", ":99");
  Environment term("TERM", "dumb");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(OpenDisplayDriver(), nullptr);
  const std::string diagnostic = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(diagnostic.rfind("quipsy: the x11 display driver cannot be loaded (", 0), 0u) << diagnostic;
  EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1) << diagnostic;
  // Nothing was asked for by name, so a failed x11 does not count here as it does with
  // PM_DRIVER=x11.
  EXPECT_FALSE(AskedDriverUnavailable());
}

TEST(DisplayRegistry, TheFirstRegistrationOfANameStays) {
  // The refused factory returns null, so the lookup below would call Name on a null pointer if it
  // had replaced the first.
  EXPECT_FALSE(RegisterDisplayDriver("tty", [] { return std::unique_ptr<DisplayDriver>(); }));
  EXPECT_FALSE(RegisterDisplayDriver("other", nullptr));
  EXPECT_STREQ(FindDisplayDriver("tty")()->Name(), "fake-tty");
  EXPECT_EQ(FindDisplayDriver("x11"), nullptr);
}

}  // namespace
}  // namespace display
