/*
 * Holds the form's life cycle, its reaction to window messages, and the stored file name with the
 * title made from it. Load attaches the seven controls to the loaded dialog and then calls
 * CreateEvent, which makes the form their owner; Unload runs DestroyEvent before the base class
 * unloads. Event shifts the controls when the window changes size, and Control keeps taglineLost,
 * which WriteAndExit consults before it writes.
 */
#include "mainwin/frame1_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pm/pm.h"
#include "resources/resource_ids.h"

namespace {

// Returns a malloc block that the caller must release with free, or null when the text is null or
// memory is short. The size counts the terminator, so "abc" takes 4 bytes.
char* Duplicate(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

Frame1_WINDOW::Frame1_WINDOW(int wordwrap, unsigned int length, const char* prefix)
    : wordwrap(wordwrap), length(length), prefix(prefix) {}

// The name is duplicated rather than shared, because each form's destructor frees its own
// filenameCopy; prefix is copied as a bare pointer.
Frame1_WINDOW::Frame1_WINDOW(const Frame1_WINDOW& other)
    : GuiForm(other),
      tagcombo(other.tagcombo),
      randomtagbutton(other.randomtagbutton),
      randomeffectbutton(other.randomeffectbutton),
      writebutton(other.writebutton),
      stdoutbutton(other.stdoutbutton),
      jhrepbutton(other.jhrepbutton),
      helpbutton(other.helpbutton),
      filenameCopy(Duplicate(other.filenameCopy)),
      clipTarget(other.clipTarget),
      writeOutcome(other.writeOutcome),
      taglineLost(other.taglineLost),
      wordwrap(other.wordwrap),
      length(other.length),
      prefix(other.prefix) {}

// Members are destroyed in reverse order: helpbutton first, tagcombo last.
Frame1_WINDOW::~Frame1_WINDOW() { std::free(filenameCopy); }

Frame1_WINDOW& Frame1_WINDOW::operator=(const Frame1_WINDOW& other) {
  if (this == &other) return *this;
  tagcombo = other.tagcombo;
  randomtagbutton = other.randomtagbutton;
  randomeffectbutton = other.randomeffectbutton;
  writebutton = other.writebutton;
  stdoutbutton = other.stdoutbutton;
  jhrepbutton = other.jhrepbutton;
  helpbutton = other.helpbutton;
  // The result is stored even when it is null, so a shortage of memory leaves no name rather than
  // a pointer to freed memory.
  char* copy = Duplicate(other.filenameCopy);
  std::free(filenameCopy);
  filenameCopy = copy;
  clipTarget = other.clipTarget;
  writeOutcome = other.writeOutcome;
  taglineLost = other.taglineLost;
  wordwrap = other.wordwrap;
  length = other.length;
  prefix = other.prefix;
  return *this;
}

int Frame1_WINDOW::Load(GuiModule& module, ULONG id, GuiWindow* parent, GuiWindow* owner) {
  if (!GuiForm::Load(module, id, parent, owner)) return 0;
  tagcombo.Attach(*this, quipsy::kTagCombo, 1);
  randomtagbutton.Attach(*this, quipsy::kRandomTagButton, 1);
  randomeffectbutton.Attach(*this, quipsy::kRandomEffectButton, 1);
  writebutton.Attach(*this, quipsy::kWriteButton, 1);
  stdoutbutton.Attach(*this, quipsy::kStdoutButton, 1);
  jhrepbutton.Attach(*this, quipsy::kJhRepButton, 1);
  helpbutton.Attach(*this, quipsy::kHelpButton, 1);
  CreateEvent();
  return 1;
}

void Frame1_WINDOW::Unload() {
  DestroyEvent();
  GuiForm::Unload();
}

void Frame1_WINDOW::CreateEvent() {
  GuiWindow* controls[] = {&tagcombo,     &randomtagbutton, &randomeffectbutton, &writebutton,
                           &stdoutbutton, &jhrepbutton,     &helpbutton};
  for (GuiWindow* control : controls) control->owner(this);
  stdoutbutton.checked(1);
}

void Frame1_WINDOW::DestroyEvent() {}

MRESULT Frame1_WINDOW::Control(USHORT id, USHORT code, MPARAM) {
  if (id != quipsy::kTagCombo) return nullptr;
  if (code == CBN_MEMERROR) {
    // Reported once per loss: the flag stays set until CBN_EFCHANGE shows that the text changed,
    // so repeated memory errors print nothing more.
    if (!taglineLost) std::fputs("quipsy: not enough memory to show the tagline\n", stderr);
    taglineLost = true;
  } else if (code == CBN_EFCHANGE) {
    taglineLost = false;
  }
  return nullptr;
}

MRESULT Frame1_WINDOW::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == HM_QUERY_KEYS_HELP) return MRFROMLONG(quipsy::kPanelKeys);
  // WM_SIZE carries the old size in mp1 and the new one in mp2, width in the low half. The message
  // still goes on to GuiForm.
  if (msg == WM_SIZE) FollowClientSize(SIZEL{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)},
                                       SIZEL{SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)});
  return GuiForm::Event(msg, mp1, mp2);
}

// The window manager may size the window (never below the template). The
// controls keep their distance from the top edge, where the eye starts, and
// the tagline box takes the width, since a tagline is as long as a line.
// A cell screen fits the layout to the screen itself.
void Frame1_WINDOW::FollowClientSize(SIZEL before, SIZEL now) {
  if (before.cx <= 0 || before.cy <= 0 || WinQuerySysValue(HWND_DESKTOP, SV_CELLUNITS)) return;
  const LONG dx = now.cx - before.cx, dy = now.cy - before.cy;
  if (dx == 0 && dy == 0) return;
  GuiWindow* controls[] = {&tagcombo,     &randomtagbutton, &randomeffectbutton, &writebutton,
                           &stdoutbutton, &jhrepbutton,     &helpbutton};
  for (GuiWindow* control : controls) {
    SWP at;
    if (!WinQueryWindowPos(control->handle(), &at)) continue;
    // Window y runs upwards from the bottom edge, so adding dy keeps the gap to the top: growing
    // from 400x300 to 500x340 raises each control by 40 and widens tagcombo by 100. The floor of 1
    // keeps a large shrink from giving a negative width.
    const LONG cx = control == &tagcombo ? std::max<LONG>(1, at.cx + dx) : at.cx;
    WinSetWindowPos(control->handle(), 0, at.x, at.y + dy, cx, at.cy, SWP_MOVE | SWP_SIZE);
  }
}

const char* Frame1_WINDOW::filename() { return filenameCopy; }

void Frame1_WINDOW::filename(const char* name) {
  std::free(filenameCopy);
  filenameCopy = Duplicate(name);
  // Titles longer than the buffer are cut at its end.
  char title[4096];
  // Null means a cleared name or a failed copy; both give the plain title.
  if (filenameCopy != nullptr) {
    std::snprintf(title, sizeof title, "Quipsy - %s", filenameCopy);
  } else {
    std::snprintf(title, sizeof title, "Quipsy");
  }
  text(title);
}
