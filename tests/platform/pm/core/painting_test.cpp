// Painting on the headless driver: who gets WM_PAINT for which area, in what
// order, and what ends up in the top-level window's cells.
#include "platform/display/headless/headless_driver.h"
#include "support/pm_fixture.h"

namespace {

// The update rectangle of the window painted last; with several windows in one pass, the earlier
// ones are overwritten.
RECTL lastPaint;
// The windows in the order they handled WM_PAINT, since Paint last cleared the list.
std::vector<HWND> painted;

// Fills its update area with its presentation-parameter colour and writes
// its text on its bottom row.
MRESULT PaintProc(HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL r;
    // Passing 0 asks for a space for this paint. The call stores the update area in r and
    // validates it, so it must run on each WM_PAINT or the message would come again without end;
    // WinEndPaint is its counterpart.
    HPS hps = WinBeginPaint(h, 0, &r);
    lastPaint = r;
    painted.push_back(h);
    // LCOLF_RGB makes the colour values below count as RGB, so 0x00FFFFFF is white and 0 is black.
    // Without it they would be taken as colour indexes.
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinFillRect(hps, &r, 0x00FFFFFF);
    char text[32];
    // The text is cut to 31 characters and a terminator; n is the length without the terminator,
    // as GpiCharStringAt needs it.
    LONG n = WinQueryWindowText(h, sizeof text, text);
    POINTL at{0, 0};
    GpiSetColor(hps, 0x00000000);
    GpiCharStringAt(hps, &at, n, text);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(h, msg, mp1, mp2);
}

// Puts the headless driver in place of the fixture's default one, so that a test can paint and
// then read the cells of a top-level window as text.
class PaintingTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &headless; }
  void SetUp() override {
    // The driver is opened before the base fixture sets up the window system on it, and TearDown
    // goes the other way round: the window system ends first, then the driver closes.
    headless.Open();
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "Paints", PaintProc, CS_FRAME, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "PaintsChild", PaintProc, 0, 0));
  }
  void TearDown() override {
    PmTest::TearDown();
    headless.Close();
  }
  void Paint() {
    // Clearing first means that painted describes this pass alone. On return no message is
    // waiting, so a test also calls this to get rid of the paints that creating a window causes.
    painted.clear();
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &m);
  }
  // Rows count from the bottom, as window coordinates do, and the text comes without the blanks at
  // its end. A window without a grid gives a text that fails the comparison instead of a null
  // pointer access.
  std::string Row(HWND top, int y) {
    const display::CellGrid* grid = headless.Grid(pmcore::SurfaceOfWindow(top));
    return grid ? grid->RowText(y) : "<no grid>";
  }
  display::HeadlessDriver headless{display::HeadlessOptions{{80, 25}, "", ""}};
};

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndChildrenLandInTheTopLevelsCells) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "top", WS_VISIBLE, 0, 0, 30, 5, 0,
                             HWND_TOP, 1, nullptr, nullptr);
  HWND child = WinCreateWindow(top, "PaintsChild", "child", WS_VISIBLE, 4, 2, 10, 1, top,
                               HWND_TOP, 2, nullptr, nullptr);
  Paint();
  EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
  EXPECT_EQ(Row(top, 0), "top");
  // The child starts at x 4 and y 2 of its parent, hence four blanks before its text in row 2 of
  // the parent's cells.
  EXPECT_EQ(Row(top, 2), "    child");
}

TEST_F(PaintingTest, UpdateAreaIsInWindowCoordinatesAndValidatedByBeginPaint) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "top", WS_VISIBLE, 5, 5, 30, 5, 0,
                             HWND_TOP, 1, nullptr, nullptr);
  HWND child = WinCreateWindow(top, "PaintsChild", "child", WS_VISIBLE, 4, 2, 10, 2, top,
                               HWND_TOP, 2, nullptr, nullptr);
  Paint();
  // The right and top edges are exclusive, so this is two cells wide and one high. The child's
  // corner lies at 5 + 4 = 9 on the desktop, where the area would begin at 10; lastPaint must
  // still say 1 to 3.
  RECTL r{1, 0, 3, 1};
  WinInvalidateRect(child, &r, FALSE);
  RECTL update;
  // Asked before Paint, since WinBeginPaint empties the update area.
  EXPECT_TRUE(WinQueryUpdateRect(child, &update));
  EXPECT_FALSE(WinQueryUpdateRect(top, &update));  // the parent is not touched
  Paint();
  EXPECT_EQ(painted, (std::vector<HWND>{child}));
  EXPECT_EQ(lastPaint.xLeft, 1);
  EXPECT_EQ(lastPaint.xRight, 3);
  EXPECT_EQ(lastPaint.yBottom, 0);
  EXPECT_EQ(lastPaint.yTop, 1);
  // Invalidating the parent over the child repaints the child after it.
  RECTL over{0, 0, 30, 5};
  WinInvalidateRect(top, &over, FALSE);
  Paint();
  EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
  EXPECT_EQ(Row(top, 2), "    child");
}

