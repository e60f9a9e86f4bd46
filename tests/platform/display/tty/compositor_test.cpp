#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/cell_buffer.h"
#include "internal/surface_stack.h"
#include "internal/tty_colours.h"
#include "text/code_page.h"

namespace {

using display::DisplayRect;
using display::SurfaceKind;
using display::SurfaceRequest;
using tty::CellBuffer;
using tty::CellRun;

// A screen from rows of text; every cell has the terminal's colours.
CellBuffer Screen(const std::vector<std::string>& rows) {
  CellBuffer b(static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()));
  for (int r = 0; r < b.Height(); ++r)
    for (int c = 0; c < b.Width(); ++c) b.At(c, r).ch = static_cast<uint8_t>(rows[r][c]);
  return b;
}

std::vector<std::string> Text(const CellBuffer& b) {
  std::vector<std::string> rows;
  for (int r = 0; r < b.Height(); ++r) {
    std::string row;
    for (int c = 0; c < b.Width(); ++c) row += static_cast<char>(b.At(c, r).ch);
    rows.push_back(row);
  }
  return rows;
}

struct DiffCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::vector<CellRun> runs;
};

TEST(TtyCellDiff, ReportsOnlyTheChangedRuns) {
  const DiffCase cases[] = {
      {"same", {"abcd", "efgh"}, {"abcd", "efgh"}, {}},
      {"one cell", {"abcd", "efgh"}, {"abcd", "eXgh"}, {{1, 1, 1}}},
      {"run and gap", {"abcdefgh"}, {"aXYdeZgh"}, {{0, 1, 2}, {0, 5, 1}}},
      {"whole rows", {"abcd", "efgh"}, {"ABCD", "EFGH"}, {{0, 0, 4}, {1, 0, 4}}},
      {"row ends", {"abcd"}, {"Xbc0"}, {{0, 0, 1}, {0, 3, 1}}},
      {"size change redraws all", {"abc"}, {"abcd", "efgh"}, {{0, 0, 4}, {1, 0, 4}}},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tty::DiffCells(Screen(c.before), Screen(c.after)), c.runs);
  }
}

TEST(TtyCellDiff, AttributesAndColoursCountAsChanges) {
  CellBuffer before = Screen({"ab"}), after = before;
  after.At(0, 0).attributes = display::kCellReverse;
  after.At(1, 0).background = 0x0000AA;
  EXPECT_EQ(tty::DiffCells(before, after), (std::vector<CellRun>{{0, 0, 2}}));
}

// Draws a surface's canvas full of one letter and presents it.
void Paint(tty::SurfaceStack& stack, display::SurfaceId id, char letter) {
  tty::TtySurface* s = stack.Find(id);
  display::DisplaySize size = s->back.Size();
  std::string line(static_cast<size_t>(size.cx), letter);
  for (int y = 0; y < size.cy; ++y) s->back.TextRun(0, y, line.data(), line.size(), {}, 0);
  stack.Present(id, nullptr, 0);
}

TEST(TtyCompositor, ComposesInZOrderWithPopupsOnTopAndRowZeroAtTheBottom) {
  tty::SurfaceStack stack({8, 4});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {0, 0, 5, 3}, "F"});
  auto popup = stack.Create({SurfaceKind::Popup, frame, {3, 2, 6, 4}, ""});
  auto other = stack.Create({SurfaceKind::Frame, 0, {4, 1, 8, 2}, "O"});
  Paint(stack, frame, 'f');
  Paint(stack, popup, 'p');
  Paint(stack, other, 'o');
  for (auto id : {frame, popup, other}) stack.Show(id, true);
  CellBuffer screen;
  stack.Compose(screen, frame);
  EXPECT_EQ(Text(screen), (std::vector<std::string>{"   ppp  ", "fffppp  ", "ffffoooo", "fffff   "}));

  // Raising the frame puts it above the other frame; the pop-up stays on top.
  stack.Raise(frame);
  stack.Compose(screen, frame);
  EXPECT_EQ(Text(screen), (std::vector<std::string>{"   ppp  ", "fffppp  ", "fffffooo", "fffff   "}));
  EXPECT_EQ(stack.SurfaceAt(4, 1), popup);
  EXPECT_EQ(stack.SurfaceAt(6, 2), other);
  EXPECT_EQ(stack.SurfaceAt(7, 0), 0u);
  EXPECT_EQ(stack.ToSurface(*stack.Find(frame), 1, 3).y, 0);  // the bottom row is y 0

  stack.Show(popup, false);
  stack.Compose(screen, frame);
  EXPECT_EQ(Text(screen)[0], "        ");
}

