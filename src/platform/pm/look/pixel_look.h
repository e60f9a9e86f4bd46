#pragma once
// The look of pixel devices (X11): flat and light, in the manner of today's
// Linux desktops. Rounded controls with thin borders, an accent colour for
// the default button, the focus ring, checked marks and selections;
// mnemonic letters underlined; disabled controls greyed. Sizes follow the
// font, so the look scales with the screen's resolution. The window
// manager draws the frame's title bar, system menu and buttons, so the
// frame itself takes no room for them.
#include "platform/pm/look/look.h"

class PixelLook : public Look {
 public:
  MenuLook& Menu() override;
  MleLook& Mle() override;
  ScrollBarLook& ScrollBar() override;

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
  double scale_ = 1.0;
};

// The one pixel look of the process.
PixelLook& ThePixelLook();