TEST_F(PaintingTest, HidingAChildRepaintsWhatItCovered) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "", WS_VISIBLE, 0, 0, 30, 5, 0, HWND_TOP,
                             1, nullptr, nullptr);
  HWND child = WinCreateWindow(top, "PaintsChild", "gone soon", WS_VISIBLE, 0, 3, 12, 1, top,
                               HWND_TOP, 2, nullptr, nullptr);
  Paint();
  EXPECT_EQ(Row(top, 3), "gone soon");
  WinShowWindow(child, FALSE);
  Paint();
  // The hidden child gets no WM_PAINT. The parent's own text is empty, so its fill leaves the row
  // blank where the child's text stood.
  EXPECT_EQ(painted, (std::vector<HWND>{top}));
  EXPECT_EQ(Row(top, 3), "");
}

// Invalidating a hidden window does nothing, however often; once it is
// visible again, whichever way it was made so, invalidating it counts.
TEST_F(PaintingTest, HiddenWindowsIgnoreInvalidationUntilVisibleAgain) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "", WS_VISIBLE, 0, 0, 30, 5, 0, HWND_TOP,
                             1, nullptr, nullptr);
  HWND child = WinCreateWindow(top, "PaintsChild", "", 0, 0, 3, 12, 1, top, HWND_TOP, 2, nullptr,
                               nullptr);
  Paint();
  const ULONG style = WinQueryWindowULong(child, QWL_STYLE);
  // The lambdas capture nothing, as they must convert to function pointers, so the style is handed
  // to them as an argument.
  struct Way {
    const char* what;
    void (*show)(HWND, ULONG);
  } const ways[] = {
      {"WinShowWindow", [](HWND w, ULONG) { WinShowWindow(w, TRUE); }},
      {"the style word", [](HWND w, ULONG s) { WinSetWindowULong(w, QWL_STYLE, s | WS_VISIBLE); }},
      {"WinEnableWindowUpdate", [](HWND w, ULONG) { WinEnableWindowUpdate(w, TRUE); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Each round starts hidden again, whatever the round before did. The style word is changed
    // directly, without WinShowWindow, and Paint then clears out what is pending.
    WinSetWindowULong(child, QWL_STYLE, style & ~WS_VISIBLE);
    Paint();
    RECTL update;
    // The call reports success even though it records no update area, so its result does not tell
    // whether a paint will follow.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(WinInvalidateRect(child, nullptr, FALSE));
    EXPECT_FALSE(WinQueryUpdateRect(child, &update));
    way.show(child, style);
    // Showing the window may itself invalidate it. This pass uses that up, so the update area
    // found below comes from the next WinInvalidateRect alone.
    Paint();
    EXPECT_TRUE(WinInvalidateRect(child, nullptr, FALSE));
    EXPECT_TRUE(WinQueryUpdateRect(child, &update));
    Paint();
    EXPECT_EQ(painted, (std::vector<HWND>{child}));
  }
}

// Before a window exists, its text is measured in the desktop's space.
TEST_F(PaintingTest, TheDesktopsSpaceMeasuresInTheDefaultFont) {
  HPS hps = WinGetPS(HWND_DESKTOP);
  ASSERT_NE(hps, 0u);
  FONTMETRICS metrics{};
  EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
  // Ascender and descender together are the height of a line, which must not be zero for a layout
  // to work with it.
  EXPECT_GT(metrics.lMaxAscender + metrics.lMaxDescender, 0);
  EXPECT_TRUE(WinReleasePS(hps));
  EXPECT_EQ(WinGetPS(0x7FFF0001u), 0u) << "no space for a window that does not exist";
}

TEST_F(PaintingTest, DrawingIsClippedToTheWindowAndItsParent) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "", WS_VISIBLE, 0, 0, 30, 5, 0, HWND_TOP,
                             1, nullptr, nullptr);
  // The child sticks out of its parent on the right: its text is cut there,
  // and at its own right edge.
  HWND middle = WinCreateWindow(top, "PaintsChild", "", WS_VISIBLE, 0, 0, 8, 5, top, HWND_TOP,
                                2, nullptr, nullptr);
  WinCreateWindow(middle, "PaintsChild", "abcdefghijkl", WS_VISIBLE, 2, 1, 20, 1, middle,
                  HWND_TOP, 3, nullptr, nullptr);
  HWND narrow = WinCreateWindow(top, "PaintsChild", "0123456789", WS_VISIBLE, 10, 3, 4, 1, top,
                                HWND_TOP, 4, nullptr, nullptr);
  Paint();
  // The text starts at x 2 and its parent is 8 wide, so 8 - 2 = 6 characters remain, although the
  // window itself is 20 wide. In row 3 the window's own width of 4 sets the limit.
  EXPECT_EQ(Row(top, 1), "  abcdef");
  EXPECT_EQ(Row(top, 3), "          0123");
  (void)narrow;
}

