#pragma once
// A scroll bar control. The control cannot be asked for its page and total
// sizes, so nvisible and ntotal come from the object's fields; thumb, first
// and last are read from the control. Changing the range resends the stored
// slider position, changing a size resends both stored sizes.
#include "gui/gui_window.h"

class GuiScrollBar : public GuiWindow {
 public:
  // Any other value gives a horizontal bar.
  enum Direction : unsigned char {
    Horizontal = 0,  // SBS_HORZ
    Vertical = 1,    // SBS_VERT
  };

  GuiScrollBar();
  GuiScrollBar(const GuiScrollBar& other);
  ~GuiScrollBar() override;
  virtual GuiScrollBar& operator=(const GuiScrollBar& other);

  // Setting the slider position leaves the stored one alone.
  virtual SHORT thumb();
  virtual void thumb(SHORT value);
  virtual SHORT first();
  virtual void first(SHORT value);
  virtual SHORT last();
  virtual void last(SHORT value);
  virtual SHORT nvisible();
  virtual void nvisible(SHORT value);
  virtual SHORT ntotal();
  virtual void ntotal(SHORT value);

  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     Direction direction, USHORT highlight, SHORT autoTrack, SHORT autoSize,
                     SHORT thumb, SHORT first, SHORT last, SHORT nvisible, SHORT ntotal);
  using GuiWindow::Create;

 protected:
  void SendRange();
  void SendThumbSize();

  // thumb, first and last are read from the control, the sizes from here.
  SHORT thumbField = 0;
  SHORT firstField = 0;
  SHORT lastField = 0;
  SHORT nvisibleField = 0;
  SHORT ntotalField = 0;
};
