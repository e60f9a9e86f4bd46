// A long text costs a repaint what shows of it: the looks read no further
// into an entry field's or a list row's text than fits (and a character
// past it), and the controls hand the driver only that much to draw and
// measure, in both looks and both code pages.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "controls_fixture.h"
#include "platform/pm/look/look.h"
#include "text/character.h"
#include "text/code_page.h"

namespace {

// 33554432 bytes, so any pass over the whole text stands out clearly against the few bytes a field
// shows.
constexpr size_t kLong = 32u << 20;

// Words of a tagline; in UTF-8 with letters of two bytes and a combining mark.
std::string Words(size_t bytes) {
  // The literal is split after \x9F because a hexadecimal escape takes in all the hex digits that
  // follow, and the letter e is one.
  const std::string piece = text::RunIsUtf8() ? "Gr\xC3\xBC\xC3\x9F" "e e\xCC\x81t\xC3\xA9 tagline " : "A tagline of words ";
  std::string s;
  while (s.size() < bytes) s += piece;
  // Cuts at the start of a character, so the text does not end in half a letter. The result can
  // therefore be shorter than asked for, which callers have to allow for.
  s.resize(text::CharacterStartAtOrBefore(text::RunCodePage(), s, bytes));
  return s;
}

// kLong bytes of address space of which only the first `readable` hold
// text: reading past them faults.
class GuardedText {
 public:
  // On failure the base stays null, which the test checks through data() before drawing.
  explicit GuardedText(size_t readable) {
    void* p = mmap(nullptr, kLong, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    base = static_cast<char*>(p);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Protection works on whole pages, so the readable part is rounded up: 16384 bytes stay as
    // they are with pages of 4096, and become 65536 with pages of that size.
    readable = (readable + page - 1) / page * page;
    const std::string words = Words(readable);
    // The words may end short of the page boundary. Filling with x first keeps the zero bytes of
    // the fresh mapping out of the text, so no NUL could end a read early and hide that it went
    // too far.
    std::memset(base, 'x', readable);
    std::memcpy(base, words.data(), words.size());
    mprotect(base + readable, kLong - readable, PROT_NONE);
  }
  ~GuardedText() {
    if (base) munmap(base, kLong);
  }
  const char* data() const { return base; }

 private:
  char* base = nullptr;
};

// The code page is a setting of the whole run and not of the look, so each look appears here
// twice.
struct LookCase {
  const char* name;
  pmlook::Look& look;
  text::CodePage codePage;
};

}  // namespace

// Calls the looks directly with a claimed length of 32 MiB, of which only the first pages can be
// read. Nothing is compared: a look that reads too far faults and brings the test down. The list
// row is drawn the same way, both unselected and selected.
TEST_F(ControlsTest, LooksReadOnlyWhatShowsOfALongText) {
  MakeFrame(78, 20);
  const LookCase looks[] = {{"cell, 850", pmlook::TheCellLook(), text::CodePage::kCp850},
                            {"cell, UTF-8", pmlook::TheCellLook(), text::CodePage::kUtf8},
                            {"pixel, 850", pmlook::ThePixelLook(), text::CodePage::kCp850},
                            {"pixel, UTF-8", pmlook::ThePixelLook(), text::CodePage::kUtf8}};
  for (const LookCase& c : looks) {
    SCOPED_TRACE(c.name);
    text::SetRunCodePage(c.codePage);
    // Has to come after the code page is set, as Words chooses its letters by it.
    GuardedText text(16 << 10);
    ASSERT_NE(text.data(), nullptr);
    HPS hps = WinGetPS(clientWindow);
    const RECTL field{0, 10, 76, 13}, row{0, 2, 76, 3};
    const LONG end = static_cast<LONG>(kLong);
    pmlook::ControlState focused;
    focused.focused = true;
    struct View {
      const char* what;
      // Offsets into the claimed text. The end lies 2048 times as far as the 16384 bytes asked to
      // be readable, so a look that walks up to the cursor or to an end of the selection runs into
      // the protected pages.
      LONG cursor, selStart, selEnd;
      bool unreadable;
    } const views[] = {{"cursor at the start", 0, 0, 0, false},
                       {"all selected", 0, 0, end, false},
                       {"selection past the edge", end, 40, end, false},
                       {"cursor at the end", end, end, end, false},
                       {"unreadable, all selected", 0, 0, end, true}};
    for (const View& v : views) {
      SCOPED_TRACE(v.what);
      pmlook::EntryFieldView view;
      view.text = text.data();
      view.length = end;
      view.cursor = v.cursor;
      view.selStart = v.selStart;
      view.selEnd = v.selEnd;
      view.unreadable = v.unreadable;
      view.border = true;
      c.look.DrawEntryField(hps, field, view, focused);
    }
    for (bool selected : {false, true}) c.look.DrawListItem(hps, row, text.data(), end, selected, selected, true);
    WinReleasePS(hps);
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

namespace {

// Counts the bytes handed to the driver to draw and to measure.
struct TextCounts {
  size_t drawn = 0, measured = 0;
};

// Passes each call on to the wrapped canvas, so the picture stays the same, and adds up the byte
// lengths of the text runs on the way.
class CountingCanvas : public display::Canvas {
 public:
  CountingCanvas(display::Canvas& wrapped, TextCounts& tally) : inner(&wrapped), counts(tally) {}
  // Points the wrapper at another canvas while callers go on using the same wrapper object.
  void Use(display::Canvas& canvas) { inner = &canvas; }
  display::DisplaySize Size() const override { return inner->Size(); }
  void FillRect(const display::DisplayRect& r, display::Rgb c) override { inner->FillRect(r, c); }
  void Line(display::DisplayPoint a, display::DisplayPoint b, display::Rgb c) override { inner->Line(a, b, c); }
  void TextRun(int32_t x, int32_t y, const char* bytes, size_t length, const display::DisplayFont& font,
               display::Rgb colour) override {
    counts.drawn += length;
    inner->TextRun(x, y, bytes, length, font, colour);
  }
  void SetClip(const display::DisplayRect& r) override { inner->SetClip(r); }
  void ResetClip() override { inner->ResetClip(); }
  void SetCellAttributes(const display::DisplayRect& r, uint8_t a) override { inner->SetCellAttributes(r, a); }
  void SetCursor(display::DisplayPoint cell) override { inner->SetCursor(cell); }
  void HideCursor() override { inner->HideCursor(); }

 private:
  display::Canvas* inner;
  // The tally belongs to the fixture and is shared with the driver, so it has to outlive both.
  TextCounts& counts;
};

// The headless screen, as cells or as a pixel device (one pixel a column).
class CountingDriver : public display::HeadlessDriver {
 public:
  CountingDriver(const display::HeadlessOptions& headless_options, bool keepCells, TextCounts& tally)
      : HeadlessDriver(headless_options), cells(keepCells), counts(tally) {}
  bool IsCellUnit() const override { return cells; }
  // Adds the length asked for and then measures as the base class does, so layout does not change
  // through the counting.
  int32_t TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) override {
    counts.measured += length;
    return HeadlessDriver::TextWidth(font, bytes, length);
  }
  // Keeps one wrapper for each surface, made at its first use. The wrapper is pointed at the
  // canvas the base class returns on each call, so it does not hold on to an earlier one. As the
  // map owns it through a pointer, the reference returned stays good when other surfaces are
  // added.
  display::Canvas& SurfaceCanvas(display::SurfaceId surface) override {
    display::Canvas& inner = HeadlessDriver::SurfaceCanvas(surface);
    auto it = canvases.find(surface);
    if (it == canvases.end()) it = canvases.emplace(surface, std::make_unique<CountingCanvas>(inner, counts)).first;
    it->second->Use(inner);
    return *it->second;
  }

 private:
  bool cells;
  TextCounts& counts;
  std::map<display::SurfaceId, std::unique_ptr<CountingCanvas>> canvases;
};

struct DeviceCase {
  const char* name;
  bool cells;
  text::CodePage codePage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class LongTextPaintTest : public ControlsTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  std::unique_ptr<display::HeadlessDriver> MakeDriver(const display::HeadlessOptions& options) override {
    display::HeadlessOptions wide = options;
    // The pixel case lays out a frame 304 wide and 80 high, which needs a larger screen; the cell
    // cases keep the size they are given.
    if (!GetParam().cells) wide.screen = {400, 100};
    return std::make_unique<CountingDriver>(wide, GetParam().cells, counts);
  }
  void SetUp() override {
    // Set before the base class builds its windows, so they start in the case's code page.
    // TearDown goes the other way round and resets it only after the windows are dealt with.
    text::SetRunCodePage(GetParam().codePage);
    ControlsTest::SetUp();
  }
  void TearDown() override {
    ControlsTest::TearDown();
    text::SetRunCodePage(text::CodePage::kCp850);
  }
  // What one step handed the driver.
  TextCounts Step(const std::function<void()>& step) {
    // Assigns to the same object, because the driver and its canvases hold references to it.
    // Draining before the counts are read includes the painting that a step leaves waiting in the
    // queue.
    counts = TextCounts{};
    step();
    Drain();
    return counts;
  }

  TextCounts counts;
};

}  // namespace

// Each step of editing a 32 MiB text costs the driver what a field or a row
// of a few hundred units shows, not the text's length.
TEST_P(LongTextPaintTest, DriverDrawsAndMeasuresOnlyWhatShows) {
  const bool cells = GetParam().cells;
  // One unit is a character cell in the first case and a pixel in the other, so both give a field
  // of some dozens of characters.
  const LONG width = cells ? 70 : 300, height = cells ? 1 : 20;
  MakeFrame(width + 4, cells ? 12 : 80);
  const std::string text = Words(kLong);
  HWND ef = Control(WC_ENTRYFIELD, 30, "", WS_VISIBLE | ES_MARGIN, 1, cells ? 8 : 50, width, cells ? 3 : 24);
  HWND lb = Control(WC_LISTBOX, 31, "", WS_VISIBLE, 1, 1, width, cells ? 5 : 40);
  WinSetFocus(HWND_DESKTOP, ef);
  // A few thousand bytes at most: the visible part measured a few times over.
  const size_t bound = 64 << 10;
  // The steps run in order on the same two controls and build on each other: the keys need the
  // text set first, and selecting the row needs it inserted.
  struct Case {
    const char* what;
    std::function<void()> step;
  } const steps[] = {
      {"set the text", [&] { WinSetWindowText(ef, text.c_str()); }},
      {"repaint", [&] { WinInvalidateRect(ef, nullptr, FALSE); }},
      {"end", [&] { Key(VK_END); }},
      {"home", [&] { Key(VK_HOME); }},
      {"select to the end", [&] { Key(VK_END, KC_SHIFT); }},
      {"select all, cursor at the start", [&] { WinSendMsg(ef, EM_SETSEL, MPFROM2SHORT(0xFFFF, 0), nullptr); }},
      {"click", [&] { Click(ef, width / 2, height / 2); }},
      {"type", [&] { Char('a'); }},
      {"list row", [&] { WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str())); }},
      {"list row selected", [&] { WinSendMsg(lb, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE)); }},
  };
  for (const Case& c : steps) {
    const TextCounts stepCounts = Step(c.step);
    // The lower bound matters as well: a step that painted nothing would pass the upper one
    // without testing anything.
    EXPECT_GT(stepCounts.drawn, 0u) << c.what << ": the step repaints the text";
    EXPECT_LT(stepCounts.drawn + stepCounts.measured, bound) << c.what;
  }
  // Only the typed a has been added, one byte in either code page. The click before it dropped the
  // selection of the whole text, which typing would otherwise have replaced.
  EXPECT_EQ(WinQueryWindowTextLength(ef), static_cast<LONG>(text.size()) + 1);
}

// The last argument names each instance after its case. GoogleTest accepts only letters, digits
// and underscores there, so the names in the table have no spaces or commas.
INSTANTIATE_TEST_SUITE_P(Devices, LongTextPaintTest,
                         ::testing::Values(DeviceCase{"Cells850", true, text::CodePage::kCp850},
                                           DeviceCase{"CellsUtf8", true, text::CodePage::kUtf8},
                                           DeviceCase{"Pixels850", false, text::CodePage::kCp850},
                                           DeviceCase{"PixelsUtf8", false, text::CodePage::kUtf8}),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });
