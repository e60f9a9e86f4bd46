#include "platform/display/cell_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/code_page.h"

namespace display {
namespace {

const DisplayFont kFont{"System Monospaced", 10};

void Text(CellGrid& grid, int32_t x, int32_t y, const char* text) {
  grid.TextRun(x, y, text, std::strlen(text), kFont, 0x000000);
}

// A 10 x 4 grid: y = 0 is the bottom row, the rendering lists rows from the top.
class CellGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(grid.Resize(10, 4)); }
  CellGrid grid;
};

TEST_F(CellGridTest, RowsCountFromTheBottomAndRenderFromTheTop) {
  Text(grid, 0, 3, "top");
  Text(grid, 2, 0, "bottom");
  EXPECT_EQ(grid.Render(), "top\n\n\n  bottom\n");
  EXPECT_EQ(grid.At(2, 0)->ch, 'b');
  EXPECT_EQ(grid.At(10, 0), nullptr);
  EXPECT_EQ(grid.At(0, 4), nullptr);
}

TEST_F(CellGridTest, TextIsCutAtEveryEdgeOfTheSurface) {
  Text(grid, -2, 1, "abcdef");     // starts left of the grid
  Text(grid, 7, 2, "xyz123");      // runs past the right edge
  Text(grid, 0, 4, "above");       // the row above the grid
  Text(grid, 0, -1, "below");
  grid.TextRun(2, 3, "\x80\x82\xC4\x1E", 4, kFont, 0);  // code page 850 and a control byte's graphic
  EXPECT_EQ(grid.Render(), "  Çé─▲\n       xyz\ncdef\n\n");
}

TEST_F(CellGridTest, ClipRestrictsEveryOperationUntilReset) {
  grid.FillRect({0, 0, 10, 4}, 0xFFFFFF);
  Text(grid, 0, 1, "..........");
  grid.SetClip({2, 0, 5, 2});
  Text(grid, 0, 1, "ABCDEFGHIJ");
  grid.FillRect({0, 0, 10, 1}, 0x0000FF);
  grid.Line({0, 3}, {9, 3}, 0);  // outside the clip: nothing
  grid.SetCellAttributes({0, 0, 10, 4}, kCellReverse);
  EXPECT_EQ(grid.RowText(1), "..CDE.....");
  EXPECT_EQ(grid.At(1, 0)->background, 0xFFFFFFu);
  EXPECT_EQ(grid.At(2, 0)->background, 0x0000FFu);
  EXPECT_EQ(grid.At(1, 1)->attributes, 0);
  EXPECT_EQ(grid.At(3, 1)->attributes, kCellReverse);
  EXPECT_EQ(grid.RowText(3), "");
  grid.ResetClip();
  grid.Line({0, 3}, {9, 3}, 0);
  EXPECT_EQ(grid.RowText(3), "──────────");
}

TEST_F(CellGridTest, FillClearsTextAndAttributesAndKeepsTheTextColourOfNewText) {
  Text(grid, 0, 0, "xxxx");
  grid.SetCellAttributes({0, 0, 4, 1}, kCellUnderline);
  grid.FillRect({1, 0, 3, 1}, 0x00FF00);
  EXPECT_EQ(grid.RowText(0), "x  x");
  EXPECT_EQ(grid.At(1, 0)->attributes, 0);
  EXPECT_EQ(grid.At(3, 0)->attributes, kCellUnderline);
  grid.TextRun(1, 0, "y", 1, kFont, 0xFF0000);
  EXPECT_EQ(grid.At(1, 0)->foreground, 0xFF0000u);
  EXPECT_EQ(grid.At(1, 0)->background, 0x00FF00u);  // text keeps the background
}

