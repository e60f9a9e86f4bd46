/*
 * Runs HeadlessDriver without a screen or a user and checks the events, text and clock it
 * produces. A wait that may take input delivers the next script line to the sink; once the script
 * is spent, the driver answers the active surface as a user who gives up would, and in the end
 * reports NoMoreInput. Surfaces are numbered from 1 in order of creation, which is why the
 * expected strings can name them. A surface has to be created and shown before it can be answered.
 */
#include "platform/display/headless/headless_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace display {
namespace {

// Writes what arrives as short lines: "key 1 'g' down", "key 2 vk08 up", "close 1".
class RecordingSink : public EventSink {
 public:
  // KC_VIRTUALKEY decides first which field holds the key: vk or ch. Characters from 0x80 up are
  // written as code points, such as U+00E9, so the expected strings stay ASCII. Modifiers are not
  // recorded, so ctrl+g appears as plain 'g'.
  void OnKey(SurfaceId surface, const KeyEvent& key) override {
    char text[64];
    if (key.flags & KC_VIRTUALKEY) {
      std::snprintf(text, sizeof text, "key %u vk%02X %s", surface, key.vk, key.flags & KC_KEYUP ? "up" : "down");
    } else {
      if (key.ch < 0x80) {
        std::snprintf(text, sizeof text, "key %u '%c' %s", surface, static_cast<char>(key.ch),
                      key.flags & KC_KEYUP ? "up" : "down");
      } else {
        std::snprintf(text, sizeof text, "key %u U+%04X %s", surface, static_cast<unsigned>(key.ch),
                      key.flags & KC_KEYUP ? "up" : "down");
      }
    }
    events.emplace_back(text);
  }
  void OnCloseRequest(SurfaceId surface) override { events.push_back("close " + std::to_string(surface)); }
  // Empties the record as it returns it, so the next check sees new events alone.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class HeadlessDriverTest : public ::testing::Test {
 protected:
  // Creates and shows a surface but does not activate it; tests that depend on the active surface
  // call SetActiveSurface themselves. The default rectangle is 12 cells wide and 3 high.
  SurfaceId Show(SurfaceKind kind, const char* title, DisplayRect rect = {0, 0, 12, 3}) {
    SurfaceRequest request;
    request.kind = kind;
    request.rect = rect;
    request.title = title;
    const SurfaceId id = driver.CreateSurface(request);
    driver.ShowSurface(id, true);
    return id;
  }
  // The process id keeps test runs at the same time from sharing a file.
  std::string TempPath(const char* name) {
    return ::testing::TempDir() + name + std::to_string(::getpid());
  }
  // Read in binary so that the bytes are compared unchanged. A file that cannot be opened gives an
  // empty string.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  HeadlessDriver driver;
  RecordingSink sink;
};

TEST_F(HeadlessDriverTest, EachWaitDeliversTheNextScriptLineThenTheUserGivesUp) {
  const SurfaceId main = Show(SurfaceKind::Frame, "Quipsy");
  driver.SetActiveSurface(main);
  driver.SetScriptText("# start\nkey ctrl+g\n\ntype h\xC3\xA9\nbogus line\nkey Tab Return\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"key 1 'g' down", "key 1 'g' up"}));
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  // The two UTF-8 bytes C3 A9 arrive as one character.
  EXPECT_EQ(sink.Take(), (Events{"key 1 'h' down", "key 1 'h' up", "key 1 U+00E9 down", "key 1 U+00E9 up"}));
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"key 1 vk06 down", "key 1 vk06 up", "key 1 vk08 down", "key 1 vk08 up"}));
  // The script is spent, so this is the first answer of giving up, a close request for the frame.
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"close 1"}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "headless: input line 5 skipped: unknown command \"bogus\"\n");
}

