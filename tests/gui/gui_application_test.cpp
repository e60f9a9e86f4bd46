// The application object and the start-up and clean-up chain.
#include "gui/gui_application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/resource_module.h"

namespace {

std::vector<std::string> chain_log;

class Participant : public GuiApplication::InitTerm {
 public:
  explicit Participant(std::string name) : name(std::move(name)) {}
  void Setup(GuiApplication& app) override {
    chain_log.push_back("Setup " + name);
    sawCurrent = GuiApplication::Current() == &app;
    if (onSetup) onSetup();
  }
  void Cleanup(GuiApplication&) override { chain_log.push_back("Cleanup " + name); }
  std::string name;
  bool sawCurrent = false;
  std::function<void()> onSetup;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PM_DRIVER", "headless", 1);
    chain_log.clear();
  }
  // Only the test's own participants; the framework has its own in the chain.
  static std::vector<std::string> Log() { return chain_log; }
};

TEST_F(ApplicationTest, ChainsRunNewestFirst) {
  Participant a("A"), b("B");
  {
    GuiApplication app;
    EXPECT_EQ(Log(), (std::vector<std::string>{"Setup B", "Setup A"}));
    EXPECT_TRUE(a.sawCurrent && b.sawCurrent)
        << "Current() is the application from the start-up chain on";
    chain_log.clear();
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"Cleanup B", "Cleanup A"}));
  EXPECT_EQ(GuiApplication::Current(), nullptr);
}

TEST_F(ApplicationTest, ParticipantsMayJoinAndLeaveWhileTheChainRuns) {
  // Walk order: C, B, A. C constructs D (re-entering the chain lock): D is
  // not set up by this walk but takes part in the clean-up. B destroys A,
  // which the walk has not reached yet: A is skipped, nothing breaks.
  std::unique_ptr<Participant> d;
  auto a = std::make_unique<Participant>("A");
  Participant b("B"), c("C");
  c.onSetup = [&] { d = std::make_unique<Participant>("D"); };
  b.onSetup = [&] { a.reset(); };
  {
    GuiApplication app;
    EXPECT_EQ(Log(), (std::vector<std::string>{"Setup C", "Setup B"}));
    ASSERT_NE(d, nullptr);
    chain_log.clear();
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"Cleanup D", "Cleanup C", "Cleanup B"}));
}

TEST_F(ApplicationTest, ApplicationIsTheExecutableModuleAndOwnsAPmThread) {
  GuiApplication app;
  char exe[PATH_MAX] = {};
  ASSERT_NE(realpath("/proc/self/exe", exe), nullptr);
  EXPECT_STREQ(app.name(), exe);
  EXPECT_EQ(app.handle(), kExecutableModule);
  EXPECT_EQ(app.ProcessID(), static_cast<PID>(getpid()));
  EXPECT_NE(app.AnchorHandle(), 0u);
  EXPECT_NE(app.QueueHandle(), 0u);
  EXPECT_EQ(GuiThread::Current(), static_cast<GuiThread*>(&app));
  EXPECT_EQ(app.Desktop().handle(), HWND_DESKTOP);
  EXPECT_EQ(GuiWindow::Find(HWND_DESKTOP), &app.Desktop());
  EXPECT_STREQ(app.ClassName(), "GuiApplication");
}

TEST_F(ApplicationTest, ARegistrarRecordsTheRegistrationResult) {
  static HAB seen = 0;
  GuiWindowRegistrar registrar([](HAB hab) -> ULONG {
    seen = hab;
    return 0x1234;
  });
  EXPECT_EQ(registrar.RegisterResult(), 0u);
  GuiApplication app;
  EXPECT_EQ(seen, app.AnchorHandle());
  EXPECT_EQ(registrar.RegisterResult(), 0x1234u);
}

}  // namespace
