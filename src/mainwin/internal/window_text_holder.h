#pragma once
#include "effects/text_holder.h"
#include "gui/gui_window.h"

// Lets the effects read and replace the text of a window object.
class WindowTextHolder : public TextHolder {
 public:
  explicit WindowTextHolder(GuiWindow& window) : window_(window) {}
  const char* GetText() override { return window_.text(); }
  void SetText(const char* text) override { window_.text(text); }

 private:
  GuiWindow& window_;
};