TEST_F(HeadlessDriverTest, GivingUpAnswersTheActiveSurfaceByItsKind) {
  struct Case {
    SurfaceKind kind;
    Events answer;
  };
  const Case cases[] = {
      {SurfaceKind::MessageBox, {"key 2 vk08 down", "key 2 vk08 up"}},  // Enter: the default button
      {SurfaceKind::Popup, {"key 2 vk0F down", "key 2 vk0F up"}},      // Escape closes a menu
      {SurfaceKind::Dialog, {"close 2"}},
      {SurfaceKind::Frame, {"close 2"}},
  };
  for (const Case& c : cases) {
    // A new driver per case starts the numbering again, so the surface under test is number 2, and
    // no earlier answers count towards the limit.
    HeadlessDriver fresh;
    SurfaceRequest request;
    request.rect = {0, 0, 10, 2};
    const SurfaceId main = fresh.CreateSurface(request);
    fresh.ShowSurface(main, true);
    request.kind = c.kind;
    request.owner = main;
    const SurfaceId second = fresh.CreateSurface(request);
    fresh.ShowSurface(second, true);
    fresh.SetActiveSurface(second);
    RecordingSink answers;
    EXPECT_EQ(fresh.WaitEvents(kWaitForever, answers), WaitResult::Events);
    EXPECT_EQ(answers.Take(), c.answer);
  }
}

TEST_F(HeadlessDriverTest, GivingUpFindsTheTopmostVisibleSurfaceAndEndsWithoutOne) {
  // With no surface to answer, an endless wait must return at once instead of blocking.
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::NoMoreInput);
  const SurfaceId main = Show(SurfaceKind::Frame, "Quipsy");
  const SurfaceId box = Show(SurfaceKind::MessageBox, "Error");
  driver.SetActiveSurface(box);
  driver.ShowSurface(box, false);  // the active one went away without a new activation
  // A hidden surface cannot be answered, so the target falls back to the topmost one still
  // visible.
  EXPECT_EQ(driver.AnswerTarget(), main);
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"close 1"}));
  driver.DestroySurface(box);
  driver.DestroySurface(main);
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::NoMoreInput);
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(HeadlessDriverTest, AProgramThatIgnoresTheAnswersIsClosedThenToldThereIsNoMoreInput) {
  const SurfaceId main = Show(SurfaceKind::Frame, "Quipsy");
  const SurfaceId dialog = Show(SurfaceKind::Dialog, "Open");
  driver.SetActiveSurface(dialog);
  // The test does nothing about the close requests, as a stuck program would. Up to the limit, the
  // same dialog is asked again.
  for (int i = 0; i < HeadlessDriver::kGiveUpLimit; ++i) {
    ASSERT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
    ASSERT_EQ(sink.Take(), (Events{"close 2"}));
  }
  ::testing::internal::CaptureStderr();
  // One wait past the limit: all windows are asked to close in a single wait, the topmost first.
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"close " + std::to_string(dialog), "close " + std::to_string(main)}));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("closing every window"), std::string::npos);
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::NoMoreInput);
  // A timed wait still times out once before it reports the end of input, the same alternation
  // that timed waits follow between script lines.
  EXPECT_EQ(driver.WaitEvents(100, sink), WaitResult::Timeout);
  EXPECT_EQ(driver.WaitEvents(100, sink), WaitResult::NoMoreInput);
}

TEST_F(HeadlessDriverTest, ScriptInputResetsTheGiveUpCount) {
  Show(SurfaceKind::Frame, "Quipsy");
  std::string script;
  for (int i = 0; i < 3; ++i) script += "key a\n";
  driver.SetScriptText(script);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  // Three script lines and kGiveUpLimit answers have now passed. Had the script lines counted, the
  // message would have been printed in this loop, before the capture starts, and the check below
  // would fail.
  for (int i = 0; i < HeadlessDriver::kGiveUpLimit; ++i) ASSERT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  sink.Take();
  ::testing::internal::CaptureStderr();
  driver.WaitEvents(kWaitForever, sink);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");  // exactly the limit, not counting script lines
}