// Rows as UTF-8, the right half of a wide character as '|'.
std::vector<std::string> Utf8Text(const CellBuffer& b) {
  std::vector<std::string> rows;
  for (int r = 0; r < b.Height(); ++r) {
    std::string row;
    for (int c = 0; c < b.Width(); ++c) {
      if (b.At(c, r).ch == display::kWideCharacterTail) row += '|';
      else display::AppendCellCharacter(row, b.At(c, r).ch);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(TtyCompositor, WideCharactersThatLoseAHalfBecomeBlanks) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  tty::SurfaceStack stack({8, 2});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {0, 0, 8, 2}, "F"});
  auto popup = stack.Create({SurfaceKind::Popup, frame, {3, 1, 5, 2}, ""});
  for (auto id : {frame, popup}) stack.Show(id, true);
  tty::TtySurface* f = stack.Find(frame);
  for (int y = 0; y < 2; ++y) f->back.TextRun(0, y, "世界世界", 12, {}, 0);
  stack.Present(frame, nullptr, 0);
  Paint(stack, popup, 'p');
  CellBuffer screen;
  stack.Compose(screen, frame);
  text::SetRunCodePage(text::CodePage::kCp850);
  // The pop-up covers the right half of the first 界 and the left half of
  // the second 世: their other halves are blank; the row below is whole.
  EXPECT_EQ(Utf8Text(screen), (std::vector<std::string>{"世| pp 界|", "世|界|世|界|"}));
}

TEST(TtyCompositor, PlacesDialogsOverTheirOwnerAndKeepsWindowsOnScreen) {
  tty::SurfaceStack stack({80, 24});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {10, 4, 50, 14}, "F"});
  stack.Show(frame, true);
  auto box = stack.Create({SurfaceKind::MessageBox, frame, {0, 0, 20, 4}, "M"});
  stack.Show(box, true);
  const DisplayRect& b = stack.Find(box)->placed;
  EXPECT_EQ(b.xLeft, 20);
  EXPECT_EQ(b.yBottom, 7);
  EXPECT_EQ(b.xRight, 40);

  // A frame past the right edge moves in; one taller than the screen keeps its top.
  auto wide = stack.Create({SurfaceKind::Frame, 0, {70, 0, 90, 30}, "W"});
  const DisplayRect& w = stack.Find(wide)->placed;
  EXPECT_EQ(w.xLeft, 60);
  EXPECT_EQ(w.yTop, 24);

  // The terminal shrinks: windows move so that they stay on it.
  auto moved = stack.SetScreenSize({40, 12});
  EXPECT_NE(std::find(moved.begin(), moved.end(), frame), moved.end());
  EXPECT_EQ(stack.Find(frame)->placed.xLeft, 0);
  EXPECT_EQ(stack.Find(frame)->placed.yBottom, 2);
}

TEST(TtyCompositor, CursorShowsOnlyWhereTheActiveSurfaceIsVisible) {
  tty::SurfaceStack stack({10, 5});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {0, 0, 10, 5}, "F"});
  auto popup = stack.Create({SurfaceKind::Popup, frame, {0, 0, 3, 2}, ""});
  stack.Show(frame, true);
  tty::TtySurface* f = stack.Find(frame);
  f->back.SetCursor({4, 1});
  stack.Present(frame, nullptr, 0);
  CellBuffer screen;
  stack.Compose(screen, frame);
  EXPECT_TRUE(screen.cursorVisible);
  EXPECT_EQ(screen.cursorColumn, 4);
  EXPECT_EQ(screen.cursorRow, 3);

  f->back.SetCursor({1, 1});
  stack.Present(frame, nullptr, 0);
  stack.Show(popup, true);
  stack.Compose(screen, frame);
  EXPECT_FALSE(screen.cursorVisible);  // under the pop-up
  stack.Compose(screen, popup);
  EXPECT_FALSE(screen.cursorVisible);  // the pop-up has none
}

