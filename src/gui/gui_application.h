#pragma once
// The application object: one per program, constructed at the start of
// main on the thread that will own the program's windows. It makes that
// thread a window-system thread (anchor block, queue of 32 messages), is
// the module of the running executable, keeps a window object for the
// desktop, and runs the start-up chain; destroying it runs the clean-up
// chain first.
#include "gui/gui_module.h"
#include "gui/gui_process.h"
#include "gui/gui_thread.h"
#include "gui/gui_window.h"

class GuiApplication : public GuiProcess, public GuiMessageThread, public GuiModule {
 public:
  class InitTerm;

  GuiApplication();
  ~GuiApplication() override;
  GuiApplication(const GuiApplication&) = delete;
  GuiApplication& operator=(const GuiApplication&) = delete;

  // The application object most recently constructed, null before any and
  // after it is destroyed.
  static GuiApplication* Current();

  // The window object of the desktop (attached, not owning).
  GuiWindow& Desktop() { return desktop; }

  const char* ClassName() const override { return GuiProcess::ClassName(); }

 private:
  GuiWindow desktop;
};

// A participant of the start-up and clean-up chain. Participants are called
// newest first, with the chain lock held; the lock is recursive, so a
// participant may construct or destroy participants while it is called.
class GuiApplication::InitTerm : public SOMObject {
 public:
  InitTerm();
  ~InitTerm() override;
  InitTerm(const InitTerm&) = delete;
  InitTerm& operator=(const InitTerm&) = delete;

  virtual void Setup(GuiApplication& app) = 0;
  virtual void Cleanup(GuiApplication& app) = 0;

  static void CallAllSetups(GuiApplication& app);
  static void CallAllCleanups(GuiApplication& app);

 private:
  struct Walk;
  static void CallAll(GuiApplication& app, void (InitTerm::*call)(GuiApplication&));

  InitTerm* next = nullptr;
  InitTerm** link = &next;
};

// Registers a window class with the application's anchor block during the
// start-up chain.
class GuiWindowRegistrar : public GuiApplication::InitTerm {
 public:
  explicit GuiWindowRegistrar(ULONG (*registerFunction)(HAB));

  void Setup(GuiApplication& app) override;
  // Nothing: a window class stays registered until the anchor block ends.
  void Cleanup(GuiApplication& app) override;

  ULONG RegisterResult() const { return registerResult; }

 private:
  ULONG registerResult = 0;
  ULONG (*registerFunction)(HAB);
};
