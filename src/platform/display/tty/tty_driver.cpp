/*
 * Shows a stack of surfaces on a terminal through curses and turns the terminal's input into
 * window events. Changes to surfaces set dirty; Refresh then composes the stack into next, draws
 * only the cells that differ from shown, and swaps the two. WaitEvents is the other half: it polls
 * the terminal and a note descriptor, gathers bytes in input, and delivers what they decode to
 * through the sink. Moves made by the stack have no sink at hand, so they queue in moved until
 * WaitEvents delivers them. Open must succeed before anything is drawn or waited for.
 */
#include "internal/tty_driver.h"


// Must come before curses.h, which declares cchar_t, setcchar and the WACS_ glyphs only when wide
// characters are asked for.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "text/utf8.h"
#include "platform/display/driver_registry.h"
#include "internal/tty_cell_text.h"
#include "internal/tty_colours.h"
#include "internal/tty_terminfo.h"

namespace tty {

using display::DisplayRect;
using display::SurfaceId;
using display::WaitResult;

namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// Esc is taken as the Esc key.
constexpr uint64_t kEscTimeoutMs = 40;
// Longest gap between two presses that still make a double click, the limit included.
constexpr uint64_t kDoubleClickMs = 500;
// Characters a US keyboard types with Shift. A terminal sends just the character, so Deliver
// infers the Shift flag from this list.
constexpr uint16_t kShiftedPunctuation[] = {'~', '!', '@', '#', '$', '%', '^', '&', '*', '(', ')',
                                            '_', '+', '{', '}', '|', ':', '"', '<', '>', '?'};

bool NeedsShift(char32_t ch) {
  if (ch >= 'A' && ch <= 'Z') return true;
  return std::find(std::begin(kShiftedPunctuation), std::end(kShiftedPunctuation), ch) !=
         std::end(kShiftedPunctuation);
}

// Line graphics of terminals that are not UTF-8.
const cchar_t* LineGraphicGlyph(LineGraphic graphic) {
  // The WACS_ names look into a table that curses fills for the terminal in use, so they are
  // evaluated at each call and not kept in a constant. A null result makes DrawCell go on to draw
  // the cell as text.
  switch (graphic) {
    case LineGraphic::kHorizontal: return WACS_HLINE;
    case LineGraphic::kVertical: return WACS_VLINE;
    case LineGraphic::kUpperLeft: return WACS_ULCORNER;
    case LineGraphic::kUpperRight: return WACS_URCORNER;
    case LineGraphic::kLowerLeft: return WACS_LLCORNER;
    case LineGraphic::kLowerRight: return WACS_LRCORNER;
    case LineGraphic::kLeftTee: return WACS_LTEE;
    case LineGraphic::kRightTee: return WACS_RTEE;
    case LineGraphic::kTopTee: return WACS_TTEE;
    case LineGraphic::kBottomTee: return WACS_BTEE;
    case LineGraphic::kCross: return WACS_PLUS;
    case LineGraphic::kShade: return WACS_CKBOARD;
    case LineGraphic::kBlock: return WACS_BLOCK;
    // ncurses sends '+' and '>' where the terminal has no diamond or arrow.
    case LineGraphic::kSquare: return WACS_DIAMOND;
    case LineGraphic::kPointer: return WACS_RARROW;
    case LineGraphic::kNone: break;
  }
  return nullptr;
}

// Three bytes become four digits and a short tail is padded: "Man" gives "TWFu", "Ma" gives "TWE="
// and "M" gives "TQ==". The uint8_t casts keep bytes from 0x80 up from being sign-extended into
// their neighbours' bits.
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kDigits[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// With nothrow, a failed allocation gives an empty pointer instead of an exception.
std::unique_ptr<display::DisplayDriver> MakeTtyDriver() {
  return std::unique_ptr<display::DisplayDriver>(new (std::nothrow) TtyDisplayDriver());
}

const display::DisplayDriverRegistration kRegistration("tty", MakeTtyDriver);

}  // namespace

void RegisterTtyDisplayDriver() { display::RegisterDisplayDriver("tty", MakeTtyDriver); }

// The size holds until Open asks the terminal for its own, so surfaces can be created before that.
TtyDisplayDriver::TtyDisplayDriver() : stack({80, 24}) {}

TtyDisplayDriver::~TtyDisplayDriver() { Close(); }

// Opening twice is harmless. The terminal has to be open first, since the key options, colour
// count and size are all read from it; when that fails, nothing else is changed.
bool TtyDisplayDriver::Open() {
  if (terminal.IsOpen()) return true;
  if (!terminal.Open()) return false;
  keyOptions.utf8 = terminal.Utf8();
  keyOptions.metaBit = terminal.MetaBit();
  // NO_COLOR asks every program for monochrome.
  const char* no_colour = std::getenv("NO_COLOR");
  // Zero colours means monochrome: DrawCell then uses no colour pairs and shows highlights
  // reversed. An empty NO_COLOR does not count.
  colours = (no_colour != nullptr && *no_colour != '\0') ? 0 : terminal.Colours();
  // A terminal without underline, or one that drops it on coloured cells
  // (ncv), shows mnemonics in bold instead.
  const int no_colour_video = TerminalNumber("ncv");
  // Bit 2 of ncv stands for underline. The test for a positive number matters because a negative
  // one, such as -1, would have that bit set too.
  const bool underline = !TerminalString("smul").empty() &&
                         !(colours > 0 && no_colour_video > 0 && (no_colour_video & 2));
  mnemonicAttribute = underline ? A_UNDERLINE : A_BOLD;
  // Pair numbers are positions in this list, and a freshly opened screen has none of them
  // initialised.
  pairs.clear();
  int columns = 80, rows = 24;
  terminal.QuerySize(columns, rows);
  for (SurfaceId id : stack.SetScreenSize({columns, rows})) NoteMoved(id);
  // An empty buffer matches nothing, so the first Refresh draws the whole screen.
  shown = CellBuffer();
  dirty = true;
  Refresh();
  return true;
}

// Gives up the terminal only. The surfaces stay in the stack, and a later Open starts pairs and
// shown afresh.
void TtyDisplayDriver::Close() { terminal.Close(); }

display::FontMetrics TtyDisplayDriver::QueryFontMetrics(const display::DisplayFont& font) {
  (void)font;
  return {1, 1, 1, 0};  // every font is the terminal's, one cell a character
}

int32_t TtyDisplayDriver::TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) {
  return DisplayDriver::TextWidth(font, bytes, length);
}

