#include "mainwin/frame1_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pm/pm.h"
#include "resources/resource_ids.h"

namespace {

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
  char* copy = Duplicate(other.filenameCopy);
  std::free(filenameCopy);
  filenameCopy = copy;
  clipTarget = other.clipTarget;
  writeOutcome = other.writeOutcome;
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

MRESULT Frame1_WINDOW::Control(USHORT, USHORT, MPARAM) { return nullptr; }

MRESULT Frame1_WINDOW::Event(ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == HM_QUERY_KEYS_HELP) return MRFROMLONG(quipsy::kPanelKeys);
  return GuiForm::Event(msg, mp1, mp2);
}

const char* Frame1_WINDOW::filename() { return filenameCopy; }

void Frame1_WINDOW::filename(const char* name) {
  std::free(filenameCopy);
  filenameCopy = Duplicate(name);
  // Titles longer than the buffer are cut at its end.
  char title[4096];
  if (filenameCopy != nullptr) {
    std::snprintf(title, sizeof title, "Quipsy - %s", filenameCopy);
  } else {
    std::snprintf(title, sizeof title, "Quipsy");
  }
  text(title);
}
