/*
 * Runs a program without a display: input comes from a script and the screen is rendered as text.
 * Surfaces live in a map by id, while a separate stack holds the same ids from bottom to top;
 * creating, raising and destroying keep the two in step. WaitEvents drives everything: it reads
 * script lines, sends their keys to the surface AnswerTarget picks, and advances a virtual clock
 * on timed waits. Once the script is used up, GiveUp answers the open windows so that the program
 * can end.
 */
#include "platform/display/headless/headless_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "text/cp850.h"
#include "internal/input_script.h"

namespace display {
namespace {

// Control characters are blanked after the conversion, which cannot damage a multi-byte character
// because its bytes are all 0x80 or above. The unsigned cast matters: as a signed char those bytes
// would be negative and would be blanked too.
std::string OneLine(std::string_view cp850) {
  std::string utf8 = text::Cp850ToUtf8(cp850);
  for (char& c : utf8) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return utf8;
}

const char* KindName(SurfaceKind kind) {
  switch (kind) {
    case SurfaceKind::Frame: return "[frame]";
    case SurfaceKind::Dialog: return "[dialog]";
    case SurfaceKind::MessageBox: return "[message box]";
    case SurfaceKind::Popup: return "[pop-up]";
  }
  return "[surface]";
}

// The surface is chosen once by the caller, so all keys of a batch go to the same id even when
// handling one of them changes the stack.
void DeliverKeys(EventSink& sink, SurfaceId surface, const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& key : keys) sink.OnKey(surface, key);
}

}  // namespace

HeadlessDriver::HeadlessDriver(HeadlessOptions headless_options) : options(std::move(headless_options)) {}

HeadlessDriver::~HeadlessDriver() { Close(); }

// A variable that is not set leaves its default. With an empty inputPath Open reads no file, and
// with an empty screenPath the output goes to standard error.
HeadlessOptions HeadlessDriver::OptionsFromEnvironment() {
  HeadlessOptions options;
  if (const char* input = std::getenv("PM_INPUT")) options.inputPath = input;
  if (const char* screen = std::getenv("PM_SCREEN")) options.screenPath = screen;
  return options;
}

bool HeadlessDriver::Open() {
  if (scriptFile != nullptr || hasScriptText || options.inputPath.empty()) return true;
  scriptFile = std::fopen(options.inputPath.c_str(), "r");
  if (scriptFile == nullptr) {
    // Open still succeeds after this message. NextScriptLine then finds no file, and WaitEvents
    // behaves as at the end of a script.
    std::fprintf(stderr, "headless: cannot read the input script %s: %s\n", options.inputPath.c_str(),
                 std::strerror(errno));
  }
  return true;
}

void HeadlessDriver::Close() {
  if (scriptFile != nullptr) {
    std::fclose(scriptFile);
    scriptFile = nullptr;
  }
}

FontMetrics HeadlessDriver::QueryFontMetrics(const DisplayFont& font) {
  (void)font;
  return FontMetrics{1, 1, 1, 0};
}

// Returns nullptr for an unknown id. The pointer holds until the surface is destroyed; adding
// other surfaces does not move it, as the map owns each one through a unique_ptr.
HeadlessDriver::Surface* HeadlessDriver::Find(SurfaceId surface) {
  const auto it = surfaces.find(surface);
  return it == surfaces.end() ? nullptr : it->second.get();
}

const HeadlessDriver::Surface* HeadlessDriver::Find(SurfaceId surface) const {
  const auto it = surfaces.find(surface);
  return it == surfaces.end() ? nullptr : it->second.get();
}

SurfaceId HeadlessDriver::CreateSurface(const SurfaceRequest& request) {
  auto surface = std::unique_ptr<Surface>(new (std::nothrow) Surface);
  if (!surface) return 0;
  surface->kind = request.kind;
  surface->owner = request.owner;
  surface->rect = request.rect;
  surface->title = std::string(request.title);
  if (options.keepsCells) {
    // The right and top edges are exclusive, so plain differences give the size: x from 10 to 50
    // makes 40 columns.
    surface->grid.Resize(request.rect.xRight - request.rect.xLeft, request.rect.yTop - request.rect.yBottom);
  }
  const SurfaceId id = nextId++;
  surfaces[id] = std::move(surface);
  stack.push_back(id);
  return id;
}

