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
#include "text/character.h"
#include "text/code_page.h"
#include "text/column_fit.h"

class CellLook : public Look {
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
  void DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                    bool cursor, bool focused) override;
  void DrawScrollIndicator(HPS hps, const RECTL& rect, LONG first, LONG visible,
                           LONG total) override;
  void DrawDropButton(HPS hps, const RECTL& rect, bool pressed) override;
};

// Lays out the lines of a text (the run's code page) within a width of
// display columns: breaks at blanks (DT_WORDBREAK), at line ends always; a
// word longer than the width is cut between characters. Calls
// emit(start, length) in bytes for each line. Shared by the looks.
template <class Emit>
void BreakTextLines(const char* text, LONG length, LONG width, bool wordBreak, Emit emit) {
  LONG i = 0;
  if (width < 1) width = 1;
  const text::CodePage cp = text::RunCodePage();
  // The bytes from p that fit in the width, at least one character.
  auto fitting = [&](LONG p, LONG end) {
    const std::string_view rest(text + p, static_cast<size_t>(end - p));
    const auto n = static_cast<LONG>(text::BytesWithinColumns(cp, rest, static_cast<size_t>(width)));
    return n > 0 ? n : static_cast<LONG>(text::CharacterLength(cp, rest, 0));
  };
  while (i < length) {
    LONG end = i;
    while (end < length && text[end] != '\n' && text[end] != '\r') ++end;
    if (!wordBreak || fitting(i, end) == end - i) {
      emit(i, end - i);
    } else {
      // Fill lines from the paragraph [i, end).
      LONG p = i;
      while (p < end) {
        while (p < end && text[p] == ' ') ++p;
        if (p >= end) break;
        const LONG fit = fitting(p, end);
        if (fit == end - p) {
          emit(p, end - p);
          break;
        }
        LONG cut = p + fit;  // first byte that does not fit
        LONG brk = cut;
        while (brk > p && text[brk] != ' ') --brk;
        if (brk == p) {
          emit(p, fit);  // one long word: cut it
          p += fit;
        } else {
          LONG lineEnd = brk;
          while (lineEnd > p && text[lineEnd - 1] == ' ') --lineEnd;
          emit(p, lineEnd - p);
          p = brk + 1;
        }
      }
    }
    i = end;
    if (i < length && text[i] == '\r') ++i;
    if (i < length && text[i] == '\n') ++i;
  }
}