TEST(TtyCompositor, PresentCopiesOnlyTheDamagedRectangles) {
  tty::SurfaceStack stack({4, 2});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {0, 0, 4, 2}, "F"});
  stack.Show(frame, true);
  Paint(stack, frame, 'a');
  tty::TtySurface* f = stack.Find(frame);
  f->back.TextRun(0, 0, "xyzw", 4, {}, 0);
  f->back.TextRun(0, 1, "XYZW", 4, {}, 0);
  DisplayRect damage{1, 0, 3, 1};  // the bottom row's middle
  stack.Present(frame, &damage, 1);
  CellBuffer screen;
  stack.Compose(screen, frame);
  EXPECT_EQ(Text(screen), (std::vector<std::string>{"aaaa", "ayza"}));
}

TEST(TtyCompositor, ModalSurfaceBlocksItsOwner) {
  tty::SurfaceStack stack({20, 10});
  auto frame = stack.Create({SurfaceKind::Frame, 0, {0, 0, 20, 10}, "F"});
  auto box = stack.Create({SurfaceKind::MessageBox, frame, {0, 0, 6, 3}, "M"});
  stack.Show(frame, true);
  stack.SetModal(box, frame);
  EXPECT_FALSE(stack.Blocked(frame));  // not shown yet
  stack.Show(box, true);
  EXPECT_TRUE(stack.Blocked(frame));
  stack.Destroy(box);
  EXPECT_FALSE(stack.Blocked(frame));
}

TEST(TtyColours, MapsToTheNearestTerminalColour) {
  struct Case {
    display::Rgb colour;
    int colours;
    int index;
  } cases[] = {
      {0x000000, 8, 0}, {0xFFFFFF, 8, 7}, {0xCCCCCC, 8, 7}, {0x000080, 8, 4}, {0x800000, 8, 1},
      {0xFFFFFF, 16, 15}, {0xCCCCCC, 16, 7}, {0x808080, 16, 8}, {0x0000FF, 16, 4}, {0x5555FF, 16, 12},
      {0xFF0000, 256, 196}, {0x000000, 256, 16}, {0xCCCCCC, 256, 252}, {0x808080, 256, 244},
      {0x0000AA, 256, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour << " of " << std::dec << c.colours);
    EXPECT_EQ(tty::NearestTerminalColour(c.colour, c.colours), c.index);
  }
  EXPECT_TRUE(tty::IsDark(0x000080));
  EXPECT_FALSE(tty::IsDark(0xCCCCCC));
}

// Text keeps the contrast it asked for, up to 4.5:1, in xterm's palette:
// the nearest colour when that is readable, another one when not (the
// window system's highlight, white on blue, lands on cyan in 8 colours),
// greys stay grey, and a dim text stays dim where the palette allows.
TEST(TtyColours, TextKeepsItsContrastOnThePalette) {
  struct Case {
    display::Rgb fg, bg;
    int colours;
    double least;  // contrast the result must reach
    int index;     // -1: any that reaches it
  } cases[] = {
      {0x000000, 0xFFFFFF, 8, 4.5, 0},      // entry field text: as it was
      {0x000000, 0xFFFFFF, 256, 4.5, 16},
      {0xFFFFFF, 0x3C6EB4, 8, 4.5, -1},     // a highlighted row or selection
      {0xFFFFFF, 0x3C6EB4, 256, 4.5, 231},  // already readable on 61
      {0xFFFFFF, 0x3C6EB4, 16, 4.5, -1},
      {0x909090, 0xFFFFFF, 8, 1.5, 0},      // dim text on white: black, the only darker grey
      {0x909090, 0xFFFFFF, 256, 3.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fg << " on " << c.bg << " of " << std::dec << c.colours);
    const int bg = tty::NearestTerminalColour(c.bg, c.colours);
    const int fg = tty::TextColourOn(c.fg, c.bg, bg, c.colours);
    EXPECT_GE(tty::ContrastRatio(tty::XtermPaletteColour(fg), tty::XtermPaletteColour(bg)), c.least);
    if (c.index >= 0) {
      EXPECT_EQ(fg, c.index);
    }
  }
  EXPECT_NEAR(tty::ContrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
}

}  // namespace
