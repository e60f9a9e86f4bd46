// The clipboard as other clients see it, served by a running program and by
// the keeper that /CLIP leaves behind: the same targets, texts and pieces
// from both. xclip is the other client. Under Xvfb; skipped without Xvfb or
// xclip.
// GoogleTest goes first: Xlib's macros (None, Bool, Status) would break it.
#include <gtest/gtest.h>

#include "internal/x11_driver.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "xvfb_server.h"

namespace {

struct Quiet : display::EventSink {};

enum class Owner { kRunningProgram, kKeeper };

class X11SelectionServerTest : public XvfbSuite<testing::TestWithParam<Owner>> {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    if (XvfbServer::FindProgram("xclip").empty()) GTEST_SKIP() << "xclip is not installed";
    ASSERT_NE(sharedServer, nullptr) << "Xvfb did not start";
    driver.SetDisplayName(sharedServer->Name());
    ASSERT_TRUE(driver.Open());
  }
  void TearDown() override {
    if (serving.joinable()) {
      stop = true;
      driver.Wake();
      serving.join();
    }
  }

  // Puts text on the clipboard the way the parameter says.
  bool Offer(const std::string& text) {
    if (GetParam() == Owner::kKeeper) return driver.KeepClipboardText(text);
    if (!driver.SetClipboardText(text)) return false;
    serving = std::thread([this] {
      Quiet quiet;
      while (!stop) driver.WaitEvents(20, quiet);
    });
    return true;
  }

  // What xclip reads of a selection's target.
  std::string Read(const char* selection, const char* target) {
    const std::string command = "DISPLAY=" + sharedServer->Name() + " xclip -o -selection " +
                                selection + " -t '" + target + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    return out;
  }

  x11::X11Driver driver;
  std::thread serving;
  std::atomic<bool> stop{false};
};


TEST_P(X11SelectionServerTest, TargetsTextsAndLatin1) {
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";  // Grüße €
  ASSERT_TRUE(Offer(text));
  const std::string targets = Read("clipboard", "TARGETS");
  for (const char* target : {"TARGETS", "TIMESTAMP", "UTF8_STRING", "text/plain;charset=utf-8",
                             "STRING", "TEXT"})
    EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
  EXPECT_EQ(Read("clipboard", "UTF8_STRING"), text);
  EXPECT_EQ(Read("clipboard", "text/plain;charset=utf-8"), text);
  EXPECT_EQ(Read("clipboard", "TEXT"), text);
  EXPECT_EQ(Read("clipboard", "STRING"), "Gr\xFC\xDF" "e ?");  // Latin-1 has no €
  EXPECT_EQ(Read("clipboard", "image/png"), "");                 // refused
}

TEST_P(X11SelectionServerTest, LargeTextComesInPieces) {
  std::string large(3 * 1024 * 1024 + 11, 'x');  // past one request
  for (size_t i = 0; i < large.size(); i += 1000) large[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(Offer(large));
  const std::string utf8 = Read("clipboard", "UTF8_STRING");
  EXPECT_EQ(utf8.size(), large.size());
  EXPECT_TRUE(utf8 == large);
  const std::string latin1 = Read("clipboard", "STRING");
  EXPECT_TRUE(latin1 == large);
}

INSTANTIATE_TEST_SUITE_P(Owners, X11SelectionServerTest,
                         testing::Values(Owner::kRunningProgram, Owner::kKeeper),
                         [](const testing::TestParamInfo<Owner>& info) {
                           return info.param == Owner::kKeeper ? "Keeper" : "RunningProgram";
                         });

}  // namespace