// Queues an id once, without its rectangle: DeliverPending looks that up when it delivers, so
// several moves in a row become one OnResize with the latest place.
void TtyDisplayDriver::NoteMoved(SurfaceId surface) {
  if (std::find(moved.begin(), moved.end(), surface) == moved.end()) moved.push_back(surface);
}

SurfaceId TtyDisplayDriver::CreateSurface(const display::SurfaceRequest& request) {
  SurfaceId id = stack.Create(request);
  const TtySurface* s = stack.Find(id);
  const DisplayRect& p = s->placed;
  const DisplayRect& r = s->requested;
  // The stack may place a surface elsewhere than requested; the next WaitEvents then reports the
  // real position.
  if (p.xLeft != r.xLeft || p.yBottom != r.yBottom) NoteMoved(id);
  return id;
}

void TtyDisplayDriver::DestroySurface(SurfaceId surface) {
  const TtySurface* s = stack.Find(surface);
  if (s == nullptr) return;
  // Read before Destroy, after which s must not be used.
  if (s->visible) dirty = true;
  stack.Destroy(surface);
  moved.erase(std::remove(moved.begin(), moved.end(), surface), moved.end());
  // With a dead id left in grab, DeliverMouse would keep choosing it as the target and return
  // before the line that ends the grab.
  if (grab == surface) grab = 0;
  if (active == surface) active = 0;
  if (dirty) Refresh();
}

void TtyDisplayDriver::ShowSurface(SurfaceId surface, bool visible) {
  if (stack.Show(surface, visible)) NoteMoved(surface);
  dirty = true;
  Refresh();
}

// Leaves the drawing to the next Refresh, so that a run of moves and raises costs one repaint.
void TtyDisplayDriver::SetSurfaceRect(SurfaceId surface, const DisplayRect& rect) {
  if (stack.SetRect(surface, rect)) NoteMoved(surface);
  dirty = true;
}

