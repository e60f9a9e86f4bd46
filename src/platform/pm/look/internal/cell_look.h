#pragma once
// The look of character-cell devices (terminals, the headless screen): one
// unit is one cell, controls are drawn with brackets and the box-drawing
// characters of code page 850.
//
//   push button   [ Random Tag ]      default button  <Write and exit>
//   check box     [x] Text            three-state     [-] Text
//   radio button  (*) Text            unchecked       ( ) Text
//   frame         ╔═ Title ═╗ when active, ┌─ Title ─┐ when not
#include <string_view>

#include "platform/pm/look/look.h"
#include "platform/pm/look/menu_look.h"
#include "platform/pm/look/mle_look.h"
#include "platform/pm/look/scroll_bar_look.h"

namespace pmlook {

// Pull-downs in a box, the selected item marked with brackets (action bar)
// or a pointer (pull-down) as well as in the highlight colours.
class CellMenuLook : public MenuLook {
 public:
  MenuMetrics Metrics(HPS hps) override;
  void DrawMenuBackground(HPS hps, const RECTL& rect, bool actionBar) override;
  void DrawMenuItem(HPS hps, const RECTL& rect, const MenuItemView& item) override;
};

// One cell of border; the cursor inverts the character under it.
class CellMleLook : public MleLook {
 public:
  LONG BorderWidth() override;
  LONG LineHeight(HPS hps) override;
  void DrawMleFrame(HPS hps, const RECTL& rect, bool border, bool focused, LONG background) override;
  void DrawMleText(HPS hps, LONG x, LONG yBottom, LONG width, LONG height, const char* text,
                   LONG length, LONG foreground, LONG background) override;
  void DrawMleCursor(HPS hps, LONG x, LONG yBottom, LONG height, std::string_view under,
                     LONG foreground, LONG background) override;
};

// Arrows ^ v < >, the shaft in light shade, the slider in full blocks.
class CellScrollBarLook : public ScrollBarLook {
 public:
  LONG ArrowLength(LONG thickness) override;
  LONG MinimumSlider(LONG thickness) override;
  void DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& view) override;
};

class CellLook : public Look {
 public:
  MenuLook& Menu() override { return menu; }
  MleLook& Mle() override { return mle; }
  ScrollBarLook& ScrollBar() override { return scrollBar; }

  LONG CharWidth(HPS hps) override;
  LONG CharHeight(HPS hps) override;
  LONG TextWidth(HPS hps, const char* text, LONG length) override;
  LONG LabelWidth(HPS hps, const char* text, LONG length) override;

  FrameLayout LayoutFrame(SIZEL frame, ULONG createFlags, ULONG frameStyle,
                          bool nativeDecorations) override;
  SIZEL FrameSizeForClient(SIZEL client, ULONG createFlags, ULONG frameStyle,
                           bool nativeDecorations) override;
  LONG ListItemHeight(HPS hps) override;
  LONG EntryFieldHeight(HPS hps) override;
  LONG ScrollBarWidth() override;
  LONG ScrollBarHeight() override;
  LONG DropButtonWidth() override;
  bool ListBoxHasBorder(const RECTL& rect) override;
  bool DrawsCaret() override;
  bool TextWidthIsColumns() override;
  LONG PushButtonHeight(LONG lineHeight) override;
  bool FitsDialogsToScreen() override;

  void FillBackground(HPS hps, const RECTL& rect, LONG colour) override;
  void DrawFrameBorder(HPS hps, const RECTL& rect, const FrameView& view) override;
  void DrawTitleBar(HPS hps, const RECTL& rect, const char* title, bool active) override;
  void DrawFrameControl(HPS hps, const RECTL& rect, USHORT frameId, ULONG createFlags,
                        bool active) override;

  void DrawPushButton(HPS hps, const RECTL& rect, const char* text,
                      const ControlState& state) override;
  void DrawCheckBox(HPS hps, const RECTL& rect, const char* text,
                    const ControlState& state) override;
  void DrawRadioButton(HPS hps, const RECTL& rect, const char* text,
                       const ControlState& state) override;
  void DrawUserButton(HPS hps, const RECTL& rect, const ControlState& state) override;

  void DrawStaticText(HPS hps, const RECTL& rect, const char* text, ULONG dtFlags,
                      bool disabled) override;
  void DrawGroupBox(HPS hps, const RECTL& rect, const char* text) override;
  void DrawIcon(HPS hps, const RECTL& rect, LONG systemPointer, HPOINTER icon) override;
  void DrawStaticRect(HPS hps, const RECTL& rect, ULONG staticStyle) override;

  void DrawEntryField(HPS hps, const RECTL& rect, const EntryFieldView& view,
                      const ControlState& state) override;
  RECTL EntryFieldTextRect(const RECTL& rect, bool border) override;

  void DrawListBoxFrame(HPS hps, const RECTL& rect, const ControlState& state) override;
  RECTL ListBoxItemsRect(const RECTL& rect) override;
  void DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                    bool cursor, bool focused) override;
  void DrawScrollIndicator(HPS hps, const RECTL& rect, LONG first, LONG visible,
                           LONG total) override;
  void DrawDropButton(HPS hps, const RECTL& rect, bool pressed) override;

 private:
  CellMenuLook menu;
  CellMleLook mle;
  CellScrollBarLook scrollBar;
};

}  // namespace pmlook