TEST_F(HeadlessDriverTest, TimedWaitsAdvanceAVirtualClockBetweenScriptLines) {
  Show(SurfaceKind::Frame, "Quipsy");
  driver.SetScriptText("key a\nkey b\n");
  // The clock is compared with its starting value, so the test does not depend on where it begins.
  // It moves by the length of a wait that times out and stands still when a wait delivers input:
  // 500 + 250 = 750 in all.
  const uint64_t start = driver.NowMs();
  EXPECT_EQ(driver.WaitEvents(0, sink), WaitResult::Timeout);  // a poll takes no input
  EXPECT_EQ(driver.NowMs(), start);
  EXPECT_EQ(driver.WaitEvents(500, sink), WaitResult::Timeout);
  EXPECT_EQ(driver.NowMs(), start + 500);
  EXPECT_EQ(driver.WaitEvents(500, sink), WaitResult::Events);  // a repeating timer cannot starve the script
  EXPECT_EQ(sink.Take(), (Events{"key 1 'a' down", "key 1 'a' up"}));
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);  // no timeout, no tick
  EXPECT_EQ(sink.Take(), (Events{"key 1 'b' down", "key 1 'b' up"}));
  // The script is empty by now, yet the timed wait still runs out first and does not give up at
  // once.
  EXPECT_EQ(driver.WaitEvents(250, sink), WaitResult::Timeout);
  EXPECT_EQ(driver.NowMs(), start + 750);
}

TEST_F(HeadlessDriverTest, WakeEndsTheNextWaitWithoutTakingInput) {
  Show(SurfaceKind::Frame, "Quipsy");
  driver.SetScriptText("key a\n");
  // Called before any wait is in progress: the wake is remembered, ends one wait, and leaves the
  // script line for the one after.
  driver.Wake();
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Woken);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_EQ(driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"key 1 'a' down", "key 1 'a' up"}));
}

TEST_F(HeadlessDriverTest, ScreenAppendsTheVisibleSurfacesBottomToTop) {
  const std::string path = TempPath("screen");
  // The driver appends to this file, so a leftover from an earlier run would spoil the comparison.
  std::remove(path.c_str());
  HeadlessOptions options;
  options.screenPath = path;
  HeadlessDriver screen_driver(options);
  SurfaceRequest request;
  // This rectangle gives 6 by 2 cells and the menu's gives 4 by 1, which is why the texts below
  // are cut to "Top ro" and "~Ope".
  request.rect = {2, 10, 8, 12};
  request.title = "Quipsy - tags\x82.txt";
  const SurfaceId main = screen_driver.CreateSurface(request);
  request.kind = SurfaceKind::Popup;
  request.owner = main;
  request.title = "";
  request.rect = {2, 8, 6, 9};
  const SurfaceId menu = screen_driver.CreateSurface(request);
  request.kind = SurfaceKind::MessageBox;
  request.title = "Hidden";
  screen_driver.CreateSurface(request);  // never shown
  screen_driver.ShowSurface(main, true);
  screen_driver.ShowSurface(menu, true);
  screen_driver.RaiseSurface(main);  // the owner comes up; its pop-up stays above
  const DisplayFont font{"System Monospaced", 10};
  screen_driver.SurfaceCanvas(main).TextRun(0, 1, "Top row and more", 16, font, 0);
  screen_driver.SurfaceCanvas(main).TextRun(1, 0, "bot", 3, font, 0);
  screen_driver.SurfaceCanvas(menu).TextRun(0, 0, "~Open", 5, font, 0);
  // The screen command produces no event, so a wait that meets it writes the screen and goes on to
  // the next line.
  screen_driver.SetScriptText("screen\nkey a\nscreen\n");
  EXPECT_EQ(screen_driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  // The title's code page 850 byte 82 comes out as the UTF-8 bytes C3 A9, and a surface without a
  // title is headed by its kind.
  const std::string block = "--- Quipsy - tags\xC3\xA9.txt ---\nTop ro\n bot\n--- [pop-up] ---\n~Ope\n";
  EXPECT_EQ(Slurp(path), block);
  EXPECT_EQ(screen_driver.WaitEvents(kWaitForever, sink), WaitResult::Events);  // second screen, then give-up
  // The second block follows the first, so earlier screens stay in the file.
  EXPECT_EQ(Slurp(path), block + block);
  std::remove(path.c_str());
}

TEST_F(HeadlessDriverTest, ScreenGoesToStandardErrorWithoutAFile) {
  const SurfaceId id = Show(SurfaceKind::Dialog, "Open", {0, 0, 3, 1});
  driver.SurfaceCanvas(id).TextRun(0, 0, "ok", 2, DisplayFont{}, 0);
  driver.SetScriptText("screen\n");
  ::testing::internal::CaptureStderr();
  driver.WaitEvents(kWaitForever, sink);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "--- Open ---\nok\n");
}