TEST_F(CellGridTest, LinesDrawBoxCharactersAndStayInside) {
  grid.Line({0, 0}, {0, 3}, 0);
  grid.Line({9, -50}, {9, 50}, 0);
  grid.Line({-100, 1}, {100, 1}, 0);
  grid.Line({2, 3}, {4, 1}, 0);  // slanted
  EXPECT_EQ(grid.Render(), "│ \\      │\n│  \\     │\n────\\─────\n│        │\n");  // drawn last, the slant wins
}

TEST(CellGrid, ResizeKeepsTheSharedPartAnchoredBottomLeftAndCutsWildSizes) {
  CellGrid grid;
  ASSERT_TRUE(grid.Resize(3, 2));
  Text(grid, 0, 0, "abc");
  Text(grid, 0, 1, "def");
  ASSERT_TRUE(grid.Resize(2, 3));
  EXPECT_EQ(grid.Render(), "\nde\nab\n");
  ASSERT_TRUE(grid.Resize(-5, 7));
  EXPECT_EQ(grid.Size().cx, 0);
  EXPECT_EQ(grid.Render(), "\n\n\n\n\n\n\n");
  ASSERT_TRUE(grid.Resize(100000, 1));
  EXPECT_EQ(grid.Size().cx, CellGrid::kMaxSide);
}

// In a UTF-8 run the grid shows what a terminal shows: a wide character in
// two cells, a combining mark in the cell of its base, and a wide character
// that loses a half to later drawing or to an edge loses the other too.
TEST_F(CellGridTest, Utf8TextTakesTheCellsATerminalGivesIt) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  struct Case {
    const char* what;
    void (*draw)(CellGrid&);
    const char* row;  // RowText(0)
  };
  const Case cases[] = {
      {"a wide character takes two cells", [](CellGrid& g) { Text(g, 0, 0, "a\xE4\xB8\x96" "b"); },
       "a\xE4\xB8\x96" "b"},
      {"a combining mark takes none", [](CellGrid& g) { Text(g, 0, 0, "e\xCC\x81x"); }, "e\xCC\x81x"},
      {"a skin-toned emoji is one wide cell pair",
       [](CellGrid& g) { Text(g, 0, 0, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!"); },
       "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!"},
      {"the text is cut in columns", [](CellGrid& g) { Text(g, 6, 0, "\xE4\xB8\x96\xE7\x95\x8C\xE4\xB8\x96"); },
       "      \xE4\xB8\x96\xE7\x95\x8C"},
      {"half a wide character at the edge is a blank", [](CellGrid& g) { Text(g, 9, 0, "\xE4\xB8\x96"); }, ""},
      {"overwriting one half blanks the other",
       [](CellGrid& g) {
         Text(g, 0, 0, "\xE4\xB8\x96\xE7\x95\x8C");
         Text(g, 1, 0, "x");
         Text(g, 2, 0, "y");
       },
       " xy"},
      {"a fill over a half blanks the other",
       [](CellGrid& g) {
         Text(g, 0, 0, "\xE4\xB8\x96\xE7\x95\x8C!");
         g.FillRect({1, 0, 3, 1}, 0xFFFFFF);
       },
       "    !"},
      {"bytes that are not UTF-8 show as U+FFFD, controls as graphics",
       [](CellGrid& g) { Text(g, 0, 0, "a\xFF\x1E"); }, "a\xEF\xBF\xBD\xE2\x96\xB2"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(grid.Resize(0, 0));
    ASSERT_TRUE(grid.Resize(10, 4));
    c.draw(grid);
    EXPECT_EQ(grid.RowText(0), c.row) << c.what;
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

TEST_F(CellGridTest, CursorIsKeptForTheDriver) {
  EXPECT_FALSE(grid.CursorVisible());
  grid.SetCursor({4, 2});
  EXPECT_TRUE(grid.CursorVisible());
  EXPECT_EQ(grid.Cursor().x, 4);
  EXPECT_EQ(grid.Cursor().y, 2);
  grid.HideCursor();
  EXPECT_FALSE(grid.CursorVisible());
}

}  // namespace
}  // namespace display