void HeadlessDriver::DestroySurface(SurfaceId surface) {
  if (surfaces.erase(surface) == 0) return;
  // The id must leave the stack together with the map entry, because RaiseSurface uses the surface
  // of each stacked id without a null check.
  stack.erase(std::remove(stack.begin(), stack.end(), surface), stack.end());
  if (active == surface) active = 0;
}

void HeadlessDriver::ShowSurface(SurfaceId surface, bool visible) {
  Surface* s = Find(surface);
  // Showing a surface that is already visible returns here, so it does not change the stacking
  // order.
  if (s == nullptr || s->visible == visible) return;
  s->visible = visible;
  // A window that appears comes up on top, as a window manager maps it.
  if (visible) RaiseSurface(surface);
}

void HeadlessDriver::SetSurfaceRect(SurfaceId surface, const DisplayRect& rect) {
  Surface* s = Find(surface);
  if (s == nullptr) return;
  s->rect = rect;
  if (options.keepsCells) s->grid.Resize(rect.xRight - rect.xLeft, rect.yTop - rect.yBottom);
}

void HeadlessDriver::SetSurfaceTitle(SurfaceId surface, std::string_view title) {
  if (Surface* s = Find(surface)) s->title = std::string(title);
}

void HeadlessDriver::SetSurfaceIcon(SurfaceId surface, uint32_t icon) {
  if (Surface* s = Find(surface)) s->icon = icon;
}

void HeadlessDriver::RaiseSurface(SurfaceId surface) {
  if (Find(surface) == nullptr) return;
  stack.erase(std::remove(stack.begin(), stack.end(), surface), stack.end());
  stack.push_back(surface);
  // Pop-ups stay above their owner.
  std::vector<SurfaceId> popups;
  // The pop-ups are collected first because moving them changes the stack being walked. They keep
  // their order among themselves. With pop-up 2 owned by 1, raising 1 in the stack 1, 2, 3 gives
  // 2, 3, 1 and then 3, 1, 2.
  for (SurfaceId id : stack) {
    const Surface* s = Find(id);
    if (id != surface && s->kind == SurfaceKind::Popup && s->owner == surface) popups.push_back(id);
  }
  for (SurfaceId id : popups) {
    stack.erase(std::remove(stack.begin(), stack.end(), id), stack.end());
    stack.push_back(id);
  }
}

void HeadlessDriver::SetActiveSurface(SurfaceId surface) {
  // An unknown id counts as no active surface, which leaves the choice in AnswerTarget to the
  // stacking order.
  active = Find(surface) != nullptr ? surface : 0;
}

void HeadlessDriver::SetSurfaceModal(SurfaceId surface, SurfaceId owner) {
  if (Surface* s = Find(surface)) s->modalFor = owner;
}

Canvas& HeadlessDriver::SurfaceCanvas(SurfaceId surface) {
  Surface* s = Find(surface);
  return s != nullptr && options.keepsCells ? static_cast<Canvas&>(s->grid) : nullCanvas;
}

// Only sets a flag, which the next WaitEvents takes and clears in one exchange. Several calls
// before that wait therefore yield a single Woken.
void HeadlessDriver::Wake() { wakePending.store(true); }

bool HeadlessDriver::GetClipboardText(std::string& utf8) {
  // The flag tells an empty clipboard text from none at all: after SetClipboardText with an empty
  // text this method returns true.
  if (!hasClipboard) return false;
  utf8 = clipboard;
  return true;
}

bool HeadlessDriver::SetClipboardText(std::string_view utf8) {
  clipboard = std::string(utf8);
  hasClipboard = true;
  return true;
}

bool HeadlessDriver::GetPrimaryText(std::string& utf8) {
  if (!hasPrimary) return false;
  utf8 = primary;
  return true;
}

