#pragma once
// The main window: a form loaded from dialog template 3000 with the tagline
// combo box, the four push buttons and the two output radio buttons. It
// keeps the output settings of the run, loads tagline files into the combo
// list, applies effects to the shown tagline and writes it out.
#include <cstdint>

#include "core/line_breaker.h"
#include "gui/controls/gui_button.h"
#include "gui/controls/gui_combo_box.h"
#include "gui/forms/gui_form.h"

class GuiModule;

class Frame1_WINDOW : public GuiForm {
 public:
  Frame1_WINDOW(int wordwrap, unsigned int length, const char* prefix);
  Frame1_WINDOW(const Frame1_WINDOW& other);
  ~Frame1_WINDOW() override;
  virtual Frame1_WINDOW& operator=(const Frame1_WINDOW& other);

  // Loads the dialog, attaches the controls with ownership and sets their
  // owner; 1 on success, 0 when the dialog could not be loaded.
  int Load(GuiModule& module, ULONG id, GuiWindow* parent, GuiWindow* owner) override;
  void Unload() override;
  virtual void CreateEvent();
  virtual void DestroyEvent();

  // Reads a tagline file into the combo list; 1 when the file was opened
  // (even if reading stopped early), 0 when it could not be.
  virtual int LoadTagsFromFile(const char* name);
  // The name of the last file loaded, or null.
  virtual const char* filename();
  // Replaces the stored name (or clears it with null) and sets the title.
  virtual void filename(const char* name);
  // Writes the current tagline, broken and prefixed as the settings say;
  // false, with nothing written, when memory is too short to read it.
  virtual bool WriteTagline(LineOutput& out, LineEnd line_end);
  // Whether Write and exit puts what standard output would get on the
  // display's clipboard instead, kept there after the program ends; where
  // the display has no such clipboard it still goes to standard output.
  virtual bool clip() const { return clipTarget; }
  virtual void clip(bool on) { clipTarget = on; }

  // How the last Write and exit ended. Only kWritten dismisses the form;
  // the others have shown their box and leave the form open.
  enum class WriteOutcome { kNotTried, kWritten, kFailed, kNoFreeName };
  WriteOutcome write_outcome() const { return writeOutcome; }

  MRESULT Command(ULONG cmd, USHORT source, USHORT pointer) override;
  MRESULT Control(USHORT id, USHORT code, MPARAM mp2) override;
  MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2) override;

  GuiComboBox tagcombo;
  GuiButton randomtagbutton;
  GuiButton randomeffectbutton;
  GuiButton writebutton;
  GuiButton stdoutbutton;
  GuiButton jhrepbutton;
  GuiButton helpbutton;

 private:
  void FollowClientSize(SIZEL before, SIZEL now);
  void WriteAndExit();
  bool WriteToClipboard();
  void ReportWriteError(int error_number, const char* target);
  void RandomTagline();
  void OpenTaglineFile();

  char* filenameCopy = nullptr;
  bool clipTarget = false;
  WriteOutcome writeOutcome = WriteOutcome::kNotTried;
  // The tagline box could not take a text it was given (memory ran out), so
  // what it holds is not the tagline chosen; until its text next changes it
  // is not written.
  bool taglineLost = false;
  int wordwrap;
  uint32_t length;
  const char* prefix;  // not owned: the argument text lives for the whole run
};
