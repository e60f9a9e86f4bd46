// The X11 and terminal drivers are modules the program loads when it
// chooses them: a command run maps none, an interactive run finds each
// beside the program, and a module that is missing counts as a display that
// is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_exit.h"
#include "program_run.h"

namespace {

// The dynamic loader's trace of the files it opens, on standard error.
const std::string kLoaderTrace = "LD_DEBUG=files";

std::string BuiltModule(const std::string& driver) {
  return (std::filesystem::path(QUIPSY_BINARY).parent_path() / ("quipsy-driver-" + driver + ".so")).string();
}

std::vector<std::string> ProgramLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("quipsy:", 0) == 0 || line.rfind("PM_DRIVER=", 0) == 0) lines.push_back(line);
  }
  return lines;
}

TEST(DriverModules, AutoMapsNoDriverModule) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("tags.txt", "only one\n");
  const ProgramRun run = RunQuipsy(dir, {.args = {"/AUTO", "tags.txt"}, .chooseDisplay = true,
                                         .env = {kLoaderTrace, "DISPLAY=:0", "TERM=xterm"}});
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.exitCode, program_exit::kWritten) << run.err;
  EXPECT_EQ(run.out, "only one\n");
  EXPECT_NE(run.err.find("calling init"), std::string::npos) << "no loader trace";
  EXPECT_EQ(run.err.find("quipsy-driver"), std::string::npos) << run.err;
}

// Each driver is asked for where it cannot open: its module is loaded from
// the build folder all the same, and the run goes on on the headless driver.
TEST(DriverModules, InteractiveRunLoadsTheChosenDriverFromBesideTheProgram) {
  for (const char* driver : {"x11", "tty"}) {
    SCOPED_TRACE(driver);
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    dir.WriteWorkFile("tags.txt", "only one\n");
    const ProgramRun run =
        RunQuipsy(dir, {.args = {"tags.txt"}, .chooseDisplay = true,
                        .env = {kLoaderTrace, std::string("PM_DRIVER=") + driver, "DISPLAY=/nonexistent:0"}});
    ASSERT_EQ(run.failure, "");
    EXPECT_NE(run.err.find("calling init: " + BuiltModule(driver)), std::string::npos) << run.err;
    EXPECT_EQ(ProgramLines(run.err),
              std::vector<std::string>{std::string("PM_DRIVER=") + driver +
                                       ": the display cannot be opened; using the headless driver"});
  }
}

TEST(DriverModules, AMissingModuleIsADisplayThatIsNotThere) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> linesStart;  // each program line starts so
  };
  const Case cases[] = {
      {"asked for: an error", {"PM_DRIVER=x11", "DISPLAY=:0"}, {"quipsy: PM_DRIVER=x11: the driver cannot be loaded: "}},
      {"asked for tty", {"PM_DRIVER=tty"}, {"quipsy: PM_DRIVER=tty: the driver cannot be loaded: "}},
      {"chosen by DISPLAY: the order goes on",
       {"DISPLAY=:0"},
       {"quipsy: the x11 display driver cannot be loaded (", "quipsy: there is no X display or terminal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    dir.WriteWorkFile("tags.txt", "only one\n");
    const ProgramRun run =
        RunQuipsy(dir, {.args = {"tags.txt"}, .chooseDisplay = true, .env = c.env, .outsideBuild = true});
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.exitCode, program_exit::kError);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = ProgramLines(run.err);
    ASSERT_EQ(lines.size(), c.linesStart.size()) << run.err;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.linesStart[i], 0), 0u) << lines[i];
  }
}

}  // namespace