bool HeadlessDriver::SetPrimaryText(std::string_view utf8) {
  primary = std::string(utf8);
  hasPrimary = true;
  return true;
}

void HeadlessDriver::NoteMessageBox(std::string_view title, std::string_view text) {
  std::fprintf(stderr, "%s: %s\n", OneLine(title).c_str(), OneLine(text).c_str());
  std::fflush(stderr);
}

void HeadlessDriver::SetScriptText(std::string_view text) {
  // A script file that is open is closed first; from here on hasScriptText makes Open skip the
  // file and NextScriptLine read from the text.
  Close();
  hasScriptText = true;
  scriptText = std::string(text);
  scriptPosition = 0;
  scriptLineNumber = 0;
}

bool HeadlessDriver::IsVisible(SurfaceId surface) const {
  const Surface* s = Find(surface);
  return s != nullptr && s->visible;
}

// Picks the surface a user would be answering: the active one if visible, else the topmost visible
// one, else 0.
SurfaceId HeadlessDriver::AnswerTarget() const {
  if (IsVisible(active)) return active;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (IsVisible(*it)) return *it;
  }
  return 0;
}

const CellGrid* HeadlessDriver::Grid(SurfaceId surface) const {
  const Surface* s = Find(surface);
  return s != nullptr ? &s->grid : nullptr;
}

std::string HeadlessDriver::RenderSurface(SurfaceId surface) const {
  const Surface* s = Find(surface);
  if (s == nullptr) return {};
  std::string text = "--- ";
  text += s->title.empty() ? std::string(KindName(s->kind)) : OneLine(s->title);
  text += " ---\n";
  text += s->grid.Render();
  return text;
}

std::string HeadlessDriver::RenderScreen() const {
  std::string text;
  // Walks from bottom to top, so the topmost surface is printed last.
  for (SurfaceId id : stack) {
    if (IsVisible(id)) text += RenderSurface(id);
  }
  return text;
}

void HeadlessDriver::WriteScreen() { AppendToScreenFile(RenderScreen()); }

// Each beep is a line, so a script can tell the pitches apart.
void HeadlessDriver::Bell(uint32_t frequency_hz, uint32_t duration_ms) {
  AppendToScreenFile("beep " + std::to_string(frequency_hz) + " " + std::to_string(duration_ms) + "\n");
}

