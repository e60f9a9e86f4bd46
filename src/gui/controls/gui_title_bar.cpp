/*
 * Drives a WC_TITLEBAR control by messages: the highlight getter and setter talk to the window on
 * each call and leave highlightField alone.
 */
#include "gui/controls/gui_title_bar.h"

#include "internal/control_params.h"

using namespace gui_controls;

GuiTitleBar::GuiTitleBar() = default;

GuiTitleBar::GuiTitleBar(const GuiTitleBar& other) : GuiWindow(other) {
  // Asks the source's control instead of copying its field, which the setter does not update; the
  // getter is not const, hence the cast.
  highlightField = const_cast<GuiTitleBar&>(other).highlight();
}

GuiTitleBar::~GuiTitleBar() = default;

GuiTitleBar& GuiTitleBar::operator=(const GuiTitleBar& other) {
  GuiWindow::operator=(other);
  highlightField = other.highlightField;
  return *this;
}

ULONG GuiTitleBar::highlight() { return Whole(SendMsg(TBM_QUERYHILITE, nullptr, nullptr)); }

void GuiTitleBar::highlight(ULONG value) { SendMsg(TBM_SETHILITE, MPFROMLONG(value), nullptr); }

int GuiTitleBar::Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                        GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams) {
  return GuiWindow::Create(WC_TITLEBAR, text, WS_VISIBLE, parent, x, y, cx, cy, owner,
                           insertBehind, id, nullptr, presParams);
}
