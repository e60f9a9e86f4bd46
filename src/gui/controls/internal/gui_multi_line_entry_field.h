#pragma once
// A multi-line entry field control. Everything but the refresh flag is
// asked of the control each time. The control sizes and times itself, so
// WM_SIZE and WM_TIMER go straight to its own processing and SizeEvent is
// never called.
#include "gui/gui_window.h"

class GuiMultiLineEntryField : public GuiWindow {
 public:
  GuiMultiLineEntryField();
  GuiMultiLineEntryField(const GuiMultiLineEntryField& other);
  ~GuiMultiLineEntryField() override;
  virtual GuiMultiLineEntryField& operator=(const GuiMultiLineEntryField& other);

  virtual LONG firstchar();
  virtual void firstchar(LONG value);
  // The selection's anchor and cursor points; setting one keeps the other.
  virtual LONG anchorsel();
  virtual void anchorsel(LONG value);
  virtual LONG cursorsel();
  virtual void cursorsel(LONG value);
  virtual ULONG maxlength();
  virtual void maxlength(ULONG value);
  virtual ULONG tabwidth();
  virtual void tabwidth(ULONG value);
  virtual ULONG readonly();
  virtual void readonly(ULONG value);
  virtual ULONG changed();
  virtual void changed(ULONG value);
  virtual ULONG wordwrap();
  virtual void wordwrap(ULONG value);
  // The last value set, 1 at first.
  virtual ULONG refresh();
  virtual void refresh(ULONG value);

  virtual ULONG Clear();
  virtual ULONG Copy();
  virtual ULONG Cut();
  virtual ULONG Paste();

  // Searches from position (negative: the cursor) to stop (negative: the
  // end). position and foundLength get where and how much the control found,
  // found or not; nonzero when found.
  virtual ULONG Search(ULONG& position, ULONG stop, PCSZ text, ULONG textLength,
                       ULONG& foundLength, ULONG caseSensitive, ULONG selectMatch);
  // Replaces every match; never selects one.
  virtual ULONG ReplaceAll(ULONG& position, ULONG stop, PCSZ text, ULONG textLength,
                           PCSZ replacement, ULONG replacementLength, ULONG& foundLength,
                           ULONG caseSensitive);

  // A visible tab-stop field; each nonzero flag adds its style.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     ULONG border, ULONG disableUndo, ULONG hScroll, ULONG vScroll,
                     ULONG ignoreTab, ULONG readOnly, ULONG wordWrap, ULONG anchor, ULONG cursor,
                     ULONG maxLength);
  using GuiWindow::Create;

  virtual ULONG SetTextColour(ULONG colour);
  virtual ULONG SetBackColour(ULONG colour);

  MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2) override;

 protected:
  ULONG RunSearch(ULONG options, ULONG& position, ULONG stop, PCSZ text, ULONG textLength,
                  PCSZ replacement, ULONG replacementLength, ULONG& foundLength);

  // The refresh flag the control cannot be asked for.
  ULONG refreshField = 1;
};