TEST_F(PaintingTest, TitlesAndVisibilityReachTheDriver) {
  HWND top = WinCreateWindow(HWND_DESKTOP, "Paints", "Quipsy", 0, 0, 0, 30, 5, 0, HWND_TOP, 1,
                             nullptr, nullptr);
  // The surface exists from creation on, even while the window is hidden; visibility is a separate
  // state of it.
  ULONG surface = pmcore::SurfaceOfWindow(top);
  ASSERT_NE(surface, 0u);
  EXPECT_FALSE(headless.IsVisible(surface));
  WinShowWindow(top, TRUE);
  EXPECT_TRUE(headless.IsVisible(surface));
  WinSetWindowText(top, "Quipsy - tags.txt");
  Paint();
  EXPECT_NE(headless.RenderScreen().find("--- Quipsy - tags.txt ---"), std::string::npos);
  WinDestroyWindow(top);
  // The surface number is still asked for after its window is gone, and the driver has to answer
  // FALSE for it.
  EXPECT_FALSE(headless.IsVisible(surface));
}


// A space's font name ("points.face", ".Bold" at the end) reaches the
// driver as face, points and weight, and the metrics name the face.
class FontRecordingDriver : public display::DisplayDriver {
 public:
  // Keeps the latest request and returns zeroed metrics, so whatever name the metrics carry later
  // was not supplied here.
  display::FontMetrics QueryFontMetrics(const display::DisplayFont& font) override {
    asked = Asked{std::string(font.face), font.points, font.bold};
    return {};
  }
  struct Asked {
    std::string face;
    int32_t points = 0;
    bool bold = false;
    // Compares face, points and weight in one go, so a single EXPECT_EQ checks the whole request.
    bool operator==(const Asked&) const = default;
  };
  Asked asked;
};

class FontNameTest : public PmTest {
 protected:
  display::DisplayDriver* driver() override { return &fonts; }
  FontRecordingDriver fonts;
};

TEST_F(FontNameTest, NameGoesToTheDriverAsFacePointsAndWeight) {
  struct Case {
    const char* name;
    FontRecordingDriver::Asked asked;
    const char* facename;  // of the metrics: everything after the first dot
  };
  // Longer than szFacename can hold: the driver must get all 40 characters, while the metrics
  // carry a shortened name.
  const std::string longFace(40, 'F');
  // A named string, because the case below stores just the pointer from c_str(), which must stay
  // valid through the loop.
  const std::string longName = "8." + longFace;
  const Case cases[] = {
      {"12.Helv.Bold", {"Helv", 12, true}, "Helv.Bold"},
      {"10.System Monospaced", {"System Monospaced", 10, false}, "System Monospaced"},
      {"Courier", {"Courier", 10, false}, "Courier"},
      {"x.Times", {"Times", 10, false}, "Times"},     // no points: the default
      {"9.", {"System Proportional", 9, false}, ""},  // no face: the default
      {" +14.Mono", {"Mono", 14, false}, "Mono"},     // read as atoi reads
      {"7..Bold", {".Bold", 7, false}, ".Bold"},  // ".Bold" alone is the face
      {longName.c_str(), {longFace, 8, false}, nullptr},  // cut to the record
  };
  HPS hps = WinGetPS(HWND_DESKTOP);
  ASSERT_NE(hps, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(GpiSetFontNameSize(hps, c.name));
    FONTMETRICS m{};
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof m, &m));
    EXPECT_EQ(fonts.asked, c.asked);
    // A null facename stands for the long name cut to the field, less one byte for the terminator.
    // The family name is cut in the same way to its own field.
    const std::string facename = c.facename ? c.facename : longFace.substr(0, sizeof m.szFacename - 1);
    EXPECT_EQ(std::string(m.szFacename), facename);
    EXPECT_EQ(std::string(m.szFamilyname), facename.substr(0, sizeof m.szFamilyname - 1));
  }
  WinReleasePS(hps);
}

}  // namespace
