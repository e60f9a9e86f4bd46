// The handle registry, attaching and detaching, WM_DESTROY and the child
// enumerator, on the real window system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_window.h"
#include "gui/test_windows.h"

// At global scope so the diagnostics show plain class names.
class ProbeWindow : public GuiWindow {};
// A second class, so the refusal diagnostic can be seen to name the newcomer and the existing
// object correctly.
class OtherProbeWindow : public GuiWindow {};

namespace {

using gui_test::FrameworkTest;

// The registry maps a window handle to its object. Some tests enter plain numbers with SetHandle
// to exercise only the lookup, others attach to real windows and also check the window procedure,
// ownership and the diagnostics. After each detach or destruction Find shows whether the object
// has left the registry.
class RegistryTest : public FrameworkTest {};

TEST_F(RegistryTest, HandlesSharingAChainAreEachFoundAfterAnyRemovalOrder) {
  // Handles 127 apart land in the same chain; removing the newest, the
  // oldest or the middle one leaves the other two findable.
  const HWND handles[] = {100000, 100000 + 127, 100000 + 254};
  struct Case {
    const char* name;
    int removed;  // index into handles; handles[2] is registered last (newest)
  };
  const Case cases[] = {{"newest", 2}, {"oldest", 0}, {"middle", 1}};
  for (const Case& test : cases) {
    // Declared inside the loop, so the destructors empty the chain before the next case fills it
    // again.
    GuiWindow objects[3];
    // SetHandle registers the object under the number; no window with that handle is needed.
    for (int i = 0; i < 3; ++i) objects[i].SetHandle(handles[i]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GuiWindow::Find(handles[i]), &objects[i]) << test.name;
    objects[test.removed].ResetHandle();
    EXPECT_EQ(objects[test.removed].handle(), 0u);
    EXPECT_FALSE(objects[test.removed].Registered());
    for (int i = 0; i < 3; ++i) {
      GuiWindow* expected = i == test.removed ? nullptr : &objects[i];
      EXPECT_EQ(GuiWindow::Find(handles[i]), expected) << test.name << " handle " << i;
    }
  }
  for (HWND h : handles) EXPECT_EQ(GuiWindow::Find(h), nullptr) << "destroyed objects leave";
}

TEST_F(RegistryTest, TheNewestRegistrationOfAHandleIsFoundFirst) {
  // Two objects may be registered under one handle. The newer hides the older without replacing
  // it, so the older is found again once the newer is reset.
  GuiWindow older, newer;
  older.SetHandle(200000);
  newer.SetHandle(200000);
  EXPECT_EQ(GuiWindow::Find(200000), &newer);
  newer.ResetHandle();
  EXPECT_EQ(GuiWindow::Find(200000), &older);
}

TEST_F(RegistryTest, AttachAndDetachInEveryOrder) {
  struct Case {
    const char* name;
    // Second argument of Attach: with 1 the window is destroyed when the object detaches or is
    // destroyed, with 0 it is left in place.
    int owns;
    bool detachFirst;  // Detach() before the object is destroyed
    bool windowSurvives;
  };
  const Case cases[] = {
      {"owning, destroyed", 1, false, false},
      {"owning, detached", 1, true, false},
      {"not owning, destroyed", 0, false, true},
      {"not owning, detached", 0, true, true},
  };
  for (const Case& test : cases) {
    HWND h = TopWindow();
    {
      ProbeWindow object;
      object.Attach(h, test.owns);
      EXPECT_EQ(object.handle(), h) << test.name;
      EXPECT_EQ(GuiWindow::Find(h), &object) << test.name;
      // Attaching puts the router in place of the window's own procedure, which is how messages
      // reach the object.
      EXPECT_EQ(WinQueryWindowPtr(h, QWP_PFNWP), reinterpret_cast<PVOID>(GuiWindow::EventRouter))
          << test.name;
      if (test.detachFirst) {
        object.Detach();
        EXPECT_EQ(object.handle(), 0u) << test.name;
        EXPECT_FALSE(object.Registered()) << test.name;
      }
    }
    EXPECT_EQ(Alive(h), test.windowSurvives) << test.name;
    EXPECT_EQ(GuiWindow::Find(h), nullptr) << test.name;
    // A destroyed window has no procedure left to query, so only the surviving ones are checked.
    if (test.windowSurvives) {
      EXPECT_EQ(WinQueryWindowPtr(h, QWP_PFNWP), reinterpret_cast<PVOID>(gui_test::TestWindowProc))
          << test.name << ": the previous procedure is back";
    }
  }
}

TEST_F(RegistryTest, AttachingAgainDetachesFromTheFirstWindow) {
  HWND first = TopWindow();
  HWND second = TopWindow();
  ProbeWindow object;
  object.Attach(first, 1);
  // Attaching again detaches first. The object owned the first window, so that window is
  // destroyed, while the second is attached without ownership.
  object.Attach(second, 0);
  EXPECT_FALSE(Alive(first)) << "the owned first window went with the detach";
  EXPECT_EQ(GuiWindow::Find(second), &object);
  EXPECT_EQ(GuiWindow::Find(first), nullptr);
}

TEST_F(RegistryTest, AttachByIdFindsTheChildOrLeavesTheObjectUnattached) {
  HWND top = TopWindow();
  HWND child = Child(top, 42);
  GuiWindow parent;
  parent.Attach(top, 0);
  ProbeWindow found, missing;
  found.Attach(parent, 42, 0);
  // There is no child 43. Ownership is requested, but with nothing found there is nothing to own.
  missing.Attach(parent, 43, 1);
  EXPECT_EQ(found.handle(), child);
  EXPECT_EQ(found.ID(), 42);
  EXPECT_EQ(missing.handle(), 0u);
  EXPECT_FALSE(missing.Registered());
  // The failed attach must not have registered the object under handle 0.
  EXPECT_EQ(GuiWindow::Find(0), nullptr);
}

TEST_F(RegistryTest, AttachingToAnAttachedWindowIsRefusedWithTwoDiagnostics) {
  HWND top = TopWindow();
  HWND child = Child(top, 7);
  OtherProbeWindow first;
  first.Attach(child, 0);
  ProbeWindow second;
  testing::internal::CaptureStderr();
  // The window already belongs to first, so this call must leave second without a handle and the
  // registration as it was.
  second.Attach(child, 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "***ERROR*** Attempting to attach ProbeWindow to an already attached window!\n"
            "***ERROR*** Existing window object was a OtherProbeWindow, ID 7, handle " +
                std::to_string(child) + ".\n");
  EXPECT_EQ(second.handle(), 0u);
  EXPECT_EQ(GuiWindow::Find(child), &first) << "the window keeps its object";
  // The first object still routes, and default processing still works:
  // nothing loops back into the router.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(child, WM_USER, nullptr, nullptr)), 0x5151u);
  testing::internal::CaptureStderr();
  // The refused object has nothing to detach, so this prints nothing and leaves the window alone.
  // The next call then restores the procedure that first had replaced.
  second.Detach();
  first.Detach();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(WinQueryWindowPtr(child, QWP_PFNWP), reinterpret_cast<PVOID>(gui_test::TestWindowProc));
}

TEST_F(RegistryTest, AWindowDestroyedWhileAttachedLeavesTheObjectUnattached) {
  HWND top = TopWindow();
  HWND child = Child(top, 5);
  // On the heap, so the test can delete the object after its window has gone.
  auto* object = new ProbeWindow;
  object->Attach(child, 1);
  // Destroying the parent destroys the child with it, so the attached object learns of it only
  // through WM_DESTROY.
  WinDestroyWindow(top);
  EXPECT_FALSE(Alive(child));
  EXPECT_EQ(object->handle(), 0u);
  EXPECT_FALSE(object->Registered());
  EXPECT_EQ(GuiWindow::Find(child), nullptr);
  // The previous procedure saw WM_DESTROY: default processing ran first.
  bool sawDestroy = false;
  // The comparison binds tighter than the assignment, so one matching entry is enough to turn the
  // flag on, and later entries leave it on.
  for (const auto& d : gui_test::class_log) sawDestroy |= d.hwnd == child && d.msg == WM_DESTROY;
  EXPECT_TRUE(sawDestroy);
  testing::internal::CaptureStderr();
  delete object;  // touches no window
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RegistryTest, ALinkedObjectWithoutHandleIsReportedAndNeverLeftInTheRegistry) {
  {
    ProbeWindow object;
    // Links the object under handle 0, the inconsistent state that Detach has to report. A failed
    // attach does not produce it.
    object.SetHandle(0);
    EXPECT_EQ(GuiWindow::Find(0), &object);
    testing::internal::CaptureStderr();
    object.Detach();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "***ERROR*** ProbeWindow has handle = 0, but is still on a hash list !\n");
    EXPECT_EQ(GuiWindow::Find(0), &object) << "Detach changes nothing else";
    // Catches whatever the destructor prints at the end of the scope. The text is dropped, because
    // only the unlinking is checked.
    testing::internal::CaptureStderr();
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(GuiWindow::Find(0), nullptr) << "destruction unlinks it";
}

TEST_F(RegistryTest, EnumeratorYieldsRegisteredChildrenAndNullForOthers) {
  HWND top = TopWindow();
  Child(top, 1);
  Child(top, 2);
  GuiWindow parent;
  parent.Attach(top, 0);
  {
    GuiWindow::Enumerator children(parent);
    // The parent still has two children here, so a null from Next does not prove that the children
    // are exhausted.
    EXPECT_EQ(children.Next(), nullptr) << "unregistered children yield null at once";
  }
  // A separate parent whose single child is registered, so the first null after it marks the end.
  HWND only = TopWindow();
  HWND onlyChild = Child(only, 3);
  GuiWindow onlyParent, registered;
  onlyParent.Attach(only, 0);
  registered.Attach(onlyChild, 0);
  GuiWindow::Enumerator children(onlyParent);
  EXPECT_EQ(children.Next(), &registered);
  EXPECT_EQ(children.Next(), nullptr);
}

}  // namespace
