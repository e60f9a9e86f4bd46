#pragma once
#include "effects/text_holder.h"
#include "gui/gui_window.h"

// Lets the effects read and replace the text of a window object.
class WindowTextHolder : public TextHolder {
 public:
  explicit WindowTextHolder(GuiWindow& textWindow) : window(textWindow) {}
  const char* GetText() override { return window.text(); }
  void SetText(const char* text) override { window.text(text); }

 private:
  GuiWindow& window;
};
