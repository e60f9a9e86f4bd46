#pragma once
// How the built-in controls are drawn. A control keeps its own state and
// geometry (window units, origin bottom-left) and hands the look a rectangle
// of its window, its text and a state; the look decides what that looks like.
// Two looks exist: the cell look for terminals and the headless screen, where
// one unit is one character cell, and a pixel look for X11. Controls and
// dialogs never ask which one runs; whatever differs between the devices is a
// question to the look.
#include "platform/pm/pm.h"

namespace pmlook {

// Everything a control may want to show about itself.
struct ControlState {
  bool focused = false;   // has the keyboard focus
  bool pressed = false;   // highlighted: held down, or BM_SETHILITE
  bool disabled = false;  // WS_DISABLED
  bool isDefault = false; // the default push button (BS_DEFAULT)
  USHORT check = 0;       // 0 unchecked, 1 checked, 2 indeterminate
};

// What an entry field shows: the visible part of its text and where the
// cursor and the selection fall in it (indexes into `text`, which starts at
// the field's first visible character).
struct EntryFieldView {
  const char* text = "";
  LONG length = 0;
  LONG cursor = -1;    // -1: no cursor drawn
  LONG selStart = 0;   // selection [selStart, selEnd) within the visible text
  LONG selEnd = 0;
  bool unreadable = false;  // ES_UNREADABLE: show each character as '*'
  bool border = false;      // ES_MARGIN
};

// The frame decorations the look draws itself (drivers with native
// decorations draw none of this).
struct FrameView {
  ULONG createFlags = 0;  // FCF_* of the frame
  ULONG frameStyle = 0;   // FS_* of the frame
  bool active = false;
};

// Where a frame's controls go, in frame coordinates. An empty rectangle means
// the control takes no room (it still exists when its flag asks for it).
struct FrameLayout {
  RECTL sysMenu{};
  RECTL titleBar{};
  RECTL minMax{};
  RECTL menu{};
  RECTL vertScroll{};
  RECTL horzScroll{};
  RECTL client{};
};

class MenuLook;
class MleLook;
class ScrollBarLook;

class Look {
 public:
  virtual ~Look() = default;

  // The looks of menus, multi-line entry fields and scroll bars drawn in
  // the same manner, so that one choice of look covers every control.
  virtual MenuLook& Menu() = 0;
  virtual MleLook& Mle() = 0;
  virtual ScrollBarLook& ScrollBar() = 0;

  // Size of one character of the window's font, in window units.
  virtual LONG CharWidth(HPS hps) = 0;
  virtual LONG CharHeight(HPS hps) = 0;
  // Width of bytes of text as drawn.
  virtual LONG TextWidth(HPS hps, const char* text, LONG length) = 0;
  // Width of a control label (mnemonic tildes not counted).
  virtual LONG LabelWidth(HPS hps, const char* text, LONG length) = 0;

  // Frame geometry. nativeDecorations: the driver draws the title bar, the
  // system menu and the min/max buttons itself, so they take no room here.
  virtual FrameLayout LayoutFrame(SIZEL frame, ULONG createFlags, ULONG frameStyle,
                                  bool nativeDecorations) = 0;
  // The frame size that leaves a client of the given size.
  virtual SIZEL FrameSizeForClient(SIZEL client, ULONG createFlags, ULONG frameStyle,
                                   bool nativeDecorations) = 0;
  // Height of one list item and of a one-line entry field.
  virtual LONG ListItemHeight(HPS hps) = 0;
  virtual LONG EntryFieldHeight(HPS hps) = 0;
  // Width of a vertical scroll bar, height of a horizontal one, and width of
  // a combo box's drop button.
  virtual LONG ScrollBarWidth() = 0;
  virtual LONG ScrollBarHeight() = 0;
  virtual LONG DropButtonWidth() = 0;
  // Cell devices have no room for a list-box border around short lists.
  virtual bool ListBoxHasBorder(const RECTL& rect) = 0;
  // Whether a text control draws its own caret at the cursor. When not, the
  // window system's cursor marks the place (an inverted cell under it would
  // hide a block cursor).
  virtual bool DrawsCaret() = 0;
  // Whether a text's width is its count of terminal columns, so that a
  // control laying out text need not measure it with the font.
  virtual bool TextWidthIsColumns() = 0;
  // Height of a push button holding one line of text of the given height.
  virtual LONG PushButtonHeight(LONG lineHeight) = 0;
  // Whether a dialog is fitted to the screen by the window system (and
  // fitted again when the screen changes size). Where it is not, a window
  // manager sizes it and it is never made smaller than its template.
  virtual bool FitsDialogsToScreen() = 0;

