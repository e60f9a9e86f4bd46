#include "platform/display/headless/headless_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "text/cp850.h"
#include "internal/input_script.h"

namespace display {
namespace {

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

void DeliverKeys(EventSink& sink, SurfaceId surface, const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& key : keys) sink.OnKey(surface, key);
}

}  // namespace

HeadlessDriver::HeadlessDriver(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessDriver::~HeadlessDriver() { Close(); }

HeadlessOptions HeadlessDriver::OptionsFromEnvironment() {
  HeadlessOptions options;
  if (const char* input = std::getenv("PM_INPUT")) options.input_path = input;
  if (const char* screen = std::getenv("PM_SCREEN")) options.screen_path = screen;
  return options;
}

bool HeadlessDriver::Open() {
  if (script_file_ != nullptr || has_script_text_ || options_.input_path.empty()) return true;
  script_file_ = std::fopen(options_.input_path.c_str(), "r");
  if (script_file_ == nullptr) {
    std::fprintf(stderr, "headless: cannot read the input script %s: %s\n", options_.input_path.c_str(),
                 std::strerror(errno));
  }
  return true;
}

void HeadlessDriver::Close() {
  if (script_file_ != nullptr) {
    std::fclose(script_file_);
    script_file_ = nullptr;
  }
}

FontMetrics HeadlessDriver::QueryFontMetrics(const DisplayFont& font) {
  (void)font;
  return FontMetrics{1, 1, 1, 0};
}

HeadlessDriver::Surface* HeadlessDriver::Find(SurfaceId surface) {
  const auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? nullptr : it->second.get();
}

const HeadlessDriver::Surface* HeadlessDriver::Find(SurfaceId surface) const {
  const auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? nullptr : it->second.get();
}

SurfaceId HeadlessDriver::CreateSurface(const SurfaceRequest& request) {
  auto surface = std::unique_ptr<Surface>(new (std::nothrow) Surface);
  if (!surface) return 0;
  surface->kind = request.kind;
  surface->owner = request.owner;
  surface->rect = request.rect;
  surface->title = std::string(request.title);
  if (options_.keeps_cells) {
    surface->grid.Resize(request.rect.x_right - request.rect.x_left, request.rect.y_top - request.rect.y_bottom);
  }
  const SurfaceId id = next_id_++;
  surfaces_[id] = std::move(surface);
  stack_.push_back(id);
  return id;
}

void HeadlessDriver::DestroySurface(SurfaceId surface) {
  if (surfaces_.erase(surface) == 0) return;
  stack_.erase(std::remove(stack_.begin(), stack_.end(), surface), stack_.end());
  if (active_ == surface) active_ = 0;
}

void HeadlessDriver::ShowSurface(SurfaceId surface, bool visible) {
  Surface* s = Find(surface);
  if (s == nullptr || s->visible == visible) return;
  s->visible = visible;
  // A window that appears comes up on top, as a window manager maps it.
  if (visible) RaiseSurface(surface);
}

void HeadlessDriver::SetSurfaceRect(SurfaceId surface, const DisplayRect& rect) {
  Surface* s = Find(surface);
  if (s == nullptr) return;
  s->rect = rect;
  if (options_.keeps_cells) s->grid.Resize(rect.x_right - rect.x_left, rect.y_top - rect.y_bottom);
}

void HeadlessDriver::SetSurfaceTitle(SurfaceId surface, std::string_view title) {
  if (Surface* s = Find(surface)) s->title = std::string(title);
}

void HeadlessDriver::SetSurfaceIcon(SurfaceId surface, uint32_t icon) {
  if (Surface* s = Find(surface)) s->icon = icon;
}

void HeadlessDriver::RaiseSurface(SurfaceId surface) {
  if (Find(surface) == nullptr) return;
  stack_.erase(std::remove(stack_.begin(), stack_.end(), surface), stack_.end());
  stack_.push_back(surface);
  // Pop-ups stay above their owner.
  std::vector<SurfaceId> popups;
  for (SurfaceId id : stack_) {
    const Surface* s = Find(id);
    if (id != surface && s->kind == SurfaceKind::Popup && s->owner == surface) popups.push_back(id);
  }
  for (SurfaceId id : popups) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), id), stack_.end());
    stack_.push_back(id);
  }
}

void HeadlessDriver::SetActiveSurface(SurfaceId surface) {
  active_ = Find(surface) != nullptr ? surface : 0;
}

void HeadlessDriver::SetSurfaceModal(SurfaceId surface, SurfaceId owner) {
  if (Surface* s = Find(surface)) s->modal_for = owner;
}

Canvas& HeadlessDriver::SurfaceCanvas(SurfaceId surface) {
  Surface* s = Find(surface);
  return s != nullptr && options_.keeps_cells ? static_cast<Canvas&>(s->grid) : null_canvas_;
}