void HeadlessDriver::AppendToScreenFile(const std::string& text) {
  FILE* out = stderr;
  if (!options.screenPath.empty()) {
    // Opened and closed for each append, so the text has been handed to the system by the time the
    // call returns.
    out = std::fopen(options.screenPath.c_str(), "a");
    if (out == nullptr) {
      std::fprintf(stderr, "headless: cannot append to %s: %s\n", options.screenPath.c_str(),
                   std::strerror(errno));
      out = stderr;
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
  if (out != stderr) {
    // Buffered data may be written only at the close, so a write error can first show up here.
    if (std::fclose(out) != 0) {
      std::fprintf(stderr, "headless: cannot write %s: %s\n", options.screenPath.c_str(),
                   std::strerror(errno));
    }
  } else {
    std::fflush(stderr);
  }
}

bool HeadlessDriver::NextScriptLine(std::string& line) {
  line.clear();
  if (hasScriptText) {
    // The position can be one past the size: a last line without a newline ends at size and sets
    // it to size + 1. A text ending in a newline yields no extra empty line.
    if (scriptPosition >= scriptText.size()) return false;
    size_t end = scriptText.find('\n', scriptPosition);
    if (end == std::string::npos) end = scriptText.size();
    line.assign(scriptText, scriptPosition, end - scriptPosition);
    scriptPosition = end + 1;
    ++scriptLineNumber;
    return true;
  }
  if (scriptFile == nullptr) return false;
  int c;
  while ((c = std::fgetc(scriptFile)) != EOF && c != '\n') {
    // Checked before the character is added, so a line of exactly kMaxScriptLineBytes still
    // passes.
    if (line.size() == kMaxScriptLineBytes) ScriptLineTooLong();
    line += static_cast<char>(c);
  }
  // A last line without a newline is returned first; the next call reads the end again with
  // nothing collected and closes the file.
  if (c == EOF && line.empty()) {
    Close();
    return false;
  }
  ++scriptLineNumber;
  return true;
}

// No script line is that long; /dev/zero or a binary file given by mistake
// would otherwise grow the line without end. The run cannot go on as the
// script meant, so it ends here.
void HeadlessDriver::ScriptLineTooLong() {
  std::fprintf(stderr, "headless: %s: input line %lu is longer than %zu bytes\n", options.inputPath.c_str(),
               scriptLineNumber + 1, kMaxScriptLineBytes);
  // _Exit runs no destructors or exit handlers and need not flush, so the open streams are flushed
  // here. The line number above has 1 added because the counter moves only after a complete line.
  std::fflush(nullptr);
  std::_Exit(2);
}

// Each call gives one answer in place of the user. Keys from the script set the count back to
// zero; past kGiveUpLimit answers in a row, every surface gets one close request, and later calls
// return NoMoreInput.
WaitResult HeadlessDriver::GiveUp(EventSink& sink) {
  if (gaveUpForGood) return WaitResult::NoMoreInput;
  if (++giveUps > kGiveUpLimit) {
    std::fprintf(stderr, "headless: the input is used up and the program does not end; closing every window\n");
    gaveUpForGood = true;
    // A copy, topmost first, since a close handler may destroy surfaces and so change the stack
    // during the loop.
    const std::vector<SurfaceId> all(stack.rbegin(), stack.rend());
    for (SurfaceId id : all) sink.OnCloseRequest(id);
    return all.empty() ? WaitResult::NoMoreInput : WaitResult::Events;
  }
  const SurfaceId target = AnswerTarget();
  if (target == 0) return WaitResult::NoMoreInput;
  std::vector<KeyEvent> keys;
  switch (Find(target)->kind) {
    case SurfaceKind::MessageBox:
      AppendChordKeys("Return", keys);  // its default button
      DeliverKeys(sink, target, keys);
      break;
    case SurfaceKind::Popup:
      AppendChordKeys("Escape", keys);
      DeliverKeys(sink, target, keys);
      break;
    case SurfaceKind::Frame:
    case SurfaceKind::Dialog:
      sink.OnCloseRequest(target);
      break;
  }
  return WaitResult::Events;
}

WaitResult HeadlessDriver::WaitEvents(int32_t timeout_ms, EventSink& sink) {
  if (wakePending.exchange(false)) return WaitResult::Woken;
  // A poll with timeout 0 returns before the script is touched, so it neither uses up input nor
  // moves the clock.
  if (timeout_ms == 0) return WaitResult::Timeout;
  // After input, the next timed wait passes in full on the virtual clock, which lets timers run
  // between script lines. With waits of 50 ms and two key lines the results are Events, Timeout
  // with the clock 50 further, Events.
  if (timeout_ms > 0 && lastWaitGaveInput) {
    clockMs += static_cast<uint64_t>(timeout_ms);
    lastWaitGaveInput = false;
    return WaitResult::Timeout;
  }
  std::string text;
  while (NextScriptLine(text)) {
    ScriptLine line = ReadScriptLine(text);
    switch (line.kind) {
      case ScriptLine::Kind::Nothing:
        break;
      case ScriptLine::Kind::Screen:
        WriteScreen();
        break;
      case ScriptLine::Kind::Unknown:
        std::fprintf(stderr, "headless: input line %lu skipped: %s\n", scriptLineNumber, line.error.c_str());
        break;
      case ScriptLine::Kind::Keys:
        if (line.keys.empty()) break;
        // Both are set before delivery, so a handler that waits again from inside OnKey already
        // finds them up to date.
        giveUps = 0;
        lastWaitGaveInput = true;
        DeliverKeys(sink, AnswerTarget(), line.keys);
        return WaitResult::Events;
    }
  }
  const WaitResult result = GiveUp(sink);
  // An answer from GiveUp counts as input too, so the timed wait after it advances the clock.
  if (result == WaitResult::Events) lastWaitGaveInput = true;
  return result;
}

}  // namespace display
