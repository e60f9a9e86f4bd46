#pragma once
// The root of every framework class: virtual destruction and a run-time
// class name for the framework's diagnostics.

class SOMObject {
 public:
  SOMObject() = default;
  SOMObject(const SOMObject&) = default;
  SOMObject& operator=(const SOMObject&) = default;
  virtual ~SOMObject();

  // The most derived class's name ("GuiButton", "GuiWindow::EventHandler").
  // It comes from the object's dynamic type, so a derived class needs no
  // override of its own. The text stays valid until the next call on the
  // same thread.
  virtual const char* ClassName() const;
};
