// Creation and the property interface, read back from the window system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/gui_window.h"
#include "gui/test_windows.h"

namespace {

using gui_test::FrameworkTest;

// Each test attaches or creates GuiWindow objects on real windows, changes something through the
// object and then mostly asks the window system directly whether it happened. Reading back through
// the object alone could hide a setter and getter that agree with each other but not with the
// window. Objects are usually attached with 0, so they do not own the window and their destruction
// leaves it alone. Where delivery matters, the class log that the test windows write to is
// compared instead.
class PropertiesTest : public FrameworkTest {
 protected:
  // Queries the system and not the object. The structure starts zeroed, so a failed query is
  // reported and the caller then compares zeros instead of stray memory.
  SWP Position(HWND h) {
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(h, &swp));
    return swp;
  }
};

TEST_F(PropertiesTest, CreateAttachesOwningAndFailureLeavesTheObjectUnattached) {
  HWND top = TopWindow();
  GuiWindow parent;
  parent.Attach(top, 0);
  HWND made = 0;
  {
    GuiWindow child;
    // Create returns nonzero on success and registers the object under the new handle.
    EXPECT_NE(child.Create(gui_test::kTestClass, "made", WS_VISIBLE, &parent, 2, 3, 12, 4, nullptr,
                           nullptr, 9, nullptr, nullptr),
              0);
    made = child.handle();
    ASSERT_NE(made, 0u);
    EXPECT_EQ(GuiWindow::Find(made), &child);
    EXPECT_EQ(WinQueryWindow(made, QW_PARENT), top);
    EXPECT_EQ(WinQueryWindowUShort(made, QWS_ID), 9);
  }
  // Create made the object the owner, so leaving the scope destroyed the window too.
  EXPECT_FALSE(Alive(made));
  GuiWindow failed;
  // The class name is not registered, so creation fails: the result is 0 and the handle stays 0.
  EXPECT_EQ(failed.Create("NoSuchClass", "", 0, &parent, 0, 0, 1, 1, nullptr, nullptr, 1, nullptr,
                          nullptr),
            0);
  EXPECT_EQ(failed.handle(), 0u);
}

TEST_F(PropertiesTest, GeometrySettersKeepTheOtherValuesAndTheZOrder) {
  HWND top = TopWindow();
  HWND lower = Child(top, 1);
  HWND h = Child(top, 2);  // created last: on top of lower
  // This is the starting rectangle for the table below. SWP_ZORDER is not among the flags, so the
  // window stays on top of lower.
  WinSetWindowPos(h, 0, 4, 5, 20, 6, SWP_MOVE | SWP_SIZE);
  GuiWindow w;
  w.Attach(h, 0);
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer.
    void (*set)(GuiWindow&);
    LONG x, y, cx, cy;
  };
  // The rows build on each other, so their order matters. From 4, 5, 20, 6 the first row changes
  // only the width and gives 4, 5, 30, 6; the second then gives 4, 5, 30, 8. Inserting or moving a
  // row changes the expected values of those after it.
  const Case cases[] = {
      {"width", [](GuiWindow& g) { g.width(30); }, 4, 5, 30, 6},
      {"height", [](GuiWindow& g) { g.height(8); }, 4, 5, 30, 8},
      {"left", [](GuiWindow& g) { g.left(7); }, 7, 5, 30, 8},
      {"bottom", [](GuiWindow& g) { g.bottom(2); }, 7, 2, 30, 8},
      {"MoveTo with size", [](GuiWindow& g) { g.MoveTo(1, 1, 10, 3); }, 1, 1, 10, 3},
      {"Resize", [](GuiWindow& g) { g.Resize(11, 4); }, 1, 1, 11, 4},
      {"MoveTo", [](GuiWindow& g) { g.MoveTo(3, 2); }, 3, 2, 11, 4},
  };
  for (const Case& test : cases) {
    test.set(w);
    SWP swp = Position(h);
    EXPECT_EQ(swp.x, test.x) << test.name;
    EXPECT_EQ(swp.y, test.y) << test.name;
    EXPECT_EQ(swp.cx, test.cx) << test.name;
    EXPECT_EQ(swp.cy, test.cy) << test.name;
    // The getters must agree with the position the system has just reported.
    EXPECT_EQ(w.left(), test.x) << test.name;
    EXPECT_EQ(w.bottom(), test.y) << test.name;
    EXPECT_EQ(w.width(), test.cx) << test.name;
    EXPECT_EQ(w.height(), test.cy) << test.name;
    EXPECT_EQ(WinQueryWindow(h, QW_NEXT), lower) << test.name << ": z-order untouched";
  }
  GuiWindow unattached;
  // Without a window the getter answers 0 and the setter reports 0 instead of failing.
  EXPECT_EQ(unattached.width(), 0);
  EXPECT_EQ(unattached.left(5), 0u);
}

