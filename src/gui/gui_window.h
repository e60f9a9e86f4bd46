#pragma once
// A window object: bound at run time to a window of the window system,
// found again by handle through the process-wide registry, and reached by
// every message of its window through EventRouter.
//
// An object is unattached, attached without owning the window (controls
// inside a dialog, frame controls, the desktop), or attached owning it
// (it created or loaded the window); only then does detaching destroy the
// window.
#include "gui/som_object.h"
#include "gui/som_vector.h"
#include "platform/pm/pm.h"

class GuiDragInfo;
class GuiModule;

class GuiWindow : public SOMObject {
 public:
  class EventHandler;
  class Enumerator;

  GuiWindow();
  ~GuiWindow() override;

  // attribute handle
  virtual HWND handle() const;

  // Attributes: a get and a set under one name. Most read and write the
  // window system directly; flashing and update keep the last value set.
  virtual BOOL flashing();
  virtual void flashing(BOOL value);
  virtual BOOL update();
  virtual void update(BOOL value);
  // The returned text is owned by the object and stays valid until the next
  // read or write of text; null when no buffer could be allocated.
  virtual const char* text();
  virtual void text(const char* value);
  virtual GuiWindow* parent();
  virtual void parent(GuiWindow* value);  // null is ignored
  virtual GuiWindow* owner();
  virtual void owner(GuiWindow* value);  // null is ignored
  virtual GuiWindow* sibling();
  virtual void sibling(GuiWindow* value);  // null: to the top of the siblings
  virtual ULONG style();
  virtual void style(ULONG value);
  virtual USHORT ID();
  virtual void ID(USHORT value);
  virtual BOOL enabled();
  virtual void enabled(BOOL value);
  virtual BOOL visible();
  virtual void visible(BOOL value);
  virtual BOOL animate();
  virtual void animate(BOOL value);
  virtual BOOL group();
  virtual void group(BOOL value);
  virtual BOOL tabstop();
  virtual void tabstop(BOOL value);
  virtual BOOL syncpaint();
  virtual void syncpaint(BOOL value);
  virtual BOOL clipchildren();
  virtual void clipchildren(BOOL value);
  virtual BOOL clipsiblings();
  virtual void clipsiblings(BOOL value);
  virtual BOOL parentclip();
  virtual void parentclip(BOOL value);
  virtual BOOL savebits();
  virtual void savebits(BOOL value);
  // Geometry in the parent's coordinates, origin bottom left. Getters and
  // setters give 0 when the position cannot be queried; setters otherwise
  // give the result of MoveTo or Resize.
  virtual LONG left();
  virtual BOOL left(LONG value);
  virtual LONG width();
  virtual BOOL width(LONG value);
  virtual LONG height();
  virtual BOOL height(LONG value);
  virtual LONG bottom();
  virtual BOOL bottom(LONG value);

  // Event operations. Notification operations (Paint, SizeEvent, the
  // button operations) are followed by default processing whatever they
  // return; the others are claiming operations whose result is the message
  // result, and call DefEvent themselves when they want default processing.
  virtual MRESULT BeginDrag(USHORT x, USHORT y);
  virtual MRESULT Button1Click(USHORT x, USHORT y);
  virtual MRESULT Button1DblClk(USHORT x, USHORT y);
  virtual MRESULT Button1Down(USHORT x, USHORT y);
  virtual MRESULT Button1Up(USHORT x, USHORT y);
  virtual MRESULT Button2Click(USHORT x, USHORT y);
  virtual MRESULT Button2DblClk(USHORT x, USHORT y);
  virtual MRESULT Button2Down(USHORT x, USHORT y);
  virtual MRESULT Button2Up(USHORT x, USHORT y);
  virtual MRESULT Button3Click(USHORT x, USHORT y);
  virtual MRESULT Button3DblClk(USHORT x, USHORT y);
  virtual MRESULT Button3Down(USHORT x, USHORT y);
  virtual MRESULT Button3Up(USHORT x, USHORT y);
  virtual MRESULT DragDrop(GuiDragInfo& info);
  virtual MRESULT DragHelp(GuiDragInfo& info);
  virtual MRESULT DragOver(GuiDragInfo& info, USHORT x, USHORT y);
  virtual MRESULT Paint();
  virtual MRESULT SizeEvent(USHORT cx, USHORT cy);
  virtual MRESULT Command(ULONG cmd, USHORT source, USHORT pointer);
  virtual MRESULT Control(USHORT id, USHORT code, MPARAM mp2);
  virtual MRESULT MeasureItem(SHORT id, MPARAM mp2);
  virtual MRESULT DrawItem(SHORT id, MPARAM mp2);
  virtual MRESULT MouseMove(USHORT x, USHORT y, USHORT hit, USHORT flags);

  virtual BOOL MoveTo(LONG x, LONG y);
  virtual BOOL MoveTo(LONG x, LONG y, LONG cx, LONG cy);
  virtual BOOL Resize(LONG cx, LONG cy);
  virtual GuiWindow* QueryActive();
  virtual BOOL Activate();
  virtual BOOL SetPresParam(ULONG id, ULONG size, const void* value);
  virtual BOOL RemovePresParam(ULONG id);
  // Bytes returned.
  virtual ULONG QueryPresParam(ULONG id1, ULONG id2, ULONG& idFound, ULONG size, void* value,
                               ULONG options);
  // A font string such as "10.System Monospaced".
  virtual BOOL SetFontNameSize(const char* font);
  virtual BOOL InvalidateRect(const RECTL* rect, ULONG includeChildren);
  virtual BOOL PostMsg(ULONG msg, MPARAM mp1, MPARAM mp2);
  virtual MRESULT SendMsg(ULONG msg, MPARAM mp1, MPARAM mp2);