void TtyDisplayDriver::SetSurfaceTitle(SurfaceId surface, std::string_view title) {
  if (TtySurface* s = stack.Find(surface)) s->title.assign(title.data(), title.size());
}

void TtyDisplayDriver::RaiseSurface(SurfaceId surface) {
  stack.Raise(surface);
  dirty = true;
}

void TtyDisplayDriver::SetActiveSurface(SurfaceId surface) {
  active = surface;
  dirty = true;  // the cursor follows the active surface
}

void TtyDisplayDriver::SetSurfaceModal(SurfaceId surface, SurfaceId owner) { stack.SetModal(surface, owner); }

display::Canvas& TtyDisplayDriver::SurfaceCanvas(SurfaceId surface) {
  TtySurface* s = stack.Find(surface);
  // An unknown id still gets a canvas, so callers can draw without a check.
  if (s == nullptr) return nullCanvas;
  return s->back;
}

void TtyDisplayDriver::Present(SurfaceId surface, const DisplayRect* rects, size_t count) {
  stack.Present(surface, rects, count);
  dirty = true;
  Refresh();
}

// Finds or creates the curses pair for two colours. The background is settled first because the
// readable text colour depends on the palette entry it became. An index of -1 is the terminal's
// default colour.
short TtyDisplayDriver::PairFor(display::Rgb foreground, display::Rgb background) {
  int bg = background == kDefaultColour ? -1 : NearestTerminalColour(background, colours);
  int fg = foreground == kDefaultColour ? -1
           : bg < 0                     ? NearestTerminalColour(foreground, colours)
                                        : TextColourOn(foreground, background, bg, colours);
  // Pair 0 is curses' own pair of default colours and needs no entry.
  if (fg < 0 && bg < 0) return 0;
  // Adding 1 turns the default's -1 into 0, so each index fits its half: foreground 7 on
  // background 4 gives 0x00080005.
  uint32_t key = (static_cast<uint32_t>(fg + 1) << 16) | static_cast<uint32_t>(bg + 1);
  auto it = std::find(pairs.begin(), pairs.end(), key);
  if (it != pairs.end()) return static_cast<short>(it - pairs.begin() + 1);
  // Pair numbers start at 1 and must fit a short; with 64 pairs, 1 to 63 can be handed out.
  int limit = std::min(terminal.ColourPairs(), 32767) - 1;
  if (static_cast<int>(pairs.size()) >= limit) return 0;  // out of pairs: default colours
  pairs.push_back(key);
  short pair = static_cast<short>(pairs.size());
  init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
  return pair;
}

// Draws one cell at the given place in curses' buffer; nothing reaches the terminal before
// refresh(). The wide flag says that the next cell is the tail of this one.
void TtyDisplayDriver::DrawCell(int column, int row, const display::Cell& cell, bool wide) {
  attr_t attributes = A_NORMAL;
  // With colours a highlight is its colour pair; reversing it as well would
  // swap the pair, and the blanks of the row would take the terminal's
  // default colours.
  if ((cell.attributes & display::kCellReverse) && colours == 0) attributes |= A_REVERSE;
  if (cell.attributes & display::kCellUnderline) attributes |= mnemonicAttribute;
  if (cell.attributes & display::kCellBold) attributes |= A_BOLD;
  short pair = 0;
  if (colours > 0) {
    pair = PairFor(cell.foreground, cell.background);
  } else if (cell.background != kDefaultColour && IsDark(cell.background) &&
             (cell.foreground == kDefaultColour || !IsDark(cell.foreground))) {
    attributes |= A_REVERSE;  // light on dark: a highlight, shown reversed
  }
  // Writing into the right half would destroy the wide character just drawn.
  if (cell.ch == display::kWideCharacterTail) return;  // drawn with its left half
  const int columns = wide ? 2 : 1;
  std::u32string character(1, display::BaseCodePoint(cell.ch));
  if (cell.ch > 0x10FFFF) {  // a cluster of several code points
    std::string utf8;
    display::AppendCellCharacter(utf8, cell.ch);
    character.clear();
    // Ends only if DecodeUtf8 reports at least one byte for each non-empty rest.
    for (std::string_view rest = utf8; !rest.empty();) {
      char32_t c = 0;
      rest.remove_prefix(text::DecodeUtf8(rest, c));
      character.push_back(c);
    }
  }
  cchar_t glyph;
  if (!terminal.Utf8() && !character.empty()) {
    if (const cchar_t* line = LineGraphicGlyph(LineGraphicOf(character.front()))) {
      wchar_t wide_text[CCHARW_MAX + 1];
      attr_t line_attributes = 0;
      short line_pair = 0;
      // The glyph is taken apart to keep its own attributes, which may select the line-drawing
      // character set; without them a plain letter such as q would appear. The cell's attributes
      // are added and its pair replaces the glyph's.
      getcchar(line, wide_text, &line_attributes, &line_pair, nullptr);
      setcchar(&glyph, wide_text, line_attributes | attributes, pair, nullptr);
      mvadd_wch(row, column, &glyph);
      return;
    }
  }
  // CCHARW_MAX is the most wide characters one cchar_t can hold, which bounds a cluster's
  // combining marks.
  std::wstring text = CellText(character, columns, CCHARW_MAX);
  setcchar(&glyph, text.c_str(), attributes, pair, nullptr);
  mvadd_wch(row, column, &glyph);
  // A wide character the terminal cannot show leaves its right cell blank.
  if (columns == 2 && text == L"?") {
    setcchar(&glyph, L" ", attributes, pair, nullptr);
    mvadd_wch(row, column + 1, &glyph);
  }
}

