#pragma once
// The look of pixel devices (X11): flat and light, in the manner of today's
// Linux desktops. Rounded controls with thin borders, an accent colour for
// the default button, the focus ring, checked marks and selections;
// mnemonic letters underlined; disabled controls greyed. Sizes follow the
// font, so the look scales with the screen's resolution. The window
// manager draws the frame's title bar, system menu and buttons, so the
// frame itself takes no room for them.
#include <string_view>

#include "platform/pm/look/look.h"
#include "platform/pm/look/menu_look.h"
#include "platform/pm/look/mle_look.h"
#include "platform/pm/look/scroll_bar_look.h"

namespace pmlook {

// The advance of n bytes of text in the space's font.
LONG TextAdvance(HPS hps, const char* s, LONG n);

class PixelLook;

// Items sized by the font, a tick for checked items, an arrow for submenus.
class PixelMenuLook : public MenuLook {
 public:
  explicit PixelMenuLook(PixelLook& pixelLook) : look(pixelLook) {}
  MenuMetrics Metrics(HPS hps) override;
  void DrawMenuBackground(HPS hps, const RECTL& rect, bool actionBar) override;
  void DrawMenuItem(HPS hps, const RECTL& rect, const MenuItemView& item) override;

 private:
  PixelLook& look;
};

// A thin border and a bar cursor.
class PixelMleLook : public MleLook {
 public:
  LONG BorderWidth() override;
  LONG LineHeight(HPS hps) override;
  void DrawMleFrame(HPS hps, const RECTL& rect, bool border, bool focused, LONG background) override;
  void DrawMleText(HPS hps, LONG x, LONG yBottom, LONG width, LONG height, const char* text,
                   LONG length, LONG foreground, LONG background) override;
  void DrawMleCursor(HPS hps, LONG x, LONG yBottom, LONG height, std::string_view under,
                     LONG foreground, LONG background) override;
};

// Outlined arrow buttons with triangles, an outlined slider.
class PixelScrollBarLook : public ScrollBarLook {
 public:
  LONG ArrowLength(LONG thickness) override;
  LONG MinimumSlider(LONG thickness) override;
  void DrawScrollBar(HPS hps, const RECTL& rect, const ScrollBarView& view) override;
};

class PixelLook : public Look {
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
  void DrawLink(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                bool focused) override;
  void DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                    bool cursor, bool focused) override;
  void DrawScrollIndicator(HPS hps, const RECTL& rect, LONG first, LONG visible,
                           LONG total) override;
  void DrawDropButton(HPS hps, const RECTL& rect, bool pressed) override;

 private:
  // Pixels per design pixel: 1 at 96 DPI with a 10-point font, 2 at 192.
  // Taken from the last font seen, for the calls that get no space.
  double Scale(HPS hps);
  double scale = 1.0;
  PixelMenuLook menu{*this};
  PixelMleLook mle;
  PixelScrollBarLook scrollBar;
};

}  // namespace pmlook