TEST_F(PropertiesTest, SiblingPlacesBehindAndNullMeansTop) {
  HWND top = TopWindow();
  HWND a = Child(top, 1);
  HWND b = Child(top, 2);
  HWND c = Child(top, 3);  // z-order from the top: c, b, a
  GuiWindow wa, wb, wc;
  wa.Attach(a, 0);
  wb.Attach(b, 0);
  wc.Attach(c, 0);
  wc.sibling(&wa);  // c goes behind a: b, a, c
  EXPECT_EQ(WinQueryWindow(top, QW_TOP), b);
  EXPECT_EQ(WinQueryWindow(a, QW_NEXT), c);
  wc.sibling(nullptr);  // c back to the top
  EXPECT_EQ(WinQueryWindow(top, QW_TOP), c);
}

TEST_F(PropertiesTest, TextIsReadIntoAFreshBufferEachTime) {
  HWND h = TopWindow();
  GuiWindow w;
  w.Attach(h, 0);
  w.text("Quipsy - tags.txt");
  const char* first = w.text();
  ASSERT_NE(first, nullptr);
  // The copy is taken before the next call, so the comparison below does not depend on how long
  // the first buffer lives.
  std::string firstCopy = first;
  const char* second = w.text();
  EXPECT_STREQ(second, "Quipsy - tags.txt");
  EXPECT_EQ(firstCopy, "Quipsy - tags.txt");
  // Setting the text from the object's own buffer is safe.
  w.text(w.text());
  EXPECT_STREQ(w.text(), "Quipsy - tags.txt");
  char buffer[64];
  // Reads the title without the object, to show that the text really reached the window.
  WinQueryWindowText(h, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "Quipsy - tags.txt");
  GuiWindow unattached;
  EXPECT_STREQ(unattached.text(), "") << "unreadable text is an empty string";
}

TEST_F(PropertiesTest, StyleBitAttributesTouchOnlyTheirBit) {
  // None of the bits in the table is set at the start, which the first check of every row relies
  // on. WS_CLIPSIBLINGS is there for the separate check after the loop.
  HWND h = TopWindow(WS_VISIBLE | WS_CLIPSIBLINGS);
  GuiWindow w;
  w.Attach(h, 0);
  struct Case {
    const char* name;
    // Getter and setter share one name; the types of these two member pointers choose the overload
    // in each row.
    BOOL (GuiWindow::*get)();
    void (GuiWindow::*set)(BOOL);
    ULONG bit;
  };
  const Case cases[] = {
      {"animate", &GuiWindow::animate, &GuiWindow::animate, WS_ANIMATE},
      {"group", &GuiWindow::group, &GuiWindow::group, WS_GROUP},
      {"tabstop", &GuiWindow::tabstop, &GuiWindow::tabstop, WS_TABSTOP},
      {"syncpaint", &GuiWindow::syncpaint, &GuiWindow::syncpaint, WS_SYNCPAINT},
      {"clipchildren", &GuiWindow::clipchildren, &GuiWindow::clipchildren, WS_CLIPCHILDREN},
      {"parentclip", &GuiWindow::parentclip, &GuiWindow::parentclip, WS_PARENTCLIP},
      {"savebits", &GuiWindow::savebits, &GuiWindow::savebits, WS_SAVEBITS},
  };
  for (const Case& test : cases) {
    // The whole style word is saved, so a setter that disturbed another bit would fail either
    // after setting or after clearing.
    ULONG before = WinQueryWindowULong(h, QWL_STYLE);
    EXPECT_FALSE((w.*test.get)()) << test.name;
    (w.*test.set)(TRUE);
    EXPECT_TRUE((w.*test.get)()) << test.name;
    EXPECT_EQ(WinQueryWindowULong(h, QWL_STYLE), before | test.bit) << test.name;
    (w.*test.set)(FALSE);
    EXPECT_EQ(WinQueryWindowULong(h, QWL_STYLE), before) << test.name;
  }
  EXPECT_TRUE(w.clipsiblings());
  // The style setter replaces the whole word, so the old bits are read and combined with the new
  // one.
  w.style(w.style() | WS_TABSTOP);
  EXPECT_TRUE(w.tabstop());
}