void HeadlessDriver::Wake() { wake_pending_.store(true); }

bool HeadlessDriver::GetClipboardText(std::string& utf8) {
  if (!has_clipboard_) return false;
  utf8 = clipboard_;
  return true;
}

bool HeadlessDriver::SetClipboardText(std::string_view utf8) {
  clipboard_ = std::string(utf8);
  has_clipboard_ = true;
  return true;
}

bool HeadlessDriver::GetPrimaryText(std::string& utf8) {
  if (!has_primary_) return false;
  utf8 = primary_;
  return true;
}

bool HeadlessDriver::SetPrimaryText(std::string_view utf8) {
  primary_ = std::string(utf8);
  has_primary_ = true;
  return true;
}

void HeadlessDriver::NoteMessageBox(std::string_view title, std::string_view text) {
  std::fprintf(stderr, "%s: %s\n", OneLine(title).c_str(), OneLine(text).c_str());
  std::fflush(stderr);
}

void HeadlessDriver::SetScriptText(std::string_view text) {
  Close();
  has_script_text_ = true;
  script_text_ = std::string(text);
  script_position_ = 0;
  script_line_number_ = 0;
}

bool HeadlessDriver::IsVisible(SurfaceId surface) const {
  const Surface* s = Find(surface);
  return s != nullptr && s->visible;
}

SurfaceId HeadlessDriver::AnswerTarget() const {
  if (IsVisible(active_)) return active_;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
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
  for (SurfaceId id : stack_) {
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
  if (!options_.screen_path.empty()) {
    out = std::fopen(options_.screen_path.c_str(), "a");
    if (out == nullptr) {
      std::fprintf(stderr, "headless: cannot append to %s: %s\n", options_.screen_path.c_str(),
                   std::strerror(errno));
      out = stderr;
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
  if (out != stderr) {
    if (std::fclose(out) != 0) {
      std::fprintf(stderr, "headless: cannot write %s: %s\n", options_.screen_path.c_str(),
                   std::strerror(errno));
    }
  } else {
    std::fflush(stderr);
  }
}

bool HeadlessDriver::NextScriptLine(std::string& line) {
  line.clear();
  if (has_script_text_) {
    if (script_position_ >= script_text_.size()) return false;
    size_t end = script_text_.find('\n', script_position_);
    if (end == std::string::npos) end = script_text_.size();
    line.assign(script_text_, script_position_, end - script_position_);
    script_position_ = end + 1;
    ++script_line_number_;
    return true;
  }
  if (script_file_ == nullptr) return false;
  int c;
  while ((c = std::fgetc(script_file_)) != EOF && c != '\n') {
    if (line.size() == kMaxScriptLineBytes) ScriptLineTooLong();
    line += static_cast<char>(c);
  }
  if (c == EOF && line.empty()) {
    Close();
    return false;
  }
  ++script_line_number_;
  return true;
}

// No script line is that long; /dev/zero or a binary file given by mistake
// would otherwise grow the line without end. The run cannot go on as the
// script meant, so it ends here.
void HeadlessDriver::ScriptLineTooLong() {
  std::fprintf(stderr, "headless: %s: input line %lu is longer than %zu bytes\n", options_.input_path.c_str(),
               script_line_number_ + 1, kMaxScriptLineBytes);
  std::fflush(nullptr);
  std::_Exit(2);
}

WaitResult HeadlessDriver::GiveUp(EventSink& sink) {
  if (gave_up_for_good_) return WaitResult::NoMoreInput;
  if (++give_ups_ > kGiveUpLimit) {
    std::fprintf(stderr, "headless: the input is used up and the program does not end; closing every window\n");
    gave_up_for_good_ = true;
    const std::vector<SurfaceId> all(stack_.rbegin(), stack_.rend());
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
  if (wake_pending_.exchange(false)) return WaitResult::Woken;
  if (timeout_ms == 0) return WaitResult::Timeout;
  if (timeout_ms > 0 && last_wait_gave_input_) {
    clock_ms_ += static_cast<uint64_t>(timeout_ms);
    last_wait_gave_input_ = false;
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
        std::fprintf(stderr, "headless: input line %lu skipped: %s\n", script_line_number_, line.error.c_str());
        break;
      case ScriptLine::Kind::Keys:
        if (line.keys.empty()) break;
        give_ups_ = 0;
        last_wait_gave_input_ = true;
        DeliverKeys(sink, AnswerTarget(), line.keys);
        return WaitResult::Events;
    }
  }
  const WaitResult result = GiveUp(sink);
  if (result == WaitResult::Events) last_wait_gave_input_ = true;
  return result;
}

}  // namespace display