  // Creation: a null parent or owner is the desktop, a null insert-behind
  // window the top. The new window is attached owning. Nonzero on success.
  virtual int Create(PCSZ className, PCSZ text, ULONG style, GuiWindow* parent, LONG x, LONG y,
                     LONG cx, LONG cy, GuiWindow* owner, GuiWindow* insertBehind, ULONG id,
                     PVOID controlData, PVOID presParams);
  // Loads a dialog template with the default dialog procedure.
  virtual int LoadDlg(GuiWindow* parent, GuiWindow* owner, GuiModule& module, ULONG id,
                      PVOID createParams);
  // A standard frame window, attached owning; the client handle comes back
  // through clientHandle for the caller to attach.
  virtual int CreateStd(GuiWindow* parent, ULONG style, ULONG& frameFlags, PCSZ clientClass,
                        PCSZ title, ULONG clientStyle, GuiModule& module, ULONG id,
                        HWND& clientHandle);

  // Attaches to the child of parent's window with window ID id; with no
  // such child the object ends up unattached.
  virtual int Attach(GuiWindow& parent, ULONG id, int owns);
  virtual int Attach(HWND handle, int owns);
  virtual int Detach();

  // The newest object registered for handle, or null.
  static GuiWindow* Find(HWND handle);

  // Handlers first (the newest first), then Event.
  virtual MRESULT DispatchEvent(ULONG msg, MPARAM mp1, MPARAM mp2);
  virtual void AddHandler(EventHandler& handler);
  // Turns the common messages into the event operations.
  virtual MRESULT Event(ULONG msg, MPARAM mp1, MPARAM mp2);
  virtual void RemoveHandler(EventHandler& handler);
  // The window procedure that was in force before the object attached.
  virtual MRESULT DefEvent(ULONG msg, MPARAM mp1, MPARAM mp2);

  // The window procedure of every attached window.
  static MRESULT EventRouter(HWND handle, ULONG msg, MPARAM mp1, MPARAM mp2);

  virtual BOOL ValidateRect(const RECTL* rect, ULONG includeChildren);
  virtual BOOL UpdateWindow();
  // Never takes the focus from another process: then the window is only
  // remembered as its parent's focus window for the next activation.
  virtual void SetFocus();
  virtual GuiWindow* QueryFocus();

  // Registry: SetHandle links the object under h without unlinking a
  // previous registration (callers detach first); ResetHandle unlinks it.
  virtual void SetHandle(HWND h);
  virtual void ResetHandle();

  virtual MRESULT SetBorderSize(LONG cx, LONG cy);
  virtual MRESULT QueryBorderSize(POINTL& size);

  virtual MRESULT MoveEvent();
  virtual MRESULT Help(ULONG cmd, USHORT source, USHORT pointer);
  virtual MRESULT SysCommand(ULONG cmd, USHORT source, USHORT pointer);

  // For tests and diagnostics: whether the object is linked in the registry.
  bool Registered() const { return hashLink != &hashNext; }
  // The handlers of this window, oldest first.
  const SOMVector& Handlers() const { return handlers; }

 protected:
  // A copy is a new, unattached object with no handlers: two objects must
  // never share a registry position or a window binding. Derived classes
  // with copy semantics of their own build on these.
  GuiWindow(const GuiWindow& other);
  GuiWindow& operator=(const GuiWindow& other);

  SWP positionScratch{};

 private:
  friend class EventHandler;
  // One running walk of DispatchEvent over handlers; removals during the
  // walk move `next`, so no handler is skipped or asked twice.
  struct DispatchWalk {
    LONG next;                 // position of the next handler to ask, -1: none
    bool windowGone = false;   // the window object was destroyed by a handler
    DispatchWalk* outer = nullptr;
  };

  BOOL StyleBit(ULONG bit);
  void StyleBit(ULONG bit, BOOL value);
  // Removes one entry of handlers, keeping running dispatch walks in step.
  void RemoveHandlerAt(ULONG index);

  HWND windowHandle = 0;
  BOOL flashingValue = FALSE;
  BOOL updateValue = FALSE;
  PFNWP EventFN = nullptr;
  bool ownsWindow = false;
  SOMVector handlers;
  char* textBuffer = nullptr;
  GuiWindow* hashNext = nullptr;
  GuiWindow** hashLink = &hashNext;
  DispatchWalk* dispatchWalks = nullptr;
};

// Offers messages of the windows it is added to before their Event sees
// them. The relation is many-to-many and recorded on both sides.
class GuiWindow::EventHandler : public SOMObject {
 public:
  EventHandler();
  ~EventHandler() override;
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  // Nonzero when the handler dealt with the message, with the message
  // result stored in result; 0 passes the message on.
  virtual BOOL Event(GuiWindow& window, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result) = 0;
  // Appends this handler to w's handlers and w to this handler's windows;
  // no duplicate check.
  virtual void AddWindow(GuiWindow& w);
  // Removes every occurrence of the pair from both sides.
  virtual void RemoveWindow(GuiWindow& w);

  const SOMVector& Windows() const { return windows; }

 private:
  void RemoveFromHandlersOf(GuiWindow& w);

  SOMVector windows;
};

// The registered objects of a window's immediate children, in z-order.
class GuiWindow::Enumerator : public SOMObject {
 public:
  explicit Enumerator(GuiWindow& parent);
  ~Enumerator() override;
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;

  // The next child's object; null at the end and for a child that has no
  // registered object alike.
  virtual GuiWindow* Next();

 private:
  HENUM enumHandle;
};
