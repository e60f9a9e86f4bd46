// Loading a tagline file into the main window's list: every tagline in file
// order up to the list's limit, and a box about a line shown only once the
// lines before it are in the list.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_application.h"
#include "mainwin/frame1_window.h"
#include "platform/pm/pm.h"
#include "resources/resource_ids.h"
#include "internal/resource_registration.h"

namespace {

// The list's count each time a box made the main window modal-disabled.
std::vector<SHORT> counts_at_boxes;
HWND watched_list = 0;
PFNWP frame_procedure = nullptr;

MRESULT WatchBoxes(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ENABLE && !LONGFROMMP(mp1))
    counts_at_boxes.push_back(
        static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(watched_list, LM_QUERYITEMCOUNT, nullptr, nullptr))));
  return frame_procedure(hwnd, msg, mp1, mp2);
}

class TaglineLoading : public testing::Test {
 protected:
  void SetUp() override {
    setenv("PM_DRIVER", "headless", 1);
    unsetenv("PM_INPUT");
    ASSERT_TRUE(quipsy::QuipsyResourcesRegistered());
    app = std::make_unique<GuiApplication>();
    form = std::make_unique<Frame1_WINDOW>(0, 79, "");
    ASSERT_EQ(form->Load(*app, quipsy::kMainWindowId, &app->Desktop(), nullptr), 1);
    char pattern[] = "/tmp/quipsy-loading.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    counts_at_boxes.clear();
    watched_list = form->tagcombo.handle();
    frame_procedure = WinSubclassWindow(form->Frame().handle(), WatchBoxes);
  }
  void TearDown() override {
    if (form) form->Unload();
    form.reset();
    app.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  std::string File(const std::string& text) {
    const std::string path = dir + "/tags.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "tagline " + std::to_string(i) + "\n";
    return text;
  }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    char buffer[64];
    for (SHORT i = 0, n = form->tagcombo.count(); i < n; ++i) {
      form->tagcombo.QueryItemText(i, sizeof buffer, buffer);
      items.push_back(buffer);
    }
    return items;
  }
  static std::vector<std::string> Expected(int first, int last) {
    std::vector<std::string> items;
    for (int i = first; i <= last; ++i) items.push_back("tagline " + std::to_string(i));
    return items;
  }

  std::unique_ptr<GuiApplication> app;
  std::unique_ptr<Frame1_WINDOW> form;
  std::string dir;
};

TEST_F(TaglineLoading, EveryTaglineInFileOrder) {
  for (int lines : {0, 1, 255, 256, 257, 1000}) {
    SCOPED_TRACE(lines);
    const std::string path = File(Lines(1, lines));
    testing::internal::CaptureStderr();
    EXPECT_EQ(form->LoadTagsFromFile(path.c_str()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Items(), Expected(1, lines));
    EXPECT_STREQ(form->filename(), path.c_str());
  }
  EXPECT_EQ(counts_at_boxes, std::vector<SHORT>{});
}

// One more line than the list holds: the first 32,767 are loaded, and one
// line on standard error says the rest was not.
TEST_F(TaglineLoading, AtMostTheListsLimit) {
  const std::string path = File(Lines(1, 32768));
  testing::internal::CaptureStderr();
  EXPECT_EQ(form->LoadTagsFromFile(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quipsy: " + path + ": only the first 32767 taglines were loaded; the rest of the file was not\n");
  EXPECT_EQ(Items(), Expected(1, 32767));
}

// The box about a line too long comes when the 600 lines before it are in
// the list (not part of them, waiting to be sent); answered Yes, the rest
// follows.
TEST_F(TaglineLoading, BoxComesAfterTheLinesBeforeItAreInTheList) {
  const std::string path = File(Lines(1, 600) + std::string(64u << 20, 'x') + "\n" + Lines(601, 610));
  testing::internal::CaptureStderr();
  EXPECT_EQ(form->LoadTagsFromFile(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Too long: Line 601 in \"" + path + "\" is too long.  Continue?\n");
  EXPECT_EQ(counts_at_boxes, std::vector<SHORT>{600});
  EXPECT_EQ(Items(), Expected(1, 610));
}

}  // namespace