TEST_F(HeadlessDriverTest, BeepsAreLinesWhereTheScreenGoes) {
  ::testing::internal::CaptureStderr();
  driver.Bell(1000, 1000);
  driver.Bell(2000, 1000);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "beep 1000 1000\nbeep 2000 1000\n");

  const std::string path = TempPath("beeps");
  std::remove(path.c_str());
  HeadlessOptions options;
  options.screenPath = path;
  HeadlessDriver screen_driver(options);
  ::testing::internal::CaptureStderr();
  screen_driver.Bell(500, 1000);
  // This driver has no surfaces, so the screen command adds nothing and the file holds just the
  // two beeps, in order.
  screen_driver.SetScriptText("screen\n");
  screen_driver.WaitEvents(kWaitForever, sink);
  screen_driver.Bell(440, 100);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Slurp(path), "beep 500 1000\nbeep 440 100\n");
  std::remove(path.c_str());
}

TEST_F(HeadlessDriverTest, MessageBoxesAreNotedAsOneLineInUtf8) {
  ::testing::internal::CaptureStderr();
  // The line break in the text becomes a space to keep the note on one line, and byte 82 is
  // converted from code page 850. Empty title and text still leave the separator, ": ".
  driver.NoteMessageBox("Quipsy", "File error:\nCaf\x82 not found");
  driver.NoteMessageBox("", "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Quipsy: File error: Caf\xC3\xA9 not found\n: \n");
}

TEST_F(HeadlessDriverTest, TheScriptComesFromTheFileNamedByPmInput) {
  const std::string path = TempPath("input");
  {
    std::ofstream script(path);
    script << "type x\nkey Escape";  // the last line has no line end
  }
  ::setenv("PM_INPUT", path.c_str(), 1);
  ::setenv("PM_SCREEN", "/nowhere/screen.txt", 1);
  // The variables are read during this call and the options keep the paths, so the environment can
  // be cleared before the driver is built and later tests do not see it.
  const HeadlessOptions options = HeadlessDriver::OptionsFromEnvironment();
  ::unsetenv("PM_INPUT");
  ::unsetenv("PM_SCREEN");
  EXPECT_EQ(options.inputPath, path);
  EXPECT_EQ(options.screenPath, "/nowhere/screen.txt");
  HeadlessDriver file_driver(options);
  // Open loads the script, so it has to come before the first wait.
  ASSERT_TRUE(file_driver.Open());
  SurfaceRequest request;
  request.rect = {0, 0, 5, 1};
  file_driver.ShowSurface(file_driver.CreateSurface(request), true);
  EXPECT_EQ(file_driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"key 1 'x' down", "key 1 'x' up"}));
  EXPECT_EQ(file_driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  // The last line is delivered although the file ends without a line break.
  EXPECT_EQ(sink.Take(), (Events{"key 1 vk0F down", "key 1 vk0F up"}));
  EXPECT_EQ(file_driver.WaitEvents(kWaitForever, sink), WaitResult::Events);
  EXPECT_EQ(sink.Take(), (Events{"close 1"}));
  std::remove(path.c_str());

  HeadlessOptions missing;
  missing.inputPath = path + ".missing";
  HeadlessDriver missing_driver(missing);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(missing_driver.Open());  // reported, then taken as an empty script
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read the input script"), std::string::npos);
}

TEST_F(HeadlessDriverTest, SurfacesHaveCellCanvasesOfTheirSize) {
  const SurfaceId id = Show(SurfaceKind::Frame, "Quipsy", {10, 5, 30, 8});
  // The rectangle holds edges, not a size: 30 - 10 = 20 columns and 8 - 5 = 3 rows.
  EXPECT_EQ(driver.SurfaceCanvas(id).Size().cx, 20);
  EXPECT_EQ(driver.SurfaceCanvas(id).Size().cy, 3);
  // Moving a surface also resizes its grid, here to 4 by 2.
  driver.SetSurfaceRect(id, {0, 0, 4, 2});
  EXPECT_EQ(driver.Grid(id)->Size().cx, 4);
  // An unknown id still yields a canvas that can be called, so drawing code needs no check of its
  // own.
  EXPECT_EQ(driver.SurfaceCanvas(999).Size().cx, 0);  // unknown: draws nothing
  driver.SurfaceCanvas(999).TextRun(0, 0, "x", 1, DisplayFont{}, 0);
  EXPECT_TRUE(driver.IsCellUnit());
  // A character measures one cell by one here, even for a proportional font such as Helv.
  const FontMetrics metrics = driver.QueryFontMetrics(DisplayFont{"Helv", 8});
  EXPECT_EQ(metrics.averageCharWidth, 1);
  EXPECT_EQ(metrics.height, 1);
  std::string text;
  // Nothing has been put on the clipboard yet, which is reported as false and not as an empty
  // text.
  EXPECT_FALSE(driver.GetClipboardText(text));
  EXPECT_TRUE(driver.SetClipboardText("caf\xC3\xA9"));
  EXPECT_TRUE(driver.GetClipboardText(text));
  EXPECT_EQ(text, "caf\xC3\xA9");
}

TEST_F(HeadlessDriverTest, ADriverThatKeepsNoCellsStillAnswersItsSurfaces) {
  HeadlessOptions options;
  // Turns off cell storage while surfaces keep their kind, owner and visibility, which is all that
  // choosing an answer needs.
  options.keepsCells = false;
  HeadlessDriver unseen(options);
  SurfaceRequest request;
  request.rect = {0, 0, 160, 50};
  const SurfaceId main = unseen.CreateSurface(request);
  unseen.ShowSurface(main, true);
  request.kind = SurfaceKind::MessageBox;
  request.owner = main;
  const SurfaceId box = unseen.CreateSurface(request);
  unseen.ShowSurface(box, true);
  unseen.SetActiveSurface(box);
  unseen.SetSurfaceRect(box, {0, 0, 40, 8});
  // Setting a rectangle must not bring the cells back. The grid can still be reached but has no
  // size.
  EXPECT_EQ(unseen.Grid(box)->Size().cx, 0);
  EXPECT_EQ(unseen.SurfaceCanvas(box).Size().cx, 0);
  unseen.SurfaceCanvas(box).TextRun(0, 0, "x", 1, DisplayFont{}, 0);  // draws into nothing
  EXPECT_EQ(unseen.WaitEvents(kWaitForever, sink), WaitResult::Events);
  // The message box gets Enter, the same answer as from a driver that keeps cells.
  EXPECT_EQ(sink.Take(), (Events{"key 2 vk08 down", "key 2 vk08 up"}));
}

}  // namespace
}  // namespace display