  virtual void FillBackground(HPS hps, const RECTL& rect, LONG colour) = 0;
  virtual void DrawFrameBorder(HPS hps, const RECTL& rect, const FrameView& view) = 0;
  virtual void DrawTitleBar(HPS hps, const RECTL& rect, const char* title, bool active) = 0;
  // Placeholders of the system menu and min/max buttons until their classes
  // draw themselves; also the menu bar's empty row.
  virtual void DrawFrameControl(HPS hps, const RECTL& rect, USHORT frameId, ULONG createFlags,
                                bool active) = 0;

  virtual void DrawPushButton(HPS hps, const RECTL& rect, const char* text,
                              const ControlState& state) = 0;
  virtual void DrawCheckBox(HPS hps, const RECTL& rect, const char* text,
                            const ControlState& state) = 0;
  virtual void DrawRadioButton(HPS hps, const RECTL& rect, const char* text,
                               const ControlState& state) = 0;
  // A BS_USERBUTTON is painted by its owner; the look only clears it.
  virtual void DrawUserButton(HPS hps, const RECTL& rect, const ControlState& state) = 0;

  // Static texts: DT_* alignment and DT_WORDBREAK as WinDrawText takes them.
  virtual void DrawStaticText(HPS hps, const RECTL& rect, const char* text, ULONG dtFlags,
                              bool disabled) = 0;
  virtual void DrawGroupBox(HPS hps, const RECTL& rect, const char* text) = 0;
  // A system icon (systemPointer: SPTR_ICON*) or an application pointer.
  virtual void DrawIcon(HPS hps, const RECTL& rect, LONG systemPointer, HPOINTER icon) = 0;
  virtual void DrawStaticRect(HPS hps, const RECTL& rect, ULONG staticStyle) = 0;

  virtual void DrawEntryField(HPS hps, const RECTL& rect, const EntryFieldView& view,
                              const ControlState& state) = 0;
  // The inner rectangle where an entry field's text goes.
  virtual RECTL EntryFieldTextRect(const RECTL& rect, bool border) = 0;

  virtual void DrawListBoxFrame(HPS hps, const RECTL& rect, const ControlState& state) = 0;
  // The inner rectangle where a list box's items go.
  virtual RECTL ListBoxItemsRect(const RECTL& rect) = 0;
  virtual void DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length,
                            bool selected, bool cursor, bool focused) = 0;
  // A link within running text (the help viewer's cross references). By
  // default drawn like a list item exactly as wide as its text.
  virtual void DrawLink(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                        bool focused) {
    DrawListItem(hps, rect, text, length, selected, selected, focused);
  }
  // The thumb position of a list's vertical scroll indicator.
  virtual void DrawScrollIndicator(HPS hps, const RECTL& rect, LONG first, LONG visible,
                                   LONG total) = 0;
  virtual void DrawDropButton(HPS hps, const RECTL& rect, bool pressed) = 0;
};

// The look of the open display: the cell look when the driver's unit is a
// character cell, otherwise the pixel look. Chosen once for each display
// (when it is first asked after the display opened); the only place that
// asks which device runs.
Look& CurrentLook();

// Each device's look, whatever the display: for the choice above, and for
// tests that draw with one device's look.
Look& TheCellLook();
Look& ThePixelLook();

}  // namespace pmlook
