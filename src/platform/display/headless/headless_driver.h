#pragma once
// The headless driver: no device. Each surface is a grid of character cells
// in memory, input comes from a script (input_script.h), and when the script
// is used up the driver answers as a user who gives up would.
//
// Waiting, in virtual time (nothing ever sleeps):
//  - a wait with Wake() pending returns Woken;
//  - a wait of 0 ms is a poll: it returns Timeout and never takes input;
//  - a wait with a timeout that follows a wait which delivered input advances
//    the virtual clock (NowMs) by the timeout and returns Timeout, so timers
//    due by then fire once between two script lines and a repeating timer
//    cannot starve the script;
//  - otherwise the next script line that gives events is delivered (screen
//    lines, comments and bad lines on the way are carried out or reported);
//  - when the script is used up (or there is none) the active surface is
//    answered: a message box gets Enter, a pop-up Escape, a frame or dialog
//    the close request. With no surface left there is nothing to answer:
//    NoMoreInput. After kGiveUpLimit answers without a script line in between
//    the program is taken to ignore them: a diagnostic, a close request for
//    every surface, and from then on every wait returns NoMoreInput, which
//    the core takes as the end of its loops.
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "platform/display/cell_grid.h"

namespace display {

struct HeadlessOptions {
  DisplaySize screen{160, 50};
  std::string inputPath;   // the script; empty: none
  std::string screenPath;  // where "screen" appends; empty: standard error
  // False for a display no one looks at: surfaces draw into nothing, and
  // making one costs no memory for its cells.
  bool keepsCells = true;
};

class HeadlessDriver : public DisplayDriver {
 public:
  static constexpr int kGiveUpLimit = 1000;
  // A longer line of the input script ends the run with status 2.
  static constexpr size_t kMaxScriptLineBytes = size_t{1} << 20;

  HeadlessDriver() = default;
  explicit HeadlessDriver(HeadlessOptions headless_options);
  ~HeadlessDriver() override;

  // PM_INPUT and PM_SCREEN.
  static HeadlessOptions OptionsFromEnvironment();

  const char* Name() const override { return "headless"; }
  // Opens the script; a script that cannot be read is reported and taken as empty.
  bool Open() override;
  void Close() override;
  bool IsCellUnit() const override { return true; }
  FontMetrics QueryFontMetrics(const DisplayFont& font) override;
  DisplaySize ScreenSize() const override { return options.screen; }

  SurfaceId CreateSurface(const SurfaceRequest& request) override;
  void DestroySurface(SurfaceId surface) override;
  void ShowSurface(SurfaceId surface, bool visible) override;
  void SetSurfaceRect(SurfaceId surface, const DisplayRect& rect) override;
  void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
  void SetSurfaceIcon(SurfaceId surface, uint32_t icon) override;
  void RaiseSurface(SurfaceId surface) override;
  void SetActiveSurface(SurfaceId surface) override;
  void SetSurfaceModal(SurfaceId surface, SurfaceId owner) override;
  Canvas& SurfaceCanvas(SurfaceId surface) override;

  WaitResult WaitEvents(int32_t timeout_ms, EventSink& sink) override;
  void Wake() override;
  uint64_t NowMs() override { return clockMs; }

  bool GetClipboardText(std::string& utf8) override;
  bool SetClipboardText(std::string_view utf8) override;
  // Kept in memory, so that selecting and middle-click pasting can be
  // tested without an X server.
  bool GetPrimaryText(std::string& utf8) override;
  bool SetPrimaryText(std::string_view utf8) override;
  void NoteMessageBox(std::string_view title, std::string_view text) override;
  // Appends "beep FREQUENCY DURATION" where "screen" appends.
  void Bell(uint32_t frequency_hz, uint32_t duration_ms) override;

  // For tests: the script as text instead of a file (replaces any script).
  void SetScriptText(std::string_view text);

  // Every visible surface from the bottom of the stack to the top, each as a
  // header line "--- TITLE ---" (a pop-up without title: "--- [pop-up] ---")
  // and its rows from the top, UTF-8.
  std::string RenderScreen() const;
  std::string RenderSurface(SurfaceId surface) const;
  // The grid of a surface, or nullptr.
  const CellGrid* Grid(SurfaceId surface) const;
  // The surface that give-up answers go to: the active one while it is
  // visible, else the topmost visible one; 0 for none.
  SurfaceId AnswerTarget() const;
  bool IsVisible(SurfaceId surface) const;

 private:
  struct Surface {
    SurfaceKind kind = SurfaceKind::Frame;
    SurfaceId owner = 0;
    SurfaceId modalFor = 0;
    DisplayRect rect;
    std::string title;  // code page 850
    uint32_t icon = 0;
    bool visible = false;
    CellGrid grid;
  };

  Surface* Find(SurfaceId surface);
  const Surface* Find(SurfaceId surface) const;
  bool NextScriptLine(std::string& line);
  void WriteScreen();
  void AppendToScreenFile(const std::string& text);
  [[noreturn]] void ScriptLineTooLong();
  WaitResult GiveUp(EventSink& sink);

  HeadlessOptions options;
  std::map<SurfaceId, std::unique_ptr<Surface>> surfaces;
  std::vector<SurfaceId> stack;  // bottom to top
  SurfaceId nextId = 1;
  SurfaceId active = 0;

  FILE* scriptFile = nullptr;
  bool hasScriptText = false;
  std::string scriptText;
  size_t scriptPosition = 0;
  unsigned long scriptLineNumber = 0;

  uint64_t clockMs = 0;
  bool lastWaitGaveInput = true;
  int giveUps = 0;
  bool gaveUpForGood = false;
  std::atomic<bool> wakePending{false};
  std::string clipboard;
  bool hasClipboard = false;
  std::string primary;
  bool hasPrimary = false;
  Canvas nullCanvas;
};

}  // namespace display
