/*
 * Builds small dialog templates in memory, has them read into records, and checks the records or
 * the error that comes back. The good templates cover text conversion, the tree rebuilt from the
 * child counts and the packed presentation parameters; the bad ones each break one rule and name
 * the error expected. A last test needs no template and checks the arithmetic from dialog units to
 * cells or pixels and back. The run's code page is state shared by the process, so the test that
 * changes it sets it back at its end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "internal/dialog_records.h"
#include "internal/dialog_units.h"
#include "text/code_page.h"

using namespace pmdialogs;

namespace {

// The string entry's length counts its terminating zero; the colour's four bytes have theirs given
// by hand, as the last is itself zero.
const DLGPRESPARAM kFont[] = {DLGPRESPARAM_STRING(PP_FONTNAMESIZE, "10.System Monospaced"),
                              {PP_BACKGROUNDCOLOR, "\x11\x22\x33\x00", 4}};

// The child count alone places an item in the tree: items come parent first, each followed by its
// descendants.
DLGTITEM Item(USHORT id, USHORT children, PCSZ cls = WC_BUTTON) {
  return DLGTITEM{cls, id, "t", 0, 0, 10, 10, WS_VISIBLE, nullptr, 0, nullptr, 0, children};
}

TemplateError Read(const DLGTITEM* items, USHORT count, DialogRecords* out, USHORT focus = DLGT_NOFOCUS) {
  DLGTEMPLATE t{sizeof(DLGTEMPLATE), 850, focus, items, count};
  return ReadDialogTemplate(&t, sizeof t, out);
}

}  // namespace

// A template's code page 850 texts come out in the run's code page.
TEST(DialogRecordsTest, TextsAreInTheRunsCodePage) {
  DLGTITEM items[] = {Item(1, 1, WC_FRAME), Item(2, 0, WC_STATIC)};
  // The literal is split before the "e" because a hex escape takes every hex digit that follows:
  // \xE1e would be one escape.
  items[1].pszText = "~Gr\x81\xE1" "e \x9C";  // "~Grüße £" in code page 850
  for (text::CodePage cp : {text::CodePage::kCp850, text::CodePage::kUtf8}) {
    text::SetRunCodePage(cp);
    DialogRecords r;
    ASSERT_EQ(Read(items, 2, &r), TemplateError::kNone);
    EXPECT_EQ(r.items[1].text, cp == text::CodePage::kUtf8 ? "~Gr\xC3\xBC\xC3\x9F" "e \xC2\xA3" : items[1].pszText);
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

// The tree of a template: frame, client, controls, each item's parent.
TEST(DialogRecordsTest, ParentsFollowTheChildCounts) {
  // The frame claims two children: item 2, which takes items 3 and 4 for itself, and then item 5,
  // whose parent is index 0 again.
  DLGTITEM items[] = {Item(1, 2, WC_FRAME), Item(2, 2, "Client"), Item(3, 0), Item(4, 0), Item(5, 0)};
  items[3].pPresParams = kFont;
  items[3].cPresParams = 2;
  items[4].pszText = nullptr;
  DialogRecords r;
  ASSERT_EQ(Read(items, 5, &r, 4), TemplateError::kNone);
  std::vector<int> parents;
  for (const DialogItemRecord& item : r.items) parents.push_back(item.parent);
  EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 1, 0}));
  EXPECT_EQ(r.focusItem, 4);
  EXPECT_EQ(r.items[4].text, "") << "no text reads as an empty one";
  // The presentation parameters packed as WinCreateWindow takes them.
  const std::vector<BYTE>& pp = r.items[3].presParams;
  ULONG total, id, cb;
  ASSERT_GE(pp.size(), 12u);
  // Copied out rather than read through a ULONG pointer: the second id starts at offset 12 + 21 =
  // 33, which is not aligned.
  std::memcpy(&total, pp.data(), 4);
  std::memcpy(&id, pp.data() + 4, 4);
  std::memcpy(&cb, pp.data() + 8, 4);
  // The leading total does not count its own four bytes.
  EXPECT_EQ(total, pp.size() - 4);
  EXPECT_EQ(id, PP_FONTNAMESIZE);
  EXPECT_EQ(cb, 21u);
  EXPECT_STREQ(reinterpret_cast<const char*>(pp.data() + 12), "10.System Monospaced");
  std::memcpy(&id, pp.data() + 12 + 21, 4);
  EXPECT_EQ(id, PP_BACKGROUNDCOLOR);
  EXPECT_TRUE(r.items[2].presParams.empty());
}

TEST(DialogRecordsTest, BadTemplatesAreRefused) {
  DialogRecords r;
  DLGTITEM two[] = {Item(1, 0), Item(2, 0)};
  EXPECT_EQ(Read(two, 2, &r), TemplateError::kBadChildCounts) << "a second root";
  DLGTITEM missing[] = {Item(1, 3), Item(2, 0)};
  EXPECT_EQ(Read(missing, 2, &r), TemplateError::kBadChildCounts) << "children promised, not given";
  DLGTITEM noClass[] = {Item(1, 1), Item(2, 0, nullptr)};
  EXPECT_EQ(Read(noClass, 2, &r), TemplateError::kBadClass);
  DLGTITEM badData[] = {Item(1, 0)};
  badData[0].cbCtlData = 10;
  EXPECT_EQ(Read(badData, 1, &r), TemplateError::kBadControlData);
  DLGTITEM badPres[] = {Item(1, 0)};
  badPres[0].cPresParams = 1;
  EXPECT_EQ(Read(badPres, 1, &r), TemplateError::kBadPresParams);
  EXPECT_EQ(Read(nullptr, 0, &r), TemplateError::kNoItems);
  DLGTEMPLATE t{sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, two, 1};
  // The size passed in is one byte short here, while below the template's own size field is too
  // small; either is refused.
  EXPECT_EQ(ReadDialogTemplate(&t, sizeof t - 1, &r), TemplateError::kTooSmall);
  t.cbTemplate = 4;
  EXPECT_EQ(ReadDialogTemplate(&t, sizeof t, &r), TemplateError::kTooSmall);
  EXPECT_EQ(ReadDialogTemplate(nullptr, 100, &r), TemplateError::kTooSmall);
  // A focus index past the items means no focus item.
  DLGTITEM one[] = {Item(1, 0)};
  ASSERT_EQ(Read(one, 1, &r, 7), TemplateError::kNone);
  EXPECT_EQ(r.focusItem, -1);
}

TEST(DialogUnitsTest, EdgesRoundToTheNearestUnit) {
  // A unit is a quarter cell across and an eighth up, so at 8 by 16 pixels a cell it is two pixels
  // both ways.
  DialogUnits cell;  // one cell wide and high
  DialogUnits pixels{8, 16};
  struct Case {
    LONG x, y, cx, cy;
    RECTL cells, pixelRect;
  } const cases[] = {
      {17, 94, 400, 62, {4, 12, 104, 20}, {34, 188, 834, 312}},
      {12, -115, 380, 160, {3, -14, 98, 6}, {24, -230, 784, 90}},
      {250, 19, 60, 10, {63, 2, 78, 4}, {500, 38, 620, 58}},
      {250, 7, 62, 10, {63, 1, 78, 2}, {500, 14, 624, 34}},
      {0, 0, 1, 1, {0, 0, 1, 1}, {0, 0, 2, 2}},  // a size never rounds away
  };
  auto same = [](const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
  };
  // Both edges are rounded, not the size: y 19 to 29 gives rows 2 to 4, but 7 to 17 gives 1 to 2,
  // so equal heights can differ while neighbours still meet at row 2.
  for (const Case& c : cases) {
    EXPECT_TRUE(same(cell.Rect(c.x, c.y, c.cx, c.cy), c.cells)) << c.x << "," << c.y;
    EXPECT_TRUE(same(pixels.Rect(c.x, c.y, c.cx, c.cy), c.pixelRect)) << c.x << "," << c.y;
  }
  EXPECT_EQ(cell.X(-6), -1);  // -1.5 rounds up to -1
  EXPECT_EQ(cell.X(-7), -2);
  EXPECT_EQ(pixels.BackX(34), 17);
  EXPECT_EQ(pixels.BackY(188), 94);
}