// Does nothing while the terminal is closed or nothing has changed, so it is cheap to call after
// every step.
void TtyDisplayDriver::Refresh() {
  if (!terminal.IsOpen() || !dirty) return;
  dirty = false;
  stack.Compose(next, active);
  for (const CellRun& run : DiffCells(shown, next))
    for (int c = run.column; c < run.column + run.length; ++c) DrawCell(c, run.row, next.At(c, run.row),
                                                                      c + 1 < next.Width() &&
                                                                          next.At(c + 1, run.row).ch == display::kWideCharacterTail);
  // Drawing moves the curses cursor, so it is placed after the last cell and just before
  // refresh().
  if (next.cursorVisible) {
    move(next.cursorRow, next.cursorColumn);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
  // What was composed is now on the screen; the old buffer is reused for the next frame.
  std::swap(shown, next);
}

bool TtyDisplayDriver::DeliverPending(display::EventSink& sink) {
  if (moved.empty()) return false;
  std::vector<SurfaceId> resized;
  // The queue is emptied before the sink is called, because a handler may move surfaces again.
  // Such moves wait for the next call and do not disturb this loop.
  resized.swap(moved);
  for (SurfaceId id : resized)
    if (const TtySurface* s = stack.Find(id)) sink.OnResize(id, s->placed);
  return true;
}

// Curses and the stack take the new size before the sink hears of it, so handlers already see the
// new layout. The screen size is reported before the surfaces' places, and the final Refresh
// includes what the handlers changed.
void TtyDisplayDriver::HandleResize(display::EventSink& sink) {
  int columns = 0, rows = 0;
  terminal.QuerySize(columns, rows);
  terminal.ApplySize(columns, rows);
  for (SurfaceId id : stack.SetScreenSize({columns, rows})) NoteMoved(id);
  shown = CellBuffer();  // everything is sent again
  // Makes the next refresh clear and repaint the whole screen, whatever curses believes is there;
  // after a suspension other programs have written to it.
  clearok(curscr, TRUE);
  dirty = true;
  sink.OnScreenResize({columns, rows});
  DeliverPending(sink);
  Refresh();
}

void TtyDisplayDriver::DeliverMouse(const MouseReport& m, display::EventSink& sink) {
  // From press to release the pressed surface gets the mouse, even when the pointer has left it.
  SurfaceId target = grab != 0 ? grab : stack.SurfaceAt(m.column, m.row);
  if (target == 0 || stack.Blocked(target)) return;
  const TtySurface* s = stack.Find(target);
  if (s == nullptr) return;
  display::PointerEvent p;
  p.surface = target;
  p.position = stack.ToSurface(*s, m.column, m.row);
  p.flags = m.flags;
  // Tested before down, which wheel reports set as well: taken as a press, a turn of the wheel
  // would start a grab that no release ends.
  if (m.wheel != 0) {
    p.action = display::PointerEvent::Action::Wheel;
    p.wheel = m.wheel;
    sink.OnPointer(p);
    return;
  }
  // A drag also has down set and would otherwise count as a new press.
  if (m.motion) {
    p.action = display::PointerEvent::Action::Move;
    sink.OnPointer(p);
    return;
  }
  if (m.down) {
    uint64_t now = NowMs();
    // Presses at 1000 and 1400 ms on one cell give clicks 1 and 2. The second stores button 0,
    // which no press carries, so a third at 1600 ms counts as 1 again.
    bool second = m.button == lastPressButton && m.column == lastPressColumn &&
                  m.row == lastPressRow && now - lastPressMs <= kDoubleClickMs;
    p.clicks = second ? 2 : 1;
    // A third press starts over.
    lastPressButton = second ? 0 : m.button;
    lastPressColumn = m.column;
    lastPressRow = m.row;
    lastPressMs = now;
    p.action = display::PointerEvent::Action::Down;
    p.button = m.button;
    grab = target;
    grabButton = m.button;
  } else {
    p.action = display::PointerEvent::Action::Up;
    // An X10 release does not name its button, so the one that began the grab is used.
    p.button = m.button != 0 ? m.button : grabButton;
    grab = 0;
    grabButton = 0;
  }
  sink.OnPointer(p);
}

void TtyDisplayDriver::Deliver(const TtyInput& received, display::EventSink& sink) {
  if (received.kind == TtyInput::Kind::Mouse) {
    DeliverMouse(received.mouse, sink);
    return;
  }
  // Ctrl+Z suspends, as in every terminal program (raw mode turned the
  // terminal's own suspend character off); the stop handler gives the
  // terminal back and takes it again on fg.
  if (received.ch == 'z' && (received.flags & (KC_CTRL | KC_ALT | KC_VIRTUALKEY)) == KC_CTRL) {
    raise(SIGTSTP);
    return;
  }
  display::KeyEvent key;
  key.flags = received.flags;
  key.vk = received.vk;
  key.ch = received.ch;
  // The terminal sends "A" with no word of Shift. Virtual keys are left out, as their modifiers
  // come from the sequence itself.
  if ((key.flags & KC_CHAR) && !(key.flags & KC_VIRTUALKEY) && NeedsShift(key.ch)) key.flags |= KC_SHIFT;
  if (key.vk == VK_BACKTAB) {  // as a keyboard gives it: no character
    key.ch = 0;
    key.flags &= static_cast<uint16_t>(~KC_CHAR);
  }
  sink.OnKey(active, key);
  // A terminal reports presses only; the release follows at once.
  key.flags |= KC_KEYUP | KC_PREVDOWN;
  sink.OnKey(active, key);
}

// Decodes input until it is empty or ends in an unfinished sequence, which stays for the next
// bytes. With timed_out set, that rest is decoded as it stands. The result tells whether an event
// was delivered; bytes that decode to nothing do not count.
bool TtyDisplayDriver::DecodePending(bool timed_out, display::EventSink& sink) {
  bool any = false;
  while (!input.empty()) {
    DecodeStep step = DecodeInput(input, timed_out, keyOptions);
    if (step.needMore) break;
    // Removed before delivery, so a handler that waits for events itself does not decode the same
    // bytes again.
    input.erase(0, step.consumed);
    if (step.input.kind != TtyInput::Kind::Nothing) {
      Deliver(step.input, sink);
      any = true;
    }
  }
  return any;
}

// Draws what is pending, then delivers queued moves, then input already read, and polls only when
// none of these gave an event. A negative timeout waits without limit, and zero polls without
// blocking.
WaitResult TtyDisplayDriver::WaitEvents(int32_t timeout_ms, display::EventSink& sink) {
  if (!terminal.IsOpen()) return WaitResult::Error;
  Refresh();
  if (DeliverPending(sink)) return WaitResult::Events;
  if (DecodePending(false, sink)) return WaitResult::Events;
  uint64_t deadline = timeout_ms < 0 ? 0 : NowMs() + static_cast<uint64_t>(timeout_ms);
  for (;;) {
    int wait = -1;
    // Whether a poll that times out has waited out the caller's timeout:
    // counted by the wait itself too, for a clock that stands still.
    bool waits_for_deadline = false;
    if (timeout_ms >= 0) {
      uint64_t now = NowMs();
      wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
      waits_for_deadline = true;
    }
    bool partial = !input.empty();
    int esc_left = 0;
    if (partial) {
      // The Esc timeout runs from when the unfinished sequence arrived.
      uint64_t waited = NowMs() - partialSinceMs;
      esc_left = waited >= kEscTimeoutMs ? 0 : kEscTimeoutMs - static_cast<int>(waited);
      // The shorter wait wins. With 1000 ms to go and an Esc that came 10 ms ago, the poll lasts
      // 30 ms, and its end is the Esc's timeout, not the caller's.
      if (wait < 0 || wait > esc_left) {
        wait = esc_left;
        waits_for_deadline = false;
      }
    }
    pollfd fds[2] = {{terminal.InputFd(), POLLIN, 0}, {terminal.NoteFd(), POLLIN, 0}};
    int ready = poll(fds, 2, wait);
    if (ready < 0) {
      // A signal cut the poll short. The wait is worked out again from the deadline, so retrying
      // does not lengthen the timeout.
      if (errno == EINTR) continue;
      return WaitResult::Error;
    }
    bool any = false;
    bool woken = false;
    if (fds[1].revents & POLLIN) {
      TerminalNote note;
      bool resized = false, continued = false;
      // Reads all waiting notes, so a burst of size changes causes a single HandleResize.
      while (terminal.ReadNote(note)) {
        if (note == TerminalNote::Resized) resized = true;
        if (note == TerminalNote::Continued) continued = true;
        if (note == TerminalNote::Woken) woken = true;
      }
      // Comes first because HandleResize draws, which needs the terminal back in the program's
      // hands.
      if (continued) terminal.Reenter();
      if (resized || continued) {
        HandleResize(sink);
        any = true;
      }
    }
    // A hangup or error also leads to the read, whose result then ends the wait with Error.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[4096];
      ssize_t n = ::read(terminal.InputFd(), buffer, sizeof buffer);
      if (n < 0 && errno != EINTR && errno != EAGAIN) return WaitResult::Error;
      if (n == 0) return WaitResult::Error;  // the terminal hung up
      if (n > 0) input.append(buffer, static_cast<size_t>(n));
      if (DecodePending(false, sink)) any = true;
      if (!input.empty()) partialSinceMs = NowMs();  // the timeout counts from the last byte
    } else if (ready == 0 && partial && (wait == esc_left || NowMs() - partialSinceMs >= kEscTimeoutMs)) {
      // Nothing more came: what is there is all there is. The wait itself
      // counts, so that a clock that stands still (a test's fake time) does
      // not keep a lone Esc waiting.
      if (DecodePending(true, sink)) any = true;
    }
    if (any) {
      Refresh();
      return WaitResult::Events;
    }
    if (woken) return WaitResult::Woken;
    if (ready == 0 && timeout_ms >= 0 && (waits_for_deadline || NowMs() >= deadline)) return WaitResult::Timeout;
  }
}

// Posts the note that ends the poll in WaitEvents with Woken.
void TtyDisplayDriver::Wake() { TtyTerminal::PostNote(TerminalNote::Woken); }

bool TtyDisplayDriver::GetClipboardText(std::string& utf8) {
  // Knows only text this driver was given itself. Empty text counts as no text, and utf8 is then
  // left alone.
  if (clipboard.empty()) return false;
  utf8 = clipboard;
  return true;
}

bool TtyDisplayDriver::SetClipboardText(std::string_view utf8) {
  clipboard.assign(utf8.data(), utf8.size());
  // Terminals that allow it put the text on the system clipboard too.
  if (terminal.IsOpen()) {
    // This is the OSC 52 sequence, with c for the clipboard. Base64 keeps control bytes in the
    // text from ending it early.
    std::string sequence = "\033]52;c;" + Base64(utf8) + "\a";
    terminal.WriteRaw(sequence.data(), sequence.size());
  }
  return true;
}

void TtyDisplayDriver::Bell(uint32_t frequency_hz, uint32_t duration_ms) {
  (void)frequency_hz;
  (void)duration_ms;
  if (terminal.IsOpen()) beep();
}

}  // namespace tty
