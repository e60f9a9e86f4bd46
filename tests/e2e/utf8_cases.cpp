// The program in a UTF-8 run on the headless screen: a UTF-8 tagline file
// shows as a terminal shows it, typed characters beyond code page 850 (and
// beyond the Basic Multilingual Plane) land in the written tagline, and
// Backspace removes a whole character.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace {

const std::string kTagline = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
const std::string kTyped = " \xE2\x82\xAC \xE2\x86\x92 \xE2\x9C\x93 \xF0\x9F\x98\x80";  // " € → ✓ 😀"

ProgramRun RunUtf8(const std::string& script, const std::string& code_page = "1208") {
  RunDirectory dir;
  EXPECT_TRUE(dir.Ok());
  dir.WriteWorkFile("tags.txt", kTagline + "\n");
  RunRequest request;
  request.args = {"tags.txt"};
  request.script = script;
  request.codePage = code_page;
  ProgramRun run = RunQuipsy(dir, request);
  EXPECT_EQ(run.failure, "");
  return run;
}

// The screen row that shows the tagline box.
std::string TaglineRow(const std::string& screen) {
  const size_t at = screen.find("Gr");
  if (at == std::string::npos) return "";
  const size_t start = screen.rfind('\n', at) + 1;
  return screen.substr(start, screen.find('\n', at) - start);
}

TEST(Utf8Run, AUtf8FileShowsAsATerminalShowsIt) {
  const ProgramRun run = RunUtf8("screen\n");
  // Wide characters take two cells, so the box's right edge still lines up
  // with the frame: the row is as many columns wide as the frame's top line.
  const std::string row = TaglineRow(run.screen);
  EXPECT_NE(row.find(kTagline), std::string::npos) << run.screen;
  const std::string top = run.screen.substr(run.screen.find('\n') + 1);
  const std::string frame_top = top.substr(0, top.find('\n'));
  auto code_points = [](const std::string& s) {
    size_t count = 0;
    for (unsigned char c : s) count += (c & 0xC0) != 0x80;
    return count;
  };
  // Each code point of the row takes one column, but the two CJK characters
  // take two (the thumb and its skin tone are two code points in two columns).
  EXPECT_EQ(code_points(row) + 2, code_points(frame_top)) << row << "\n" << frame_top;
}

TEST(Utf8Run, TypedCharactersLandInTheWrittenTagline) {
  const ProgramRun run = RunUtf8("key End\ntype " + kTyped + "\nkey alt+w\n");
  EXPECT_EQ(run.out, kTagline + kTyped + "\n");
  EXPECT_EQ(run.exitCode, 0);
}

TEST(Utf8Run, BackspaceRemovesAWholeCharacter) {
  // An emoji, a thumb with its skin tone, a blank; then e and its accent.
  const ProgramRun run = RunUtf8("key End\ntype \xF0\x9F\x98\x80\nkey BackSpace\nkey BackSpace\n"
                             "key BackSpace\ntype e\xCC\x81\nkey BackSpace\nkey alt+w\n");
  EXPECT_EQ(run.out, kTagline.substr(0, kTagline.size() - 9) + "\n");  // " 👍🏽" gone too
}

TEST(Utf8Run, CodePage850RefusesWhatItCannotHoldWithABeep) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("tags.txt", "caf\x82\n");
  RunRequest request;
  request.args = {"tags.txt"};
  request.script = "key End\ntype \xE2\x82\xAC\xC3\xA9\nkey alt+w\n";
  const ProgramRun run = RunQuipsy(dir, request);
  EXPECT_EQ(run.out, "caf\x82\x82\n");  // the euro sign has no byte; é has
}

}  // namespace
