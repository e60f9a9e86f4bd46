// Fitting dialogs into narrow cell screens, as a pure function: template
// items (dialog units at one cell per character) and a screen size in, cell
// rectangles out. Every case is checked for what a user would see go wrong:
// the frame off the screen, controls that overlap or touch on a row, texts
// cut short where there was room, order or alignment lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/dialog_fit.h"

using namespace pmdialogs;

namespace {

struct TemplateItem {
  int parent;
  PCSZ className;
  PCSZ text;
  LONG x, y, cx, cy;
  ULONG style;
};

// The main window's template.
const std::vector<TemplateItem> kMainWindow = {
    {-1, WC_FRAME, "Quipsy", 17, 94, 400, 62, 0x14000A30},
    {0, "FormClient", "(Client area)", 15, 75, 0, 0, 0x80000001},
    {1, WC_COMBOBOX, "", 12, -115, 380, 160, 0x8003000A},
    {1, WC_BUTTON, "Random ~Tag", 12, 12, 71, 14, 0x80020000},
    {1, WC_BUTTON, "~Random Effect", 90, 12, 71, 14, 0x80020000},
    {1, WC_BUTTON, "~Write and exit", 170, 12, 69, 14, 0x80020400},
    {1, WC_BUTTON, "To ~stdout", 250, 19, 60, 10, 0x80020004},
    {1, WC_BUTTON, "To ~JH?.REP", 250, 7, 62, 10, 0x80020004},
    {1, WC_BUTTON, "~Help", 320, 12, 40, 14, 0x80020900},
};

// Controls straight in the frame: a label and a field on one row, three
// buttons below, one of them with a long text in a narrow rectangle.
const std::vector<TemplateItem> kFlat = {
    {-1, WC_FRAME, "Find", 200, 40, 240, 40, 0},
    {0, WC_STATIC, "~Name:", 8, 24, 40, 8, WS_VISIBLE | SS_TEXT},
    {0, WC_ENTRYFIELD, "", 52, 24, 180, 8, WS_VISIBLE},
    {0, WC_BUTTON, "OK", 8, 4, 40, 12, WS_VISIBLE | BS_DEFAULT},
    {0, WC_BUTTON, "Cancel", 56, 4, 40, 12, WS_VISIBLE},
    {0, WC_BUTTON, "A very long text", 104, 4, 40, 12, WS_VISIBLE},
    {0, WC_BUTTON, "~Help", 192, 4, 40, 12, WS_VISIBLE},
};

// Two buttons the template puts side by side without a cell between them.
const std::vector<TemplateItem> kTouching = {
    {-1, WC_FRAME, "Pair", 0, 0, 200, 24, 0},
    {0, WC_BUTTON, "Left", 0, 4, 100, 12, WS_VISIBLE},
    {0, WC_BUTTON, "Right", 100, 4, 100, 12, WS_VISIBLE},
};

const FitFrame kFrame{1, 1, 1, 2};  // borders, a title bar

std::vector<FitItem> ItemsOf(const std::vector<TemplateItem>& t) {
  DialogUnits cells;  // one cell per character
  std::vector<FitItem> items;
  for (const TemplateItem& i : t) {
    DialogItemRecord r;
    r.className = i.className;
    r.text = i.text;
    r.style = i.style;
    const bool button = i.className == WC_BUTTON;
    const LONG padding = button && (i.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON ? 2 : 0;
    items.push_back(FitItem{i.parent, cells.Rect(i.x, i.y, i.cx, i.cy), CellTextNeed(r), button, padding});
  }
  return items;
}

LONG Width(const RECTL& r) { return r.xRight - r.xLeft; }
bool SharesRows(const RECTL& a, const RECTL& b) { return a.yBottom < b.yTop && b.yBottom < a.yTop; }

std::string Show(const RECTL& r) {
  return "[" + std::to_string(r.xLeft) + "," + std::to_string(r.xRight) + ")x[" +
         std::to_string(r.yBottom) + "," + std::to_string(r.yTop) + ")";
}

// The width an item's children have to live in: its own, or its parent's
// when the frame places it (no size in the template).
LONG InsideOf(const std::vector<FitItem>& items, const std::vector<FitItem>& natural, int i) {
  while (i > 0 && Width(natural[static_cast<size_t>(i)].rect) == 0) i = items[static_cast<size_t>(i)].parent;
  return Width(items[static_cast<size_t>(i)].rect);
}

struct Case {
  const char* name;
  const std::vector<TemplateItem>* dialog;
  LONG screenCx, screenCy;
  bool roomForTexts;  // every text can be shown whole at this width
};

class DialogFit : public testing::TestWithParam<Case> {};

TEST_P(DialogFit, FitsTheScreenWithoutOverlapsInTheTemplatesOrder) {
  const Case& c = GetParam();
  const std::vector<FitItem> natural = ItemsOf(*c.dialog);
  std::vector<FitItem> items = natural;
  FitDialogToScreen(items, kFrame, c.screenCx, c.screenCy);

  const RECTL& root = items[0].rect;
  EXPECT_GE(root.xLeft - kFrame.left, 0) << Show(root);
  if (c.roomForTexts) {
    EXPECT_LE(root.xRight + kFrame.right, c.screenCx) << Show(root);
  } else {
    // Too narrow for the texts: the least width that holds them, from the
    // screen's left edge on.
    EXPECT_EQ(root.xLeft - kFrame.left, 0) << Show(root);
    EXPECT_GT(root.xRight + kFrame.right, c.screenCx) << Show(root);
  }
  EXPECT_GE(root.yBottom - kFrame.bottom, 0) << Show(root);
  EXPECT_LE(root.yTop + kFrame.top, c.screenCy) << Show(root);
  EXPECT_EQ(root.yTop - root.yBottom, natural[0].rect.yTop - natural[0].rect.yBottom);

  for (size_t i = 1; i < items.size(); ++i) {
    SCOPED_TRACE(std::string((*c.dialog)[i].text) + " " + Show(items[i].rect));
    const RECTL& r = items[i].rect;
    const RECTL& n = natural[i].rect;
    // Rows never change (a one-row control may keep only the row it draws
    // on); widths never grow; texts stay whole.
    if (items[i].oneRow && r.yTop - r.yBottom == 1) {
      EXPECT_EQ(r.yBottom, n.yBottom + (n.yTop - n.yBottom) / 2);
    } else {
      EXPECT_EQ(r.yBottom, n.yBottom);
      EXPECT_EQ(r.yTop, n.yTop);
    }
    EXPECT_LE(Width(r), Width(n));
    if (Width(n) == 0) continue;
    EXPECT_GE(r.xLeft, 0);
    EXPECT_LE(r.xRight, InsideOf(items, natural, items[i].parent));
    EXPECT_GE(Width(r), std::min(items[i].need, Width(n)));

    for (size_t j = 1; j < items.size(); ++j) {
      if (j == i || items[j].parent != items[i].parent || Width(natural[j].rect) == 0) continue;
      const RECTL& o = items[j].rect;
      const RECTL& on = natural[j].rect;
      if (n.xLeft == on.xLeft) {
        EXPECT_EQ(r.xLeft, o.xLeft) << "column lost: " << (*c.dialog)[j].text;
      }
      if (n.xLeft < on.xLeft) {
        EXPECT_LE(r.xLeft, o.xLeft) << "order lost: " << (*c.dialog)[j].text;
      }
      // Left of j on a row: stays left of it, a cell apart where the
      // template had one; nothing overlaps.
      if (SharesRows(r, o) && n.xRight <= on.xLeft) {
        LONG gap = std::min<LONG>(1, on.xLeft - n.xRight);
        EXPECT_LE(r.xRight + gap, o.xLeft) << "overlaps or touches " << (*c.dialog)[j].text << " "
                                           << Show(o);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DialogFit,
    testing::Values(Case{"Main80x24", &kMainWindow, 80, 24, true},
                    Case{"Main100x30", &kMainWindow, 100, 30, true},
                    Case{"Main132x43", &kMainWindow, 132, 43, true},
                    Case{"Main72x24", &kMainWindow, 72, 24, true},
                    Case{"Main60x20", &kMainWindow, 60, 20, true},
                    Case{"Main50x15", &kMainWindow, 50, 15, false},
                    Case{"Flat50x12", &kFlat, 50, 12, true},
                    Case{"Flat40x12", &kFlat, 40, 12, true},
                    Case{"Flat30x12", &kFlat, 30, 12, false},
                    Case{"Touching30x10", &kTouching, 30, 10, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DialogFitMainWindow, At80ColumnsTheComboSpansAndEveryButtonShowsItsText) {
  std::vector<FitItem> items = ItemsOf(kMainWindow);
  FitDialogToScreen(items, kFrame, 80, 24);
  EXPECT_EQ(Width(items[0].rect), 78);
  EXPECT_EQ(items[0].rect.xLeft, 1);  // moved left: the frame starts at the first column
  const RECTL& combo = items[2].rect;
  for (size_t i = 3; i < items.size(); ++i) {
    EXPECT_LE(combo.xLeft, items[i].rect.xLeft) << i;
    EXPECT_GE(combo.xRight, items[i].rect.xRight) << i;
  }
  // The gaps give way before the push buttons' padding: "[ Random Tag ]",
  // "[ Random Effect ]", "<Write and exit>" and a cell (all its template
  // has), "(*) To stdout", "( ) To JH?.REP", "[ Help ]".
  const LONG needs[] = {14, 17, 17, 13, 14, 8};
  for (size_t i = 0; i < 6; ++i) EXPECT_GE(Width(items[3 + i].rect), needs[i]) << i;
}

TEST(DialogFitMainWindow, ADialogThatFitsKeepsItsLayoutAndOnlyMovesOntoTheScreen) {
  const std::vector<FitItem> natural = ItemsOf(kMainWindow);
  std::vector<FitItem> items = natural;
  FitDialogToScreen(items, kFrame, 160, 50);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].rect.xLeft, natural[i].rect.xLeft) << i;
    EXPECT_EQ(items[i].rect.xRight, natural[i].rect.xRight) << i;
    EXPECT_EQ(items[i].rect.yBottom, natural[i].rect.yBottom) << i;
  }
  // Wide enough, but placed past the right and the top edge: moved, not narrowed.
  items = natural;
  FitDialogToScreen(items, kFrame, 104, 16);
  EXPECT_EQ(Width(items[0].rect), 100);
  EXPECT_EQ(items[0].rect.xRight + kFrame.right, 104);
  EXPECT_EQ(items[0].rect.yTop + kFrame.top, 16);
  for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i].rect.xLeft, natural[i].rect.xLeft) << i;
}

TEST(CellTextNeed, BracketsAndMarksAroundTheShownText) {
  struct {
    PCSZ className;
    ULONG style;
    PCSZ text;
    LONG need;
  } cases[] = {
      {WC_BUTTON, BS_PUSHBUTTON, "~Write and exit", 16},
      {"#3", BS_PUSHBUTTON | BS_DEFAULT, "OK", 4},
      {WC_BUTTON, BS_AUTORADIOBUTTON, "To ~JH?.REP", 14},
      {WC_BUTTON, BS_CHECKBOX, "~~x", 6},
      {WC_BUTTON, BS_USERBUTTON, "drawn", 0},
      {WC_STATIC, SS_TEXT, "~Name:", 5},
      {WC_STATIC, SS_GROUPBOX, "Output", 10},
      {WC_ENTRYFIELD, 0, "text", 0},
      {"FormClient", 1, "(Client area)", 0},
  };
  for (const auto& c : cases) {
    DialogItemRecord r;
    r.className = c.className;
    r.style = c.style;
    r.text = c.text;
    EXPECT_EQ(CellTextNeed(r), c.need) << c.text;
  }
}

}  // namespace
