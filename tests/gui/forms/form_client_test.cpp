// The FormClient class: registered by the start-up chain, and its procedure's
// dialog keyboard interface over plain child windows.
#include "internal/form_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/forms/gui_form.h"
#include "gui/test_windows.h"

namespace {

using gui_test::FrameworkTest;

constexpr ULONG kPushButton = DLGC_BUTTON | DLGC_PUSHBUTTON;
constexpr ULONG kDefaultButton = DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT;
constexpr ULONG kRadioButton = DLGC_BUTTON | DLGC_RADIOBUTTON;

class FormClientTest : public FrameworkTest {
 protected:
  // A client with the dialog keys (or without), and its children from the
  // top of the z-order down: created in reverse, since each new child goes
  // on top. Children are tab stops; a child with group starts a group.
  struct ChildItem {
    const char* name;
    ULONG dialogCode;
    char mnemonic;
    ULONG style;  // besides WS_VISIBLE
  };
  void Build(bool dialogKeys, const std::vector<ChildItem>& items) {
    client = WinCreateWindow(HWND_DESKTOP, kFormClientClass, "client",
                             WS_VISIBLE | (dialogKeys ? kFormClientDialogKeys : 0), 0, 0, 60, 20, 0,
                             HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(client, 0u);
    created.push_back(client);
    // The list gets its full size first, so that each handle can be stored under its item's index
    // although the windows are made in reverse.
    children.assign(items.size(), 0);
    // The index is unsigned, so it is tested before it is lowered: the loop ends after 0 without
    // wrapping, and an empty list does nothing.
    for (size_t i = items.size(); i-- > 0;) {
      const ChildItem& item = items[i];
      HWND child = Child(client, static_cast<ULONG>(100 + i), WS_VISIBLE | item.style, item.name);
      ASSERT_NE(child, 0u);
      // The test window looks up its answers by handle: the dialog code it reports and the
      // mnemonic it accepts.
      gui_test::behaviours[child] = {item.dialogCode, item.mnemonic};
      children[i] = child;
      names[child] = item.name;
    }
  }
  // WM_CHAR as a driver would send it: flags, character, virtual key.
  ULONG Key(USHORT flags, USHORT character, USHORT vkey) {
    return LONGFROMMR(WinSendMsg(client, WM_CHAR, MPFROMLONG(flags), MPFROM2SHORT(character, vkey)));
  }
  // The cast keeps a character above 0x7F from being widened with its sign.
  ULONG Char(char c, USHORT extra = 0) { return Key(KC_CHAR | extra, static_cast<UCHAR>(c), 0); }
  ULONG Virtual(USHORT vkey, USHORT extra = 0) { return Key(KC_VIRTUALKEY | extra, 0, vkey); }
  // A dash stands for no focus or for a window that is not one of the children. The lookup is
  // tested first, because indexing the map would add an entry for an unknown handle.
  std::string Focus() { return names.count(WinQueryFocus(HWND_DESKTOP)) ? names[WinQueryFocus(HWND_DESKTOP)] : "-"; }
  std::vector<std::string> Clicks() {
    std::vector<std::string> out;
    for (HWND h : gui_test::clicks) out.push_back(names[h]);
    return out;
  }

  HWND client = 0;
  std::vector<HWND> children;
  std::map<HWND, std::string> names;
};

TEST(FormClientClassTest, IsRegisteredByTheStartUpChain) {
  // The driver has to be chosen before the application object is created.
  setenv("PM_DRIVER", "headless", 1);
  // Using forms links the registrar in; it joined the chain before main.
  (void)GuiForm::MakeFlags;
  GuiApplication app;
  CLASSINFO info{};
  ASSERT_TRUE(WinQueryClassInfo(app.AnchorHandle(), kFormClientClass, &info));
  EXPECT_EQ(info.pfnWindowProc, FormClientWindowProc);
  EXPECT_EQ(info.flClassStyle, CS_SIZEREDRAW | CS_MOVENOTIFY);
  EXPECT_EQ(info.cbWindowData, 0u);
}

TEST_F(FormClientTest, MnemonicsFocusTheirControlAndClickButtons) {
  struct Case {
    const char* name;
    USHORT flags;
    char character;
    ULONG result;
    std::string focus;
    std::vector<std::string> clicks;
  };
  // A result of 1 means the key was taken, 0 that it was left to others. The rows with a dash
  // expect neither focus nor click to change: Ctrl, a release, an unknown letter and a disabled
  // control. The label shows that the focus moves even to a control that cannot be clicked.
  const Case cases[] = {
      {"button", KC_CHAR, 'w', 1, "write", {"write"}},
      {"upper case", KC_CHAR | KC_SHIFT, 'W', 1, "write", {"write"}},
      {"radio button", KC_CHAR, 's', 1, "stdout", {"stdout"}},
      {"not a button: focus only", KC_CHAR, 'l', 1, "label", {}},
      {"with Alt", KC_CHAR | KC_ALT, 's', 1, "stdout", {"stdout"}},
      {"Ctrl+letter is no mnemonic", KC_CHAR | KC_CTRL, 'w', 0, "-", {}},
      {"key release", KC_CHAR | KC_KEYUP, 'w', 0, "-", {}},
      {"no match", KC_CHAR, 'q', 0, "-", {}},
      {"disabled control", KC_CHAR, 'd', 0, "-", {}},
  };
  for (const Case& test : cases) {
    // The window is built anew for each row and destroyed at the end of it, so focus and clicks of
    // one row cannot reach the next.
    Build(true, {{"write", kPushButton, 'w', WS_TABSTOP},
                 {"stdout", kRadioButton, 's', WS_TABSTOP | WS_GROUP},
                 {"label", DLGC_STATIC, 'l', 0},
                 {"disabled", kPushButton, 'd', WS_TABSTOP | WS_DISABLED}});
    // Without focus at the start, a dash afterwards proves that the key moved nothing.
    WinSetFocus(HWND_DESKTOP, 0);
    gui_test::clicks.clear();
    // Char adds KC_CHAR itself, so the table's copy is taken out and just the additional flags are
    // passed.
    EXPECT_EQ(Char(test.character, test.flags & ~KC_CHAR), test.result) << test.name;
    EXPECT_EQ(Focus(), test.focus) << test.name;
    EXPECT_EQ(Clicks(), test.clicks) << test.name;
    WinDestroyWindow(client);
  }
}

// Two buttons carry the default code, and the one higher in the z-order wins. Both Enter keys
// click it, hence the same name twice, and the focus plays no part because the test never sets it.
TEST_F(FormClientTest, EnterClicksTheFirstDefaultButton) {
  Build(true, {{"random", kPushButton, 'r', WS_TABSTOP},
               {"write", kDefaultButton, 'w', WS_TABSTOP},
               {"other default", kDefaultButton, 'o', WS_TABSTOP}});
  EXPECT_EQ(Virtual(VK_NEWLINE), 1u);
  EXPECT_EQ(Virtual(VK_ENTER), 1u);
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"write", "write"}));
  gui_test::clicks.clear();
  EXPECT_EQ(Virtual(VK_NEWLINE, KC_KEYUP), 0u) << "a release is not a press";
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(FormClientTest, EnterWithoutADefaultButtonDoesNothingButIsTaken) {
  Build(true, {{"random", kPushButton, 'r', WS_TABSTOP}});
  // The reply 1 with no click means that the key is used up and does not go on to default
  // processing.
  EXPECT_EQ(Virtual(VK_NEWLINE), 1u);
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(FormClientTest, TabMovesTheFocusAndArrowsAlsoSelectRadioButtons) {
  // Tab stops: entry, random, stdout (group with jhrep), help.
  Build(true, {{"entry", DLGC_ENTRYFIELD, 0, WS_TABSTOP | WS_GROUP},
               {"random", kPushButton, 'r', WS_TABSTOP | WS_GROUP},
               {"stdout", kRadioButton, 's', WS_TABSTOP | WS_GROUP},
               {"jhrep", kRadioButton, 'j', 0},
               {"help", kPushButton, 'h', WS_TABSTOP | WS_GROUP}});
  struct Step {
    const char* name;
    USHORT vkey;
    USHORT extra;
    std::string focus;
    std::vector<std::string> clicks;
  };
  // The steps build on one another, each starting from the focus the one before left, so they
  // cannot be reordered singly. Arrows click the radio button they reach, while Tab just moves the
  // focus. Both VK_BACKTAB and VK_TAB with Shift go backwards: from help to stdout, then on to
  // random.
  const Step steps[] = {
      {"Tab", VK_TAB, 0, "random", {}},
      {"Tab onto a radio button only moves the focus", VK_TAB, 0, "stdout", {}},
      {"Down within the group", VK_DOWN, 0, "jhrep", {"jhrep"}},
      {"Up within the group", VK_UP, 0, "stdout", {"stdout"}},
      {"Right", VK_RIGHT, 0, "jhrep", {"jhrep"}},
      {"Left", VK_LEFT, 0, "stdout", {"stdout"}},
      {"Tab", VK_TAB, 0, "help", {}},
      {"Shift+Tab onto a radio button only moves the focus", VK_BACKTAB, KC_SHIFT, "stdout", {}},
      {"Tab reported with Shift", VK_TAB, KC_SHIFT, "random", {}},
  };
  WinSetFocus(HWND_DESKTOP, children[0]);
  for (const Step& step : steps) {
    gui_test::clicks.clear();
    EXPECT_EQ(Virtual(step.vkey, step.extra), 1u) << step.name;
    EXPECT_EQ(Focus(), step.focus) << step.name;
    EXPECT_EQ(Clicks(), step.clicks) << step.name;
  }
  gui_test::clicks.clear();
  EXPECT_EQ(Virtual(VK_TAB, KC_KEYUP), 0u) << "releases are left alone";
  EXPECT_EQ(Virtual(VK_F3), 0u) << "other keys go to default processing";
  // The focus is still where the last step left it, so neither the release nor F3 moved it.
  EXPECT_EQ(Focus(), "random");
}

TEST_F(FormClientTest, WithoutTheStyleBitNoKeyIsInterpreted) {
  // The children would answer these keys if the style bit were set: h is a mnemonic, Tab has a
  // second stop to go to, and Enter has a default button. The zeros therefore come from the
  // missing bit alone.
  Build(false, {{"write", kDefaultButton, 'w', WS_TABSTOP}, {"help", kPushButton, 'h', WS_TABSTOP}});
  WinSetFocus(HWND_DESKTOP, children[0]);
  EXPECT_EQ(Char('h'), 0u);
  EXPECT_EQ(Virtual(VK_TAB), 0u);
  EXPECT_EQ(Virtual(VK_NEWLINE), 0u);
  EXPECT_EQ(Focus(), "write");
  EXPECT_TRUE(Clicks().empty());
}

}  // namespace
