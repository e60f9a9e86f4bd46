#pragma once
// A list box control: text items addressed by a 16-bit signed index, with
// selection, an item handle per item and a top index. Everything lives in
// the control. GuiWindow is a virtual base, so a combo box that is both an
// entry field and a list box has one window part.
#include "gui/gui_window.h"

class GuiListBox : public virtual GuiWindow {
 public:
  // How SearchString matches an item. Exact matches the whole item; the
  // AnyCase members ignore the case of letters. A value outside the list
  // searches as Exact does.
  enum SearchType : unsigned char {
    Exact = 0,             // LSS_CASESENSITIVE
    ExactAnyCase = 1,      // none of the bits
    Prefix = 2,            // LSS_PREFIX | LSS_CASESENSITIVE
    PrefixAnyCase = 3,     // LSS_PREFIX
    Substring = 4,         // LSS_SUBSTRING | LSS_CASESENSITIVE
    SubstringAnyCase = 5,  // LSS_SUBSTRING
  };

  GuiListBox();
  // A new, unattached list holding the source's live count and top.
  GuiListBox(const GuiListBox& other);
  ~GuiListBox() override;
  virtual GuiListBox& operator=(const GuiListBox& other);

  // A visible list box without WS_TABSTOP; each nonzero flag adds its style.
  virtual int Create(PCSZ text, GuiWindow* parent, LONG x, LONG y, LONG cx, LONG cy,
                     GuiWindow* owner, GuiWindow* insertBehind, ULONG id, PVOID presParams,
                     int horzScroll, int multipleSel, int extendedSel, int ownerDraw,
                     int noAdjustPos);
  using GuiWindow::Create;

  virtual SHORT count();
  // -1 (LIT_NONE) for an empty list.
  virtual SHORT top();
  virtual void top(SHORT index);

  virtual ULONG DeleteAll();
  // The number of items left.
  virtual SHORT DeleteItem(SHORT index);
  // The new item's index, or LIT_MEMERROR / LIT_ERROR.
  virtual SHORT AppendItem(PCSZ text);
  virtual SHORT InsertItem(SHORT index, PCSZ text);
  // Appends count items in one message; the number appended, fewer when
  // the list fills up or memory runs out (the rest are not). With lengths
  // (bytes of each text) the texts need not end in a NUL and none is
  // measured; expectedBytes, where known, is what the texts of these and
  // of the appends to follow take in all, so that the list makes room for
  // them at once.
  virtual ULONG AppendItems(const PCSZ* texts, ULONG count);
  virtual ULONG AppendItems(const PCSZ* texts, const ULONG* lengths, ULONG count, ULONG expectedBytes = 0);
  virtual ULONG QueryItemHandle(SHORT index);
  // Characters copied.
  virtual SHORT QueryItemText(SHORT index, SHORT maxLength, char* buffer);
  virtual SHORT QueryItemTextLength(SHORT index);
  // Selected items in turn; -1 (LIT_NONE) when there are no more.
  virtual SHORT QuerySelItemFirst();
  virtual SHORT QuerySelItemNext(SHORT after);
  virtual SHORT QueryCursorItem();
  // The index of the first matching item after start, or -1.
  virtual SHORT SearchString(SearchType type, SHORT start, PCSZ text);
  virtual ULONG SelectItem(SHORT index, ULONG select);
  virtual ULONG SetItemHandle(SHORT index, ULONG handle);
  virtual ULONG SetItemHeight(ULONG height);
  virtual ULONG SetItemText(SHORT index, PCSZ text);

  // The LM_SEARCHSTRING command for a search type.
  static USHORT SearchCommand(SearchType type);

 protected:
  // Backing fields: written by creation, copying and assignment only; the
  // getters ask the control unless said otherwise.
  SHORT countField = 0;
  SHORT topField = 0;
};