TEST_F(PropertiesTest, RelationsIdEnablingAndVisibility) {
  HWND top = TopWindow();
  HWND h = Child(top, 4);
  GuiWindow parent, w;
  parent.Attach(top, 0);
  w.Attach(h, 0);
  EXPECT_EQ(w.parent(), &parent);
  EXPECT_EQ(parent.parent(), &app->Desktop()) << "the desktop has its registered object";
  HWND otherTop = TopWindow();
  GuiWindow other;
  other.Attach(otherTop, 0);
  // Owner and parent are separate relations: w gets other as its owner first and is moved under it
  // only by the next setter.
  w.owner(&other);
  EXPECT_EQ(w.owner(), &other);
  w.parent(&other);
  EXPECT_EQ(WinQueryWindow(h, QW_PARENT), otherTop);
  w.parent(nullptr);  // ignored
  EXPECT_EQ(WinQueryWindow(h, QW_PARENT), otherTop);

  w.ID(3005);
  EXPECT_EQ(w.ID(), 3005);
  // The system finds the window by its new ID under otherTop, so the ID change and the earlier
  // change of parent both took effect.
  EXPECT_EQ(WinWindowFromID(otherTop, 3005), h);
  w.enabled(FALSE);
  EXPECT_FALSE(w.enabled());
  EXPECT_FALSE(WinIsWindowEnabled(h));
  w.enabled(TRUE);
  EXPECT_TRUE(w.enabled());
  w.visible(FALSE);
  EXPECT_FALSE(w.visible());
  w.visible(TRUE);
  EXPECT_TRUE(w.visible());
  w.flashing(TRUE);
  EXPECT_TRUE(w.flashing());
  w.update(TRUE);
  EXPECT_TRUE(w.update());
}

TEST_F(PropertiesTest, FontStringIsSetWithItsTerminatingZero) {
  HWND h = TopWindow();
  GuiWindow w;
  w.Attach(h, 0);
  EXPECT_TRUE(w.SetFontNameSize("10.System Monospaced"));
  char value[64] = {};
  ULONG found = 0;
  // The result counts the terminating zero: 20 characters plus 1 make 21. QPF_NOINHERIT keeps a
  // parent's font from answering, which the expected 0 after the removal depends on.
  EXPECT_EQ(w.QueryPresParam(PP_FONTNAMESIZE, 0, found, sizeof value, value, QPF_NOINHERIT), 21u);
  EXPECT_EQ(found, PP_FONTNAMESIZE);
  EXPECT_STREQ(value, "10.System Monospaced");
  EXPECT_TRUE(w.RemovePresParam(PP_FONTNAMESIZE));
  EXPECT_EQ(w.QueryPresParam(PP_FONTNAMESIZE, 0, found, sizeof value, value, QPF_NOINHERIT), 0u);
}

TEST_F(PropertiesTest, FocusWithinTheProcessMovesAtOnce) {
  HWND top = TopWindow();
  HWND a = Child(top, 1);
  HWND b = Child(top, 2);
  GuiWindow wa, wb;
  wa.Attach(a, 0);
  wb.Attach(b, 0);
  wa.SetFocus();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
  // Asked through wb but answered with wa: the query returns the object of the window that has the
  // focus, whichever object it is called on.
  EXPECT_EQ(wb.QueryFocus(), &wa);
  wb.SetFocus();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(PropertiesTest, MessagesAreSentAndPosted) {
  HWND h = TopWindow();
  GuiWindow w;
  w.Attach(h, 0);
  // A sent message is handled before the call returns, and the result is the one the test window
  // procedure gives.
  EXPECT_EQ(LONGFROMMR(w.SendMsg(WM_USER, MPFROMLONG(1), MPFROMLONG(2))), 0x5151u);
  EXPECT_EQ(gui_test::UserMessages(), (std::vector<gui_test::Delivery>{{h, WM_USER, 1, 2}}));
  // Removes the sent message from the log, so the check after PostMsg starts from an empty one.
  gui_test::class_log.clear();
  EXPECT_TRUE(w.PostMsg(WM_USER, MPFROMLONG(3), nullptr));
  EXPECT_TRUE(gui_test::UserMessages().empty()) << "queued, not yet delivered";
  app->Yield();
  EXPECT_EQ(gui_test::UserMessages(), (std::vector<gui_test::Delivery>{{h, WM_USER, 3, 0}}));
}

}  // namespace
